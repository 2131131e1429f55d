/*
 * Splits CSS text into typed tokens that are ranges of the text, and builds on them: bracket
 * matching, the first top-level "{", splitting at a top-level separator, trimming, finding
 * strings, comments, urls and escapes, and reading selector lists with error messages and
 * positions. CssTokenizer::next reads one token from m_pos and moves m_pos past it. skipBlock
 * reads on from the same tokenizer, so a caller's loop resumes after the block it skipped.
 * SelectorReader tokenizes its range up front, walks the tokens by index, and reads the
 * selector-list arguments of pseudo-classes with a nested reader over the same text.
 */
#include "model/CssTokens.h"

#include "model/CharSearch.h"

#include <algorithm>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Line breaks as CSS counts them: LF, CR and FF. A CR LF pair is one break, which newlineLength
// measures as two characters.
bool isNewline(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\f';
}

bool isBlankCode(char16_t c)
{
    return c == u' ' || c == u'\t' || isNewline(c);
}

bool isHexDigit(char16_t c)
{
    return cssIsHexDigit(c);
}

bool isDigit(char16_t c)
{
    return cssIsDigit(c);
}

// The name classes of the ASCII codes, from the tokenizer's own tests: one look-up per character where names are
// read, which is most of a sheet.
enum : unsigned char { NameStartBit = 1, NameCodeBit = 2 };
// Computed at compile time by a lambda run once. Traced: 'a' gets both bits, '5' and '-' get only
// NameCodeBit, and '{' gets neither. Codes from 0x80 up lie outside the table, and the tests below
// take them as name characters.
constexpr auto asciiNameClasses = [] {
    struct Table {
        unsigned char bits[128] = {};
    } t;
    for (char16_t c = 0; c < 128; ++c) {
        // As cssIsNameStart and cssIsNameCode tell (a NUL stands for U+FFFD, a name character).
        const bool start = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == 0;
        const bool code = start || (c >= u'0' && c <= u'9') || c == u'-';
        t.bits[c] = (start ? NameStartBit : 0) | (code ? NameCodeBit : 0);
    }
    return t;
}();

// Every code of 0x80 or more, surrogate halves included, counts as a name start, so any non-ASCII
// text runs into names.
bool isNameStart(char16_t c)
{
    return c >= 0x80 || (asciiNameClasses.bits[c] & NameStartBit);
}

bool isNameCode(char16_t c)
{
    return c >= 0x80 || (asciiNameClasses.bits[c] & NameCodeBit);
}

// Control codes other than tab, the line breaks and NUL; one of them inside an unquoted url( turns
// the token into a BadUrl.
bool isNonPrintable(char16_t c)
{
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
}

bool equalsLower(QStringView text, QLatin1StringView lower)
{
    // Case-insensitive, so "URL", "Url" and "url" all match "url".
    return text.compare(lower, Qt::CaseInsensitive) == 0;
}

} // namespace

QString cssUnescape(QStringView text)
{
    // Resolves escapes the way the tokenizer reads them. Traced: "\75 rl" gives u (hex 75) with
    // its blank swallowed, then rl, so "url". "\." gives ".", a NUL becomes U+FFFD, and a
    // backslash at the very end is dropped.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out.append(c.unicode() == 0 ? QChar(0xFFFD) : c);
            continue;
        }
        ++i;
        if (i >= text.size())
            break;
        if (isHexDigit(text[i].unicode())) {
            qsizetype j = i;
            while (j < text.size() && j - i < 6 && isHexDigit(text[j].unicode()))
                ++j;
            bool ok = false;
            uint code = text.sliced(i, j - i).toUInt(&ok, 16);
            // A code of 0, one beyond U+10FFFF, or one in the surrogate range becomes U+FFFD, so
            // "\0" and "\d800" both give the replacement character.
            if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            out.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
            // One blank after the digits belongs to the escape. A CR LF pair counts as that one
            // blank, so both of its characters are passed.
            if (j < text.size() && isBlankCode(text[j].unicode())) {
                if (text[j] == u'\r' && j + 1 < text.size() && text[j + 1] == u'\n')
                    ++j;
                ++j;
            }
            // One before j, as the loop's ++i moves on to j.
            i = j - 1;
        } else if (text[i] == u'\r' || text[i] == u'\n' || text[i] == u'\f') {
            // An escaped line break inside a string continues it.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.append(text[i].unicode() == 0 ? QChar(0xFFFD) : text[i]);
        }
    }
    return out;
}

// m_s points into the view's storage without a copy, so the viewed text must outlive the tokenizer
// and stay unchanged. A start outside the text is clamped to 0 or to the end.
CssTokenizer::CssTokenizer(QStringView text, qsizetype from)
    : m_text(text), m_s(reinterpret_cast<const char16_t *>(text.utf16())), m_size(text.size()),
      m_pos(std::clamp<qsizetype>(from, 0, text.size()))
{
}

qsizetype CssTokenizer::newlineLength(qsizetype at) const
{
    // Length of the line break at `at`: 2 for CR LF, 1 for a lone CR, LF or FF, and 0 otherwise or
    // past the end.
    if (at >= m_size)
        return 0;
    if (m_s[at] == u'\r')
        return at + 1 < m_size && m_s[at + 1] == u'\n' ? 2 : 1;
    return m_s[at] == u'\n' || m_s[at] == u'\f' ? 1 : 0;
}

bool CssTokenizer::validEscape(qsizetype at) const
{
    // A backslash escapes unless a line break follows it; one at the very end of the text counts
    // as an escape.
    return at < m_size && m_s[at] == u'\\' && (at + 1 >= m_size || !isNewline(m_s[at + 1]));
}

bool CssTokenizer::startsIdentifier(qsizetype at) const
{
    // Traced: "a", "-a", "--x", "-\41" and "\41" start identifiers. "-5" and a lone "-" at the end
    // do not; next tests for numbers before this anyway.
    if (at >= m_size)
        return false;
    const char16_t c = m_s[at];
    if (c == u'-') {
        if (at + 1 >= m_size)
            return false;
        const char16_t d = m_s[at + 1];
        return isNameStart(d) || d == u'-' || validEscape(at + 1);
    }
    return isNameStart(c) || validEscape(at);
}

bool CssTokenizer::startsNumber(qsizetype at) const
{
    // Traced: "5", "+5", "-.5" and ".5" start numbers; "+.", "-a" and ".x" do not.
    if (at >= m_size)
        return false;
    char16_t c = m_s[at];
    if (c == u'+' || c == u'-') {
        ++at;
        if (at >= m_size)
            return false;
        c = m_s[at];
    }
    if (isDigit(c))
        return true;
    return c == u'.' && at + 1 < m_size && isDigit(m_s[at + 1]);
}

