#pragma once
// Finding the next of a few characters in UTF-16 text, and lowering ASCII letters, eight characters at a step where
// the processor has the instructions for it. The colouring scanner and the formatter pass over long runs of plain
// text (names, numbers, blanks) between the few characters that matter to them; sheets of a megabyte are read
// whole on opening and on Format.

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CharSearch {

#if defined(__SSE2__)
namespace detail {
inline __m128i anyOf(__m128i hit)
{
    return hit;
}
template <typename... Rest>
inline __m128i anyOf(__m128i hit, __m128i next, Rest... rest)
{
    return anyOf(_mm_or_si128(hit, next), rest...);
}
} // namespace detail
#endif

// The first position in [from, to) that holds one of Cs; `to` when none does.
template <char16_t... Cs>
inline qsizetype findFirstOf(const char16_t *s, qsizetype from, qsizetype to)
{
    qsizetype i = from;
#if defined(__SSE2__)
    for (; i + 8 <= to; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i hit = detail::anyOf(_mm_cmpeq_epi16(v, _mm_set1_epi16(short(Cs)))...);
        if (const int mask = _mm_movemask_epi8(hit))
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; i < to; ++i) {
        if (((s[i] == Cs) || ...))
            return i;
    }
    return to;
}

// The first position in [from, to) that holds the ASCII letter in either case (given in lower case); `to` when
// none does.
inline qsizetype findLetterIgnoringCase(const char16_t *s, qsizetype from, qsizetype to, char16_t lower)
{
    qsizetype i = from;
#if defined(__SSE2__)
    // A character with the case bit set equals the lower-case letter exactly when it is the letter in either case.
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i letter = _mm_set1_epi16(short(lower));
    for (; i + 8 <= to; i += 8) {
        const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i)), caseBit);
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, letter)))
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; i < to; ++i) {
        if ((s[i] | 0x20) == lower)
            return i;
    }
    return to;
}

// Copies n characters, the ASCII capitals lowered; false (and `out` partly written) when one of them is not
// ASCII, which the caller lowers with the full tables.
inline bool lowerAscii(const char16_t *in, char16_t *out, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i beforeA = _mm_set1_epi16(short('A' - 1));
    const __m128i afterZ = _mm_set1_epi16(short('Z' + 1));
    const __m128i asciiEnd = _mm_set1_epi16(0x7F);
    const __m128i caseBit = _mm_set1_epi16(0x20);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        // Signed compares: a code of 0x8000 or more reads as negative, so it is caught by neither range test
        // but by the ASCII one below, through its sign.
        const __m128i beyond = _mm_or_si128(_mm_cmpgt_epi16(v, asciiEnd), _mm_cmplt_epi16(v, _mm_setzero_si128()));
        if (_mm_movemask_epi8(beyond))
            return false;
        const __m128i capital = _mm_and_si128(_mm_cmpgt_epi16(v, beforeA), _mm_cmplt_epi16(v, afterZ));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_or_si128(v, _mm_and_si128(capital, caseBit)));
    }
#endif
    for (; i < n; ++i) {
        const char16_t u = in[i];
        if (u >= 0x80)
            return false;
        out[i] = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    }
    return true;
}

} // namespace CharSearch
