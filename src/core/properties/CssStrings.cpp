#include "properties/CssStrings.h"

#include "model/CssTokens.h"

#include "model/TextUtils.h"


QString QuoteCssString(const QString &text, bool escapeSemicolons)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x20 || u == 0x7F || (u == u';' && escapeSemicolons) || u == u'{' || u == u'}') {
            // A control character cannot stand in a CSS string; ";", "{" and "}" could, but the sheet's own
            // readers would take them for the end of the declaration or rule. The hexadecimal escape ends
            // with a blank.
            out += QStringLiteral("\\%1 ").arg(int(u), 0, 16);
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString UnquoteCssString(const QString &string)
{
    QStringView text(string);
    if (!text.isEmpty() && (text.front() == u'"' || text.front() == u'\'')) {
        // The string ends where CSS ends it: at the first unescaped closing quote, or before a line break that
        // is not escaped (a bad string: what follows the break is no part of it). Left open, it runs to the end.
        CssTokenizer tokens(text);
        const CssToken token = tokens.next();
        const bool closed = token.is(CssTokenType::String) && !token.unclosed;
        text = text.sliced(1, token.end - 1 - (closed ? 1 : 0));
    }
    return cssUnescape(text);
}

QStringList ScanCssStrings(const QString &text)
{
    // A line break after the text turns a string still open at its end into a bad string, which is no string.
    const QString probe = text + QLatin1Char('\n');
    QStringList strings;
    for (const CssToken &token : tokenizeCss(probe)) {
        if (token.is(CssTokenType::String))
            strings << text.mid(token.start, token.length());
    }
    return strings;
}

QString EscapeUnheldCharacters(const QString &value, const std::function<bool(char32_t)> &held)
{
    if (!held)
        return value;
    // Comments keep what they hold as it stands.
    return *EscapeUnheldCharacters(value, 0, value.size(), held, nullptr);
}

std::optional<QString> EscapeUnheldCharacters(QStringView sheet, qsizetype from, qsizetype to,
                                              const std::function<bool(char32_t)> &held, char32_t *inComment)
{
    from = qBound(qsizetype(0), from, sheet.size());
    to = qBound(from, to, sheet.size());
    if (!held)
        return sheet.sliced(from, to - from).toString();
    QString out;
    out.reserve(to - from);
    CssTokenizer tokenizer(sheet);
    for (CssToken token = tokenizer.next(); !token.is(CssTokenType::End) && token.start < to; token = tokenizer.next()) {
        if (token.end <= from)
            continue;
        const qsizetype first = qMax(token.start, from), last = qMin(token.end, to);
        const QStringView text = sheet.sliced(first, last - first);
        const bool comment = token.is(CssTokenType::Comment);
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            qsizetype length = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                length = 2;
            }
            // A lone half of a pair is no character: no escape stands for it, and the save says so.
            if (c < 0x80 || QChar::isSurrogate(c) || held(c)) {
                out += text.sliced(i, length);
            } else if (comment) {
                // CSS reads no escape in a comment: the character is kept, or refused where the caller asks.
                if (inComment) {
                    *inComment = c;
                    return std::nullopt;
                }
                out += text.sliced(i, length);
            } else {
                out += QLatin1Char('\\') + QString::number(uint(c), 16).toUpper() + QLatin1Char(' ');
            }
            i += length - 1;
        }
    }
    return out;
}
