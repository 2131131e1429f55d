#include "document/CssLineScanner.h"

#include "model/CharSearch.h"
#include "model/CssTokens.h"
#include "model/CssValueSyntax.h"
#include "model/StatementList.h"
#include "model/ValueChecker.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {
bool startsWithMedia(QStringView text)
{
    return !text.isEmpty() && text.front() == u'@' && text.startsWith(u"@media", Qt::CaseInsensitive);
}

bool allWhitespace(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text) {
        if (!CssLineScanner::isWhitespace(ch))
            return false;
    }
    return true;
}

// Where a quick reading of a line stopped: at a ";", "{", "}" or "!", at the line's end, or before something only
// the tokenizer reads right.
enum class PlainStop { Stop, End, Tokenize };

// Walks the line from `at` over plain characters to the next ";", "{", "}" or "!", counting the brackets on the way
// in `depth` ("(" always, "[" when `squares`), as the tokenizer's tokens would count them. Outside strings,
// comments, escapes and unquoted url( these characters are tokens of their own, so the walk agrees with the
// tokenizer until one of those begins (a quote, a backslash, "/*", "url(", "<!--"): it then answers Tokenize and
// the caller reads the line with the tokenizer. Most declarations hold none of them.
// What a walk passed over: the first bracket, and whether a square one was among them.
struct PlainMarks {
    int firstBracket = std::numeric_limits<int>::max();
    bool squares = false;
};

