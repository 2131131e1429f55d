#include "model/SheetValueLists.h"

#include "model/LengthValues.h"
#include "model/SelectorType.h"
#include "model/StatementList.h"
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

// Adds the value of every declaration of every statement that `take` turns into an item, each distinct text
// once, in the order of first occurrence. `mentions` passes over, without taking them apart, the statements and
// declarations that cannot give an item: it must hold for every text that holds an item's declaration.
template <typename Mentions, typename Take>
QStringList collectDeclarationValues(const qnStyleSheet &sheet, Mentions mentions, Take take)
{
    QStringList result;
    QSet<QString> seen;
    const StatementList &statements = sheet.statements();
    for (qsizetype i = 0; i < statements.count(); ++i) {
        const QStringView statement = statements.text(i);
        if (!mentions(statement))
            continue;
        const QString trimmed = TrimWhitespace(statement);
        for (const QString &declaration : sheet.ExtractPropertiesAsCollection(trimmed)) {
            QString item;
            if (!mentions(declaration) || !take(declaration, item))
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
    const auto mentions = [](QStringView text) { return text.contains(fontFamily, Qt::CaseInsensitive); };
    return collectDeclarationValues(sheet, mentions, [&sheet](const QString &declaration, QString &item) {
        if (sheet.GetPropertyName(declaration).toLower() != fontFamily)
            return false;
        item = StripImportant(sheet.GetPropertyValue(declaration));
        return true;
    });
}

QStringList GetAllURLs(const qnStyleSheet &sheet)
{
    // A URL value begins with "url(" or is "none".
    const auto mentions = [](QStringView text) {
        return text.contains(QLatin1String("url("), Qt::CaseInsensitive)
            || text.contains(QLatin1String("none"), Qt::CaseInsensitive);
    };
    return collectDeclarationValues(sheet, mentions, [&sheet](const QString &declaration, QString &item) {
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
