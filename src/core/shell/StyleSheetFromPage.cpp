#include "shell/StyleSheetFromPage.h"

#include <QRegularExpression>
#include <QStringList>

#include "model/ColourValues.h"
#include "model/CssTokens.h"
#include "model/HtmlTags.h"
#include "model/TextUtils.h"
#include "properties/CssStrings.h"
#include "properties/DeclarationValue.h"
#include "properties/URLValue.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"

namespace {

constexpr int kPageElementsEntry = 1080;

QString fontSizeValue(const QString &size)
{
    static const struct {
        const char *given;
        const char *css;
    } sizes[] = {
        {"-1", "smaller"}, {"+1", "larger"}, {"1", "xx-small"}, {"2", "x-small"}, {"3", "small"},
        {"4", "medium"},   {"5", "large"},   {"6", "x-large"},  {"7", "xx-large"},
    };
    for (const auto &row : sizes)
        if (size == QLatin1String(row.given))
            return QString::fromLatin1(row.css);
    return size;
}

QString colourValue(const QString &value)
{
    if (IsHexColor(value) || IsColorKeyword(value))
        return value;
    const QString withHash = QLatin1Char('#') + value;
    if (IsHexColor(withHash))
        return withHash;
    return QString();
}

// An attribute's value as it goes after a property's colon: as written when it is plain words, numbers, colours
// and commas (`Times New Roman, serif`, `1px`, `#fff`); anything else as one CSS string, so what the page holds
// can never end the declaration or the rule.
QString cssValue(const QString &value)
{
    bool plain = !value.contains(QLatin1Char('\\')) && IsSafeDeclarationValue(value);
    for (const CssToken &token : tokenizeCss(value)) {
        switch (token.type) {
        case CssTokenType::Whitespace:
        case CssTokenType::Ident:
        case CssTokenType::Hash:
        case CssTokenType::Number:
        case CssTokenType::Percentage:
        case CssTokenType::Dimension:
        case CssTokenType::Comma:
            break;
        default:
            plain = false;
            break;
        }
    }
    return plain ? value : QuoteCssString(value);
}

// A class attribute as the compound selector that matches it: each class escaped as an identifier.
QString classSelector(const QString &classes)
{
    QString out;
    for (const QString &name : classes.split(QRegularExpression(QStringLiteral("[ \t\n\f\r]+")), Qt::SkipEmptyParts))
        out += QLatin1Char('.') + CssIdentifier(name);
    return out;
}

QString declarationsOf(const QString &tag, const QString &separator)
{
    QString text;
    // A cell's or a body's bgcolor gives the text colour too, when the tag sets none of its own: sheets made from
    // pages have always read it so.
    QString colour = GetAttributeValue(tag, QStringLiteral("color"));
    if (colour.isEmpty())
        colour = GetAttributeValue(tag, QStringLiteral("bgcolor"));
    if (!colour.isEmpty()) {
        const QString value = colourValue(colour);
        if (!value.isEmpty())
            text += QStringLiteral("color: ") + value + QLatin1Char(';');
    }
    auto add = [&](const char *attribute, auto &&declaration) {
        const QString value = GetAttributeValue(tag, QString::fromLatin1(attribute));
        if (!value.isEmpty())
            text += separator + declaration(value) + QLatin1Char(';');
    };
    add("bgcolor", [](const QString &v) { return QStringLiteral("background-color: ") + cssValue(v); });
    add("background", [](const QString &v) {
        return QStringLiteral("background-image: url(") + QuotedURLAddress(v) + QLatin1Char(')');
    });
    add("align", [](const QString &v) {
        const bool horizontal = v == QLatin1String("left") || v == QLatin1String("right")
                                || v == QLatin1String("center") || v == QLatin1String("justify");
        return (horizontal ? QStringLiteral("text-align: ") : QStringLiteral("vertical-align: ")) + cssValue(v);
    });
    add("border", [](const QString &v) { return QStringLiteral("border: solid ") + cssValue(v); });
    add("face", [](const QString &v) { return QStringLiteral("font-family: ") + cssValue(v); });
    add("size", [](const QString &v) { return QStringLiteral("font-size: ") + cssValue(fontSizeValue(v)); });
    return text;
}

} // namespace

QString PageElementListText()
{
    // Read from the table itself: the selector dialogs' keyword lists are empty while no window is open, and a
    // page is often opened into an empty frame.
    const QStringList names = LoadResText(kPageElementsEntry).split(QLatin1Char(' '));
    return JoinCollection(names, QStringLiteral(" ")) + QStringLiteral(" font");
}

QString StyleSheetFromHTMLText(const QString &html, const QString &elementListText)
{
    const QString separator = GetPropertySeparator();
    const QString selectorSeparator = GetSelectorDeclarationSeparator();
    const QString firstSeparator = GetFirstPropertySeparator();
    const QString lastSeparator = GetLastPropertySeparator();

    const QStringList tags = GetHTMLElementNames(html);
    // A tag without a name ("<>", a stray "<" at the end) would give a rule without a selector.
    auto listed = [&](const QString &name) { return !name.isEmpty() && elementListText.contains(name); };

    QStringList rules;
    for (const QString &tag : tags) {
        const QString name = GetFirstWord(tag);
        const QString declarations = declarationsOf(tag, separator);
        if (!listed(name))
            continue;
        const QString className = GetAttributeValue(tag, QStringLiteral("class"));
        const QString selector = name + classSelector(className);
        rules << selector + selectorSeparator + QLatin1Char('{') + firstSeparator + declarations + lastSeparator
                     + QLatin1Char('}');
    }
    for (const QString &tag : tags) {
        const QString name = GetFirstWord(tag);
        if (!listed(name))
            continue;
        const QString id = GetAttributeValue(tag, QStringLiteral("id"));
        const QString selector = id.isEmpty() ? name : name + QLatin1Char('#') + CssIdentifier(id);
        rules << selector + selectorSeparator + QLatin1Char('{') + lastSeparator + QLatin1Char('}');
    }
    RemoveDuplicates(rules);
    return JoinCollection(rules, GetStatementSeparator());
}
