#pragma once

// What the rule at the caret declares, as a category editor needs to know it when it writes: which properties
// it holds and which of them carry "!important" (a marked longhand is not folded into a shorthand). A removal
// of a property the rule does not hold is dropped, since it would only rewrite the blanks before the closing
// brace.

#include <QSet>
#include <QString>

#include <optional>

#include "properties/DeclarationList.h"
#include "properties/DeclarationValue.h"

class DeclaredProperties
{
public:
    // Takes the names (lower-cased) and the marked names of the list's declarations; comments are passed over.
    void read(const DeclarationList &list);

    bool declares(const QString &name) const { return m_names.contains(name.toLower()); }
    // Whether the declaration in effect carries the marker (any marked one is, over later unmarked ones).
    bool isImportant(const QString &name) const { return m_important.contains(name.toLower()); }

    // The write to make for an editor's write: none for the removal of a property the rule does not declare.
    // (The marker of a marked declaration is kept by the window's write itself.)
    std::optional<PropertyWrite> prepare(const PropertyWrite &write) const;
    // Keeps track of a write that was made.
    void noteWritten(const PropertyWrite &write);

private:
    QSet<QString> m_names;
    QSet<QString> m_important;
};