PlainStop walkPlain(const char16_t *s, int n, int &at, int &depth, bool squares, PlainMarks *marks = nullptr)
{
    for (; (at = int(CharSearch::findFirstOf<u';', u'{', u'}', u'!', u'"', u'\'', u'\\', u'<', u'/', u'(', u')', u'[',
                                             u']'>(s, at, n))) < n;
         ++at) {
        const char16_t u = s[at];
        if (marks && (u == u'(' || u == u')' || u == u'[' || u == u']')) {
            marks->firstBracket = std::min(marks->firstBracket, at);
            marks->squares = marks->squares || u == u'[' || u == u']';
        }
        switch (u) {
        case ';':
        case '{':
        case '}':
        case '!':
            return PlainStop::Stop;
        case '"':
        case '\'':
        case '\\':
        case '<':
            return PlainStop::Tokenize;
        case '/':
            if (at + 1 < n && s[at + 1] == u'*')
                return PlainStop::Tokenize;
            break;
        case '(':
            if (at >= 3 && (s[at - 3] | 0x20) == 'u' && (s[at - 2] | 0x20) == 'r' && (s[at - 1] | 0x20) == 'l')
                return PlainStop::Tokenize;
            ++depth;
            break;
        case ')':
            if (depth > 0)
                --depth;
            break;
        case '[':
            if (squares)
                ++depth;
            break;
        case ']':
            if (squares && depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return PlainStop::End;
}

// The key in lower case, written into out. ASCII is lowered without the full Unicode tables, which the common
// case never needs, and into out's own storage, so scanning a sheet does not allocate a text per token.
void lowerKeyInto(QStringView key, QString &out)
{
    out.resize(key.size());
    if (!CharSearch::lowerAscii(reinterpret_cast<const char16_t *>(key.utf16()), reinterpret_cast<char16_t *>(out.data()),
                                key.size()))
        out = key.toString().toLower();
}
} // namespace

CssLineScanner::CssLineScanner() : m_vocabulary(programLexVocabulary())
{
}

CssLineScanner::CssLineScanner(LexVocabulary vocabulary) : m_vocabulary(std::move(vocabulary))
{
    if (!m_vocabulary.isPropertyName || !m_vocabulary.validPropertyValue) {
        const LexVocabulary program = programLexVocabulary();
        if (!m_vocabulary.isPropertyName)
            m_vocabulary.isPropertyName = program.isPropertyName;
        if (!m_vocabulary.validPropertyValue) {
            m_vocabulary.validPropertyValue = program.validPropertyValue;
            if (!m_vocabulary.validPropertyValueStart)
                m_vocabulary.validPropertyValueStart = program.validPropertyValueStart;
        }
    }
    // A vocabulary with a value test of its own judges the beginnings of values with it too.
    if (!m_vocabulary.validPropertyValueStart)
        m_vocabulary.validPropertyValueStart = m_vocabulary.validPropertyValue;
}

QStringView CssLineScanner::trimWhitespace(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isWhitespace(text[b]))
        ++b;
    while (e > b && isWhitespace(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

void CssLineScanner::BeginLineScan(QStringView line, int startState)
{
    startLine(line, startState, true);
}

void CssLineScanner::ResumeLineScan(QStringView rest, const Resume &from)
{
    startLine(rest, from.state, false);
    m_propertyName = from.propertyName;
    m_valueAhead = from.valueAhead;
}

void CssLineScanner::JumpTo(int column, const Resume &to)
{
    m_column = std::clamp(column, m_column, int(m_line.size()));
    m_state = to.state & CssLexStateMask;
    m_propertyName = to.propertyName;
    m_valueAhead = to.valueAhead;
    m_verdictEnd = -1;
    m_plainDeclaration = PlainDeclaration();
    m_carriedBrackets = (m_state & CssValueBrackets) >> CssValueBracketsShift;
    m_openBrackets = m_carriedBrackets;
    m_carriedBraces = unsigned(m_state & CssValueBraces) >> CssValueBracesShift;
    m_openBraces = m_carriedBraces;
    m_state &= ~(CssValueBrackets | CssValueBraces | CssInString | CssInSingleQuotes | CssInUrl);
}

void CssLineScanner::startLine(QStringView line, int startState, bool lineStart)
{
    m_line = line;
    m_column = 0;
    m_state = startState & CssLexStateMask;
    m_verdictEnd = -1;
    m_strings.clear();
    m_stringsSearched = 0;
    m_nextOpening = -1;
    m_stringCursor = 0;
    m_plainDeclaration = PlainDeclaration();
    m_atLineStart = lineStart;
    m_lineStartsInComment = lineStart && (m_state & CssInComment) != 0;
    m_lineHasQuote = -1;
    m_continuedEnd = 0;
    m_continuedKind = 0;
    m_continuedOpen = false;
    m_carriedBrackets = (m_state & CssValueBrackets) >> CssValueBracketsShift;
    m_openBrackets = m_carriedBrackets;
    m_carriedBraces = unsigned(m_state & CssValueBraces) >> CssValueBracesShift;
    m_openBraces = m_carriedBraces;
    m_state &= ~(CssValueBrackets | CssValueBraces);
    // A scan resumed within a line goes on from a ";" or a brace: nothing before it read on past the line.
    m_lookedAhead = false;
    const int continued = m_state & (CssInString | CssInSingleQuotes | CssInUrl);
    m_state &= ~(CssInString | CssInSingleQuotes | CssInUrl);
    if (!lineStart || !(continued & (CssInString | CssInUrl)) || (m_state & CssInComment))
        return;
    // The line goes on with a string or an address of the line before: read it as the tokenizer reads the whole
    // of it, from its opening.
    const QString opening = (continued & CssInUrl)            ? QStringLiteral("url(")
                            : (continued & CssInSingleQuotes) ? QStringLiteral("'")
                                                              : QStringLiteral("\"");
    const QString text = opening + line.toString();
    const CssToken token = CssTokenizer(text).next();
    m_continuedKind = (continued & CssInUrl) ? u'u' : opening[0].unicode();
    m_continuedEnd = int(std::clamp<qsizetype>(token.end - opening.size(), 0, line.size()));
    m_continuedOpen = m_continuedKind == u'u' ? !(token.end > opening.size() && text[token.end - 1] == u')')
                                              : token.unclosed;
    m_strings.emplace_back(-1, m_continuedEnd);
    m_stringsSearched = m_continuedEnd;
    m_lineHasQuote = 1;
}

bool CssLineScanner::atResumePoint()
{
    if (m_column == 0 && m_atLineStart)
        return true;
    if ((m_state & CssInComment) || m_column < m_verdictEnd || m_column < m_continuedEnd || m_column >= m_line.size())
        return false;
    return !insideString(m_column);
}

CssLineScanner::Resume CssLineScanner::resumePoint() const
{
    return {m_state, m_propertyName, m_valueAhead};
}

// At the line's end: whether a string (its line break escaped) or an unquoted address goes on to the next line.
void CssLineScanner::noteLineEnd()
{
    m_state &= ~(CssInString | CssInSingleQuotes | CssInUrl | CssValueBrackets | CssValueBraces);
    if ((m_state & CssInRule) && !(m_state & CssExpectingProperty) && m_openBrackets > 0) {
        m_state |= std::min(m_openBrackets, 3) << CssValueBracketsShift;
        m_state |= int(m_openBraces & 7u) << CssValueBracesShift;
    }
    if (m_lookedAhead)
        m_state |= CssLookedAhead;
    const int n = int(m_line.size());
    if ((m_state & CssInComment) || n == 0 || !insideString(n - 1) || m_strings.empty()
        || m_strings.back().second < n)
        return;
    const int start = m_strings.back().first;
    char16_t kind = 0;
    bool open = false;
    if (start < 0) {
        kind = m_continuedKind;
        open = m_continuedOpen;
    } else {
        const char16_t first = m_line[start].unicode();
        const CssToken token = CssTokenizer(m_line, start).next();
        if (first == u'"' || first == u'\'') {
            kind = first;
            open = token.is(CssTokenType::String) && token.unclosed;
        } else if ((first == u'u' || first == u'U') && (token.is(CssTokenType::Url) || token.is(CssTokenType::BadUrl))) {
            kind = u'u';
            open = m_line[n - 1] != u')';
        }
    }
    if (!open)
        return;
    // A backslash before the closing ")" escapes it; one before the line break makes the string go on.
    int backslashes = 0;
    for (int i = (kind == u'u' && m_line[n - 1] == u')') ? n - 2 : n - 1; i >= 0 && m_line[i] == u'\\'; --i)
        ++backslashes;
    if (kind == u'u') {
        m_state |= CssInUrl;
    } else if (backslashes % 2 == 1) {
        m_state |= CssInString;
        if (kind == u'\'')
            m_state |= CssInSingleQuotes;
    }
}

// Whether the column lies inside a string, a url( address or an escape of the line (after its first character,
// before its end; a string left open runs to the end of the line): a "/*", a brace, a ":" or a ";" there is text
// of the value or selector. The line is read from its start as far as asked, once, as the tokenizer reads it,
// passing over comments as the scan sees them.
bool CssLineScanner::insideString(int column)
{
    using CharSearch::findFirstOf;
    const int n = int(m_line.size());
    const char16_t *line = reinterpret_cast<const char16_t *>(m_line.utf16());
    if (m_lineHasQuote < 0) {
        // Most lines hold no quote, no address and no escape.
        m_lineHasQuote = 0;
        for (int i = 0; (i = int(findFirstOf<u'"', u'\'', u'\\', u'('>(line, i, n))) < n; ++i) {
            if (line[i] != u'(' || (i >= 3 && (line[i - 1] | 0x20) == 'l')) {
                m_lineHasQuote = 1;
                break;
            }
        }
    }
    if (m_lineHasQuote == 0)
        return false;
    int i = m_stringsSearched;
    if (i == 0 && m_lineStartsInComment) {
        const qsizetype close = m_line.indexOf(u"*/");
        i = close < 0 ? n : int(close) + 2;
    }
    while (i <= column && i < n) {
        if (m_nextOpening < i)
            m_nextOpening = nextOpening(i);
        const int at = m_nextOpening;
        if (at > column) {
            i = std::min(column + 1, n);
            break;
        }
        const int end = int(cssOpaqueEnd(m_line, at));
        if (end <= at) {
            i = at + 1;
            continue;
        }
        if (!(line[at] == u'/' && at + 1 < n && line[at + 1] == u'*'))
            m_strings.emplace_back(at, end);
        i = end;
    }
    m_stringsSearched = std::max(m_stringsSearched, i);
    // The first string that begins at or after the column; the columns asked for move little from one question
    // to the next, so the search goes on from where the last one ended.
    size_t k = std::min(m_stringCursor, m_strings.size());
    while (k < m_strings.size() && m_strings[k].first < column)
        ++k;
    while (k > 0 && m_strings[k - 1].first >= column)
        --k;
    m_stringCursor = k;
    return k > 0 && column < m_strings[k - 1].second;
}

// The first column at or after `from` where a string, an address, an escape or a comment may begin: a quote, a
// backslash, "/*", or the "u" of "url(" (found by its "(", which stands three places further); the line's length
// when there is none.
int CssLineScanner::nextOpening(int from) const
{
    using CharSearch::findFirstOf;
    const int n = int(m_line.size());
    const char16_t *line = reinterpret_cast<const char16_t *>(m_line.utf16());
    for (int i = from;;) {
        const int found = int(findFirstOf<u'"', u'\'', u'\\', u'/', u'('>(line, i, n));
        for (int k = std::max(i, found - 3); k < found; ++k) {
            if ((line[k] | 0x20) == 'u' && k + 3 < n && line[k + 3] == u'(')
                return k;
        }
        if (found >= n)
            return n;
        if (line[found] == u'(' || (line[found] == u'/' && !(found + 1 < n && line[found + 1] == u'*'))) {
            i = found + 1;
            continue;
        }
        return found;
    }
}

// Where the value that starts at column c ends on this line (exclusive): at the first ";", "{" or "}" outside
// strings, brackets ("(" and "[", and a custom property's "{", blocks of the tokenizer, which nothing inside ends)
// and comments, at a "!" (its priority), or at the end of the line. A value that starts with "!" runs to the next
// such place after it. `openBrackets` and `openBraces` tell the brackets still open at the line's end (see
// CssValueBraces).
int CssLineScanner::valueExtentEnd(int c, bool *endsOnLine, int *openBrackets, unsigned *openBraces) const
{
    const int n = int(m_line.size());
    int i = c;
    while (i < n && isWhitespace(m_line[i]))
        ++i;
    if (i < n && m_line[i].unicode() == '!')
        ++i;
    *endsOnLine = true;
    *openBrackets = 0;
    *openBraces = 0;
    // The declaration was walked to its end just before, as a property that might have been a nested rule's
    // selector: from its start to there stand plain characters and parentheses alone, so the value ends there.
    if (const PlainDeclaration &d = m_plainDeclaration; d.from <= i && i <= d.stop && d.firstBracket >= i)
        return d.stop;
    // A value that goes on from the line before begins inside its brackets there.
    const int carried = m_carriedBrackets;
    int depth = carried;
    const bool custom = isCustomPropertyName(m_propertyName);
    // Inside a custom property's braces only the tokenizer's reading tells which "}" closes what.
    if (m_carriedBraces == 0) {
        const char16_t *s = reinterpret_cast<const char16_t *>(m_line.utf16());
        int at = i;
        for (;;) {
            const PlainStop stop = walkPlain(s, n, at, depth, true);
            if (stop == PlainStop::End) {
                *endsOnLine = false;
                *openBrackets = depth;
                return n;
            }
            if (stop == PlainStop::Tokenize)
                break;
            if (depth == 0) {
                if (s[at] == u'{' && custom)
                    break;   // a block of the value: see below
                return at;
            }
            if (s[at] == u'{' && custom)
                break;
            ++at;
        }
        depth = carried;
    }
    // Bit k of `braces`: the k-th bracket open from the outermost is a custom property's brace.
    unsigned braces = m_carriedBraces;
    const auto topIsBrace = [&] { return depth > 0 && depth <= 31 && ((braces >> (depth - 1)) & 1u); };
    const auto open = [&](bool brace) {
        if (depth < 31)
            braces = brace ? braces | (1u << depth) : braces & ~(1u << depth);
        ++depth;
    };
    const auto stillOpen = [&] {
        *endsOnLine = false;
        *openBrackets = depth;
        *openBraces = depth >= 31 ? braces : braces & ((1u << depth) - 1);
        return n;
    };
    CssTokenizer tokens(m_line, i);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        switch (t.type) {
        case CssTokenType::Comment:
            if (t.end >= n && !m_line.sliced(t.start).endsWith(u"*/"))
                return stillOpen();
            break;
        case CssTokenType::Function:
        case CssTokenType::OpenParen:
        case CssTokenType::OpenSquare:
            open(false);
            break;
        case CssTokenType::CloseParen:
        case CssTokenType::CloseSquare:
            // A stray closer inside a brace block closes nothing.
            if (depth > 0 && !topIsBrace())
                --depth;
            break;
        case CssTokenType::OpenCurly:
            // A custom property may hold {} blocks (`--x: {a;b}`), also over several lines.
            if (custom) {
                open(true);
                break;
            }
            if (depth == 0)
                return int(t.start);
            break;
        case CssTokenType::CloseCurly:
            if (topIsBrace()) {
                --depth;
                break;
            }
            if (depth == 0)
                return int(t.start);
            break;
        case CssTokenType::Semicolon:
            if (depth == 0)
                return int(t.start);
            break;
        case CssTokenType::Delim:
            if (t.delim == u'!' && depth == 0)
                return int(t.start);
            break;
        default:
            break;
        }
    }
    return stillOpen();
}

// Where the priority that starts at column c (its "!") ends on this line: at the first ";" or "}" outside
// brackets and comments, or at the line's end (then it may go on).
int CssLineScanner::priorityExtentEnd(int c, bool *endsOnLine) const
{
    const int n = int(m_line.size());
    *endsOnLine = false;
    int depth = 0;
    CssTokenizer tokens(m_line, c);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        if (t.opensBracket()) {
            ++depth;
        } else if (t.closesBracket() && depth > 0) {
            --depth;
        } else if (depth == 0 && (t.is(CssTokenType::Semicolon) || t.is(CssTokenType::CloseCurly))) {
            *endsOnLine = true;
            return int(t.start);
        }
    }
    return n;
}

// Whether only blanks stand between column c and the start of the scanned text, the last ";", "{" or "}", or the
// end of a comment: a declaration or a nested rule would begin at c.
bool CssLineScanner::atStatementStart(int c) const
{
    int i = c - 1;
    while (i >= 0 && isWhitespace(m_line[i]))
        --i;
    if (i < 0)
        return true;
    const char16_t u = m_line[i].unicode();
    return u == ';' || u == '{' || u == '}' || (u == '/' && i > 0 && m_line[i - 1].unicode() == '*');
}

// Where the text from column c, in property position, is the selector of a nested rule: the column of the "{"
// that comes before any ";" or "}" on the line (outside strings, parentheses and brackets), or the end of a line
// that holds the first members of a selector list; -1 when it is none.
int CssLineScanner::nestedRulePreludeEnd(int c)
{
    const int n = int(m_line.size());
    int first = c;
    while (first < n && isWhitespace(m_line[first]))
        ++first;
    if (first + 1 < n && m_line[first] == u'-' && m_line[first + 1] == u'-') {
        // "--name:" begins a custom property's declaration, whatever follows (`--x: {a;b}` holds a block).
        CssTokenizer tokens(m_line, first);
        CssToken t = tokens.next();
        if (t.is(CssTokenType::Ident) && isCustomPropertyName(m_line.sliced(t.start, t.length()))) {
            t = tokens.next();
            if (t.is(CssTokenType::Whitespace))
                t = tokens.next();
            if (t.is(CssTokenType::Colon))
                return -1;
        }
    }
    int depth = 0;
    bool plain = true;
    {
        const char16_t *s = reinterpret_cast<const char16_t *>(m_line.utf16());
        PlainMarks marks;
        bool bang = false;
        for (int at = c;; ++at) {
            const PlainStop stop = walkPlain(s, n, at, depth, true, &marks);
            if (stop == PlainStop::End)
                break;
            if (stop == PlainStop::Tokenize) {
                plain = false;
                depth = 0;
                break;
            }
            if (s[at] == u'{')
                return depth == 0 ? at : -1;
            bang = bang || s[at] == u'!';
            if (s[at] != u'!' && depth == 0) {
                // A declaration: its value, read next, ends at the same place when nothing but parentheses
                // stands in it, and none before the value's start (see valueExtentEnd).
                if (!bang && !marks.squares)
                    m_plainDeclaration = {c, at, marks.firstBracket};
                return -1;
            }
        }
    }
    CssTokenizer tokens(m_line, plain ? n : c);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        switch (t.type) {
        case CssTokenType::Comment:
            if (t.end >= n && !m_line.sliced(t.start).endsWith(u"*/"))
                return -1;
            break;
        case CssTokenType::Function:
        case CssTokenType::OpenParen:
        case CssTokenType::OpenSquare:
            ++depth;
            break;
        case CssTokenType::CloseParen:
        case CssTokenType::CloseSquare:
            if (depth > 0)
                --depth;
            break;
        case CssTokenType::OpenCurly:
            return depth == 0 ? int(t.start) : -1;
        case CssTokenType::Semicolon:
        case CssTokenType::CloseCurly:
            if (depth == 0)
                return -1;
            break;
        default:
            break;
        }
    }
    // The line ends before anything tells: the lines after it do, when they can be read.
    if (depth == 0 && m_following)
        return preludeEndAhead(c);
    // A nested rule's selector list written over lines: a line of it ends with a comma, and begins as no
    // property name can (`& a,`, `.item,`, `> li,`).
    const QStringView rest = trimWhitespace(m_line.mid(c));
    if (depth == 0 && rest.size() > 1 && rest.back() == u',' && QStringView(u"&.#[:>+~").contains(rest.front()))
        return n;
    return -1;
}

// Outside a block, where the text from column c (a selector or an at-rule's head) holds a bracket with a brace or
// a ";" inside it before its block's "{": just past the last such bracket on the line (the line's end when one is
// still open there); -1 when there is none, which is nearly always.
int CssLineScanner::headBracketsEnd(int c) const
{
    const int n = int(m_line.size());
    const char16_t *s = reinterpret_cast<const char16_t *>(m_line.utf16());
    const qsizetype first = CharSearch::findFirstOf<u'{', u'}', u';', u'(', u'['>(s, c, n);
    if (first >= n || s[first] == u'{' || s[first] == u'}' || s[first] == u';')
        return -1;
    // The closers the open brackets wait for, innermost last; a closer of another kind inside closes nothing.
    std::vector<CssTokenType> expected;
    int end = -1;
    bool holds = false;   // the outermost bracket open now holds a brace or a ";"
    CssTokenizer tokens(m_line, c);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        if (expected.empty()) {
            if (t.is(CssTokenType::OpenCurly) || t.is(CssTokenType::CloseCurly) || t.is(CssTokenType::Semicolon))
                return end;
            if (t.opensBracket()) {
                expected.push_back(t.is(CssTokenType::OpenSquare) ? CssTokenType::CloseSquare : CssTokenType::CloseParen);
                holds = false;
            }
            continue;
        }
        if (t.is(CssTokenType::OpenCurly) || t.is(CssTokenType::CloseCurly) || t.is(CssTokenType::Semicolon))
            holds = true;
        if (t.opensBracket()) {
            expected.push_back(t.is(CssTokenType::OpenCurly)    ? CssTokenType::CloseCurly
                               : t.is(CssTokenType::OpenSquare) ? CssTokenType::CloseSquare
                                                                : CssTokenType::CloseParen);
        } else if (t.closesBracket() && t.type == expected.back()) {
            expected.pop_back();
            if (expected.empty() && holds)
                end = int(t.end);
        }
    }
    return !expected.empty() && holds ? n : end;
}

