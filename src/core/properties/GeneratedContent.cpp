#include "properties/GeneratedContent.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/TextUtils.h"
#include "properties/CssStrings.h"
#include "properties/DeclarationValue.h"

namespace {

QString withoutMarker(const QString &value)
{
    return splitImportant(value, nullptr);
}

} // namespace

bool IsInheritContent(const QString &value)
{
    return withoutMarker(value).compare(QLatin1String("inherit"), Qt::CaseInsensitive) == 0;
}

QStringList ContentRows(const QString &value)
{
    const QString text = withoutMarker(value);
    QStringList rows;
    qsizetype previousEnd = -1;
    for (const CssRange &span : splitValueParts(text)) {
        if (previousEnd >= 0) {
            // Every blank past the first between two items stands for an empty row.
            const qsizetype blanks = QStringView(text).sliced(previousEnd, span.start - previousEnd).count(u' ');
            for (qsizetype i = 1; i < blanks; ++i)
                rows << QString();
        }
        rows << text.mid(span.start, span.end - span.start);
        previousEnd = span.end;
    }
    return rows;
}

QString ContentValueFromRows(const QStringList &rows)
{
    // The window writes one blank after the colon itself; an empty row still keeps its place between blanks.
    return rows.join(u' ');
}

QStringList ContentRowsWithAdded(const QStringList &rows, const QString &row)
{
    QStringList out = rows;
    qsizetype at = out.indexOf(QStringLiteral("/"));
    if (at < 0)
        at = out.size();
    // Before the alternative text only a lone keyword and blank rows can stand: the keyword makes way.
    qsizetype items = 0;
    qsizetype keyword = -1;
    for (qsizetype i = 0; i < at; ++i) {
        if (out[i].isEmpty())
            continue;
        ++items;
        if (out[i].compare(QLatin1String("none"), Qt::CaseInsensitive) == 0
            || out[i].compare(QLatin1String("normal"), Qt::CaseInsensitive) == 0)
            keyword = i;
    }
    if (items == 1 && keyword >= 0) {
        out[keyword] = row;
        return out;
    }
    out.insert(at, row);
    return out;
}

QString ContentStringRow(const QString &typed)
{
    return QuoteCssString(typed);
}

QString ContentAttributeRow(const QString &attribute)
{
    // Written as an identifier, so no typed text can close the attr() and run on as CSS.
    return QStringLiteral("attr(") + CssIdentifier(TrimWhitespace(attribute)) + u')';
}

QString QuotesKind(const QString &value)
{
    const QString v = withoutMarker(value);
    for (const char *keyword : {"inherit", "none"}) {
        if (v.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(keyword);
    }
    // A value without strings gives no pairs: shown as it is rather than as an empty list that Add would
    // silently put in its place.
    if (!v.isEmpty() && ScanCssStrings(v).isEmpty())
        return v;
    return QStringLiteral("list");
}

QStringList QuotePairRows(const QString &value)
{
    const QStringList strings = ScanCssStrings(value);
    QStringList rows;
    for (qsizetype i = 0; i + 1 < strings.size(); i += 2)
        rows << strings[i] + u' ' + strings[i + 1];
    return rows;
}

QString QuotesValueFromRows(const QStringList &rows)
{
    return JoinCollection(rows, QStringLiteral(" "));
}

QString QuotePairRow(const QString &opening, const QString &closing)
{
    return QuoteCssString(opening) + u' ' + QuoteCssString(closing);
}

QPair<QString, QString> QuoteRowMarks(const QString &row)
{
    const QStringList strings = ScanCssStrings(row);
    return {strings.size() > 0 ? UnquoteCssString(strings[0]) : QString(),
            strings.size() > 1 ? UnquoteCssString(strings[1]) : QString()};
}
