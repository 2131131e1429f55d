#pragma once

// A statement dialog that takes one element from the element picker: the picker's tabs come from the
// dialog's row of the table and are set up by the load step; a click on an entry reaches `elementPicked`. The
// picker is wide enough for every tab caption, so no tab hides behind the strip's scroll arrows.

#include "selectors/SelectorSelector.h"
#include "selectors/StatementEditorDialogBase.h"

class PickerDialogBase : public StatementEditorDialogBase, protected SelectorSelectorHost
{
    Q_OBJECT
public:
    explicit PickerDialogBase(const StatementDialogSpec &spec, QWidget *parent = nullptr);

    void SetUpSelectorTab();
    SelectorSelector *picker() const { return m_picker; }

protected:
    void load() override;
    // The user picked an entry (or the picker marked one for a preload); "" for the empty last entry.
    virtual void elementPicked(const QString &entry) = 0;
    virtual void elementDoubleClicked() {}
    // Another tab: no entry is picked now.
    virtual void pickerCleared() {}
    // Marks in the picker the element a preloaded compound begins with ("select" of "select:not([x])"); nothing
    // when it begins with a class, an ID or a pseudo-class.
    void markLeadingElement(const QString &compound);
    // The picker and the dialog's fields side by side: the picker on the left.
    void setBodyBesidePicker(QLayout *fields);

private:
    void SelectSelector(const QString &entry) override { elementPicked(entry); }
    void SelectorListDoubleClicked() override { elementDoubleClicked(); }
    void SelectorListCleared() override { pickerCleared(); }

    SelectorSelector *m_picker;
};