// nestedRulePreludeEnd for text from column c that reaches the line's end undecided: read on into the lines after
// it, as the statement list reads a block, to the first "{" (a nested rule's selector: the rest of the line is
// selector) or ";" or "}" (a declaration) outside brackets, strings and comments.
int CssLineScanner::preludeEndAhead(int c)
{
    // As much as a selector list or a value written over a few lines takes; a block's head longer than that is
    // read as the line alone reads it.
    constexpr int AheadChars = 2048;
    m_lookedAhead = true;
    const QString ahead = m_line.mid(c).toString() + QLatin1Char('\n') + m_following(AheadChars);
    int depth = 0;
    CssTokenizer tokens(ahead);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        if (t.is(CssTokenType::OpenCurly)) {
            if (depth == 0)
                return int(m_line.size());
        } else if (t.opensBracket()) {
            ++depth;
        } else if (t.closesBracket() && depth > 0) {
            --depth;
        } else if (depth == 0 && (t.is(CssTokenType::Semicolon) || t.is(CssTokenType::CloseCurly))) {
            return -1;
        }
    }
    return -1;
}

// The kind of every value chunk from column c up to the end of the value it starts: the value is judged as a
// whole (its chunks are only where the line is cut, at a ":" inside an address for one), once.
void CssLineScanner::judgeValueFrom(int c)
{
    const int n = int(m_line.size());
    int first = c;
    while (first < n && isWhitespace(m_line[first]))
        ++first;
    if (m_carriedBrackets == 0 && first < n && m_line[first].unicode() == '!') {
        // The priority after a value: one "!important", with blanks and comments around its parts, and nothing
        // more (a browser drops `!important !important`).
        bool endsOnLine = true;
        const int end = priorityExtentEnd(first, &endsOnLine);
        m_openBrackets = 0;
        m_openBraces = 0;
        m_verdictEnd = std::max(end, c + 1);
        m_valueAhead = false;
        m_verdictKind = isValidPriority(m_line.sliced(first, end - first), endsOnLine) ? CssValue : CssInvalidValue;
        return;
    }
    bool endsOnLine = true;
    const int end = valueExtentEnd(c, &endsOnLine, &m_openBrackets, &m_openBraces);
    const bool carried = m_carriedBrackets > 0;
    m_carriedBrackets = 0;
    m_carriedBraces = 0;
    m_verdictEnd = std::max(end, c + 1);
    const QStringView text = trimWhitespace(m_line.mid(c, end - c));
    m_verdictKind = CssValue;
    if (text.isEmpty()) {
        // A value that ends where it begins is empty: only a custom property's may be. Otherwise nothing yet: a
        // value on the next line is still the whole value.
        if (endsOnLine && m_valueAhead && !carried) {
            m_valueAhead = false;
            if (!mayHaveEmptyValue(m_propertyName))
                m_verdictKind = CssInvalidValue;
        }
        return;
    }
    const bool startsValue = m_valueAhead;
    m_valueAhead = false;
    if (!startsValue && text.front() != u'!') {
        // The rest of a value begun on an earlier line: its beginning is not in sight, so it cannot be judged.
        return;
    }
    lowerKeyInto(text, m_valueKey);
    bool valid = false;
    if (m_state & CssInFeatureBlock)
        valid = IsValidFeatureValue(m_valueKey, endsOnLine ? CssValueExtent::Whole : CssValueExtent::Start);
    else
        valid = endsOnLine ? m_vocabulary.validPropertyValue(m_propertyName, m_valueKey)
                           : m_vocabulary.validPropertyValueStart(m_propertyName, m_valueKey);
    m_verdictKind = valid ? CssValue : CssInvalidValue;
}

