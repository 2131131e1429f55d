/*
 * Recognises the four CSS colour forms (hexadecimal, rgb(), colour keyword, system colour keyword)
 * and turns a colour value into the program's colour integer. The Is... tests check only the form.
 * The converters then read components from text expected to have passed those tests: hexComponent
 * by digit position, rgbComponent by commas. The keyword lists come from the string table, split
 * at whitespace. Each QStringView test builds a WordSet from its list once, on its first call,
 * while each QString test searches the list on every call.
 */
#include "model/ColourValues.h"

#include <cmath>

#include "model/TextUtils.h"
#include "model/ValueLists.h"
#include "model/WordSet.h"
#include "shell/StringTable.h"

namespace {

// One entry of the table ColorValueToRGB searches from the top with an exact, case-sensitive
// comparison, so "Red" matches nothing. colour is either an RGBColor integer or a
// SystemColorReference, and several names share an index: buttonface and threedface are both 15,
// appworkspace and background both 12.
struct NamedColour {
    const char16_t *name;
    int colour;
};

constexpr NamedColour kNamedColours[] = {
    {u"aqua", RGBColor(0, 255, 255)},
    {u"black", RGBColor(0, 0, 0)},
    {u"blue", RGBColor(0, 0, 255)},
    {u"fuchsia", RGBColor(255, 0, 255)},
    {u"gray", RGBColor(153, 153, 153)},
    {u"green", RGBColor(0, 153, 0)},
    {u"lime", RGBColor(0, 255, 0)},
    {u"maroon", RGBColor(153, 0, 0)},
    {u"navy", RGBColor(0, 0, 153)},
    {u"olive", RGBColor(153, 153, 0)},
    {u"purple", RGBColor(153, 0, 153)},
    {u"red", RGBColor(255, 0, 0)},
    {u"silver", RGBColor(204, 204, 204)},
    {u"teal", RGBColor(0, 153, 153)},
    {u"white", RGBColor(255, 255, 255)},
    {u"yellow", RGBColor(255, 255, 0)},
    {u"transparent", RGBColor(20, 20, 20)},
    {u"scrollbar", SystemColorReference(0)},
    {u"inactivecaption", SystemColorReference(3)},
    {u"menu", SystemColorReference(4)},
    {u"window", SystemColorReference(5)},
    {u"windowframe", SystemColorReference(6)},
    {u"menutext", SystemColorReference(7)},
    {u"windowtext", SystemColorReference(8)},
    {u"captiontext", SystemColorReference(9)},
    {u"activecaption", SystemColorReference(9)},
    {u"highlight", SystemColorReference(13)},
    {u"highlighttext", SystemColorReference(14)},
    {u"buttonface", SystemColorReference(15)},
    {u"buttonhighlight", SystemColorReference(16)},
    {u"graytext", SystemColorReference(17)},
    {u"buttontext", SystemColorReference(18)},
    {u"inactivecaptiontext", SystemColorReference(19)},
    {u"infotext", SystemColorReference(23)},
    {u"appworkspace", SystemColorReference(12)},
    {u"infobackground", SystemColorReference(24)},
    {u"threeddarkshadow", SystemColorReference(21)},
    {u"threedface", SystemColorReference(15)},
    {u"threedhighlight", SystemColorReference(20)},
    {u"threedhighlightshadow", SystemColorReference(22)},
    {u"threedshadow", SystemColorReference(16)},
    {u"activeborder", SystemColorReference(10)},
    {u"inactiveborder", SystemColorReference(11)},
    {u"background", SystemColorReference(12)},
};

int hexPair(QStringView pair)
{
    bool ok = false;
    // Base 16, with ok reporting failure: "ff" gives 255, and text that is not hexadecimal gives 0
    // rather than an error.
    const int value = pair.toInt(&ok, 16);
    return ok ? value : 0;
}

// component: 0 red, 1 green, 2 blue.
int hexComponent(const QString &text, int component)
{
    const QStringView digits = QStringView(text).mid(1);
    // Short form: the digit for the component is doubled, so the green of "#f80" reads "88", which
    // is 136.
    if (digits.size() == 3) {
        const QChar d = digits.at(component);
        const QChar pair[2] = {d, d};
        return hexPair(QStringView(pair, 2));
    }
    // Long form: two digits per component, from position component * 2, so the blue of "#12ab34"
    // reads "34", which is 52. Any other digit count gives 0.
    if (digits.size() == 6)
        return hexPair(digits.mid(component * 2, 2));
    return 0;
}

// The number at the start of a piece: blanks skipped, digits and the first decimal point taken, stopping
// at a comma, "%", a second point, ")" or any other character.
double leadingNumber(QStringView piece)
{
    QString number;
    bool point = false;
    for (QChar c : piece) {
        if (c == u' ')
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
        } else if (c == u'.' && !point) {
            point = true;
            number.append(c);
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

int rgbComponent(const QString &text, int component)
{
    // With no "(", indexOf gives -1 and the argument starts at the beginning of the text.
    const qsizetype open = text.indexOf(u'(');
    QStringView argument = QStringView(text).mid(open + 1);
    while (!argument.isEmpty() && argument.front() == u' ')
        argument = argument.mid(1);
    const qsizetype firstComma = argument.indexOf(u',');
    const qsizetype secondComma = firstComma < 0 ? -1 : argument.indexOf(u',', firstComma + 1);

    QStringView piece;
    // Red needs at least one comma and green two, else 0. Blue takes what follows the second
    // comma; with fewer than two commas it takes the whole argument and reads its first number.
    switch (component) {
    case 0:
        if (firstComma < 0)
            return 0;
        piece = argument;
        break;
    case 1:
        if (secondComma < 0)
            return 0;
        piece = argument.mid(firstComma + 1);
        break;
    default:
        piece = secondComma < 0 ? argument : argument.mid(secondComma + 1);
        break;
    }
    double value = leadingNumber(piece);
    // The percent test looks at the whole argument, so one "%" scales all three components: 20
    // becomes 20 * 255 / 100 = 51.
    if (argument.contains(u'%'))
        value = value * 255.0 / 100.0;
    // Halves go to the even neighbour (50% gives 128, 12.5 gives 12).
    const double rounded = std::nearbyint(value);
    // Only the upper bound is clamped, as leadingNumber never yields a value below 0; rgb(300,0,0)
    // gives red 255.
    return rounded > 255.0 ? 255 : static_cast<int>(rounded);
}

QStringList splitAtWhitespace(const QString &text)
{
    // Each character IsWhitespaceChar accepts closes an item. So two blanks in a row, or a blank
    // at either end, give an empty item, and an empty text gives one empty item.
    QStringList items;
    QString current;
    for (QChar c : text) {
        if (IsWhitespaceChar(QStringView(&c, 1))) {
            items.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    items.append(current);
    return items;
}

} // namespace

bool IsColorKeyword(const QString &text)
{
    return CollectionContains(ColorNameList(), text);
}

bool IsColorKeyword(QStringView text)
{
    // The lexer asks for every token of every border and background value.
    static const WordSet words(ColorNameList().items());
    return words.contains(text);
}

bool IsSystemColorKeyword(const QString &text)
{
    return CollectionContains(SystemColorList(), text);
}

bool IsSystemColorKeyword(QStringView text)
{
    static const WordSet words(SystemColorList().items());
    return words.contains(text);
}

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

bool IsRGBArgumentChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u',' || u == u'.' || u == u'%' || u == u' ';
}

bool IsHexColor(const QString &text)
{
    return IsHexColor(QStringView(text));
}

bool IsHexColor(QStringView text)
{
    // The size counts the "#": 4 for three digits, 7 for six.
    if (!text.startsWith(u'#') || (text.size() != 4 && text.size() != 7))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!IsHexDigit(text.at(i)))
            return false;
    }
    return true;
}

bool IsRGBColor(const QString &text)
{
    return IsRGBColor(QStringView(text));
}

bool IsRGBColor(QStringView text)
{
    // Only the characters between "rgb(" and the final ")" are checked, in any mix, so "rgb()" and
    // "rgb(,,)" pass. The component readers then give 0 where a number is missing.
    if (!text.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive) || !text.endsWith(u')') || text.size() < 5)
        return false;
    for (qsizetype i = 4; i < text.size() - 1; ++i) {
        if (!IsRGBArgumentChar(text.at(i)))
            return false;
    }
    return true;
}