qsizetype CssTokenizer::consumeEscape(qsizetype at) const
{
    // `at` follows the backslash. An escape at the end of the text is the replacement character: nothing more.
    if (at >= m_size)
        return at;
    // Up to six hexadecimal digits, then one optional blank; any other escaped character is taken
    // alone.
    if (isHexDigit(m_s[at])) {
        const qsizetype limit = std::min(m_size, at + 6);
        while (at < limit && isHexDigit(m_s[at]))
            ++at;
        if (at < m_size && isBlankCode(m_s[at]))
            at += std::max<qsizetype>(newlineLength(at), 1);
        return at;
    }
    return at + 1;
}

namespace {
// The first position in [at, size) that holds no name character (an escape is none here); names are most of a
// sheet, so they are read eight characters at a step where the processor allows.
qsizetype pastNameCodes(const char16_t *s, qsizetype at, qsizetype size)
{
#if defined(__SSE2__)
    // Each 16-bit lane is tested against the name classes of the table above: letters, digits,
    // '-', '_', NUL, and every code above 0x7F. A backslash is not among them, so consumeName
    // handles escapes itself.
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i beforeLowerA = _mm_set1_epi16(short('a' - 1));
    const __m128i afterLowerZ = _mm_set1_epi16(short('z' + 1));
    const __m128i beforeZero = _mm_set1_epi16(short('0' - 1));
    const __m128i afterNine = _mm_set1_epi16(short('9' + 1));
    const __m128i dash = _mm_set1_epi16(short('-'));
    const __m128i underscore = _mm_set1_epi16(short('_'));
    const __m128i asciiEnd = _mm_set1_epi16(0x7F);
    const __m128i zero = _mm_setzero_si128();
    for (; at + 8 <= size; at += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + at));
        // OR with 0x20 moves 'A'..'Z' onto 'a'..'z', and no other code lands in that range (only
        // 0x41-0x5A and 0x61-0x7A do), so one range test finds letters of both cases.
        const __m128i folded = _mm_or_si128(v, caseBit);
        // Signed compares: a code of 0x8000 or more reads as negative and counts as beyond ASCII by its sign.
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi16(folded, beforeLowerA), _mm_cmplt_epi16(folded, afterLowerZ));
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi16(v, beforeZero), _mm_cmplt_epi16(v, afterNine));
        const __m128i other = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, dash), _mm_cmpeq_epi16(v, underscore)),
                                           _mm_or_si128(_mm_cmpeq_epi16(v, zero), _mm_cmpgt_epi16(v, asciiEnd)));
        const __m128i name = _mm_or_si128(_mm_or_si128(letter, digit), _mm_or_si128(other, _mm_cmplt_epi16(v, zero)));
        // movemask gives two bits per character, all sixteen when all eight are name characters.
        // Traced: for "ab c" followed by name characters, the lowest clear bit is bit 4, and 4 / 2
        // = 2 is the position of the blank.
        const unsigned mask = unsigned(_mm_movemask_epi8(name));
        if (mask != 0xFFFF)
            return at + __builtin_ctz(~mask) / 2;
    }
#endif
    // The tail, and every character when SSE2 is absent, goes through the table.
    while (at < size && isNameCode(s[at]))
        ++at;
    return at;
}
} // namespace

qsizetype CssTokenizer::consumeName(qsizetype at) const
{
    // Alternates runs of name characters with escapes: "a\:b" reads a, the escaped colon, then b.
    // A backslash before a line break ends the name.
    for (;;) {
        at = pastNameCodes(m_s, at, m_size);
        if (at < m_size && m_s[at] == u'\\' && validEscape(at))
            at = consumeEscape(at + 1);
        else
            return at;
    }
}

CssToken CssTokenizer::consumeString(qsizetype start, char16_t quote)
{
    // start is the opening quote; a closed string's token runs from it to one past the closing
    // quote.
    qsizetype at = start + 1;
    while (at < m_size) {
        const char16_t c = m_s[at];
        if (c == quote) {
            m_pos = at + 1;
            return {CssTokenType::String, start, m_pos};
        }
        if (isNewline(c)) {
            // A line break cuts the string; it is not part of it.
            m_pos = at;
            return {CssTokenType::BadString, start, m_pos};
        }
        if (c == u'\\') {
            // A backslash as the last character leaves the string unclosed, running to the end of
            // the text.
            if (at + 1 >= m_size) {
                at = m_size;
            } else if (const qsizetype n = newlineLength(at + 1)) {
                at += 1 + n;   // an escaped line break continues the string
            } else {
                at = consumeEscape(at + 1);
            }
            continue;
        }
        ++at;
    }
    // The text ended first: the token reaches the end and is marked unclosed rather than bad.
    m_pos = m_size;
    CssToken token{CssTokenType::String, start, m_pos};
    token.unclosed = true;
    return token;
}

qsizetype CssTokenizer::numberEnd(qsizetype start) const
{
    // A sign, then digits, then a fraction only when a digit follows the point, and an exponent
    // only when digits follow the e and its optional sign. Traced: "1e3px" ends after 1e3, "1em"
    // after 1 (so em becomes the unit), and "2." after 2, leaving the point as a Delim.
    qsizetype at = start;
    if (at < m_size && (m_s[at] == u'+' || m_s[at] == u'-'))
        ++at;
    while (at < m_size && isDigit(m_s[at]))
        ++at;
    if (at + 1 < m_size && m_s[at] == u'.' && isDigit(m_s[at + 1])) {
        at += 2;
        while (at < m_size && isDigit(m_s[at]))
            ++at;
    }
    if (at + 1 < m_size && (m_s[at] == u'e' || m_s[at] == u'E')) {
        qsizetype e = at + 1;
        if (e < m_size && (m_s[e] == u'+' || m_s[e] == u'-'))
            ++e;
        if (e < m_size && isDigit(m_s[e])) {
            at = e;
            while (at < m_size && isDigit(m_s[at]))
                ++at;
        }
    }
    return at;
}

CssToken CssTokenizer::consumeNumeric(qsizetype start)
{
    const qsizetype at = numberEnd(start);
    // A unit is looked for before a "%": "10px" is a Dimension, "10%" a Percentage and "10" a
    // Number. The unit may hold escapes, as consumeName reads them.
    if (startsIdentifier(at)) {
        m_pos = consumeName(at);
        return {CssTokenType::Dimension, start, m_pos};
    }
    if (at < m_size && m_s[at] == u'%') {
        m_pos = at + 1;
        return {CssTokenType::Percentage, start, m_pos};
    }
    m_pos = at;
    return {CssTokenType::Number, start, m_pos};
}

