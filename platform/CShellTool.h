#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// Starts another program. The program and its arguments are passed apart and never through a
// shell, so no text handed in can change what is run.
class CShellTool {
public:
    // Starts the program and waits for it to end: its exit code; -1 when it could not be started
    // or did not end normally (it crashed or was killed).
    qint32 ExecCmd(const QString& program, const QStringList& arguments = {});

    // Starts the program and returns at once: non-zero when it was started, 0 when not.
    qint32 ExecCmdModeless(const QString& program, const QStringList& arguments = {});

    // A launcher that fails says so within moments; one that is still running by then has
    // started what it was asked to (without a desktop it may run until the program it opened ends).
    static constexpr int kLaunchVerdictMs = 3000;

    // Starts the program and returns at once; `verdict` is told later, from the event loop and
    // only while `context` lives, whether it started: false when it could not be started or ended
    // in failure (an exit code other than 0, or a crash) within kLaunchVerdictMs, true when it
    // ended with 0 within that time or was still running then. Its later exit is not looked at,
    // and it outlives our program.
    void ExecCmdWatched(const QString& program, const QStringList& arguments, QObject* context,
                        std::function<void(bool bStarted)> verdict);
};
