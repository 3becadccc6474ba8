#include "CShellTool.h"

#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <memory>

qint32 CShellTool::ExecCmd(const QString& program, const QStringList& arguments) {
    QProcess process;
    // The child shares our console as it would have shared our handles; nothing reads its output.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

namespace {
// The watchers of launched programs that still run. A program may outlive us (a browser, the
// mail composer), and deleting its QProcess would kill it, so the set is never destroyed.
QSet<QProcess*>& RunningLaunches() {
    static auto* running = new QSet<QProcess*>;
    return *running;
}

void ForgetLaunch(QProcess* process) {
    RunningLaunches().remove(process);
    process->deleteLater();
}
} // namespace

qint32 CShellTool::ExecCmdModeless(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments) ? 1 : 0;
}

void CShellTool::ExecCmdWatched(const QString& program, const QStringList& arguments, QObject* context,
                                std::function<void(bool bStarted)> verdict) {
    // No parent: deleting a QProcess kills its program, which must live on after our window or
    // program closes. Nothing of ours is kept for it to read or write.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    auto* verdictTimer = new QTimer(process);
    verdictTimer->setSingleShot(true);
    verdictTimer->setTimerType(Qt::PreciseTimer);

    // Told once, and always through the event loop, also when the start fails inside start().
    auto told = std::make_shared<bool>(false);
    const auto tell = [told, guard = QPointer<QObject>(context),
                       verdict = std::move(verdict)](bool bStarted) {
        if (*told || !guard)
            return;
        *told = true;
        QMetaObject::invokeMethod(
            guard.data(), [verdict, bStarted] { verdict(bStarted); }, Qt::QueuedConnection);
    };
    QObject::connect(verdictTimer, &QTimer::timeout, process, [tell] { tell(true); });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, verdictTimer, tell](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         verdictTimer->stop();
                         tell(false);
                         ForgetLaunch(process);
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, verdictTimer, tell](int exitCode, QProcess::ExitStatus status) {
                         if (verdictTimer->isActive()) {
                             verdictTimer->stop();
                             tell(status == QProcess::NormalExit && exitCode == 0);
                         }
                         ForgetLaunch(process);
                     });
    RunningLaunches().insert(process);
    verdictTimer->start(kLaunchVerdictMs);
    process->start(program, arguments);
}