CssToken CssTokenizer::consumeUrl(qsizetype start)
{
    // m_pos is just after "url(" and the blanks that follow it.
    qsizetype at = m_pos;
    // After a fault the url runs on to the next ")" or the end of the text. It passes over
    // escapes, so that "\)" does not close it, and the whole is one BadUrl.
    auto badRemnants = [&]() {
        while (at < m_size) {
            if (m_s[at] == u')') {
                ++at;
                break;
            }
            if (validEscape(at))
                at = consumeEscape(at + 1);
            else
                ++at;
        }
        m_pos = at;
        return CssToken{CssTokenType::BadUrl, start, m_pos};
    };
    while (at < m_size) {
        const char16_t c = m_s[at];
        if (c == u')') {
            m_pos = at + 1;
            return {CssTokenType::Url, start, m_pos};
        }
        // Blanks are allowed only before the closing ")"; "url(a b)" is a BadUrl.
        if (isBlankCode(c)) {
            while (at < m_size && isBlankCode(m_s[at]))
                ++at;
            if (at >= m_size || m_s[at] == u')') {
                // When blanks run to the end of the text there is no ")" to step over, so the
                // token ends at the end.
                m_pos = std::min(at + 1, m_size);
                return {CssTokenType::Url, start, m_pos};
            }
            return badRemnants();
        }
        // A quote, a "(" or a control code cannot stand inside an unquoted url.
        if (c == u'"' || c == u'\'' || c == u'(' || isNonPrintable(c))
            return badRemnants();
        if (c == u'\\') {
            if (!validEscape(at))
                return badRemnants();
            at = consumeEscape(at + 1);
            continue;
        }
        ++at;
    }
    // No ")" came before the end: the token is still a Url, reaching the end of the text.
    m_pos = m_size;
    return {CssTokenType::Url, start, m_pos};
}

CssToken CssTokenizer::consumeIdentLike(qsizetype start)
{
    const qsizetype nameEnd = consumeName(start);
    if (nameEnd < m_size && m_s[nameEnd] == u'(') {
        // The name as CSS reads it: "url" spelled with escapes (\75 rl) is url too.
        const QStringView name = m_text.sliced(start, nameEnd - start);
        // The name is unescaped only when it is longer than three characters and holds a
        // backslash. "url" itself is three plain letters, and any escaped spelling is longer.
        if (equalsLower(name, QLatin1StringView("url"))
            || (name.size() > 3 && name.contains(u'\\') && equalsLower(cssUnescape(name), QLatin1StringView("url")))) {
            qsizetype at = nameEnd + 1;
            while (at < m_size && isBlankCode(m_s[at]))
                ++at;
            if (at < m_size && (m_s[at] == u'"' || m_s[at] == u'\'')) {
                // url("...") is a function holding a string; the blanks before the string are tokens of their own.
                m_pos = nameEnd + 1;
                return {CssTokenType::Function, start, m_pos};
            }
            m_pos = at;
            return consumeUrl(start);
        }
        // Any other name followed by "(" is a Function token, whose text ends with the "(".
        m_pos = nameEnd + 1;
        return {CssTokenType::Function, start, m_pos};
    }
    m_pos = nameEnd;
    return {CssTokenType::Ident, start, m_pos};
}

CssToken CssTokenizer::next()
{
    // Once the position reaches the end, every call returns End at the end. Every other call moves
    // the position on by at least one character, so loops over next() end.
    const qsizetype start = m_pos;
    if (start >= m_size)
        return {CssTokenType::End, m_size, m_size};
    const char16_t c = m_s[start];
    auto single = [&](CssTokenType type) {
        m_pos = start + 1;
        return CssToken{type, start, m_pos};
    };
    // Delim tokens keep their character in delim, which the selector reader compares.
    auto delim = [&]() {
        m_pos = start + 1;
        CssToken token{CssTokenType::Delim, start, m_pos};
        token.delim = c;
        return token;
    };
    switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    // A run of blanks of any kind, line breaks included, is one Whitespace token.
    case u'\f': {
        qsizetype at = start + 1;
        while (at < m_size && isBlankCode(m_s[at]))
            ++at;
        m_pos = at;
        return {CssTokenType::Whitespace, start, m_pos};
    }
    case u'"':
    case u'\'':
        return consumeString(start, c);
    case u'#':
        // A Hash needs a name character or an escape after the "#". idHash tells whether that name
        // could start an identifier: true for "#abc" and "#-a", false for "#1a" and "#-1".
        if (start + 1 < m_size && (isNameCode(m_s[start + 1]) || validEscape(start + 1))) {
            CssToken token{CssTokenType::Hash, start, 0};
            token.idHash = startsIdentifier(start + 1);
            m_pos = token.end = consumeName(start + 1);
            return token;
        }
        return delim();
    case u'(':
        return single(CssTokenType::OpenParen);
    case u')':
        return single(CssTokenType::CloseParen);
    case u'[':
        return single(CssTokenType::OpenSquare);
    case u']':
        return single(CssTokenType::CloseSquare);
    case u'{':
        return single(CssTokenType::OpenCurly);
    case u'}':
        return single(CssTokenType::CloseCurly);
    case u',':
        return single(CssTokenType::Comma);
    case u':':
        return single(CssTokenType::Colon);
    case u';':
        return single(CssTokenType::Semicolon);
    case u'+':
        // A "+" begins a number ("+5") or is a Delim of its own; it never begins a name.
        if (startsNumber(start))
            return consumeNumeric(start);
        return delim();
    case u'-':
        // A "-" is tried in this order: a number ("-5"), "-->", an identifier ("-x", "--x"), and
        // last a Delim.
        if (startsNumber(start))
            return consumeNumeric(start);
        if (start + 2 < m_size && m_s[start + 1] == u'-' && m_s[start + 2] == u'>') {
            m_pos = start + 3;
            return {CssTokenType::CDC, start, m_pos};
        }
        if (startsIdentifier(start))
            return consumeIdentLike(start);
        return delim();
    case u'.':
        if (startsNumber(start))
            return consumeNumeric(start);
        return delim();
    case u'/':
        if (start + 1 < m_size && m_s[start + 1] == u'*') {
            qsizetype at = start + 2;
            while (at + 1 < m_size && !(m_s[at] == u'*' && m_s[at + 1] == u'/'))
                ++at;
            m_pos = at + 1 < m_size ? at + 2 : m_size;
            return {CssTokenType::Comment, start, m_pos};
        }
        return delim();
    case u'<':
        if (start + 3 < m_size && m_s[start + 1] == u'!' && m_s[start + 2] == u'-' && m_s[start + 3] == u'-') {
            m_pos = start + 4;
            return {CssTokenType::CDO, start, m_pos};
        }
        return delim();
    case u'@':
        // The token includes the "@": "@media" is one AtKeyword, while "@ x" gives a Delim.
        if (startsIdentifier(start + 1)) {
            m_pos = consumeName(start + 1);
            return {CssTokenType::AtKeyword, start, m_pos};
        }
        return delim();
    case u'\\':
        // A valid escape begins a name ("\41 b"); a backslash before a line break is a Delim.
        if (validEscape(start))
            return consumeIdentLike(start);
        return delim();
    default:
        break;
    }
    if (isDigit(c))
        return consumeNumeric(start);
    // Digits and name starts remain (letters, '_', NUL and every code from 0x80); anything else is
    // a one-character Delim.
    if (isNameStart(c))
        return consumeIdentLike(start);
    return delim();
}

