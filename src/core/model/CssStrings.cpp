/*
 * Writes text as a double-quoted CSS string, and reads a quoted CSS string back with its escapes
 * resolved; the two functions share nothing but the escape rules.
 */
#include "model/CssStrings.h"

namespace {
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

QString cssDoubleQuoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            // A control character cannot stand in a CSS string; its hexadecimal escape ends with a blank.
            out += QStringLiteral("\\%1 ").arg(int(u), 0, 16);
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

std::optional<QString> readCssString(const QString &text, qsizetype from, qsizetype *end)
{
    // Traced on "a\41 b" from its opening quote: the loop adds a, reads the hex escape 41 as A
    // together with its blank, then adds b, giving "aAb". An unescaped line break, or the end of
    // the text before the closing quote, gives nothing and leaves end untouched.
    if (from >= text.size() || (text[from] != QLatin1Char('"') && text[from] != QLatin1Char('\'')))
        return std::nullopt;
    const QChar quote = text[from];
    QString value;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == quote) {
            if (end)
                *end = i + 1;
            return value;
        }
        if (c == QLatin1Char('\n'))
            return std::nullopt;
        if (c != QLatin1Char('\\')) {
            value += c;
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        if (text[i] == QLatin1Char('\n'))
            continue;   // an escaped line break joins the lines
        if (!isHexDigit(text[i])) {
            value += text[i];
            continue;
        }
        qsizetype j = i;
        // At most six hexadecimal digits: "\00004142" reads U+000041, then keeps 42 as plain
        // characters.
        while (j < text.size() && j < i + 6 && isHexDigit(text[j]))
            ++j;
        const char32_t code = text.mid(i, j - i).toUInt(nullptr, 16);
        value += QString::fromUcs4(&code, 1);
        if (j < text.size() && text[j].isSpace())
            ++j;   // the blank that ends a hexadecimal escape belongs to it
        // One before j, as the loop's ++i moves on to j.
        i = j - 1;
    }
    return std::nullopt;
}
