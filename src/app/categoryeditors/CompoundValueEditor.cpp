/*
 * Lays out a compound value editor's parts in a two-column grid, one row each, and makes itself
 * the host each part reports to. The list of parts kept by placePart drives the rest: focusedPart
 * finds the part that holds the application focus, and the clipboard commands and repaintParts go
 * through it. When the parts compose one value, judgesPart judges any part by the composed value
 * rather than by its own text.
 */
#include "categoryeditors/CompoundValueEditor.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include "categoryeditors/CategoryEditorForm.h"

CompoundValueEditor::CompoundValueEditor(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent), m_grid(new QGridLayout(this))
{
    // Column 1 takes all the spare width, so the controls stretch and the labels keep their width.
    m_grid->setColumnStretch(1, 1);
}

void CompoundValueEditor::placePart(const QString &label, ValueEditor *part)
{
    QWidget *control = part->asWidget();
    part->setHost(this);
    const int row = m_grid->rowCount();
    if (label.isEmpty()) {
        m_grid->addWidget(control, row, 0, 1, 2);
    } else {
        auto *text = new QLabel(label, this);
        text->setBuddy(control);
        m_grid->addWidget(text, row, 0);
        m_grid->addWidget(control, row, 1);
    }
    keepUnhintedSize(control);
    m_parts << part;
    // The first part placed becomes the focus proxy, so giving the frame the focus puts it in that
    // part.
    if (!focusProxy())
        setFocusProxy(control);
}

ValueEditor *CompoundValueEditor::focusedPart() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    for (ValueEditor *part : m_parts) {
        QWidget *control = part->asWidget();
        if (focus == control || control->isAncestorOf(focus))
            return part;
    }
    return nullptr;
}

std::optional<bool> CompoundValueEditor::judgesPart(ValueEditor *, const QString &)
{
    if (!partsComposeOneValue())
        return std::nullopt;
    return composedValueGood(PropertyName(), GetValue());
}

void CompoundValueEditor::repaintParts()
{
    const ValueEditor *typedIn = focusedPart();
    for (ValueEditor *part : std::as_const(m_parts)) {
        if (part != typedIn)
            repaintPart(part);
    }
}

void CompoundValueEditor::Paste()
{
    if (ValueEditor *part = focusedPart())
        part->Paste();
}

void CompoundValueEditor::Cut()
{
    if (ValueEditor *part = focusedPart())
        part->Cut();
}

void CompoundValueEditor::Copy()
{
    if (ValueEditor *part = focusedPart())
        part->Copy();
}
