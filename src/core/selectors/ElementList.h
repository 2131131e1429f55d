#pragma once

#include <QString>
#include <QStringList>

// The element list of the descendant, child, adjacent sibling and group selector dialogs: an ordered list of
// simple selectors joined by one combinator. The dialog maps its list box, buttons and selector box onto this.

// The members of a head cut at every occurrence of the one character `at`, each trimmed of whitespace; empty
// members stay, except an empty last one. Only that character cuts: a tab inside a descendant selector stays
// inside its member.
QStringList splitElementList(const QString &head, QChar at);

// The members joined with the separator (nothing around it, nothing after the last).
QString joinElementList(const QStringList &members, const QString &separator);

struct ElementListKind {
    QChar splitAt;        // ' ', '>', '+' or ','
    QString separator;    // " ", ">", "+" or ", "
    bool canMove;         // the Up and Down buttons (not in the group dialog)
};

// The kinds by the selector type they edit (9, 16, 17, 10); nullptr for any other type.
const ElementListKind *elementListKind(int selectorType);

class ElementListEditor
{
public:
    explicit ElementListEditor(const ElementListKind &kind) : m_kind(kind) {}

    // Spreads an existing head over the list; the head itself stays as given until the list first changes.
    void preload(const QString &head);
    // The built head, as the selector box shows it.
    const QString &head() const { return m_head; }
    const QStringList &members() const { return m_members; }
    int selected() const { return m_selected; }

    // Appends the picker's entries in their order (any text, "" included); the head is rebuilt.
    void add(const QStringList &entries);
    // Selects a member (-1 for none) and rebuilds the head, as a click on the list does.
    void select(int index);
    // Removes the selected member; the member that moves into its place is selected, if any.
    void remove();
    void moveUp();
    void moveDown();
    // Joins the list into the head afresh.
    void rebuild();

    bool okEnabled() const { return !m_head.isEmpty(); }
    bool removeEnabled() const { return m_selected >= 0; }
    bool upEnabled() const { return m_kind.canMove && m_selected > 0; }
    bool downEnabled() const { return m_kind.canMove && m_selected >= 0 && m_selected < m_members.size() - 1; }

private:
    ElementListKind m_kind;
    QStringList m_members;
    int m_selected = -1;
    QString m_head;
};
