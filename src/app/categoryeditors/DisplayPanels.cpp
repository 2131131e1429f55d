#include "categoryeditors/DisplayPanels.h"

#include <QGridLayout>

#include "categoryeditors/PairValueEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/URLEditor.h"
#include "properties/URLValue.h"

DisplayPanelForm::DisplayPanelForm(QWidget *parent) : CategoryEditorForm(parent), m_rows(new QGridLayout(this))
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setColumnStretch(1, 1);
}

ListStylePropertiesEditor::ListStylePropertiesEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_type = addKeywordRow(rows(), QStringLiteral("list-style-type"), "ListStyleTypeEditor", 1091);
    m_position = addKeywordRow(rows(), QStringLiteral("list-style-position"), "ListStylePositionEditor", 1092);
    m_image = new URLEditor(this);
    m_image->setObjectName(QStringLiteral("ListStyleImageEditor"));
    addRow(rows(), QStringLiteral("list-style-image"), m_image, 1093);
    m_image->SetFilter(QString::fromLatin1(kImageFileFilter));
}

BlockPropertiesEditor::BlockPropertiesEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_whitespace = addKeywordRow(rows(), QStringLiteral("white-space"), "WhitespaceEditor", 1094);
}

TablePropertiesEditor::TablePropertiesEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_spacing = new BorderSpacingEditor(this);
    m_spacing->setObjectName(QStringLiteral("BorderSpacingEditor"));
    rows()->addWidget(m_spacing, 0, 0, 1, 2);
    bindValueEditor(m_spacing, 1096);
    m_collapse = addKeywordRow(rows(), QStringLiteral("border-collapse"), "BorderCollapseEditor", 1097);
    m_layout = addKeywordRow(rows(), QStringLiteral("table-layout"), "TableLayoutEditor", 1098);
}

void TablePropertiesEditor::UpdateEditors()
{
    m_spacing->UpdateEditor();
}

TableCaptionEditor::TableCaptionEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_side = addKeywordRow(rows(), QStringLiteral("caption-side"), "CaptionSideEditor", 1099);
}

EmptyCellsEditor::EmptyCellsEditor(QWidget *parent) : DisplayPanelForm(parent)
{
    m_cells = addKeywordRow(rows(), QStringLiteral("empty-cells"), "EmptyCellsEditor", 1100);
}
