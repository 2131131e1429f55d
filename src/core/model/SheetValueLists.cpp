#include "model/SheetValueLists.h"

#include "model/LengthValues.h"
#include "model/SelectorType.h"
#include "model/SuggestedValues.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"
#include "model/qnStyleSheet.h"

#include <QSet>

namespace {

FrontStyleSheetProvider &frontProvider()
{
    static FrontStyleSheetProvider provider;
    return provider;
}

const qnStyleSheet *frontStyleSheet()
{
    const FrontStyleSheetProvider &provider = frontProvider();
    return provider ? provider() : nullptr;
}

// Adds the value of every declaration of every statement that `take` turns into a non-empty item, each
// distinct text once, in the order of first occurrence.
template <typename Take>
QStringList collectDeclarationValues(const qnStyleSheet &sheet, Take take)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &statement : sheet.GetAllStatementsAsText()) {
        for (const QString &declaration : sheet.ExtractPropertiesAsCollection(statement)) {
            QString item;
            if (!take(declaration, item))
                continue;
            if (!seen.contains(item)) {
                seen.insert(item);
                result.append(item);
            }
        }
    }
    return result;
}

// The text after the first `marker` of every selector of the given kind (the whole selector without one).
QStringList collectSelectorNames(const qnStyleSheet &sheet, int kind, QChar marker)
{
    QStringList result;
    for (const QString &selector : sheet.GetAllSelectorsAsText()) {
        if (sheet.GetSelectorType(selector) != kind)
            continue;
        const qsizetype p = selector.indexOf(marker);
        result.append(p < 0 ? selector : selector.mid(p + 1));
    }
    return result;
}

} // namespace

QStringList allColorsInText(const QString &text)
{
    static const QString key = QStringLiteral("color: ");
    QStringList result;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = text.indexOf(key, from, Qt::CaseInsensitive);
        if (found < 0)
            break;
        const qsizetype start = found + key.size();
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char(';') && text[end] != QLatin1Char('}'))
            ++end;
        if (end >= text.size())
            break;   // an unterminated last value is still being typed
        result.append(text.mid(start, end - start));
        from = end;
    }
    RemoveDuplicates(result);
    return result;
}

QStringList GetAllColors(const qnStyleSheet &sheet)
{
    return allColorsInText(sheet.GetStyleSheetText());
}

QStringList GetAllFonts(const qnStyleSheet &sheet)
{
    static const QString fontFamily = QStringLiteral("font-family");
    return collectDeclarationValues(sheet, [&sheet](const QString &declaration, QString &item) {
        // Most declarations do not mention the property at all; those are passed over without taking them apart.
        if (!declaration.contains(fontFamily, Qt::CaseInsensitive)
            || sheet.GetPropertyName(declaration).toLower() != fontFamily)
            return false;
        item = StripImportant(sheet.GetPropertyValue(declaration));
        return true;
    });
}

QStringList GetAllURLs(const qnStyleSheet &sheet)
{
    return collectDeclarationValues(sheet, [&sheet](const QString &declaration, QString &item) {
        // A URL value holds "url(" or is "none"; other declarations are passed over without taking them apart.
        if (!declaration.contains(QLatin1String("url("), Qt::CaseInsensitive)
            && !declaration.contains(QLatin1String("none"), Qt::CaseInsensitive))
            return false;
        item = sheet.GetPropertyValue(declaration);
        return IsURLValue(item);
    });
}

QStringList GetAllClasses(const qnStyleSheet &sheet)
{
    return collectSelectorNames(sheet, SelectorType::Class, QLatin1Char('.'));
}

QStringList GetAllIDs(const qnStyleSheet &sheet)
{
    return collectSelectorNames(sheet, SelectorType::ID, QLatin1Char('#'));
}

void setFrontStyleSheetProvider(FrontStyleSheetProvider provider)
{
    frontProvider() = std::move(provider);
    SetCurrentFontsListProvider(&GetCurrentFontsList);
}

QStringList GetCurrentColorsList()
{
    const qnStyleSheet *sheet = frontStyleSheet();
    return sheet ? GetAllColors(*sheet) : QStringList();
}

QStringList GetCurrentFontsList()
{
    const qnStyleSheet *sheet = frontStyleSheet();
    return sheet ? GetAllFonts(*sheet) : QStringList();
}

QStringList GetCurrentURLsList()
{
    const qnStyleSheet *sheet = frontStyleSheet();
    return sheet ? GetAllURLs(*sheet) : QStringList();
}
