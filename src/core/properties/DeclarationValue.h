#pragma once

// Declaration values as every category and value editor reads and writes them: the "!important" marker, the
// tokens of a value, the change an editor asks for, whether a value can stand in a declaration without ending
// it, and which of several declarations of one property is the one in effect.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "properties/DeclarationList.h"

// One change to make in the rule: set the property to the value, or remove it when the value is empty.
struct PropertyWrite {
    QString name;
    QString value;
    // The declaration goes after the rule's other declarations, where it takes effect over them.
    bool toEnd = false;
    bool operator==(const PropertyWrite &) const = default;
};

// The value without a trailing "!important" (any case, blanks allowed after "!"), trimmed; `important` tells
// whether one was there. Only a marker at the end counts: an "!important" inside a string stays.
QString splitImportant(const QString &value, bool *important);

// The value of one item of a declaration list as the editors read it: the trimmed text after its first ":",
// up to a ";" outside strings and brackets, so a data: address (`url("data:image/gif;base64,...")`) stays whole.
QString DeclarationItemValue(QStringView item);

// The property name of one item of a declaration list as the editors read it: the name token of the declaration
// it holds, so an item that a comment left beginning with ";" still names its property; "" for none.
QString DeclarationItemName(QStringView item);

// "value !important" when flagged and the value is not empty; the value unchanged otherwise.
QString WithImportant(const QString &value, bool important);

// Whether a value can be written after a property's colon without ending the declaration or its rule: no ";",
// "{" or "}" outside strings (escaped or not), every bracket and quote closed, no comment left open and no
// escape at the very end. A value that fails is never written: it would split the rule or swallow what follows it.
bool IsSafeDeclarationValue(QStringView value);

// An address as a CSS url(): always quoted, so blanks, quotes and brackets in it stay inside it.
QString CssUrl(const QString &address);

// A name (an attribute's, a counter's, a class in a page) as a CSS identifier: characters that cannot stand in
// one are escaped, as is a leading digit, so the name can never become punctuation. The one escaper of names.
QString CssIdentifier(const QString &name);
// The same for a piece of a name; `atStart`: the piece begins the name (a digit there, or after a leading "-",
// is escaped).
QString CssIdentifierPart(QStringView piece, bool atStart);

// Which declarations of the list are in effect: of several declarations of one property (names compared
// without regard to case) the last one, unless an earlier one is marked "!important" and the later is not, or
// the later is a hack browsers drop (isDroppedHack).
// The list keeps its order; comments and the declarations that are overridden are left out.
DeclarationList DeclarationsInEffect(const DeclarationList &list);

// Whether a declaration that comes later replaces the one in effect so far, by their markers.
inline bool laterDeclarationWins(bool earlierImportant, bool laterImportant)
{
    return laterImportant || !earlierImportant;
}
