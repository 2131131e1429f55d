#pragma once

// The pure logic of the length editor: how a length value text is taken apart into sign, number and unit,
// how the three pieces are put back together, which unit a cleared editor starts with, and what a typed
// character does. The widget (app/properties/LengthEditor) only maps its controls to and from these.

#include <QString>
#include <QStringList>

// "+" when the value holds a "+" anywhere; else "-" when it holds a "-" anywhere; else "".
QString GetPropertySign(const QString &value);
// "%" when the value holds "%"; else its last two characters (trailing blanks removed) when they are a length
// unit; else "". Letter case counts: "12.5PX" has no unit.
QString GetPropertyUnits(const QString &value);
// The number: the text after the first occurrence of the sign (when there is one), cut before the first
// occurrence of the unit (when there is one). "-3em" gives "3", "12.5px" gives "12.5", "1.2" stays "1.2".
QString GetPropertyValue(const QString &value);

// The numeric test for the number box: digits with at most one decimal point and at least one digit ("12",
// "12.5", ".5"); no sign, no blanks, no exponent, so whatever passes can stand in the number box as it is.
bool IsPlainNumber(const QString &text);

// The value the three pieces show. A unit of "number" gives the bare number; a length unit (the empty unit
// too) gives sign, number and unit; anything else (a keyword, an added item) is the value itself. No number
// gives "" in the first two cases. The sign is written only when it is offered.
QString ComposeLengthValue(const QString &sign, const QString &number, const QString &unit, bool showSign);

// The unit a cleared editor selects: the index of the preferred unit in the list, else of "number", else of
// "px"; -1 when the list holds none of them (the selection then stays as it is).
int StartingUnitIndex(const QStringList &units, const QString &preferredUnit);

// What a typed character does in the length editor. Only digits, the point and backspace reach the
// controls; the four clipboard control characters run the editor's own commands; everything else (signs,
// letters, Enter) is swallowed, so a sign can only be chosen from the sign list.
enum class LengthKeyAction { Pass, Discard, SelectAll, Copy, Paste, Cut };
LengthKeyAction ClassifyLengthKey(char16_t code);

// Whether a text may stand in the number box, however it got there (typed, pasted, dropped, composed by an
// input method): digits and points only, in any order, and the empty text.
bool IsLengthNumberBoxText(QStringView text);

// Whether the number box's text is a number (or empty): digits with at most one point, not ending in it. A
// number still being typed ("1.", ".") or one no key can finish ("1.2.3") is none, and the field writes nothing
// while it holds it.
bool IsCompleteLengthNumber(QStringView text);

// Why a number cannot be written for a property that takes whole numbers only (z-index, orphans, widows,
// column-count, order...): a number with a point ("2.5", "2.") gives a message naming the property; "" for
// digits alone or any other property. `number` is the number box's text.
QString WholeNumberRefusal(const QString &property, const QString &number);
