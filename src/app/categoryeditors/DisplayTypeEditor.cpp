/*
 * Edits display and hosts five display panels, showing the one that fits the current display
 * value. Loads reach the panels through loadInside, and enabling, disabling and property editing
 * are passed on to them. UpdateEditors picks the panel from the display editor's value and, in
 * some cases, shows the selector's default display without writing it. afterLoad keeps the panel
 * being typed in visible across a reload, so its field keeps the focus.
 */
#include "categoryeditors/DisplayTypeEditor.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "categoryeditors/DisplayPanels.h"
#include "properties/KeywordEditor.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"
#include "properties/PropertyNumbers.h"

DisplayTypeEditor::DisplayTypeEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    // The editor grows with the panel it shows, so no panel is ever cut off.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    auto *frame = new QGroupBox(QStringLiteral("display"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    column->addWidget(frame);
    column->addStretch(1);

    auto *inside = new QVBoxLayout(frame);
    m_display = new KeywordEditor(frame);
    m_display->setObjectName(QStringLiteral("DisplayTypeEditor"));
    inside->addWidget(m_display);
    bindValueEditor(m_display, PropertyNumber::Display);

    m_block = new BlockPropertiesEditor(frame);
    m_list = new ListStylePropertiesEditor(frame);
    m_table = new TablePropertiesEditor(frame);
    m_caption = new TableCaptionEditor(frame);
    m_cells = new EmptyCellsEditor(frame);
    for (QWidget *panel : std::initializer_list<QWidget *>{m_block, m_list, m_table, m_caption, m_cells}) {
        // Each panel's object name is its class name, for example TablePropertiesEditor.
        panel->setObjectName(QString::fromLatin1(panel->metaObject()->className()));
        inside->addWidget(panel);
    }
    // Until a display value is read, only the block panel is shown, since showPanel never hides
    // it.
    showPanel(DisplayPanel::None);
}

QList<DisplayPanelForm *> DisplayTypeEditor::panels() const
{
    return {m_list, m_block, m_table, m_cells, m_caption};
}

void DisplayTypeEditor::loadInside(const DeclarationList &list)
{
    // Every panel reads the whole declaration list, whether it is visible or not, so a hidden
    // panel is up to date when it is shown.
    for (DisplayPanelForm *panel : panels())
        panel->SetProperties(list);
}

void DisplayTypeEditor::Disable()
{
    CategoryEditorForm::Disable();
    for (DisplayPanelForm *panel : panels())
        panel->Disable();
}

void DisplayTypeEditor::Enable()
{
    CategoryEditorForm::Enable();
    for (DisplayPanelForm *panel : panels())
        panel->Enable();
}

void DisplayTypeEditor::EditProperty(int propertyNumber)
{
    if (propertyNumber == PropertyNumber::Display) {
        m_display->EditProperty();
        return;
    }
    DisplayPanelForm *panel = nullptr;
    switch (PanelForProperty(propertyNumber)) {
    case DisplayPanel::ListStyle: panel = m_list; break;
    case DisplayPanel::Table: panel = m_table; break;
    case DisplayPanel::Caption: panel = m_caption; break;
    case DisplayPanel::EmptyCells: panel = m_cells; break;
    // Among the numbers with no panel, only 1094, the block panel's white-space row, is handled;
    // any other number returns without effect.
    case DisplayPanel::None: panel = propertyNumber == 1094 ? m_block : nullptr; break;
    }
    if (!panel)
        return;
    // The panel is shown before its field is asked to edit, because a hidden field cannot take the
    // focus.
    ShowEditor(propertyNumber);
    panel->EditProperty(propertyNumber);
}

void DisplayTypeEditor::PropertyHasChanged(const QString &value, int propertyNumber)
{
    // Checked before the base call, so the panels switch only after a real change of display, not
    // during setup or while a change is being written.
    const bool writes = !SettingUp() && !ChangingProperty() && frontSheetDocument();
    CategoryEditorForm::PropertyHasChanged(value, propertyNumber);
    if (writes && propertyNumber == PropertyNumber::Display)
        UpdateEditors();
}

