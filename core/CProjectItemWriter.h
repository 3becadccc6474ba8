#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Writes the items of a project file into memory: items of a record separated by a comma,
// every record ended by CR LF, one Windows-1252 byte per character. A value the file cannot
// hold (a character outside the code page, a real that is not a number) raises error 5 naming
// the field, so that a save never writes something other than what is held.
class CProjectItemWriter {
public:
    // field: what the value is, for the message ("the project's customer").
    void WriteText(const QString& text, const QString& field);
    void WriteInteger(qint32 value);
    void WriteReal(double value, const QString& field);
    // Whole seconds; a time of exactly midnight is written as the date alone.
    void WriteDate(const QDateTime& when);
    void WriteYesNo(bool value);
    void EndRecord();

    const QByteArray& Bytes() const { return m_bytes; }

    // The date the legacy files hold for a date that was never set.
    static QDateTime ZeroDate();

private:
    void Separate();

    QByteArray m_bytes;
    bool m_recordStarted = false;
};