bool IsColorValue(const QString &text)
{
    return IsColorValue(QStringView(text));
}

bool IsColorValue(QStringView text)
{
    if (text.isEmpty())
        return false;
    // The form tells by its first character; the keyword lists hold neither "#" nor "rgb(".
    if (text.front() == u'#')
        return IsHexColor(text);
    return IsRGBColor(text) || IsSystemColorKeyword(text) || IsColorKeyword(text);
}

QStringList LoadColorKeywords()
{
    return splitAtWhitespace(LoadResText(1129));
}

QStringList LoadSystemColorKeywords()
{
    return splitAtWhitespace(LoadResText(1130));
}

int ColorValueToRGB(const QString &text)
{
    if (IsHexColor(text))
        return HexColorToRGB(text);
    if (IsRGBColor(text))
        return RGBFunctionToRGB(text);
    // Named colours are looked up only after the two numeric forms. A keyword that IsColorKeyword
    // accepts but this table lacks falls through to 0.
    for (const NamedColour &named : kNamedColours) {
        if (text == QStringView(named.name))
            return named.colour;
    }
    return 0;
}

int HexColorToRGB(const QString &text)
{
    return RGBColor(GetHexRed(text), GetHexGreen(text), GetHexBlue(text));
}

int RGBFunctionToRGB(const QString &text)
{
    return RGBColor(GetRGBFunctionRed(text), GetRGBFunctionGreen(text), GetRGBFunctionBlue(text));
}

int GetHexRed(const QString &text) { return hexComponent(text, 0); }
int GetHexGreen(const QString &text) { return hexComponent(text, 1); }
int GetHexBlue(const QString &text) { return hexComponent(text, 2); }
int GetRGBFunctionRed(const QString &text) { return rgbComponent(text, 0); }
int GetRGBFunctionGreen(const QString &text) { return rgbComponent(text, 1); }
int GetRGBFunctionBlue(const QString &text) { return rgbComponent(text, 2); }

QString RGBToHexDigits(int colour)
{
    // Each component is padded to two digits with "0": RGBColor(255, 128, 0) gives "ff8000", and
    // RGBColor(10, 0, 0) gives "0a0000".
    return QStringLiteral("%1%2%3")
        .arg(RedOf(colour), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(colour), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(colour), 2, 16, QLatin1Char('0'));
}

QString RGBToArgumentList(int colour)
{
    return QStringLiteral("%1, %2, %3").arg(RedOf(colour)).arg(GreenOf(colour)).arg(BlueOf(colour));
}
