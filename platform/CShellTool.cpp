#include "CShellTool.h"

#include <QProcess>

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

qint32 CShellTool::ExecCmdModeless(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments) ? 1 : 0;
}
