#include "properties/CssStrings.h"

#include "model/CssTokens.h"

#include "model/TextUtils.h"

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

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
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'\n' || next == u'\r' || next == u'\f') {
            // An escaped line break continues the string on the next line.
            i += (next == u'\r' && i + 2 < text.size() && text[i + 2] == u'\n') ? 2 : 1;
        } else if (isHexDigit(next)) {
            qsizetype end = i + 1;
            while (end < text.size() && end - (i + 1) < 6 && isHexDigit(text[end]))
                ++end;
            const uint code = text.mid(i + 1, end - (i + 1)).toUInt(nullptr, 16);
            const char32_t ch = (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) ? 0xFFFD : code;
            out += QString::fromUcs4(&ch, 1);
            // One whitespace character after the escape belongs to it.
            if (end < text.size() && isWhitespaceCode(text[end]))
                ++end;
            i = end - 1;
        } else {
            out += next;
            ++i;
        }
    }
    return out;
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
