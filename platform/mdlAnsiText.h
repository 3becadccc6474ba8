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

// Windows-1252 itself, as the reports' RTF declares it. The byte of a UTF-16 unit beyond ASCII,
// or -1 when the code page has none (its five undefined bytes included).
int ToCodePage1252(char16_t unit);
// The character of a byte 0x00 to 0xFF; the five undefined bytes map to the C1 controls of the
// same number.
char16_t FromCodePage1252(unsigned char byte);
