#pragma once

#include <QString>

// Every CSS property is named inside the program by its PropertyNumber; the style sheet text holds the
// property's name. Codes 1001..1106 (without 1102) have names; 1083..1087 repeat the margin names for the
// page box, and a margin name read from text gives those codes. The property that sets the writing
// direction is called "text-direction" throughout; "direction" is not a property name here.
namespace PropertyCode {
enum : int {
    CodeListUnits = 998,     // extra suggested-value list (units without em and ex)
    NoProperty = 999,        // a name the table does not hold
    FontShorthand = 1000,    // "font": a name-to-code result only
    FirstNamed = 1001,
    LastNamed = 1106,
    CodeListCounters = 1102, // extra suggested-value list
    CodeListQuotes = 1107,   // extra suggested-value list
};
} // namespace PropertyCode

// The name of a code's row; "generic" for any code without one (1000, 999, 998, 1102, 1107, ...).
QString PropertyNumberToName(int code);

// The code of a property name, compared in lower case and untrimmed; 999 for an unknown name. The margin
// names give the page-box codes 1083..1087, "voice-family" gives 1106 and "font" gives 1000.
int PropertyNameToNumber(const QString &name);

// True when the code is 1000 or more (selector kinds are below 1000).
bool IsPropertyNumber(int code);

// True when PropertyNameToNumber of the name is 1000 or more.
bool IsPropertyName(const QString &name);
