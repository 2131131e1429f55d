#include "properties/DeclarationValue.h"

#include <QHash>

#include "model/TextUtils.h"
#include "properties/CssStrings.h"

namespace {

// Calls visit(index, character, topLevel) for every character of the text; topLevel is false inside
// strings ("", '', with backslash escapes) and brackets. An opening quote or bracket is itself top level.
template <class Visit>
void scanCss(QStringView text, Visit visit)
{
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        visit(i, c, quote.isNull() && depth == 0);
        if (!quote.isNull()) {
            if (c == u'\\' && i + 1 < text.size()) {
                ++i;
                visit(i, text[i], false);
            } else if (c == quote) {
                quote = QChar();
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth > 0) {
            --depth;
        }
    }
}

const QString kImportant = QStringLiteral("important");

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\f';
}

} // namespace

QString splitImportant(const QString &value, bool *important)
{
    if (important)
        *important = false;
    const QStringView text = trimWhitespaceView(value);
    // The last "!" outside strings and brackets: a marker inside a quoted family name is part of the name.
    qsizetype bang = -1;
    scanCss(text, [&](qsizetype i, QChar c, bool topLevel) {
        if (topLevel && c == u'!')
            bang = i;
    });
    if (bang >= 0 && trimWhitespaceView(text.mid(bang + 1)).compare(kImportant, Qt::CaseInsensitive) == 0) {
        if (important)
            *important = true;
        return TrimWhitespace(text.left(bang));
    }
    return text.toString();
}

QString DeclarationItemValue(QStringView item)
{
    const qsizetype colon = item.indexOf(u':');
    const QStringView rest = colon >= 0 ? item.mid(colon + 1) : item;
    qsizetype end = rest.size();
    scanCss(rest, [&](qsizetype i, QChar c, bool topLevel) {
        if (topLevel && c == u';' && i < end)
            end = i;
    });
    return TrimWhitespace(rest.first(end));
}

QString WithImportant(const QString &value, bool important)
{
    return important && !value.isEmpty() ? value + QStringLiteral(" !important") : value;
}

QList<CssTokenSpan> cssTokenSpans(QStringView text)
{
    QList<CssTokenSpan> spans;
    qsizetype start = -1;
    scanCss(text, [&](qsizetype i, QChar c, bool topLevel) {
        if (topLevel && isWhitespaceCode(c)) {
            if (start >= 0)
                spans.append({start, i});
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    });
    if (start >= 0)
        spans.append({start, text.size()});
    return spans;
}

QStringList splitCssTokens(const QString &value)
{
    QStringList tokens;
    for (const CssTokenSpan &span : cssTokenSpans(value))
        tokens << value.mid(span.start, span.end - span.start);
    return tokens;
}

bool IsSafeDeclarationValue(QStringView value)
{
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\') {
            // An escape at the end would escape whatever the declaration has next.
            if (i + 1 >= value.size())
                return false;
            ++i;
            // Outside strings the sheet's readers take an escaped ";", "{" or "}" for the real one.
            if (quote.isNull() && (value[i] == u';' || value[i] == u'{' || value[i] == u'}'))
                return false;
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else if (isLineBreak(c))
                return false;   // a string cannot hold a raw line break: it ends there, unclosed
            continue;
        }
        if (c == u'/' && i + 1 < value.size() && value[i + 1] == u'*') {
            const qsizetype close = value.indexOf(u"*/", i + 2);
            if (close < 0)
                return false;
            i = close + 1;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth < 0)
                return false;
        } else if (c == u'{' || c == u'}' || c == u';') {
            // Inside brackets too: the sheet's own readers end a declaration there all the same.
            return false;
        }
    }
    return quote.isNull() && depth == 0;
}

QString CssUrl(const QString &address)
{
    return QStringLiteral("url(") + QuoteCssString(address) + QLatin1Char(')');
}

QString CssIdentifier(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80;
        // A digit cannot start a name, nor follow a leading "-".
        const bool leadingDigit = digit && (i == 0 || (i == 1 && name[0] == u'-'));
        // A lone "-" is no identifier either.
        const bool loneHyphen = u == u'-' && name.size() == 1;
        if (u < 0x20 || u == 0x7F || leadingDigit)
            out += QStringLiteral("\\%1 ").arg(int(u), 0, 16);
        else if (loneHyphen)
            out += QStringLiteral("\\-");
        else if (letter || digit || u == u'-')
            out += c;
        else
            out += QLatin1Char('\\') + c;
    }
    return out;
}

DeclarationList DeclarationsInEffect(const DeclarationList &list)
{
    QHash<QString, qsizetype> inEffect;
    QHash<QString, bool> marked;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &item = list[i];
        if (item.startsWith(QLatin1String("/*")))
            continue;
        const QString name = GetDeclarationName(item).toLower();
        if (name.isEmpty())
            continue;
        bool important = false;
        splitImportant(DeclarationItemValue(item), &important);
        if (!inEffect.contains(name) || laterDeclarationWins(marked.value(name), important)) {
            inEffect.insert(name, i);
            marked.insert(name, important);
        }
    }
    DeclarationList kept;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString name = GetDeclarationName(list[i]).toLower();
        if (!name.isEmpty() && !list[i].startsWith(QLatin1String("/*")) && inEffect.value(name, -1) == i)
            kept << list[i];
    }
    return kept;
}
