#pragma once

#include <QString>
#include <functional>

// The hidden diagnostic log. The model hands it a line; the log window installs the sink that
// shows it and appends it to the log file. Until a sink is installed, lines are kept in memory.
// A sink may raise CError when the log file cannot be written; callers that must never fail
// use LogMessageQuietly.
void LogMessage(const QString& text);
void LogMessageQuietly(const QString& text) noexcept;

using LogSink = std::function<void(const QString&)>;
void SetLogSink(LogSink sink);

// Lines logged while no sink was installed, oldest first (tests read them too).
QStringList PendingLogLines();
void ClearPendingLogLines();
