/*
 * Builds the page layout form: a top grid, a frame for the position and its offsets, and a grid
 * for the sizes, stacked in one column. Each row binds a property name to a number, and only the
 * four offset editors are kept as a group. UpdateEditors reads the position keyword and turns that
 * group on or off, and it runs again after each load and each write.
 */
#include "categoryeditors/PageLayoutPropertiesEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/PairValue.h"

PageLayoutPropertiesEditor::PageLayoutPropertiesEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    // The top grid is added to the column first, so the visibility row shows above the position
    // frame even though it is bound second to last.
    auto *column = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    // Column 1 takes all spare width in the grid.
    top->setColumnStretch(1, 1);
    column->addLayout(top);
    // The palette is narrow: the sizes go below the frame of the positioned values rather than beside it.
    QGroupBox *frame = nullptr;
    // addFrame returns the layout inside an uncaptioned group box and hands the box back through
    // the out pointer, which is named below.
    auto *positioned = addFrame(column, QString(), &frame);
    frame->setObjectName(QStringLiteral("PositionFrame"));
    auto *sizes = new QGridLayout;
    sizes->setColumnStretch(1, 1);
    column->addLayout(sizes);
    column->addStretch(1);

    // Bound in the order the editor clears, enables and disables them.
    m_position = addKeywordRow(positioned, QStringLiteral("position"), "PositionEditor", 1029);
    m_offsets << addLengthRow(positioned, QStringLiteral("top"), "TopEditor", 1030, true)
              << addLengthRow(positioned, QStringLiteral("left"), "LeftEditor", 1031, true)
              << addLengthRow(positioned, QStringLiteral("bottom"), "BottomEditor", 1032, true)
              << addLengthRow(positioned, QStringLiteral("right"), "RightEditor", 1033, true);
    // The size rows are not kept, so UpdateEditors never touches them.
    addLengthRow(sizes, QStringLiteral("width"), "WidthEditor", 1034, false);
    addLengthRow(sizes, QStringLiteral("height"), "HeightEditor", 1035, false);
    addLengthRow(sizes, QStringLiteral("min-width"), "MinWidthEditor", 1036, false);
    addLengthRow(sizes, QStringLiteral("max-width"), "MaxWidthEditor", 1037, false);
    addLengthRow(sizes, QStringLiteral("min-height"), "MinHeightEditor", 1038, false);
    addLengthRow(sizes, QStringLiteral("max-height"), "MaxHeightEditor", 1039, false);
    addKeywordRow(top, QStringLiteral("visibility"), "VisibilityEditor", 1040);
    // z-index sits inside the positioned frame but is not in m_offsets, so it stays enabled
    // whatever the position is.
    addLengthRow(positioned, QStringLiteral("z-index"), "ZIndexEditor", 1041, true);
}

LengthEditor *PageLayoutPropertiesEditor::offsetEditor(int propertyNumber) const
{
    // If the editor found for the number is not a LengthEditor, the cast yields null.
    return dynamic_cast<LengthEditor *>(valueEditorFor(propertyNumber));
}

void PageLayoutPropertiesEditor::UpdateEditors()
{
    // The check runs once, and the same answer goes to all four offsets.
    const bool offsets = PositionUsesOffsets(m_position->GetValue());
    for (LengthEditor *editor : std::as_const(m_offsets)) {
        if (offsets)
            editor->Enable();
        else
            editor->Disable();
    }
}
