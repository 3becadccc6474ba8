#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

DesktopOpener& Opener() {
    static DesktopOpener opener;
    return opener;
}

} // namespace

bool OpenWithDesktop(const QUrl& url) {
    if (!url.isValid())
        return false;
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void SetDesktopOpener(DesktopOpener opener) {
    Opener() = std::move(opener);
}
