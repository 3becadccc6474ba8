#include "mdlLog.h"

#include <QStringList>

namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
QStringList& Pending() {
    static QStringList lines;
    return lines;
}
} // namespace

void LogMessage(const QString& text) {
    if (Sink())
        Sink()(text);
    else
        Pending().append(text);
}

void LogMessageQuietly(const QString& text) noexcept {
    try {
        LogMessage(text);
    } catch (...) {
        // A log that cannot be written must not turn a report or a sizing run into a failure.
    }
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

QStringList PendingLogLines() { return Pending(); }

void ClearPendingLogLines() { Pending().clear(); }
