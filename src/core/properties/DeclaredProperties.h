#pragma once

// What the rule at the caret declares, as a category editor needs to know it when it writes: which properties
// it holds and which of them carry "!important". The value editors show values without the marker, so a
// write puts it back on a property the rule marks; and a removal of a property the rule does not hold is
// dropped, since it would only rewrite the blanks before the closing brace.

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

    // The write to make for an editor's write: none for the removal of a property the rule does not declare;
    // the value with " !important" for a property the rule marks (unless the value carries the marker).
    std::optional<PropertyWrite> prepare(const PropertyWrite &write) const;
    // Keeps track of a write that was made.
    void noteWritten(const PropertyWrite &write);

private:
    QSet<QString> m_names;
    QSet<QString> m_important;
};
