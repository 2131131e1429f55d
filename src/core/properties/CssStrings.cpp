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
