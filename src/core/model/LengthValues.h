#pragma once

#include <QString>

// Tests on the form of one CSS value text; none of them knows which property the value belongs to.

// The units the length tests accept: "em ex px pc pt in mm cm % number".
inline constexpr char kLengthUnitText[] = "em ex px pc pt in mm cm % number";

// True when the text occurs anywhere inside the unit text, compared exactly: a substring test, so pieces
// of units ("m", "um", "ber") and the empty text pass while upper-case units fail.
bool IsLengthUnit(const QString &text);

// "%" when the value holds a "%"; else the last two characters after trailing blanks are removed, when
// IsLengthUnit accepts them; else "".
QString GetUnitSuffix(const QString &value);

// A signed or unsigned length or percentage: "0", or an optional sign, a number and "%" or a two-character
// unit ending. The number is digits with at most one point, optionally signed, with blanks around it.
bool IsLengthValue(const QString &text);
bool IsLengthValue(QStringView text);
// As IsLengthValue, but a value that begins with "-" is refused.
bool IsUnsignedLengthValue(const QString &text);
bool IsUnsignedLengthValue(QStringView text);

// "url(" at the start (any case) or exactly "none" (any case).
bool IsURLValue(const QString &text);
bool IsURLValue(QStringView text);

// "inherit", "auto" (any case), or "rect(" with exactly four blank-separated parts before the first ")".
bool IsClipValue(const QString &text);