qsizetype cssEscapeEnd(QStringView text, qsizetype at)
{
    return at < 0 ? -1 : CssTokenizer(text).escapeEnd(at);
}

std::vector<CssToken> tokenizeCss(QStringView text, qsizetype from)
{
    // Every token from `from` to the end of the text, with the End token left out.
    std::vector<CssToken> tokens;
    CssTokenizer tokenizer(text, from);
    for (CssToken token = tokenizer.next(); token.type != CssTokenType::End; token = tokenizer.next())
        tokens.push_back(token);
    return tokens;
}

namespace {
// A character after which a token always ends, unless it stands inside a string, a comment, a url( or an escape:
// a blank, or a bracket or punctuation mark that is a token of its own (a function's "(" ends its token too).
bool alwaysEndsToken(char16_t c)
{
    switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\f':
    case u'{':
    case u'}':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u';':
    case u':':
    case u',':
        return true;
    default:
        return false;
    }
}

bool holdsVerbatimText(const CssToken &token, const char16_t *s)
{
    // Strings, comments and urls hold text as written. Any other token counts only when it holds a
    // backslash: an escape in a name, a hash or a number's unit, or the lone backslash Delim.
    switch (token.type) {
    case CssTokenType::String:
    case CssTokenType::BadString:
    case CssTokenType::Comment:
    case CssTokenType::Url:
    case CssTokenType::BadUrl:
        return true;
    case CssTokenType::Delim:
        return token.delim == u'\\';
    default:
        return CharSearch::findFirstOf<u'\\'>(s, token.start, token.end) < token.end;
    }
}
} // namespace

std::vector<CssToken> cssVerbatimTokens(QStringView text)
{
    // Every such token holds a quote, a "/" (a comment's), a backslash, or begins with the "u" of url(. Between
    // two of those characters no such token can begin, so the reading jumps to the next one; to read the token
    // that holds it from its true start, it starts again from the last place before it where a token must end
    // (after a blank or a one-character token: nothing in between can have begun a string, a comment, a url( or
    // an escape that would run over it). No character is read more than a few times.
    std::vector<CssToken> found;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    CssTokenizer tokenizer(text);
    qsizetype boundary = 0;   // a token ends here
    while (boundary < size) {
        // Traced on p{content:"x"}: the quote at 10 is found, and the ':' before it ends a token,
        // so reading starts at 10. That gives the String 10-13, which is kept. On "blue " the u at
        // 2 is found, reading goes back to 0 and gives the Ident 0-4, which holds no backslash and
        // is not kept.
        const qsizetype hit = CharSearch::findFirstOf<u'"', u'\'', u'/', u'\\', u'u', u'U'>(s, boundary, size);
        if (hit >= size)
            break;
        qsizetype from = hit;
        while (from > boundary && !alwaysEndsToken(s[from - 1]))
            --from;
        tokenizer.setPosition(from);
        CssToken token = tokenizer.next();
        // Tokens are contiguous from `from`, so the first one that ends after the hit is the one
        // holding it; the ones before it are passed.
        while (token.end <= hit)
            token = tokenizer.next();
        if (holdsVerbatimText(token, s))
            found.push_back(token);
        // The token just judged ends after the hit, so the next search starts past it and the loop
        // always moves on.
        boundary = token.end;
    }
    return found;
}

qsizetype cssOpaqueEnd(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return at;
    const char16_t c = text[at].unicode();
    const char16_t next = at + 1 < text.size() ? text[at + 1].unicode() : 0;
    switch (c) {
    case u'"':
    case u'\'':
        break;
    case u'/':
        if (next != u'*')
            return at;
        break;
    case u'\\':
        if (isNewline(next))
            return at;   // no escape: a lone backslash
        break;
    case u'u':
    case u'U':
        // "url(", its later letters perhaps escaped ("uR\6c (").
        if (at + 3 >= text.size() || (next != u'r' && next != u'R' && next != u'\\')
            || (at > 0 && (isNameCode(text[at - 1].unicode()) || text[at - 1] == u'\\')))
            return at;
        break;
    default:
        return at;
    }
    CssTokenizer tokenizer(text, at);
    const CssToken token = tokenizer.next();
    if (c == u'u' || c == u'U')
        return token.type == CssTokenType::Url || token.type == CssTokenType::BadUrl ? token.end : at;
    // For the cases that reach here, the answer always lies past `at`.
    return std::max(token.end, at + 1);
}

namespace {

CssTokenType closerOf(CssTokenType opener)
{
    // Any opener other than "{" and "[" waits for ")".
    switch (opener) {
    case CssTokenType::OpenCurly:
        return CssTokenType::CloseCurly;
    case CssTokenType::OpenSquare:
        return CssTokenType::CloseSquare;
    default:
        return CssTokenType::CloseParen;
    }
}

// Where the bracket opened by `opener` closes, reading on from the tokenizer's place: the end of its closing
// token, or -1. Inner brackets of every kind nest; a stray closer of another kind is passed over.
qsizetype skipBlock(CssTokenizer &tokenizer, CssTokenType opener)
{
    // The statement split asks this at every bracket of a sheet: the closers awaited are kept on the stack while
    // they are few, as they nearly always are.
    CssTokenType few[16];
    // The closers awaited, as a stack: the first sixteen sit in the array and deeper ones in the
    // vector; top reads whichever holds the last one pushed.
    std::vector<CssTokenType> many;
    qsizetype depth = 0;
    auto push = [&](CssTokenType closer) {
        if (depth < qsizetype(std::size(few)))
            few[depth] = closer;
        else
            many.push_back(closer);
        ++depth;
    };
    auto top = [&] { return depth <= qsizetype(std::size(few)) ? few[depth - 1] : many.back(); };
    push(closerOf(opener));
    for (CssToken token = tokenizer.next(); token.type != CssTokenType::End; token = tokenizer.next()) {
        if (token.opensBracket()) {
            push(closerOf(token.type));
        } else if (token.closesBracket() && token.type == top()) {
            if (depth > qsizetype(std::size(few)))
                many.pop_back();
            if (--depth == 0)
                return token.end;
        }
    }
    // The text ended first, and the tokenizer is left at End.
    return -1;
}

} // namespace

qsizetype headBlockOpening(QStringView text, qsizetype from)
{
    // The first "{" from `from` that lies outside any bracket. A "(" or "[" is skipped together
    // with its contents, so in "@media (x) {" the brace after the bracket is found. Gives -1 when
    // none comes or a bracket never closes.
    CssTokenizer tokens(text, from);
    for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next()) {
        if (token.type == CssTokenType::OpenCurly)
            return token.start;
        if (token.opensBracket()) {
            // token.end - 1 is the bracket itself for "(" and "[", and the "(" that ends a
            // Function token.
            const qsizetype close = matchingBracket(text, token.end - 1);
            if (close < 0)
                return -1;
            tokens.setPosition(close + 1);
        }
    }
    return -1;
}

