#pragma once
// The components of one level of a property value (the whole value, or the arguments of one function), read
// through the tokenizer: what a value checker matches against a property's syntax. Strings, escapes, comments,
// url( addresses and brackets end where the tokenizer says, so a checker judges the value a browser reads.

#include <QString>
#include <QStringView>

#include <vector>

#include "model/CssTokens.h"

struct CssValueComponent {
    enum Kind : unsigned char {
        Ident,
        Function,     // name( ... ): `name` without the "(", `inner` its arguments
        Number,
        Percentage,
        Dimension,    // `number` the number, `name` the unit
        String,       // `name` the text between the quotes
        Hash,         // `name` the name after "#"
        Url,          // an unquoted url( ... ): `name` the address, trimmed
        Delim,        // one character: "/", "+", ":", "[", "]", "*", ...
        Comma,
        Block,        // ( ... ): `inner` the text between the parentheses
        UnicodeRange, // U+0-7F, U+4??
        Bad,          // what no value may hold: a stray ")", ";", "{" or "}", a bad url or a string cut by a line break
    };
    Kind kind = Ident;
    CssRange range;        // the whole component in the text read
    CssRange name;
    CssRange number;
    CssRange inner;
    char16_t delim = 0;    // Delim and Bad: the character (0 for a bad url or string)
    bool negative = false; // numbers: written with "-"
    bool integer = false;  // numbers: no point and no exponent
    bool zero = false;     // numbers: every digit is 0
};

struct CssValueComponents {
    std::vector<CssValueComponent> items;
    bool unclosed = false; // a string, comment, function or parenthesis left open at the end of the text
};

// The components of `text` at its top level, blanks and comments passed over. The arguments of a function or a
// parenthesis block are one component (read them by calling this on `inner`).
CssValueComponents readValueComponents(QStringView text);

// `newValue` written over `oldValue` part by part, the parts as CssTokens' splitValueParts cuts them (a function,
// a string or a url( whole; "," and "/" parts of their own; blanks and comments between parts are no part): the
// parts both values share at their start and at their end stay as `oldValue` writes them, with every blank and
// comment between them, and only the parts between those are replaced by `newValue`'s. So an editor that changes
// one part of a value rewrites that part alone. A keyword or a number in another letter case is the same part
// (CSS reads them so) unless the case is all that changed: then the parts whose letters differ are written as
// `newValue` spells them. A string is the same as another that stands for the same text ("\300C" and "「");
// an address or a function is the same only as written. A value that shares no
// part with the old one is `newValue` itself.
QString rewriteChangedParts(QStringView oldValue, QStringView newValue);
