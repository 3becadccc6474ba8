#pragma once

#include <QString>
#include <QStringList>

// Starts another program. The program and its arguments are passed apart and never through a
// shell, so no text handed in can change what is run.
class CShellTool {
public:
    // Starts the program and waits for it to end: its exit code; -1 when it could not be started
    // or did not end normally (it crashed or was killed).
    qint32 ExecCmd(const QString& program, const QStringList& arguments = {});

    // Starts the program and returns at once: non-zero when it was started, 0 when not.
    qint32 ExecCmdModeless(const QString& program, const QStringList& arguments = {});
};
