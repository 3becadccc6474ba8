#include "MailComposer.h"

#include "CShellTool.h"

#include <QFileInfo>
#include <QMetaObject>

namespace {

MailComposer& Composer() {
    static MailComposer composer;
    return composer;
}

} // namespace

void ComposeMailWithAttachment(const QString& sFile, QObject* context,
                               std::function<void(bool bTaken)> verdict) {
    if (Composer()) {
        const bool bTaken = Composer()(sFile);
        // Queued, so the verdict runs from the event loop after this function has returned, and is
        // dropped if the context is destroyed first.
        QMetaObject::invokeMethod(
            context, [verdict = std::move(verdict), bTaken] { verdict(bTaken); }, Qt::QueuedConnection);
        return;
    }
    // The path travels as one argument, never through a shell.
    CShellTool().ExecCmdWatched(QStringLiteral("xdg-email"),
                                {QStringLiteral("--attach"), QFileInfo(sFile).absoluteFilePath()}, context,
                                std::move(verdict));
}

void SetMailComposer(MailComposer composer) {
    Composer() = std::move(composer);
}
