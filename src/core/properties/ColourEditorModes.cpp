#include "properties/ColourEditorModes.h"

#include "model/ValueChecker.h"

#include "model/CssTokens.h"
#include "properties/DeclarationValue.h"

#include "model/ColourValues.h"

QStringList ColourModeCaptions()
{
    return {QStringLiteral("Current"), QStringLiteral("Keywords"), QStringLiteral("UI Keywords"),
            QStringLiteral("rgb"), QStringLiteral("# ")};
}

bool IsListColourMode(ColourMode mode)
{
    return mode == ColourMode::Current || mode == ColourMode::Keywords || mode == ColourMode::UIKeywords;
}

ColourMode ColourModeForValue(const QString &value)
{
    // A keyword in any letter case is that keyword, as CSS reads it.
    const QString lower = value.toLower();
    if (IsColorKeyword(lower))
        return ColourMode::Keywords;
    if (IsSystemColorKeyword(value) || IsSystemColorKeyword(lower))
        return ColourMode::UIKeywords;
    // Only "rgb(": rgba() and other functions would lose their name in the box, and are shown as written.
    if (value.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive))
        return ColourMode::RGB;
    if (value.startsWith(QLatin1Char('#')))
        return ColourMode::Hex;
    return ColourMode::Current;
}

QString RGBBoxTextFor(const QString &value)
{
    if (value.size() < 5)
        return QString();
    return value.mid(4, value.size() - 5);
}

QString HexBoxTextFor(const QString &value)
{
    return value.mid(1);
}

QString ComposeColourValue(ColourMode mode, const QString &listText, const QString &rgbText, const QString &hexText)
{
    switch (mode) {
    case ColourMode::RGB:
        return rgbText.isEmpty() ? QString() : QStringLiteral("rgb(") + rgbText + QLatin1Char(')');
    case ColourMode::Hex:
        return hexText.isEmpty() ? QString() : QLatin1Char('#') + hexText;
    default:
        return listText;
    }
}

bool IsAcceptedColourValue(const QString &property, const QString &value)
{
    return IsValidPropertyValue(property.isEmpty() ? QStringLiteral("color") : property, value);
}

bool ColourBoxTextValid(ColourMode boxMode, const QString &text, const QString &property)
{
    if (boxMode == ColourMode::RGB && text.isEmpty())
        return true;
    if (text.isEmpty() || (boxMode != ColourMode::Hex && boxMode != ColourMode::RGB))
        return false;
    return IsAcceptedColourValue(property, ComposeColourValue(boxMode, QString(), text, text));
}

QString WholeColourInBox(ColourMode boxMode, const QString &text, const QString &property)
{
    const QString colour = text.trimmed();
    if (colour.isEmpty() || ColourBoxTextValid(boxMode, text, property))
        return QString();
    // The number sign in the digits' box is the colour given whole, good or not: its digits go into the box.
    if (boxMode == ColourMode::Hex && colour.startsWith(QLatin1Char('#')))
        return colour;
    return IsColourToken(colour) && IsAcceptedColourValue(property, colour) ? colour : QString();
}

bool ColourBoxAcceptsKey(ColourMode boxMode, char16_t code)
{
    // Backspace, and Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X, which act on the box as in any text field (what they
    // put into it is checked as typed text is).
    if (code == 8 || code == 1 || code == 3 || code == 22 || code == 24)
        return true;
    if (boxMode == ColourMode::Hex)
        return IsHexDigit(QChar(code));
    if (boxMode == ColourMode::RGB)
        return IsRGBArgumentChar(QChar(code)) || code == u'/';
    return false;
}

bool IsColourToken(const QString &word)
{
    if (word.isEmpty())
        return false;
    const QString lower = word.toLower();
    if (IsColorValue(word) || IsColorValue(lower) || word.front() == QLatin1Char('#'))
        return true;
    if (lower == QLatin1String("transparent") || lower == QLatin1String("currentcolor"))
        return true;
    static const QStringList functions{QStringLiteral("rgb("),   QStringLiteral("rgba("),      QStringLiteral("hsl("),
                                       QStringLiteral("hsla("),  QStringLiteral("hwb("),       QStringLiteral("lab("),
                                       QStringLiteral("lch("),   QStringLiteral("oklab("),     QStringLiteral("oklch("),
                                       QStringLiteral("color("), QStringLiteral("color-mix("), QStringLiteral("light-dark(")};
    for (const QString &function : functions) {
        if (lower.startsWith(function))
            return lower.endsWith(QLatin1Char(')'));
    }
    return false;
}

QString CurrentColourEntry(const QString &sheetValue)
{
    const QString value = splitImportant(sheetValue, nullptr);
    const std::vector<CssToken> tokens = tokenizeCss(value);
    QString entry;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CssToken &token = tokens[i];
        if (!token.is(CssTokenType::Whitespace)) {
            entry += QStringView(value).sliced(token.start, token.length());
            continue;
        }
        const bool afterOpen = i > 0 && tokens[i - 1].opensBracket();
        const bool beforeClose = i + 1 < tokens.size() && tokens[i + 1].closesBracket();
        if (i > 0 && i + 1 < tokens.size() && !afterOpen && !beforeClose)
            entry += QLatin1Char(' ');
    }
    return entry;
}
