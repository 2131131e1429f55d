#include "document/CssLineScanner.h"

#include <array>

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

// The key in lower case, written into out. ASCII is lowered without the full Unicode tables, which the common
// case never needs, and into out's own storage, so scanning a sheet does not allocate a text per token.
void lowerKeyInto(QStringView key, QString &out)
{
    out.resize(key.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t u = key[i].unicode();
        if (u >= 0x80) {
            out = key.toString().toLower();
            return;
        }
        d[i] = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
    }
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
        if (!m_vocabulary.validPropertyValue)
            m_vocabulary.validPropertyValue = program.validPropertyValue;
    }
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
    m_line = line;
    m_column = 0;
    m_state = startState & CssLexStateMask;
}

// Where the chunk that starts at column ends (exclusive). Whitespace and commas never end a chunk.
int CssLineScanner::chunkEnd(int c) const
{
    const int n = int(m_line.size());
    const QChar *s = m_line.data();
    const char16_t first = s[c].unicode();

    // A quote-backslash piece (a value hack) runs through the next ";".
    if (first == '"' && c + 1 < n && s[c + 1].unicode() == '\\') {
        for (int i = c + 2; i < n; ++i) {
            if (s[i].unicode() == ';')
                return i + 1;
        }
        // No ";" follows: taken to the end of the line, so the scan still moves on.
        return n;
    }
    // "@media" opening a line takes everything through the line's first "{".
    if (c == 0 && startsWithMedia(m_line)) {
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
    // Most characters end nothing; one table look-up tells the few that may.
    static constexpr auto mayEnd = [] {
        std::array<bool, 128> table{};
        for (char16_t u : {u':', u';', u'{', u'}', u'!', u'"', u'/'})
            table[u] = true;
        return table;
    }();
    for (int i = c; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u >= 128 || !mayEnd[u])
            continue;
        switch (u) {
        case ':':
        case ';':
        case '{':
        case '}':
        case '!':
            return i;
        case '"':
            if (i + 1 < n && s[i + 1].unicode() == '\\')
                return i;
            break;
        case '/':
            // A comment ends the chunk before it.
            if (i > c && i + 1 < n && s[i + 1].unicode() == '*')
                return i;
            break;
        default:
            break;
        }
    }
    return n;
}

CssToken CssLineScanner::ScanToken()
{
    const int n = int(m_line.size());
    const int c = m_column;
    if (c >= n || c < 0)
        return {CssEndOfLine, c, 0};

    const QChar *s = m_line.data();
    if (!(m_state & CssInComment) && s[c].unicode() == '/' && c + 1 < n && s[c + 1].unicode() == '*')
        m_state |= CssInComment;
    if (!(m_state & CssInMedia) && s[c].unicode() == '@' && startsWithMedia(m_line.mid(c)))
        m_state |= CssInMedia;

    CssToken token{CssEndOfLine, c, 0};
    if (m_state & CssInComment) {
        // The search includes the comment's own first character, so "/*/" is a whole comment.
        const qsizetype close = m_line.indexOf(u"*/", c);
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

    const int end = chunkEnd(c);
    const QStringView chunk = m_line.mid(c, end - c);
    const QStringView key = trimWhitespace(chunk);
    token.length = end - c;

    if (startsWithMedia(key)) {
        m_state |= CssInMedia;
        token.kind = CssMedia;
    } else if (key.size() == 1 && key[0].unicode() == '{') {
        m_state |= CssInRule | CssExpectingProperty;
        if (m_state & CssInMedia)
            m_state |= CssInMediaRule;
        token.kind = CssBrace;
        token.length = 1;
    } else if (key.size() == 1 && key[0].unicode() == '}') {
        if (m_state & CssInMedia)
            m_state &= ~CssInMediaRule;
        m_state &= ~(CssInRule | CssExpectingProperty);
        token.kind = CssBrace;
        token.length = 1;
    } else if (!key.isEmpty() && key.front() == u'!' && key.compare(u"!important", Qt::CaseInsensitive) == 0) {
        token.kind = CssImportant;
    } else if (chunk[0].unicode() == ':' || chunk[0].unicode() == ';') {
        token.length = 1;
        if (m_state & CssInRule) {
            token.kind = CssRulePunctuation;
            if (chunk[0].unicode() == ':')
                m_state &= ~CssExpectingProperty;
            else
                m_state |= CssExpectingProperty;
        } else {
            token.kind = CssSelector;
        }
    } else if (chunk.contains(u';') && chunk.contains(u'\\')) {
        token.kind = CssHackChunk;
        m_state |= CssExpectingProperty;
    } else if (!(m_state & CssInRule)) {
        token.kind = CssSelector;
    } else if (m_state & CssExpectingProperty) {
        lowerKeyInto(key, m_propertyName);
        token.kind = (allWhitespace(chunk) || m_vocabulary.isPropertyName(m_propertyName)) ? CssProperty
                                                                                           : CssUnknownProperty;
    } else {
        lowerKeyInto(key, m_valueKey);
        token.kind = m_vocabulary.validPropertyValue(m_propertyName, m_valueKey) ? CssValue : CssInvalidValue;
    }
    m_column = c + token.length;
    return token;
}

int CssLineScanner::scanLine(QStringView line, int startState, std::vector<CssToken> *tokens)
{
    BeginLineScan(line, startState);
    for (;;) {
        const CssToken t = ScanToken();
        if (tokens)
            tokens->push_back(t);
        if (t.kind == CssEndOfLine)
            break;
    }
    return m_state;
}