// Where the chunk that starts at column ends (exclusive). Whitespace and commas never end a chunk.
int CssLineScanner::chunkEnd(int c)
{
    const int n = int(m_line.size());
    const QChar *s = m_line.data();
    const char16_t first = s[c].unicode();

    // "@media" opening a line takes everything through the line's first "{".
    if (c == 0 && m_atLineStart && startsWithMedia(m_line)) {
        for (int i = 0; i < n; ++i) {
            if (s[i].unicode() == '{')
                return i + 1;
        }
        return n;
    }
    if (first == ':' || first == ';' || first == '{' || first == '}')
        return c + 1;
    if (first == '!') {
        for (int i = c + 1; i < n; ++i) {
            if (CssLineScanner::isTokenBreak(s[i]))
                return i;
        }
        return n;
    }
    // Most characters end nothing; the search passes over them eight at a time.
    const char16_t *line = reinterpret_cast<const char16_t *>(m_line.utf16());
    for (int i = c; (i = int(CharSearch::findFirstOf<u':', u';', u'{', u'}', u'!', u'"', u'\'', u'/'>(line, i, n))) < n;
         ++i) {
        switch (line[i]) {
        case ':':
        case ';':
        case '{':
        case '}':
        case '!':
            return i;
        case '"':
        case '\'':
            // A string is text of its chunk, whatever it holds (`content: "\"a;b}\""`).
            if (!insideString(i))
                i = std::max(i, int(cssOpaqueEnd(m_line, i)) - 1);
            break;
        case '/':
            // A comment ends the chunk before it; a "/*" inside a string (`url("a/*b.png")`) is no comment.
            if (i > c && i + 1 < n && s[i + 1].unicode() == '*' && !insideString(i))
                return i;
            break;
        default:
            break;
        }
    }
    return n;
}

