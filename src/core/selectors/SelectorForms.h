#pragma once

// How the selector dialogs that compose a head from fields read an existing head into those fields, and how
// they write the fields back into a head. Pure functions: the dialogs map them onto their controls.

#include <QString>
#include <QStringList>

#include <optional>

// ---- class and ID selectors: an optional element, "." or "#", and a name ---------------------------------

struct NamedSelectorParts {
    std::optional<QString> element;   // set when the text gives one (no separator, or text before it)
    std::optional<QString> name;      // set when the text has the separator: everything after the first one
};
// Cuts at the first separator that stands at the top level (not inside brackets, a string or an escape);
// nothing is trimmed or changed in case.
NamedSelectorParts splitNamedSelector(const QString &text, QChar separator);
// element + separator + name; "" when both are empty.
QString joinNamedSelector(const QString &element, QChar separator, const QString &name);

// ---- an element followed by one pseudo-class or pseudo-element ---------------------------------------------

struct PseudoSelectorParts {
    QString element;   // the text before the first top-level ":" that opens no function, in its own case
    QString pseudo;    // from the ":" on as written (a class inside ":not()" keeps its case), right-trimmed
};
// Nothing for a text without a top-level ":".
std::optional<PseudoSelectorParts> splitPseudoSelector(const QString &text);
// A head holding ":first-child" (any case) in its own compound: the text before it and what follows it
// (".active", ":not(.x)", "::marker"), each as written. Nothing when the head does not hold it.
struct FirstChildParts {
    QString element;
    QString rest;   // right-trimmed
};
std::optional<FirstChildParts> splitFirstChildSelector(const QString &text);
// element + pseudo; "" without an element.
QString joinPseudoSelector(const QString &element, const QString &pseudo);

// ---- link and dynamic selectors: element, optional class or ID, state --------------------------------------

enum class StateQualifier { Simple = 0, Class = 1, ID = 2 };   // the positions of the "type" list

struct StateSelectorParts {
    QString element;                                  // as the dynamic editor keeps it (see below)
    StateQualifier qualifier = StateQualifier::Simple;
    QString name;                                     // the class name or ID; "" for Simple
    QString rest;                                     // what the fields cannot show, as written: further
                                                      // classes, ":not(...)" before the state
    QString state;                                    // the last pseudo-class, as written, right-trimmed
};
// Nothing for a text without ":". The element is the text before the first ":" up to its first "." or "#",
// which makes the selector a class or an ID selector; the name runs to the next part of the compound, and what
// follows up to the last pseudo-class stays as written: ".btn.active:not(.x):focus" is the class "btn", the rest
// ".active:not(.x)" and the state ":focus".
std::optional<StateSelectorParts> splitStateSelector(const QString &text);
// The same for a text as it is being typed: without a ":" it has no state ("").
StateSelectorParts readStateSelector(const QString &text);
// element + ".name" or "#name" (none for Simple or an empty name) + rest + state.
QString joinStateSelector(const QString &element, StateQualifier qualifier, const QString &name,
                          const QString &state, const QString &rest = QString());

// A link is either unvisited (":link") or visited (":visited"), never both: with one of them as the state, the
// other kept in `rest` ("a:link:hover" read with ":visited" chosen) would make a selector that matches nothing. The
// rest without its link states when `state` is one; unchanged otherwise (":link" stays before ":hover").
QString restBeforeState(const QString &rest, const QString &state);

// ---- language selectors ------------------------------------------------------------------------------------

struct LanguageChoice {
    const char *name;   // as the list shows it
    const char *code;
};
// The sixteen languages of the list, in its order ("english" "en" ... "sanskrit" "sa").
const QList<LanguageChoice> &languageChoices();
// The position of a code in that list (exact, lower case); -1 for none.
int languageIndexOfCode(const QString &code);

struct LanguageSelectorParts {
    QString element;   // the text before the first ":lang" (any case), in its own case
    QString code;      // a listed code (the one latest in the list when several occur), else the code
                       // written between ":lang(" and ")" as it stands; "" when none is written
};
LanguageSelectorParts splitLanguageSelector(const QString &text);
// Where the head's language part stands: the first ":lang(" (any case) outside strings, escapes and other
// brackets, up to and with the ")" that closes it (to the end when none does). Nothing when the head has none.
struct LanguagePartRange {
    qsizetype start = 0;            // its ":"
    qsizetype end = 0;              // after its ")"
    qsizetype argumentStart = 0;    // the code between the brackets
    qsizetype argumentEnd = 0;
};
std::optional<LanguagePartRange> languagePartRange(const QString &text);
QString languagePart(const QString &code);   // ":lang(" + code + ")"

