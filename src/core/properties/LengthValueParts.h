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

// What a typed character does in the length editor: the four clipboard control characters run the editor's own
// commands; every other character passes (the number box holds whatever could become a value, see
// JudgeLengthBoxText).
enum class LengthKeyAction { Pass, SelectAll, Copy, Paste, Cut };
LengthKeyAction ClassifyLengthKey(char16_t code);

// Whether a text typed into the number box can still become a value, however it got there (typed, pasted,
// dropped, composed by an input method). Acceptable: it can stand in a declaration as it is (a number, a
// length, a math function, var(); IsSafeDeclarationValue). Intermediate: a bracket, string or comment still
// open, or an escape at its end: more typing closes it. Invalid: a ";", "{" or "}" outside strings and
// comments, which ends the declaration whatever follows.
enum class LengthBoxState { Invalid, Intermediate, Acceptable };
LengthBoxState JudgeLengthBoxText(QStringView text);

// A number still being typed, which is no value yet and writes nothing: a sign or a point alone ("-", "+",
// ".", "-."), or digits ending in a point ("1.", "-2.").
bool IsUnfinishedNumber(const QString &text);

// The value of a number box holding something other than a plain number (IsPlainNumber): a signed number
// takes the unit the list shows (`unit` "" or "number" for none), anything else (a length with its unit, a math
// function, var(), a keyword) is the value as typed, trimmed. Nothing typed is dropped or changed.
QString TypedLengthBoxValue(const QString &typed, const QString &unit);

// Whether the number box's text can be written: anything but a number still being typed ("1.", ".", "-"), which
// the field holds back until it is one. What is typed otherwise is written as typed (a math function, var()).
bool IsCompleteLengthNumber(QStringView text);

// Why a number cannot be written for a property that takes whole numbers only (z-index, orphans, widows,
// column-count, order...): a number with a point ("2.5", "2.") gives a message naming the property; "" for
// digits alone or any other property. `number` is the number box's text.
QString WholeNumberRefusal(const QString &property, const QString &number);