CssLineToken CssLineScanner::ScanToken()
{
    const int n = int(m_line.size());
    const int c = m_column;
    if (c >= n || c < 0) {
        noteLineEnd();
        return {CssEndOfLine, c, 0};
    }
    if (c < m_continuedEnd) {
        // The rest of a string or an address begun on the line before: text of its value or selector.
        m_column = m_continuedEnd;
        return {(m_state & CssInRule) ? int(CssValue) : int(CssSelector), c, m_continuedEnd - c};
    }

    const QChar *s = m_line.data();
    bool opensComment = false;
    if (!(m_state & CssInComment) && s[c].unicode() == '/' && c + 1 < n && s[c + 1].unicode() == '*'
        && !insideString(c)) {
        m_state |= CssInComment;
        opensComment = true;
    }
    if (!(m_state & CssInMedia) && s[c].unicode() == '@' && startsWithMedia(m_line.mid(c)) && !insideString(c))
        m_state |= CssInMedia;

    CssLineToken token{CssEndOfLine, c, 0};
    if (m_state & CssInComment) {
        // A comment ends at the first "*/" after its "/*": the "*" of the opening never closes it ("/*/ a */"
        // is one comment), as a browser reads it.
        const qsizetype close = m_line.indexOf(u"*/", opensComment ? c + 2 : c);
        token.kind = CssComment;
        if (close >= 0) {
            token.length = int(close) + 2 - c;
            m_state &= ~CssInComment;
        } else {
            token.length = n - c;
        }
        m_column = c + token.length;
        return token;
    }

    // The line goes on with a value inside brackets of the line before: it is judged (as a rest) before anything
    // in it can seem to end it.
    if (m_carriedBrackets > 0 && c >= m_verdictEnd && (m_state & CssInRule) && !(m_state & CssExpectingProperty))
        judgeValueFrom(c);
    const int end = chunkEnd(c);
    const QStringView chunk = m_line.mid(c, end - c);
    const QStringView key = trimWhitespace(chunk);
    token.length = end - c;

    // A brace inside a string (`content: "}"`) or inside the brackets of a value or nested selector judged
    // before (`var(--x, })`, `:is(})`) opens and closes nothing: it is text of that value or selector.
    // Outside a block, the brackets of a selector or an at-rule's head hold their braces and ";" (`@supports
    // (--x:{}) {`, `:is({)`): the head up to its block is read as the split reads it.
    if (!(m_state & CssInRule) && c >= m_verdictEnd) {
        if (const int head = headBracketsEnd(c); head > c) {
            m_verdictEnd = head;
            m_verdictKind = CssSelector;
        }
    }
    const bool inHeadBrackets = !(m_state & CssInRule) && c < m_verdictEnd;
    const bool brace = key.size() == 1 && (key[0].unicode() == '{' || key[0].unicode() == '}')
                       && !((m_state & CssInRule) && c < m_verdictEnd) && !inHeadBrackets && !insideString(c);
    const int nested = (m_state & CssNestedRules) >> CssNestedRulesShift;
    if (startsWithMedia(key) && !insideString(c)) {
        m_state |= CssInMedia;
        token.kind = CssMedia;
        if (!(m_state & CssInRule)) {
            // Unless it took its "{" along (at the start of a line), its head goes on to the "{" of its block.
            if (!key.endsWith(u'{'))
                m_state |= CssInAtRuleHead;
        } else if (key.endsWith(u'{')) {
            // An "@media" at the start of a line inside a block, its "{" taken along: a rule nested in the block.
            m_state = (m_state & ~CssNestedRules) | (std::min(nested + 1, 15) << CssNestedRulesShift);
            m_state |= CssExpectingProperty;
        } else if (c >= m_verdictEnd) {
            // An "@media" inside a block: its conditions after a colon are no values of the last property.
            if (const int prelude = nestedRulePreludeEnd(c); prelude >= 0) {
                m_verdictEnd = prelude;
                m_verdictKind = CssProperty;
            }
        }
    } else if (brace && key[0].unicode() == '{') {
        m_valueAhead = false;
        if (m_state & CssInRule) {
            // A rule nested in a declaration block: its block is one too, and the outer one goes on after it.
            m_state = (m_state & ~CssNestedRules) | (std::min(nested + 1, 15) << CssNestedRulesShift);
            m_state |= CssExpectingProperty;
        } else if (m_state & CssInAtRuleHead) {
            // The block of an at-rule that holds rules: what follows are rules, as at the top level.
            m_state &= ~CssInAtRuleHead;
        } else {
            m_state |= CssInRule | CssExpectingProperty;
            if (m_state & CssInFeatureHead)
                m_state = (m_state & ~CssInFeatureHead) | CssInFeatureBlock;
        }
        if (m_state & CssInMedia)
            m_state |= CssInMediaRule;
        token.kind = CssBrace;
        token.length = 1;
    } else if (brace) {
        m_valueAhead = false;
        if (m_state & CssInMedia)
            m_state &= ~CssInMediaRule;
        m_state &= ~(CssInAtRuleHead | CssInFeatureHead);
        if ((m_state & CssInRule) && nested > 0) {
            // A nested rule ends: back in its parent's block, where a declaration or another rule may follow.
            m_state = (m_state & ~CssNestedRules) | ((nested - 1) << CssNestedRulesShift);
            m_state |= CssExpectingProperty;
        } else {
            m_state &= ~(CssInRule | CssExpectingProperty | CssInFeatureBlock);
        }
        token.kind = CssBrace;
        token.length = 1;
    } else if (!key.isEmpty() && key.front() == u'!' && key.compare(u"!important", Qt::CaseInsensitive) == 0) {
        token.kind = CssImportant;
        if ((m_state & CssInRule) && !(m_state & CssExpectingProperty)) {
            // After a value: the priority is judged whole, so a second one (or a word after it) is painted bad.
            if (c >= m_verdictEnd)
                judgeValueFrom(c);
            if (m_verdictKind != CssValue)
                token.kind = CssInvalidValue;
        }
    } else if (chunk[0].unicode() == ':' || chunk[0].unicode() == ';') {
        token.length = 1;
        if (insideString(c) || inHeadBrackets) {
            // A ":" or ";" inside a string or an address (`url(data:a;b)`), or in the brackets of a head, is text
            // of its value or selector.
            if (!(m_state & CssInRule))
                token.kind = CssSelector;
            else if (c < m_verdictEnd || (m_state & CssExpectingProperty) == 0)
                token.kind = c < m_verdictEnd ? m_verdictKind : CssValue;
            else
                token.kind = CssValue;
        } else if ((m_state & CssInRule) && c < m_verdictEnd
                   && (m_verdictKind == CssSelector || chunk[0].unicode() == ';')) {
            // A colon in the selector of a nested rule (`&:hover {`) is part of the selector; a ";" inside the
            // brackets of a value (`var(--x, ;)`) ends nothing.
            token.kind = m_verdictKind;
        } else if ((m_state & CssInRule) && (m_state & CssExpectingProperty) && chunk[0].unicode() == ':'
                   && c >= m_verdictEnd && atStatementStart(c)) {
            // A colon where a declaration would begin: a nested rule's selector (`;:where(&:checked) {`,
            // `::before {`) when a "{" comes before any ";" or "}", else the punctuation of a nameless declaration.
            if (const int prelude = nestedRulePreludeEnd(c); prelude >= 0) {
                m_verdictEnd = prelude;
                m_verdictKind = CssSelector;
                token.kind = CssSelector;
            } else {
                token.kind = CssRulePunctuation;
                m_valueAhead = true;
                m_state &= ~CssExpectingProperty;
            }
        } else if (m_state & CssInRule) {
            token.kind = CssRulePunctuation;
            if (chunk[0].unicode() == ':') {
                // The colon after a property: what follows is the start of its value.
                if (m_state & CssExpectingProperty)
                    m_valueAhead = true;
                m_state &= ~CssExpectingProperty;
            } else {
                m_state |= CssExpectingProperty;
                m_valueAhead = false;
            }
        } else {
            token.kind = CssSelector;
            if (chunk[0].unicode() == ';')
                m_state &= ~(CssInAtRuleHead | CssInFeatureHead);   // `@layer a, b;` and the like end here
        }
    } else if (!(m_state & CssInRule)) {
        token.kind = CssSelector;
        if (!key.isEmpty() && key.front() == u'@') {
            if (isBlockAtRule(key))
                m_state |= CssInAtRuleHead;
            else if (isFeatureValueBlock(key.first(CssTokenizer(key).next().end)))
                m_state |= CssInFeatureHead;
        }
    } else if (m_state & CssExpectingProperty) {
        if (c < m_verdictEnd) {
            // Still inside the value judged before: a ";" inside its url() or string only seemed to end it.
            token.kind = m_verdictKind;
        } else if (const int prelude = nestedRulePreludeEnd(c); prelude >= 0) {
            // The selector of a rule nested in this block: a selector, no property (so no unknown one either),
            // and what follows its colons is no value.
            m_verdictEnd = prelude;
            m_verdictKind = CssSelector;
            token.kind = CssSelector;
            lowerKeyInto(key, m_propertyName);
        } else {
            lowerKeyInto(key, m_propertyName);
            // A name with escapes is the property CSS reads (`font-w\65 ight` is font-weight).
            if (m_propertyName.contains(u'\\'))
                m_propertyName = cssUnescape(m_propertyName).toLower();
            // In a block of feature values every name is a feature's own.
            token.kind = (allWhitespace(chunk) || (m_state & CssInFeatureBlock)
                          || m_vocabulary.isPropertyName(m_propertyName))
                             ? CssProperty
                             : CssUnknownProperty;
        }
    } else {
        if (c >= m_verdictEnd)
            judgeValueFrom(c);
        token.kind = m_verdictKind;
    }
    m_column = c + token.length;
    return token;
}

int CssLineScanner::scanLine(QStringView line, int startState, std::vector<CssLineToken> *tokens)
{
    BeginLineScan(line, startState);
    for (;;) {
        const CssLineToken t = ScanToken();
        if (tokens)
            tokens->push_back(t);
        if (t.kind == CssEndOfLine)
            break;
    }
    return m_state;
}
