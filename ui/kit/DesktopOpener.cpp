#include "DesktopOpener.h"

#include "CShellTool.h"

#include <QMetaObject>
#include <QUrl>

void OpenWithDesktop(const QUrl& url, QObject* context, std::function<void(bool bStarted)> verdict) {
    if (!url.isValid()) {
        QMetaObject::invokeMethod(
            context, [verdict = std::move(verdict)] { verdict(false); }, Qt::QueuedConnection);
        return;
    }
    // QDesktopServices::openUrl tells only that xdg-open was started, not what it then made of
    // the address.
    CShellTool().ExecCmdWatched(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)}, context,
                                std::move(verdict));
}