qsizetype matchingBracket(QStringView text, qsizetype open)
{
    return matchingBracket(text, open, -1);
}

qsizetype matchingBracket(QStringView text, qsizetype open, qsizetype resumeAt)
{
    // Gives the index of the closing character, or -1 when `open` is outside the text or nothing
    // closes it.
    if (open < 0 || open >= text.size())
        return -1;
    CssTokenType opener;
    qsizetype after;
    const char16_t c = text[open].unicode();
    if (c == u'{' || c == u'[' || c == u'(') {
        opener = c == u'{' ? CssTokenType::OpenCurly : c == u'[' ? CssTokenType::OpenSquare : CssTokenType::OpenParen;
        after = open + 1;
    } else {
        // Inside a function's name: its "(".
        const qsizetype paren = text.indexOf(u'(', open);
        if (paren < 0)
            return -1;
        opener = CssTokenType::OpenParen;
        after = paren + 1;
    }
    // Reading starts at resumeAt when that lies between just after the opener and the end of the
    // text. The default, -1, is clamped up to just after the opener.
    CssTokenizer tokenizer(text, std::clamp(resumeAt, after, text.size()));
    const qsizetype end = skipBlock(tokenizer, opener);
    return end < 0 ? -1 : end - 1;
}

namespace {

// Trims blanks and comments off both ends of [start, end).
CssRange trimmedRange(QStringView text, qsizetype start, qsizetype end)
{
    const auto tokens = tokenizeCss(text.first(end), start);
    qsizetype first = end;
    qsizetype last = start;
    for (const CssToken &token : tokens) {
        if (token.isBlank())
            continue;
        first = std::min(first, token.start);
        last = std::max(last, token.end);
    }
    if (first >= last)
        return {first == end ? start : first, first == end ? start : first};
    return {first, last};
}

} // namespace

std::vector<CssRange> splitTopLevel(QStringView text, char16_t separator)
{
    // Brackets are passed over whole, so separators inside them do not split. ',', ';' and ':' are
    // matched by their token types, any other separator as a Delim. Traced with ',': "a, b" gives
    // a and b, "a," gives a and an empty range at the end, and blank text gives no pieces.
    std::vector<CssRange> pieces;
    CssTokenizer tokenizer(text);
    qsizetype pieceStart = 0;
    bool any = false;   // a token other than blanks and comments
    for (CssToken token = tokenizer.next(); token.type != CssTokenType::End; token = tokenizer.next()) {
        if (token.opensBracket()) {
            any = true;
            // A bracket never closed ends the splitting; the last piece then runs to the end of
            // the text.
            if (skipBlock(tokenizer, token.type) < 0)
                break;
            continue;
        }
        const bool isSeparator =
            (separator == u',' && token.type == CssTokenType::Comma)
            || (separator == u';' && token.type == CssTokenType::Semicolon)
            || (separator == u':' && token.type == CssTokenType::Colon) || token.isDelim(separator);
        if (isSeparator) {
            pieces.push_back(trimmedRange(text, pieceStart, token.start));
            pieceStart = token.end;
            any = true;
            continue;
        }
        if (!token.isBlank())
            any = true;
    }
    if (any)
        pieces.push_back(trimmedRange(text, pieceStart, text.size()));
    return pieces;
}

QStringList splitTopLevelText(QStringView text, char16_t separator)
{
    QStringList out;
    for (const CssRange &range : splitTopLevel(text, separator))
        out.push_back(range.in(text).toString());
    return out;
}

std::vector<CssToken> topLevelTokens(QStringView text)
{
    // The top-level tokens, each opening bracket token widened to cover its whole block up to its
    // closer. A block never closed reaches the end of the text and ends the list.
    std::vector<CssToken> tokens;
    CssTokenizer tokenizer(text);
    for (CssToken token = tokenizer.next(); token.type != CssTokenType::End; token = tokenizer.next()) {
        if (token.opensBracket()) {
            const qsizetype end = skipBlock(tokenizer, token.type);
            token.end = end < 0 ? text.size() : end;
            tokens.push_back(token);
            if (end < 0)
                break;
            continue;
        }
        tokens.push_back(token);
    }
    return tokens;
}

bool isDeferredValueFunction(QStringView part)
{
    // True when the trimmed part begins with one of the names below, in any case, followed
    // directly by "(", and ends with ")". "CALC(1px + 2px)" is one; "calc (1px)" is not, as its
    // name holds a blank; a part with no name before its "(" is not either.
    const QStringView text = part.trimmed();
    const qsizetype paren = text.indexOf(u'(');
    if (paren <= 0 || !text.endsWith(u')'))
        return false;
    static const QLatin1StringView names[] = {
        QLatin1StringView("var"),   QLatin1StringView("env"),   QLatin1StringView("calc"),
        QLatin1StringView("min"),   QLatin1StringView("max"),   QLatin1StringView("clamp"),
        QLatin1StringView("attr"),  QLatin1StringView("round"), QLatin1StringView("mod"),
        QLatin1StringView("rem"),   QLatin1StringView("abs"),   QLatin1StringView("sign"),
        QLatin1StringView("-webkit-calc"), QLatin1StringView("-moz-calc"),
    };
    const QStringView name = text.first(paren);
    for (QLatin1StringView candidate : names) {
        if (equalsLower(name, candidate))
            return true;
    }
    return false;
}

bool isCssWideKeyword(QStringView value)
{
    // The whole trimmed value must be one keyword, in any case: " Inherit " matches, "inherit
    // !important" does not.
    const QStringView text = value.trimmed();
    for (QLatin1StringView keyword : {QLatin1StringView("inherit"), QLatin1StringView("initial"),
                                      QLatin1StringView("unset"), QLatin1StringView("revert"),
                                      QLatin1StringView("revert-layer")}) {
        if (equalsLower(text, keyword))
            return true;
    }
    return false;
}

// ---- selectors

namespace {

QString stringValue(QStringView tokenText)
{
    // Drops the opening quote, and a closing quote of the same kind when there is one, then
    // resolves escapes: 'abc' and the unclosed 'abc both give abc.
    QStringView inner = tokenText.sliced(1);
    if (!inner.isEmpty() && inner.back() == tokenText.front())
        inner.chop(1);
    return cssUnescape(inner);
}

class SelectorReader {
public:
    // Tokenizes [offset, end) once and walks the tokens with the index m_at; positions stay those
    // of the whole text. Only the first failure is kept: fail ignores later ones, and callers stop
    // at the false results that follow it.
    SelectorReader(QStringView text, qsizetype offset, qsizetype end)
        : m_text(text), m_end(end)
    {
        CssTokenizer tokenizer(text.first(end), offset);
        for (CssToken token = tokenizer.next(); token.type != CssTokenType::End; token = tokenizer.next())
            m_tokens.push_back(token);
    }

