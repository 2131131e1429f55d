#include "model/qnStyleSheet.h"

#include "model/LengthValues.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"

namespace {

// Each declaration value of every statement that `take` turns into a non-empty text, each text once.
template <typename Take>
QStringList distinctDeclarationValues(const qnStyleSheet &sheet, Take take)
{
    QStringList out;
    for (const QString &statement : sheet.GetAllStatementsAsText()) {
        for (const QString &declaration : qnStyleSheet::ExtractPropertiesAsCollection(statement)) {
            const std::optional<QString> value = take(declaration);
            if (value && !out.contains(*value))
                out.append(*value);
        }
    }
    return out;
}

QStringList selectorParts(const qnStyleSheet &sheet, int type, QChar marker)
{
    QStringList out;
    for (const QString &selector : sheet.GetAllSelectorsAsText()) {
        if (qnStyleSheet::GetSelectorType(selector) != type)
            continue;
        const qsizetype at = selector.indexOf(marker);
        out.append(at < 0 ? selector : selector.mid(at + 1));
    }
    return out;
}

} // namespace

// Read from the text, not the statements: "color: " also ends "background-color: " and stands in comments,
// and the value runs as written (blanks kept) up to the next ";" or "}".
QStringList qnStyleSheet::GetAllColors() const
{
    const QString text = GetStyleSheetText();
    const QLatin1StringView key("color: ");
    QStringList out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(key, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype valueStart = at + key.size();
        qsizetype end = valueStart;
        while (end < text.size() && text[end] != u';' && text[end] != u'}')
            ++end;
        if (end >= text.size())
            break;
        out.append(text.mid(valueStart, end - valueStart));
        from = end;
    }
    RemoveDuplicates(out);
    return out;
}

QStringList qnStyleSheet::GetAllFonts() const
{
    return distinctDeclarationValues(*this, [](const QString &declaration) -> std::optional<QString> {
        if (GetPropertyName(declaration).toLower() != u"font-family")
            return std::nullopt;
        return StripImportant(GetPropertyValue(declaration));
    });
}

QStringList qnStyleSheet::GetAllURLs() const
{
    return distinctDeclarationValues(*this, [](const QString &declaration) -> std::optional<QString> {
        const QString value = GetPropertyValue(declaration);
        if (!IsURLValue(value))
            return std::nullopt;
        return value;
    });
}

QStringList qnStyleSheet::GetAllClasses() const
{
    return selectorParts(*this, SelectorType::Class, u'.');
}

QStringList qnStyleSheet::GetAllIDs() const
{
    return selectorParts(*this, SelectorType::ID, u'#');
}