void DisplayTypeEditor::PropertyHasFocus(int propertyNumber)
{
    // Focusing display first brings the panels in line with its value.
    if (propertyNumber == PropertyNumber::Display)
        UpdateEditors();
    CategoryEditorForm::PropertyHasFocus(propertyNumber);
}

void DisplayTypeEditor::showPanel(DisplayPanel panel)
{
    // A panel stays visible if it is the one asked for or the one held for typing.
    const auto shows = [&](DisplayPanel kind) { return panel == kind || m_keepShown == kind; };
    // The panel being typed in is shown before any other is hidden.
    if (m_keepShown != DisplayPanel::None)
        panel = m_keepShown;
    m_list->setVisible(shows(DisplayPanel::ListStyle));
    m_table->setVisible(shows(DisplayPanel::Table));
    m_cells->setVisible(shows(DisplayPanel::EmptyCells));
    m_caption->setVisible(shows(DisplayPanel::Caption));
    // The table panel's spacing editor is refreshed each time the table panel is chosen.
    if (panel == DisplayPanel::Table)
        m_table->UpdateEditors();
}

DisplayPanel DisplayTypeEditor::visiblePanel() const
{
    if (!m_list->isHidden())
        return DisplayPanel::ListStyle;
    if (!m_table->isHidden())
        return DisplayPanel::Table;
    if (!m_cells->isHidden())
        return DisplayPanel::EmptyCells;
    if (!m_caption->isHidden())
        return DisplayPanel::Caption;
    return DisplayPanel::None;
}

void DisplayTypeEditor::afterLoad()
{
    const DisplayPanel visible = visiblePanel();
    const QWidget *focus = QApplication::focusWidget();
    const std::pair<DisplayPanel, QWidget *> shown[] = {{DisplayPanel::ListStyle, m_list},
                                                        {DisplayPanel::Table, m_table},
                                                        {DisplayPanel::EmptyCells, m_cells},
                                                        {DisplayPanel::Caption, m_caption}};
    // The panel whose field the user just changed stays too while the rule is read back after the write.
    ValueEditor *changed = heldAfterWrite();
    bool typing = false;
    for (const auto &[kind, panel] : shown) {
        // Only the visible panel counts, and only if it holds the focus widget or the editor that
        // was just changed.
        const bool working = kind == visible
                             && ((focus && panel->isAncestorOf(focus))
                                 || (changed && panel->isAncestorOf(changed->asWidget())));
        typing = typing || working;
    }
    // Never hidden, not even for a moment: a hidden field loses the focus, and the next key with it.
    m_keepShown = typing ? visible : DisplayPanel::None;
    UpdateEditors();
    // The hold lasts only for this one UpdateEditors call.
    m_keepShown = DisplayPanel::None;
}

void DisplayTypeEditor::ShowEditor(int propertyNumber)
{
    showPanel(PanelForProperty(propertyNumber));
}

void DisplayTypeEditor::UpdateEditors()
{
    const QString display = m_display->GetValue();
    showPanel(PanelForDisplay(display));
    // When DisplayShownAsStored accepts the shown value, given whether the rule declares display,
    // nothing more is done; otherwise the selector's default display may be shown in its place.
    if (DisplayShownAsStored(display, declared().declares(QStringLiteral("display"))))
        return;
    const SheetDocument *document = frontSheetDocument();
    if (!document)
        return;
    const QString element = DefaultDisplayForSelector(document->currentSelector());
    // An empty default leaves the editor and the panel as they are.
    if (element.isEmpty())
        return;
    // Shown, never written: the list's change report meets ChangingProperty and is dropped.
    ChangingPropertyGuard showing;
    m_display->SetValue(element);
    // The panel follows the default that is shown, not the stored value.
    showPanel(PanelForDisplay(element));
}