    SelectorReading readList(bool relative)
    {
        SelectorReading reading;
        // Comments are blanks to a selector.
        skipBlanks();
        // Blank text: the error stands at the end of the range.
        if (atEnd()) {
            fail(QStringLiteral("there is no selector"));
        }
        while (m_error.isEmpty() && !atEnd()) {
            ComplexSelector complex;
            if (!readComplex(complex, relative))
                break;
            reading.selectors.push_back(std::move(complex));
            skipBlanks();
            if (atEnd())
                break;
            if (peek().type == CssTokenType::Comma) {
                const CssToken comma = peek();
                ++m_at;
                skipBlanks();
                // A comma at the end, or a doubled comma ("a,", "a,,b"), fails at the comma's
                // position.
                if (atEnd() || peek().type == CssTokenType::Comma) {
                    fail(QStringLiteral("a selector is missing after ,"), comma.start);
                    break;
                }
                continue;
            }
            // Anything other than a comma after a complex selector is an error. fail sets m_error,
            // which ends the loop.
            failUnexpected();
        }
        reading.error = m_error;
        reading.errorAt = m_errorAt;
        return reading;
    }

private:
    bool atEnd() const { return m_at >= m_tokens.size(); }
    const CssToken &peek() const { return m_tokens[m_at]; }
    QStringView textOf(const CssToken &token) const { return m_text.sliced(token.start, token.length()); }

    void skipBlanks()
    {
        while (!atEnd() && peek().isBlank())
            ++m_at;
    }

    void fail(const QString &reason, qsizetype at = -1)
    {
        // Only the first failure counts. Without a given position it stands at the current token's
        // start, or at the end of the range when all tokens are read.
        if (!m_error.isEmpty())
            return;
        m_error = reason;
        m_errorAt = at >= 0 ? at : (atEnd() ? m_end : peek().start);
    }

    void failUnexpected()
    {
        if (atEnd()) {
            fail(QStringLiteral("the selector ends too early"));
            return;
        }
        const CssToken &token = peek();
        switch (token.type) {
        case CssTokenType::CloseParen:
            fail(QStringLiteral("the bracket ) closes nothing"));
            break;
        case CssTokenType::CloseSquare:
            fail(QStringLiteral("the bracket ] closes nothing"));
            break;
        case CssTokenType::OpenCurly:
        case CssTokenType::CloseCurly:
        case CssTokenType::Semicolon:
            fail(QStringLiteral("a selector cannot hold %1").arg(textOf(token)));
            break;
        case CssTokenType::BadString:
        case CssTokenType::String:
            if (token.type == CssTokenType::BadString || token.unclosed)
                fail(QStringLiteral("the quote %1 is never closed").arg(m_text[token.start]));
            else
                fail(QStringLiteral("a string cannot stand here"));
            break;
        default:
            fail(QStringLiteral("%1 cannot stand here").arg(textOf(token).left(20)));
            break;
        }
    }

    // A combinator at the scan (blanks around it passed over): " ", ">", "+", "~", "" for none.
    QString readCombinator()
    {
        // Blanks alone make the descendant combinator only when something other than a comma or a
        // closer follows: "a b" gives " ", while "a ,b" gives none. Blanks around ">", "+" and "~"
        // are passed over.
        bool blank = false;
        while (!atEnd() && peek().isBlank()) {
            blank = true;
            ++m_at;
        }
        if (!atEnd() && peek().type == CssTokenType::Delim
            && (peek().delim == u'>' || peek().delim == u'+' || peek().delim == u'~')) {
            const QString combinator(QChar(peek().delim));
            ++m_at;
            skipBlanks();
            return combinator;
        }
        if (blank && !atEnd() && peek().type != CssTokenType::Comma && !peek().closesBracket())
            return QStringLiteral(" ");
        return {};
    }

    bool readComplex(ComplexSelector &complex, bool relative)
    {
        // compounds and combinators run in step: the combinator stored with each compound is the
        // one before it. The first is the leading combinator of a relative selector ("> img" in
        // :has()) or empty.
        const qsizetype startToken = m_at;
        QString combinator;
        if (!atEnd() && peek().type == CssTokenType::Delim
            && (peek().delim == u'>' || peek().delim == u'+' || peek().delim == u'~')) {
            if (!relative) {
                fail(QStringLiteral("a selector cannot begin with %1").arg(QChar(peek().delim)));
                return false;
            }
            combinator = QChar(peek().delim);
            ++m_at;
            skipBlanks();
        }
        for (;;) {
            CompoundSelector compound;
            if (!readCompound(compound)) {
                if (m_error.isEmpty()) {
                    if (!combinator.isEmpty() && combinator != QStringLiteral(" "))
                        fail(QStringLiteral("a selector is missing after %1").arg(combinator));
                    else
                        failUnexpected();
                }
                return false;
            }
            const bool endsInPseudoElement = holdsPseudoElement(compound);
            complex.compounds.push_back(std::move(compound));
            complex.combinators.push_back(combinator);
            const qsizetype before = m_at;
            combinator = readCombinator();
            if (combinator.isEmpty()) {
                // No combinator: the blanks readCombinator passed over are put back for the
                // caller, which tests for a comma or the end.
                m_at = before;
                break;
            }
            // A pseudo-element ends its selector: browsers drop "p::before a" whole.
            if (endsInPseudoElement) {
                fail(QStringLiteral("nothing can follow the pseudo-element %1")
                         .arg(m_text.sliced(complex.compounds.back().range.start,
                                            complex.compounds.back().range.length())),
                     m_tokens[before].start);
                return false;
            }
        }
        // The range runs from the first token read, a leading combinator included, to the end of
        // the last compound.
        complex.range = {m_tokens[startToken].start, complex.compounds.back().range.end};
        return true;
    }

    static bool isIdentLike(const CssToken &token) { return token.type == CssTokenType::Ident; }

    // Used both to end a complex selector after a pseudo-element and to limit what may follow one
    // inside a compound.
    static bool holdsPseudoElement(const CompoundSelector &compound)
    {
        for (const SelectorSimple &simple : compound.simples) {
            if (simple.kind == SelectorSimple::PseudoElement)
                return true;
        }
        return false;
    }

