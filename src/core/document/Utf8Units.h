#pragma once

#include <QtGlobal>

#include <cstring>

// UTF-16 code units of UTF-8 text: one for each byte that begins a character, one more for each lead byte of a
// four-byte sequence (a surrogate pair). Eight bytes at a time: counting a long line character by character, as
// the control does, is most of what an edit costs in a minified sheet.
inline qsizetype utf16UnitsOfUtf8(const unsigned char *bytes, qsizetype size)
{
    // How many of the eight bytes have their high bit set, when no other bit is: a sum of the bytes by one
    // multiplication (the processor's own bit count is not assumed).
    const auto bytesMarked = [](quint64 highBitsOnly) {
        return int(((highBitsOnly >> 7) * 0x0101010101010101ULL) >> 56);
    };
    constexpr quint64 highBits = 0x8080808080808080ULL;
    qsizetype units = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 x;
        std::memcpy(&x, bytes + i, sizeof x);
        // Continuation bytes are 10xxxxxx; lead bytes of four are 11110xxx.
        const quint64 continuation = x & ~(x << 1) & highBits;
        const quint64 leadOfFour = x & (x << 1) & (x << 2) & (x << 3) & highBits;
        units += 8 - bytesMarked(continuation) + bytesMarked(leadOfFour);
    }
    for (; i < size; ++i)
        units += ((bytes[i] & 0xC0) != 0x80) + (bytes[i] >= 0xF0);
    return units;
}
