#pragma once

// The border editor (category editor 3): a tab strip with one tab for all four sides ("all") and one for
// each side ("top", "left", "bottom", "right"), each holding one border side editor. A declaration of a
// side's shorthand or of its colour, style or width goes to that side's tab, which is marked with a leading
// "*" and selected; a change writes the side's shorthand (`border`, `border-top`, ...) from the whole side.
// Longhands that were read stay in the text as they are. A side's tab also shows what the declarations for all
// four sides give that side where they apply (the rule's later declaration of a part wins, a marked one over
// an unmarked one), and a change there goes where it applies.

#include "categoryeditors/CategoryEditorForm.h"

class BorderValuesEditor;
class QTabWidget;

class BorderPropertiesEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit BorderPropertiesEditor(QWidget *parent = nullptr);

    // Selects tab 1 (all) .. 5 (right); other numbers do nothing.
    void SwitchToBorder(int tab);
    // Selects the tab of a border property number and focuses the part that edits it.
    void EditProperty(int propertyNumber) override;

    QTabWidget *BordersTab() const { return m_tabs; }
    // The side editor of tab 1..5; nullptr outside.
    BorderValuesEditor *sideEditor(int tab) const;

protected:
    void beforeLoad() override;
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;

private:
    // A declaration for all four sides is also shown on each side's tab, for the parts the side leaves to it.
    void readForEverySide(const QString &name, const QString &value);

    QTabWidget *m_tabs;
};