// ---- attribute selectors -----------------------------------------------------------------------------------

// The positions of the test list; the operators "", "=", "~=", "|=", "^=", "$=", "*=" in that order.
enum class AttributeTestKind { Any = 0, Equals = 1, Includes = 2, DashMatch = 3, Prefix = 4, Suffix = 5, Substring = 6 };
// The operator a test writes ("" for Any).
QString attributeOperator(AttributeTestKind kind);

// The case flag after the value: none, "i" (letter case ignored) or "s" (letter case kept); the positions of
// the flag list.
enum class AttributeCase { Default = 0, Insensitive = 1, Sensitive = 2 };

struct AttributeTest {
    QString name;
    AttributeTestKind kind = AttributeTestKind::Any;
    QString value;   // as the user reads it: quotes removed, escapes resolved
    AttributeCase flag = AttributeCase::Default;
};
// "[name]", or "[name" + operator + the value as a double-quoted CSS string + " i" or " s" + "]"; "" without a
// name; the test is "any value" while the value is empty.
QString attributePart(const AttributeTest &test);

// A bracket part as the sheet writes it, cut into its pieces, so that a change of one field rewrites only the
// piece that field shows and everything else stays byte for byte.
struct WrittenAttributePart {
    AttributeTest test;       // what the pieces say
    QString open;             // "[" and the blanks before the name
    QString name;             // as written
    QString beforeOperator;   // blanks
    QString op;               // as written, "" for none
    QString afterOperator;    // blanks
    QString value;            // as written: quotes and escapes included
    QString beforeFlag;       // blanks
    QString flag;             // "i", "S" ... as written, "" for none
    QString close;            // blanks and "]"
    QString text() const;
};
// Reads the bracket part opening at `open`: a name, an optional operator and value (a CSS string in either
// quote kind or a bare word) and an optional flag. `end` gets the index after its "]". Nothing when it cannot
// be read (no name, no "]", an empty value).
std::optional<WrittenAttributePart> readAttributePart(const QString &text, qsizetype open, qsizetype *end = nullptr);
// The written part with the fields' test put into it: a piece whose field did not change stays as written; a
// changed value keeps the quote kind it was written with.
QString rewriteAttributePart(const WrittenAttributePart &written, const AttributeTest &test);

struct AttributeSelectorParts {
    QString element;   // the text before the first "["
    AttributeTest test;
};
// Reads the first bracket part (see readAttributePart). Nothing for a text without a readable bracket part.
std::optional<AttributeSelectorParts> splitAttributeSelector(const QString &text);

// The first "[" of a head that stands outside parentheses ("[type]" in "input:not(.x)[type]"), else the first
// "[" at all ("select:not([multiple])"); -1 for none. Brackets inside strings do not count.
qsizetype firstAttributeBracket(const QString &text);

// ---- the element a compound begins with --------------------------------------------------------------------

// The length of the type selector a compound selector begins with: "select" in "select:not([multiple])", "*",
// "svg|a"; 0 when it begins with a class, an ID, a bracket or a pseudo-class.
qsizetype leadingElementLength(QStringView compound);
// The compound with its leading element replaced by `element` (put in front when it has none), so that picking
// an element keeps every other part: ".x[class*='Out']" with "div" gives "div.x[class*='Out']".
QString withLeadingElement(const QString &compound, const QString &element);

// The index after the "]" that closes the bracket part opening at `open` (strings inside it skipped); -1 when
// it is never closed.
qsizetype attributePartEnd(const QString &text, qsizetype open);

// ---- CSS strings in heads ----------------------------------------------------------------------------------

// The text of a CSS string (either quote kind) opening at `from`, its escapes undone; `end` gets the index
// after the closing quote. Nothing when text[from] is no quote or the string is never closed.
std::optional<QString> readCssStringAt(const QString &text, qsizetype from, qsizetype *end = nullptr);