    // [ns|]name, [ns|]*, or |name, where the scan stands. False, moving nothing, when none is there.
    bool readQualifiedName(SelectorSimple &simple, bool allowUniversal)
    {
        const qsizetype save = m_at;
        auto isStar = [](const CssToken &t) { return t.isDelim(u'*'); };
        auto isBar = [](const CssToken &t) { return t.isDelim(u'|'); };
        auto tokenAt = [&](size_t k) -> const CssToken * { return k < m_tokens.size() ? &m_tokens[k] : nullptr; };
        // The parts of a qualified name must touch. Traced: "svg|rect" gives namespace svg and
        // type rect, "*|*" a universal in any namespace, "|a" a type with an empty namespace, and
        // "svg | rect" only the type svg. With allowUniversal false, a "*" may still be the
        // namespace but not the name.
        const CssToken *first = tokenAt(m_at);
        if (!first)
            return false;
        const CssToken *second = tokenAt(m_at + 1);
        const CssToken *third = tokenAt(m_at + 2);
        auto nameToken = [&](const CssToken *t) { return t && (isIdentLike(*t) || (allowUniversal && isStar(*t))); };
        // ns|name
        if ((isIdentLike(*first) || isStar(*first)) && second && isBar(*second) && nameToken(third)
            && second->start == first->end && third->start == second->end) {
            simple.hasNameSpace = true;
            simple.nameSpace = isStar(*first) ? QStringLiteral("*") : cssUnescape(textOf(*first));
            simple.kind = isStar(*third) ? SelectorSimple::Universal : SelectorSimple::Type;
            simple.name = isStar(*third) ? QStringLiteral("*") : cssUnescape(textOf(*third));
            simple.range = {first->start, third->end};
            m_at += 3;
            return true;
        }
        // |name
        if (isBar(*first) && nameToken(second) && second->start == first->end) {
            simple.hasNameSpace = true;
            simple.kind = isStar(*second) ? SelectorSimple::Universal : SelectorSimple::Type;
            simple.name = isStar(*second) ? QStringLiteral("*") : cssUnescape(textOf(*second));
            simple.range = {first->start, second->end};
            m_at += 2;
            return true;
        }
        if (nameToken(first)) {
            simple.kind = isStar(*first) ? SelectorSimple::Universal : SelectorSimple::Type;
            simple.name = isStar(*first) ? QStringLiteral("*") : cssUnescape(textOf(*first));
            simple.range = {first->start, first->end};
            ++m_at;
            return true;
        }
        m_at = save;
        return false;
    }

    bool readAttribute(SelectorSimple &simple)
    {
        const CssToken open = peek();
        ++m_at;
        simple.kind = SelectorSimple::Attribute;
        skipBlanks();
        SelectorSimple name;
        // The name must be a type name, so "[*]" fails. In "[lang|=en]" the "|" is not read as a
        // namespace bar, as "=" is no name; it becomes part of the matcher below.
        if (atEnd() || !readQualifiedName(name, false) || name.kind != SelectorSimple::Type) {
            if (atEnd())
                fail(QStringLiteral("the bracket [ is never closed"), open.start);
            else
                fail(QStringLiteral("an attribute name is missing after ["));
            return false;
        }
        simple.name = name.name;
        simple.nameSpace = name.nameSpace;
        simple.hasNameSpace = name.hasNameSpace;
        skipBlanks();
        if (!atEnd() && peek().type != CssTokenType::CloseSquare) {
            const CssToken &t = peek();
            // A matcher is "=", or one of ~ | ^ $ * directly followed by "="; "~ =" with a blank
            // between fails.
            if (t.type == CssTokenType::Delim && t.delim == u'=') {
                simple.matcher = QStringLiteral("=");
                ++m_at;
            } else if (t.type == CssTokenType::Delim && QStringView(u"~|^$*").contains(QChar(t.delim))
                       && m_at + 1 < m_tokens.size() && m_tokens[m_at + 1].isDelim(u'=')
                       && m_tokens[m_at + 1].start == t.end) {
                simple.matcher = QString(QChar(t.delim)) + u'=';
                m_at += 2;
            } else {
                fail(QStringLiteral("%1 cannot stand in an attribute selector").arg(textOf(t).left(20)));
                return false;
            }
            skipBlanks();
            if (atEnd()) {
                fail(QStringLiteral("the bracket [ is never closed"), open.start);
                return false;
            }
            const CssToken &v = peek();
            if (v.type == CssTokenType::Ident) {
                simple.value = cssUnescape(textOf(v));
            } else if (v.type == CssTokenType::String && !v.unclosed) {
                simple.value = stringValue(textOf(v));
            } else if (v.type == CssTokenType::String || v.type == CssTokenType::BadString) {
                fail(QStringLiteral("the quote %1 is never closed").arg(m_text[v.start]), v.start);
                return false;
            } else {
                fail(QStringLiteral("the value of an attribute selector is a name or a quoted text"));
                return false;
            }
            ++m_at;
            skipBlanks();
            // An i or s after the value, in either case, is stored in lower case as the modifier:
            // [a=b I] gives i.
            if (!atEnd() && peek().type == CssTokenType::Ident
                && (equalsLower(textOf(peek()), QLatin1StringView("i"))
                    || equalsLower(textOf(peek()), QLatin1StringView("s")))) {
                simple.modifier = textOf(peek()).toString().toLower();
                ++m_at;
                skipBlanks();
            }
        }
        if (atEnd()) {
            fail(QStringLiteral("the bracket [ is never closed"), open.start);
            return false;
        }
        if (peek().type != CssTokenType::CloseSquare) {
            fail(QStringLiteral("%1 cannot stand in an attribute selector").arg(textOf(peek()).left(20)));
            return false;
        }
        simple.range = {open.start, peek().end};
        ++m_at;
        return true;
    }

    // The argument of a functional pseudo-class or element, up to its ")".
    bool readPseudoFunction(SelectorSimple &simple, const CssToken &function)
    {
        // Counts brackets of every kind to find the ")" at depth 0. A closer of another kind
        // there, a bad string or bad url anywhere, or the end of the tokens fails. The argument is
        // the range between the function token and that ")".
        const qsizetype argStart = function.end;
        int depth = 0;
        size_t k = m_at;
        for (; k < m_tokens.size(); ++k) {
            const CssToken &t = m_tokens[k];
            if (t.opensBracket())
                ++depth;
            else if (t.closesBracket()) {
                if (depth == 0) {
                    if (t.type != CssTokenType::CloseParen) {
                        fail(QStringLiteral("the bracket ( is never closed"), function.start);
                        return false;
                    }
                    break;
                }
                --depth;
            } else if (t.type == CssTokenType::BadString || t.type == CssTokenType::BadUrl) {
                fail(QStringLiteral("%1 cannot stand here").arg(textOf(t).left(20)), t.start);
                return false;
            }
        }
        if (k >= m_tokens.size()) {
            fail(QStringLiteral("the bracket ( is never closed"), function.start);
            return false;
        }
        const qsizetype argEnd = m_tokens[k].start;
        simple.argument = {argStart, argEnd};
        simple.range.end = m_tokens[k].end;
        m_at = k + 1;

        // The name is compared in lower case, so ":IS(" is read as :is().
        const QString name = simple.name.toLower();
        static const QLatin1StringView selectorLists[] = {
            QLatin1StringView("is"),   QLatin1StringView("where"), QLatin1StringView("not"),
            QLatin1StringView("matches"), QLatin1StringView("-webkit-any"), QLatin1StringView("-moz-any"),
            QLatin1StringView("host"), QLatin1StringView("host-context"), QLatin1StringView("slotted"),
            QLatin1StringView("current"), QLatin1StringView("past"), QLatin1StringView("future"),
        };
        bool selectorArgument = false;
        for (QLatin1StringView candidate : selectorLists)
            selectorArgument = selectorArgument || name == candidate;
        const bool relativeArgument = name == QStringLiteral("has");
        // Selector-list arguments are read by a nested reader over the same text, so its error
        // positions are positions in the whole text.
        if (selectorArgument || relativeArgument) {
            SelectorReader inner(m_text, argStart, argEnd);
            const SelectorReading reading = inner.readList(relativeArgument);
            // :is() and :where() forgive what they cannot read, as browsers do; the others need valid selectors.
            const bool forgiving = name == QStringLiteral("is") || name == QStringLiteral("where");
            // Traced: ":is()" fails, as its blank argument gives "there is no selector". ":is(1x)"
            // is accepted, as its argument holds something. ":not(1x)" fails with the inner error.
            if (!reading.ok() && !(forgiving && trimmedRange(m_text, argStart, argEnd).length() > 0)) {
                fail(QStringLiteral("in :%1(): %2").arg(simple.name, reading.error), reading.errorAt);
                return false;
            }
        } else if (trimmedRange(m_text, argStart, argEnd).length() == 0) {
            fail(QStringLiteral(":%1() is empty").arg(simple.name), function.start);
            return false;
        }
        return true;
    }

