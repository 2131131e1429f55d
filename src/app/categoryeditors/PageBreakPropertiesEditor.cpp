/*
 * Lays out the three page-break keyword editors as rows of one grid, each row editing its own
 * property number.
 */
#include "categoryeditors/PageBreakPropertiesEditor.h"

#include <QGridLayout>

PageBreakPropertiesEditor::PageBreakPropertiesEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    m_before = addKeywordRow(grid, QStringLiteral("page-break-before"), "PageBreakBeforeEditor", 1077);
    m_after = addKeywordRow(grid, QStringLiteral("page-break-after"), "PageBreakAfterEditor", 1078);
    m_inside = addKeywordRow(grid, QStringLiteral("page-break-inside"), "PageBreakInsideEditor", 1079);
    // rowCount() is one past the last keyword row, so this empty row takes all spare height and
    // keeps the rows packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}
