#pragma once

#include <QChar>

// Windows-1252, the code page the reports' RTF declares: its bytes 0x80 to 0xFF.
// The byte for a UTF-16 unit beyond ASCII, or -1 when the code page has none.
int ToCodePage1252(char16_t unit);

// The character of a byte 0x00 to 0xFF; the five bytes the code page leaves unassigned map to
// the C1 controls of the same number.
char16_t FromCodePage1252(unsigned char byte);
