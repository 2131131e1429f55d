#pragma once

// The descendant, child, adjacent sibling and group selector dialogs: the user picks elements in the picker,
// appends them to an ordered list, removes them and (but in the group dialog) moves them up and down; the
// selector box shows the list joined by the dialog's combinator. An edit spreads the selector over the list
// and keeps it as it was written, line breaks included: a change rewrites only the members it adds, removes or
// moves.

#include "selectors/ElementList.h"
#include "selectors/PickerDialogBase.h"

class QAction;
class QListWidget;
class QToolBar;

class ElementListSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    // For selector types 9 (descendant), 10 (group), 16 (child) and 17 (adjacent sibling).
    explicit ElementListSelectorEditor(int selectorType, QWidget *parent = nullptr);

    void preload(const QString &text) override;

    // Appends the picker's selected entries, or the one with the focus.
    void AddSelectors();
    void AddSelector();
    void RemoveSelector();
    void Up();
    void Down();
    void UpdateControls() override;

    QListWidget *groupList() const { return m_groupList; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QAction *upAction() const { return m_up; }
    QAction *downAction() const { return m_down; }

protected:
    QString head() const override;
    void elementPicked(const QString &entry) override;
    void elementDoubleClicked() override;
    void pickerCleared() override;

private:
    // The list box shows the list's members and selection.
    void showList();

    ElementListEditor m_list;
    QPushButton *m_add;
    QPushButton *m_remove;
    QListWidget *m_groupList;
    QToolBar *m_toolbar = nullptr;
    QAction *m_up = nullptr;
    QAction *m_down = nullptr;
};
