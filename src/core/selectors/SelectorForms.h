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
// Cuts at the first separator; nothing is trimmed or changed in case.
NamedSelectorParts splitNamedSelector(const QString &text, QChar separator);
// element + separator + name; "" when both are empty.
QString joinNamedSelector(const QString &element, QChar separator, const QString &name);

// ---- an element followed by one pseudo-class or pseudo-element ---------------------------------------------

struct PseudoSelectorParts {
    QString element;   // the text before the first ":", in its own case
    QString pseudo;    // from the ":" on, lower-cased, trailing whitespace removed
};
// Nothing for a text without ":".
std::optional<PseudoSelectorParts> splitPseudoSelector(const QString &text);
// The element before ":first-child" (found in any case); nothing when the text does not hold it.
std::optional<QString> firstChildElement(const QString &text);
// element + pseudo; "" without an element.
QString joinPseudoSelector(const QString &element, const QString &pseudo);

// ---- link and dynamic selectors: element, optional class or ID, state --------------------------------------

enum class StateQualifier { Simple = 0, Class = 1, ID = 2 };   // the positions of the "type" list

struct StateSelectorParts {
    QString element;                                  // as the dynamic editor keeps it (see below)
    StateQualifier qualifier = StateQualifier::Simple;
    QString name;                                     // the class name or ID; "" for Simple
    QString state;                                    // from the first ":" on, lower-cased, right-trimmed
};
// Nothing for a text without ":". The element is the text before the ":" up to its first "." or "#", which
// makes the selector a class or an ID selector whose name runs on to the ":" ("a.x#y:hover": the class "x#y").
std::optional<StateSelectorParts> splitStateSelector(const QString &text);
// The same for a text as it is being typed: without a ":" it has no state ("").
StateSelectorParts readStateSelector(const QString &text);
// element + ".name" or "#name" (none for Simple or an empty name) + state.
QString joinStateSelector(const QString &element, StateQualifier qualifier, const QString &name,
                          const QString &state);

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
QString languagePart(const QString &code);   // ":lang(" + code + ")"

// ---- attribute selectors -----------------------------------------------------------------------------------

enum class AttributeTestKind { Any = 0, Equals = 1, Includes = 2 };   // the positions of the test list

struct AttributeTest {
    QString name;
    AttributeTestKind kind = AttributeTestKind::Any;
    QString value;   // as the user reads it: quotes removed, escapes resolved
};
// "[name]", "[name=\"value\"]" or "[name~=\"value\"]", the value written as a CSS string; "" without a
// name; the test is "any value" while the value is empty.
QString attributePart(const AttributeTest &test);

struct AttributeSelectorParts {
    QString element;   // the text before the first "["
    AttributeTest test;
};
// Reads the first bracket part: "[name]", or name, "=" or "~=", and a value that is a CSS string in either
// quote kind or a bare word up to the "]". Nothing for a text without a well-formed bracket part.
std::optional<AttributeSelectorParts> splitAttributeSelector(const QString &text);

// The index after the "]" that closes the bracket part opening at `open` (strings inside it skipped); -1 when
// it is never closed.
qsizetype attributePartEnd(const QString &text, qsizetype open);

// ---- CSS strings in heads ----------------------------------------------------------------------------------

// The text of a CSS string (either quote kind) opening at `from`, its escapes undone; `end` gets the index
// after the closing quote. Nothing when text[from] is no quote or the string is never closed.
std::optional<QString> readCssStringAt(const QString &text, qsizetype from, qsizetype *end = nullptr);
