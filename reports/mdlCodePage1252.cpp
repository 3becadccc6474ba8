/*
 * Converts between UTF-16 units and Windows-1252 bytes with one table for 0x80 to 0x9F, searched
 * in one direction and indexed in the other.
 */
#include "mdlCodePage1252.h"

namespace {

// 0x80 to 0x9F; 0 marks the bytes the code page leaves unassigned.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

int ToCodePage1252(char16_t unit) {
    if (unit >= 0xA0 && unit <= 0xFF)
        return unit;
    for (int i = 0; i < 32; ++i) {
        // Without the zero test, U+0000 would match the first unassigned slot and return 0x81.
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
