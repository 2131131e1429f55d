#pragma once
// The components of one level of a property value (the whole value, or the arguments of one function), read
// through the tokenizer: what a value checker matches against a property's syntax. Strings, escapes, comments,
// url( addresses and brackets end where the tokenizer says, so a checker judges the value a browser reads.

#include <QString>
#include <QStringList>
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

// The parts of a value, as an editor of a shorthand takes them: the components above, those that touch each other
// joined into one part ("!important", `a"b"`), cut at blanks and comments; each top-level "," and "/" is a part
// of its own ("12px / 1.5 Arial, serif" gives 12px, /, 1.5, Arial, ",", serif; "12px/1.5" gives 12px, /, 1.5). A
// function with its arguments, a string and a url( are one part each. A trailing "!important" is one part
// ("! important" two), left to the caller.
std::vector<CssRange> splitValueParts(QStringView value);
QStringList splitValuePartsText(QStringView value);

// `newValue` written over `oldValue` part by part, the parts as splitValueParts cuts them: the parts both values
// share at their start and at their end stay as `oldValue` writes them, with every blank and comment between them,
// and only the parts between those are replaced by `newValue`'s, one for one where each old part stood, so the
// blanks and comments between them stay too. Parts added go after the last one replaced, with the blanks the new
// value puts between them; parts taken out go with their blanks, and the comments that followed them stay. So an
// editor that changes one part of a value rewrites that part alone, and no comment of the value is ever lost. A
// keyword or a number in another letter case is the same part (CSS reads them so) unless the case is all that
// changed: then the parts whose letters differ are written as `newValue` spells them. A string is the same as
// another that stands for the same text ("\300C" and "「"); an address or a function is the same only as written.
QString rewriteChangedParts(QStringView oldValue, QStringView newValue);

// The keywords of a value as CSS reads them: its top-level identifiers, escapes undone ("bol\64" is bold), in
// lower case, in order. A keyword is a whole token: "var(--font-weight-bold)" holds none. `substitution` gets the
// first var(), env() or attr() at the top level, as written ("" without one): such a function may stand for any
// keyword, so a reader that must know whether a keyword is there cannot tell.
QStringList valueKeywords(QStringView value, QString *substitution = nullptr);
