#pragma once

// Judges values and property names against current CSS: the value definition syntaxes of every property, at-rule
// descriptor and named type, as data/Syntax/css-syntax.txt holds them (generated from mdn-data by
// tools/helpfiles). The program's own CSS2 vocabulary (palettes, editors, type-ahead, support watcher) is not
// touched by this; only the verdict "valid, invalid or unknown" is.
//
// The matcher is deliberately one-sided: what it cannot decide (a value holding var(), a vendor's own keyword or
// function, a type the data names but does not define, a value cut off at a line's end) is never called invalid.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

#include "model/CssTokens.h"

enum class CssVerdict {
    Valid,
    Invalid,
    UnknownProperty,   // the name is not one current CSS defines: nothing can be said about its value
};

// Whether a value is one of a property by the property's own grammar.
enum class CssFit {
    Fits,
    DoesNotFit,
    Undecided,   // a var(), env() or attr(), a vendor's own word, or a name the data lacks: only a browser can tell
};

// How much of a declaration's value the text holds.
enum class CssValueExtent {
    Whole,   // the whole value
    Start,   // its beginning: more may follow (the value goes on past the end of a line)
};

// Which part of a value each of its components is, as the property's grammar reads the whole value (as a lexer
// names the production each component matched): what an editor of a shorthand asks before it changes one longhand's
// components and keeps the others as written.
struct CssValueParts {
    static constexpr int kNoRole = -1;          // a component none of the productions asked for takes ("/", ",")
    static constexpr int kUndecidedRole = -2;   // what it is depends on what a var() stands for, or no reading
    // The top-level components of the value (readValueComponents), as ranges of it.
    std::vector<CssRange> components;
    // Per component: the index (among the roles asked for) of the outermost of them that takes it.
    std::vector<int> roleOf;
    // Whether the value has a reading by the grammar, each var() standing for one to four components and each
    // vendor's word (or function holding a var()) for one component of whatever kind it may be.
    bool fits = false;
    // The components that are var()s standing for one or more components, and the number each of them stands
    // for in every reading found (in the order of `substitutions`).
    std::vector<int> substitutions;
    std::vector<std::vector<int>> readings;
    // Asked for one part (partsOf's `askedRole`): whether a var() may stand for it in some reading.
    bool substitutionMayHold = false;
};

class CssSyntaxData
{
public:
    CssSyntaxData();
    ~CssSyntaxData();
    CssSyntaxData(const CssSyntaxData &) = delete;
    CssSyntaxData &operator=(const CssSyntaxData &) = delete;

    // Reads the records of a syntax file's text; false (and nothing known) when the text holds none.
    bool load(const QString &text);
    bool isLoaded() const;

    // The data the program uses: read once from the file in the program's data folder (or the one named with
    // setProgramFile before the first use). Without the file nothing is known, and every question here gets the
    // answer that never paints a value invalid or a name unknown on its own.
    static const CssSyntaxData &program();
    static void setProgramFile(const QString &path);

    // A property or descriptor name the data defines (in lower case, trimmed).
    bool definesName(const QString &lowerName) const;

    // The value (lower case, trimmed) against the syntaxes of the name (lower case, trimmed). A name with no
    // syntax of its own (a custom property, a vendor's property the data lacks) is Valid whatever its value, a
    // name that current CSS does not define is UnknownProperty.
    CssVerdict judge(QStringView lowerName, QStringView lowerValue,
                     CssValueExtent extent = CssValueExtent::Whole) const;

    // The value (any case; escapes read as CSS reads them) against the syntaxes of the name (lower case,
    // trimmed): what an editor asks to tell which longhand a component of a shorthand stands for. A var()
    // decides nothing: Undecided, as is everything about a name the data lacks.
    CssFit fits(QStringView lowerName, QStringView value) const;

    // The parts of a value (any case; no "!important") by the name's grammar. `roles` names the productions asked
    // about, as the grammar writes them: "'font-style'" for a property's, "font-variant-css2" for a type's. Each
    // component takes the first of them it can fill while the whole value still reads, the components the
    // grammar knows before those only the browser knows (a vendor's word is then the part left for it); a part
    // that differs between the readings of the value's var()s is undecided. A var() inside `single` stands for one
    // component (a value typed into one field is that field's). `askedRole`: whether a var() may stand for that
    // part is told as well (CssValueParts::substitutionMayHold). `fixed` (one entry per component) gives parts
    // that are to be read as given: a role, kNoRole, or kUndecidedRole for a component left to the reading.
    CssValueParts partsOf(QStringView lowerName, QStringView value, const QStringList &roles,
                          CssRange single = {-1, -1}, int askedRole = -1,
                          const std::vector<int> *fixed = nullptr) const;

    // The value (lower case, trimmed) against a syntax written out (`<integer [0,∞]>+`): Invalid when it does
    // not fit, Valid when it fits or nothing can be said (a var(), nothing loaded).
    CssVerdict judgeSyntax(const QString &syntax, QStringView lowerValue,
                           CssValueExtent extent = CssValueExtent::Whole) const;

    // The keywords a named type of the data lists as its alternatives (`<feature-type>`: "@stylistic",
    // "@swash", ...); none for a type the data lacks.
    QStringList typeAlternatives(const QString &typeName) const;

    // Whether the name's grammar makes its value a comma-separated list ("<bg-image>#", "none | <shadow>#",
    // "<bg-layer>#? , <final-bg-layer>"): each item between top-level commas is one layer.
    bool isCommaList(QStringView lowerName) const;

    struct Grammar;

private:
    std::unique_ptr<Grammar> m_grammar;
};

// True for a unit of length of current CSS ("px", "rem", "cqmin", ...), any case.
bool isCssLengthUnit(QStringView unit);

// True for a custom property name ("--" and more).
bool isCustomPropertyName(QStringView lowerName);
// True for a name in a vendor's own space ("-webkit-", "-moz-", "-ms-", "-o-" and the other registered ones).
bool isVendorPrefixedName(QStringView lowerName);

// A property name that current CSS knows: a name of the program's own table, a custom property, a vendor-prefixed
// name, or any property or descriptor of the data. Any case, surrounding whitespace allowed.
bool IsKnownPropertyName(const QString &name);
