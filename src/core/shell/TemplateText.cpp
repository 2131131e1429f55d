/*
 * Fills "^0".."^3" placeholders in one left-to-right pass, and turns text into HTML entities or a
 * handful of entities back into characters.
 */
#include "shell/TemplateText.h"

QString FillTemplate(const QString &templateText, const QStringList &values)
{
    QString out;
    out.reserve(templateText.size());
    for (qsizetype i = 0; i < templateText.size(); ++i) {
        const QChar c = templateText[i];
        // A "^" as the last character, or one followed by a non-digit, a digit above 3, or an
        // index past the values, is copied as it stands. For example, "^5" with two values stays
        // "^5".
        if (c == QLatin1Char('^') && i + 1 < templateText.size()) {
            const int index = templateText[i + 1].digitValue();
            if (index >= 0 && index <= 3 && index < values.size()) {
                out += values[index];
                // Skips the digit so it is not copied after the value.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString HtmlEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

QString HtmlUnescape(const QString &text)
{
    // Text without an ampersand holds no entity and comes back as it is.
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const struct {
        const char *entity;
        char16_t character;
    } entities[] = {{"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&#39;", u'\''}, {"&apos;", u'\''},
                    {"&amp;", u'&'}};
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == QLatin1Char('&')) {
            for (const auto &e : entities) {
                const QLatin1String name(e.entity);
                // Matching ignores case, so "&AMP;" decodes too. Output is never rescanned, so
                // "&amp;lt;" becomes "&lt;", not "<".
                if (QStringView(text).mid(i).startsWith(name, Qt::CaseInsensitive)) {
                    out += QChar(e.character);
                    // Leaves i on the entity's last character; the loop's increment then steps
                    // past it.
                    i += name.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i];
    }
    return out;
}
