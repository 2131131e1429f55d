#include "selectors/IdentifierNames.h"

#include "model/CssTokens.h"

namespace {
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
} // namespace

bool isIdentifierText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool ok = isAsciiLetter(c)
                        || (i > 0 && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')));
        if (!ok)
            return false;
    }
    return true;
}

bool holdsOnlyNameCharacters(QStringView text)
{
    for (const QChar c : text) {
        if (!isAsciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

bool isUsableName(QStringView text)
{
    return !text.isEmpty() && isIdentifierText(text);
}

namespace {
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// The index after the escape that begins at `i` (a backslash), or -1 when the text ends inside it or a line
// break follows the backslash.
qsizetype escapeEnd(QStringView text, qsizetype i)
{
    if (i + 1 >= text.size() || isLineBreak(text[i + 1]))
        return -1;
    if (!isHexDigit(text[i + 1]))
        return i + 2;
    qsizetype j = i + 1;
    while (j < text.size() && j < i + 7 && isHexDigit(text[j]))
        ++j;
    // One whitespace character ends a hexadecimal escape and belongs to it.
    if (j < text.size() && (text[j] == QLatin1Char(' ') || text[j] == QLatin1Char('\t')))
        ++j;
    return j;
}

bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
           || u == u'_' || u >= 0x80;
}
} // namespace

bool isCssNameText(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= text.size())
                return true;   // an escape being typed
            const qsizetype end = escapeEnd(text, i);
            if (end < 0)
                return false;
            i = end;
            continue;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace())
            return false;
        ++i;
    }
    return true;
}

bool isWritableCssName(QStringView text)
{
    return !text.isEmpty() && isCssNameText(text) && !(text.endsWith(QLatin1Char('\\')));
}

QString cssNameFromField(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            const qsizetype end = escapeEnd(text, i);
            const qsizetype stop = end < 0 ? text.size() : end;
            out += text.sliced(i, stop - i);
            i = stop;
            continue;
        }
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digit && (out.isEmpty() || out == QLatin1String("-")))
            out += QStringLiteral("\\%1 ").arg(int(c.unicode()), 0, 16);
        else if (isNameCharacter(c))
            out += c;
        else
            out += QLatin1Char('\\') + c;
        ++i;
    }
    // "-" alone is no name.
    if (out == QLatin1String("-"))
        out = QStringLiteral("\\-");
    return out;
}

qsizetype cssNameLength(QStringView text)
{
    // The name is what the tokenizer reads as one word from the start: escapes belong to it, and a ".", "#",
    // "[", ":", a blank or a comment ("btn/* primary */") begins what follows it. A name written with a digit
    // first (".5col", which browsers drop) is read the same way, as the number-like word it is.
    qsizetype end = 0;
    CssTokenizer tokenizer(text);
    for (CssToken token = tokenizer.next(); token.start == end && !token.is(CssTokenType::End);
         token = tokenizer.next()) {
        const bool word = token.is(CssTokenType::Ident) || token.is(CssTokenType::Number)
                          || token.is(CssTokenType::Dimension) || token.is(CssTokenType::Percentage)
                          || token.isDelim(u'-');
        if (!word)
            break;
        end = token.end;
    }
    return end;
}
