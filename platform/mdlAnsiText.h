#pragma once

#include <QByteArray>
#include <QString>

// Text in the legacy files is one byte per character in the Windows ANSI code page (1252).
// The five bytes the code page leaves undefined read as the C1 controls of the same number and
// write back as those bytes, so any old file can be written back unchanged. A character the code
// page cannot hold is written as "?".
QByteArray ToAnsiText(const QString& text);
QString FromAnsiText(const QByteArray& bytes);

// The position of the first character of text that the code page cannot hold; -1 when it holds
// them all.
qsizetype FirstNonAnsiChar(const QString& text);
