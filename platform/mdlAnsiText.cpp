#include "mdlAnsiText.h"

namespace {

// Code page 1252 at 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character; -1 when the code page has none.
int AnsiByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return 0x80 + i;
    }
    // An undefined byte read from an old file.
    if (c >= 0x80 && c <= 0x9F && kHighControls[c - 0x80] == 0)
        return c;
    return -1;
}

char ToAnsiChar(char16_t c) {
    const int b = AnsiByte(c);
    return b < 0 ? '?' : static_cast<char>(b);
}

} // namespace

QByteArray ToAnsiText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(ToAnsiChar(c.unicode()));
    return bytes;
}

QString FromAnsiText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F && kHighControls[u - 0x80] != 0)
            text.append(QChar(kHighControls[u - 0x80]));
        else
            text.append(QChar(u));
    }
    return text;
}

qsizetype FirstNonAnsiChar(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (AnsiByte(text.at(i).unicode()) < 0)
            return i;
    }
    return -1;
}