    bool readPseudo(SelectorSimple &simple)
    {
        const CssToken colon = peek();
        ++m_at;
        bool element = false;
        // Two colons make a pseudo-element only when they touch, and the name must touch the last
        // colon: ": hover" fails at the colon.
        if (!atEnd() && peek().type == CssTokenType::Colon && peek().start == colon.end) {
            element = true;
            ++m_at;
        }
        simple.kind = element ? SelectorSimple::PseudoElement : SelectorSimple::PseudoClass;
        if (atEnd() || (peek().type != CssTokenType::Ident && peek().type != CssTokenType::Function)
            || peek().start != m_tokens[m_at - 1].end) {
            fail(QStringLiteral("a name is missing after %1").arg(element ? QStringLiteral("::") : QStringLiteral(":")), colon.start);
            return false;
        }
        const CssToken name = peek();
        ++m_at;
        simple.range = {colon.start, name.end};
        if (name.type == CssTokenType::Function) {
            simple.isFunction = true;
            // A Function token's text ends in "(", which is cut off before unescaping.
            simple.name = cssUnescape(m_text.sliced(name.start, name.length() - 1));
            return readPseudoFunction(simple, name);
        }
        simple.name = cssUnescape(textOf(name));
        // The four pseudo-elements of CSS 2 may be written with one colon.
        const QString lower = simple.name.toLower();
        // With one colon, before, after, first-line and first-letter in any case are still
        // pseudo-elements, so "p:before a" fails just as "p::before a" does.
        if (!element && (lower == QStringLiteral("before") || lower == QStringLiteral("after") || lower == QStringLiteral("first-line")
                         || lower == QStringLiteral("first-letter")))
            simple.kind = SelectorSimple::PseudoElement;
        return true;
    }

    bool readCompound(CompoundSelector &compound)
    {
        // An optional type or universal selector comes first, then simple selectors that touch one
        // another. Returns false with no error when nothing is read, so the caller chooses the
        // message.
        if (atEnd())
            return false;
        const qsizetype start = peek().start;
        SelectorSimple typeSelector;
        if (readQualifiedName(typeSelector, true))
            compound.simples.push_back(typeSelector);
        while (!atEnd()) {
            const CssToken &t = peek();
            // Simple selectors of one compound touch: a blank ends it.
            if (!compound.simples.empty() && t.start != compound.simples.back().range.end)
                break;
            SelectorSimple simple;
            if (t.type == CssTokenType::Hash) {
                // "#1a" is a Hash but cannot be an id.
                if (!t.idHash) {
                    fail(QStringLiteral("an id cannot begin with a digit"));
                    return false;
                }
                simple.kind = SelectorSimple::Id;
                simple.name = cssUnescape(m_text.sliced(t.start + 1, t.length() - 1));
                simple.range = {t.start, t.end};
                ++m_at;
            } else if (t.isDelim(u'.')) {
                ++m_at;
                // The class name must be an Ident touching the dot. ".1" never comes here: it
                // reads as a Number, so the compound ends empty and readComplex reports ".1 cannot
                // stand here".
                if (atEnd() || peek().type != CssTokenType::Ident || peek().start != t.end) {
                    fail(QStringLiteral("a class name is missing after ."), t.start);
                    return false;
                }
                simple.kind = SelectorSimple::Class;
                simple.name = cssUnescape(textOf(peek()));
                simple.range = {t.start, peek().end};
                ++m_at;
            } else if (t.type == CssTokenType::OpenSquare) {
                if (!readAttribute(simple))
                    return false;
            } else if (t.type == CssTokenType::Colon) {
                if (!readPseudo(simple))
                    return false;
            } else if (t.isDelim(u'&')) {
                simple.kind = SelectorSimple::Nesting;
                simple.name = QStringLiteral("&");
                simple.range = {t.start, t.end};
                ++m_at;
            } else if (t.type == CssTokenType::Ident || t.isDelim(u'*') || t.isDelim(u'|')) {
                // A type, "*" or "|" after other simple selectors fails: ".b*" gives "* must come
                // first in its part of the selector".
                fail(QStringLiteral("%1 must come first in its part of the selector").arg(textOf(t).left(20)));
                return false;
            } else {
                break;
            }
            // After a pseudo-element only pseudo-classes (":hover") and further pseudo-elements
            // ("::part(x)::before") may stand in the compound.
            if (simple.kind != SelectorSimple::PseudoClass && simple.kind != SelectorSimple::PseudoElement
                && holdsPseudoElement(compound)) {
                fail(QStringLiteral("%1 cannot follow a pseudo-element").arg(m_text.sliced(simple.range.start, simple.range.length()).left(20)),
                     simple.range.start);
                return false;
            }
            compound.simples.push_back(std::move(simple));
        }
        if (compound.simples.empty())
            return false;
        compound.range = {start, compound.simples.back().range.end};
        return true;
    }

    QStringView m_text;
    qsizetype m_end;
    std::vector<CssToken> m_tokens;
    size_t m_at = 0;
    QString m_error;
    qsizetype m_errorAt = -1;
};

} // namespace

SelectorReading readSelectorList(QStringView text, bool relative)
{
    // Reads the whole text; relative lets each selector begin with a combinator, as in :has().
    SelectorReader reader(text, 0, text.size());
    return reader.readList(relative);
}

