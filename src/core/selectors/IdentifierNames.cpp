#include "selectors/IdentifierNames.h"

#include "model/CssTokens.h"
#include "properties/DeclarationValue.h"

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
// The one walk over a name as written: from `i`, the end of the piece that begins there: an escape whole (as CSS
// reads it), or one character. -1 for a backslash that escapes nothing (before a line break).
qsizetype namePieceEnd(QStringView text, qsizetype i)
{
    return text[i] == QLatin1Char('\\') ? cssEscapeEnd(text, i) : i + 1;
}
} // namespace

bool isCssNameText(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = namePieceEnd(text, i);
        if (end < 0)
            return false;
        const QChar c = text[i];
        if (end == i + 1 && c != QLatin1Char('\\') && (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace()))
            return false;
        i = end;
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
    qsizetype run = 0;   // the start of the characters not yet written
    auto flush = [&](qsizetype to) {
        out += CssIdentifierPart(text.sliced(run, to - run), out.isEmpty() || out == QLatin1String("-"));
    };
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != QLatin1Char('\\')) {
            ++i;
            continue;
        }
        // An escape stands as it is written.
        flush(i);
        const qsizetype end = namePieceEnd(text, i);
        const qsizetype stop = end < 0 ? text.size() : end;
        out += text.sliced(i, stop - i);
        run = i = stop;
    }
    flush(text.size());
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
