#pragma once

// The display editor (category editor 6): `display` in one keyword list, and the five display panels for the
// properties that go with a kind of display. The white-space panel is always shown; below it at most one of
// the list, table, caption and empty-cells panels, chosen by the display value. When the rule sets no display
// the editor recognises, the display of the element the selector names (p, li, table, ...) is shown in the
// list without being written.

#include "categoryeditors/CategoryEditorForm.h"
#include "properties/DisplayPanelRules.h"

class DisplayPanelForm;
class ListStylePropertiesEditor;
class BlockPropertiesEditor;
class TablePropertiesEditor;
class TableCaptionEditor;
class EmptyCellsEditor;

class DisplayTypeEditor : public CategoryEditorForm, public CategoryEditorHost
{
    Q_OBJECT
public:
    explicit DisplayTypeEditor(QWidget *parent = nullptr);

    // The panels are enabled and disabled with the display list; the visible panel follows the display value.
    void Disable() override;
    void Enable() override;
    // display focuses the list; a panel's property shows that panel and focuses its value editor.
    void EditProperty(int propertyNumber) override;
    // A display the user chose is written and then shown with its panel.
    void PropertyHasChanged(const QString &value, int propertyNumber) override;
    // From the display list and from the panels: passed on to the palette. The display list taking the
    // focus also brings the panels in step with its value.
    void PropertyHasFocus(int propertyNumber) override;

    // Chooses the visible panel from the display value, and shows the element's default display when the
    // value is none the editor recognises.
    void UpdateEditors();
    // Shows the panel of a property (only the white-space panel for any other number), whatever the display.
    void ShowEditor(int propertyNumber);

    KeywordEditor *DisplayKeywordEditor() const { return m_display; }
    ListStylePropertiesEditor *ListStylePanel() const { return m_list; }
    BlockPropertiesEditor *BlockPanel() const { return m_block; }
    TablePropertiesEditor *TablePanel() const { return m_table; }
    EmptyCellsEditor *EmptyCellsPanel() const { return m_cells; }
    TableCaptionEditor *CaptionPanel() const { return m_caption; }
    // The switchable panel shown, None when only the white-space panel is.
    DisplayPanel visiblePanel() const;

protected:
    // The panels load from the same list inside the display editor's load.
    void loadInside(const DeclarationList &list) override;
    // The panel the rule's display asks for; a panel the user is working in (it holds the focus) stays shown
    // while the rule is read again, after a save or on idle, so no typed key lands nowhere.
    void afterLoad() override;

private:
    QList<DisplayPanelForm *> panels() const;
    void showPanel(DisplayPanel panel);

    KeywordEditor *m_display;
    ListStylePropertiesEditor *m_list;
    BlockPropertiesEditor *m_block;
    TablePropertiesEditor *m_table;
    EmptyCellsEditor *m_cells;
    TableCaptionEditor *m_caption;
    // The panel a refresh keeps shown whatever the display asks for (the one being typed in).
    DisplayPanel m_keepShown = DisplayPanel::None;
};
