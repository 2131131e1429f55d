#pragma once

#include <QString>
#include <QStringList>

// The element list of the descendant, child, adjacent sibling and group selector dialogs: an ordered list of
// simple selectors joined by one combinator. The dialog maps its list box, buttons and selector box onto this.
//
// A head read from the sheet keeps its own spelling: each member stays as written, and so does the text between
// two members (the combinator with its blanks and line breaks, as in "button,\n[type=\"reset\"]"). A change of
// the list rewrites only what it changes: a removed member takes one of its separators with it, a moved member
// leaves the separators where they stand, and a new member is written after the separator the list uses most.

struct ElementListKind {
    QChar splitAt;        // ' ', '>', '+' or ','
    QString separator;    // " ", ">", "+" or ", ": between the members of a new list
    bool canMove;         // the Up and Down buttons (not in the group dialog)
};

// The kinds by the selector type they edit (9, 16, 17, 10); nullptr for any other type.
const ElementListKind *elementListKind(int selectorType);

// A head with every line break as one blank, as a one-line box shows it.
QString oneLineHead(const QString &head);

class ElementListEditor
{
public:
    explicit ElementListEditor(const ElementListKind &kind) : m_kind(kind), m_newGap(kind.separator) {}

    // Spreads an existing head over the list, cutting at every occurrence of the kind's character outside
    // brackets, strings, comments and escapes (in a descendant head also at a line break, which stands where a
    // blank would), so ":where(nav li)" or "li:nth-child(2n+1)" stays one member; each member is trimmed of
    // whitespace, empty members stay except an empty last one. Until the list changes the head is the text as
    // given.
    void preload(const QString &head);
    // The built head.
    const QString &head() const { return m_head; }
    // The members as written (a member may hold a line break of the sheet).
    const QStringList &members() const { return m_members; }
    int selected() const { return m_selected; }

    // Appends the picker's entries in their order (any text, "" included); the head is rebuilt.
    void add(const QStringList &entries);
    // Selects a member (-1 for none), as a click on the list does; the head stays.
    void select(int index);
    // Removes the selected member; the member that moves into its place is selected, if any.
    void remove();
    void moveUp();
    void moveDown();

    bool okEnabled() const { return !m_head.isEmpty(); }
    bool removeEnabled() const { return m_selected >= 0; }
    bool upEnabled() const { return m_kind.canMove && m_selected > 0; }
    bool downEnabled() const { return m_kind.canMove && m_selected >= 0 && m_selected < m_members.size() - 1; }

private:
    void rebuild();

    ElementListKind m_kind;
    QStringList m_members;
    // m_gaps[i] stands between member i and member i + 1.
    QStringList m_gaps;
    // What a preloaded head holds before its first member and after its last (a dangling combinator: "h1,").
    QString m_lead;
    QString m_tail;
    // Written before a member the user adds.
    QString m_newGap;
    int m_selected = -1;
    QString m_head;
};
