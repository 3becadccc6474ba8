#include "MailComposer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

// xdg-email says within moments that no composer is configured or that the hand-over failed;
// one it runs itself keeps it waiting while the message is being written.
constexpr int kVerdictMs = 3000;

MailComposer& Composer() {
    static MailComposer composer;
    return composer;
}

bool DesktopComposer(const QString& sFile) {
    auto* process = new QProcess(QCoreApplication::instance());
    // The path travels as one argument, never through a shell.
    process->start(QStringLiteral("xdg-email"),
                   {QStringLiteral("--attach"), QFileInfo(sFile).absoluteFilePath()});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(kVerdictMs)) {
        // The composer is up and holds xdg-email until it closes.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool bTaken = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return bTaken;
}

} // namespace

bool ComposeMailWithAttachment(const QString& sFile) {
    return Composer() ? Composer()(sFile) : DesktopComposer(sFile);
}

void SetMailComposer(MailComposer composer) {
    Composer() = std::move(composer);
}
