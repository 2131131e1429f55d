#pragma once

#include <QString>
#include <QStringList>

// CSS colours. Inside the program a colour is a 32-bit integer in blue-green-red order
// (red + 256 * green + 65536 * blue); a system-colour reference is 0x80000000 plus the index of a system
// colour (drawn through a palette role by the widgets), which makes it a negative int.

constexpr int SystemColorReference(int index)
{
    return static_cast<int>(0x80000000u + static_cast<unsigned>(index));
}
constexpr bool IsSystemColorReference(int colour)
{
    return (static_cast<unsigned>(colour) & 0xFF000000u) == 0x80000000u;
}
constexpr int SystemColorIndex(int colour)
{
    return static_cast<int>(static_cast<unsigned>(colour) & 0x00FFFFFFu);
}
constexpr int RGBColor(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}
constexpr int RedOf(int colour) { return static_cast<int>(static_cast<unsigned>(colour) & 0xFFu); }
constexpr int GreenOf(int colour) { return static_cast<int>((static_cast<unsigned>(colour) >> 8) & 0xFFu); }
constexpr int BlueOf(int colour) { return static_cast<int>((static_cast<unsigned>(colour) >> 16) & 0xFFu); }

// Exact, case-sensitive membership in the colour names (entry 1129, "inherit" among them) and in the
// system colour names (entry 1130).
bool IsColorKeyword(const QString &text);
bool IsColorKeyword(QStringView text);
bool IsSystemColorKeyword(const QString &text);
bool IsSystemColorKeyword(QStringView text);

bool IsHexDigit(QChar c);
bool IsRGBArgumentChar(QChar c);   // digits, ",", ".", "%" and the blank
bool IsHexColor(const QString &text);   // "#" and 3 or 6 hexadecimal digits
bool IsHexColor(QStringView text);
bool IsRGBColor(const QString &text);   // "rgb(" (any case) ... ")" with argument characters between
bool IsRGBColor(QStringView text);
bool IsColorValue(const QString &text); // not empty and one of the four forms above
bool IsColorValue(QStringView text);

QStringList LoadColorKeywords();
QStringList LoadSystemColorKeywords();

// The colour integer of a CSS colour; 0 (black) for anything else, "inherit", "orange" and upper-case names
// included. The half tones are 153 and 204; "transparent" is 20,20,20.
int ColorValueToRGB(const QString &text);
int HexColorToRGB(const QString &text);
int RGBFunctionToRGB(const QString &text);
int GetHexRed(const QString &text);
int GetHexGreen(const QString &text);
int GetHexBlue(const QString &text);
int GetRGBFunctionRed(const QString &text);
int GetRGBFunctionGreen(const QString &text);
int GetRGBFunctionBlue(const QString &text);

// Six lower-case hexadecimal digits, red first, without "#"; bits above the low 24 are ignored.
QString RGBToHexDigits(int colour);
// "r, g, b" in decimal from the low 24 bits.
QString RGBToArgumentList(int colour);
