#include "mdlAnsiText.h"

#include <algorithm>

namespace {

// Code page 1252 at 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in the legacy files; -1 when the code page has none.
int AnsiByte(char16_t c) {
    if (c < 0x80)
        return c;
    if (const int b = ToCodePage1252(c); b >= 0)
        return b;
    // An undefined byte read from an old file.
    if (c <= 0x9F && kHigh[c - 0x80] == 0)
        return c;
    return -1;
}

char ToAnsiChar(char16_t c) {
    const int b = AnsiByte(c);
    return b < 0 ? '?' : static_cast<char>(b);
}

} // namespace

int ToCodePage1252(char16_t unit) {
    if (unit >= 0xA0 && unit <= 0xFF)
        return unit;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

char16_t FromCodePage1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0)
        return kHigh[byte - 0x80];
    return byte;
}

QByteArray ToAnsiText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(ToAnsiChar(c.unicode()));
    return bytes;
}

QString FromAnsiText(const QByteArray& bytes) {
    // Outside 0x80-0x9F the code page is Latin-1, which Qt converts in bulk; most texts are such.
    const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char b) {
        const auto byte = static_cast<unsigned char>(b);
        return byte >= 0x80 && byte <= 0x9F;
    });
    if (latin1)
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text.append(QChar(FromCodePage1252(static_cast<unsigned char>(b))));
    return text;
}

qsizetype FirstNonAnsiChar(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (AnsiByte(text.at(i).unicode()) < 0)
            return i;
    }
    return -1;
}
