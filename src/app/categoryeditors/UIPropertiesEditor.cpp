/*
 * Builds a cursor keyword row and an OutlineEditor bound to the outline number. Declarations for
 * `outline` and its three longhands go to the outline editor, and all others go to the base form.
 * A write for outline uses the outline editor's own list of writes whenever that list is not
 * empty.
 */
#include "categoryeditors/UIPropertiesEditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "categoryeditors/EdgeValuesEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/PropertyNumbers.h"

UIPropertiesEditor::UIPropertiesEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    auto *rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    m_cursor = addKeywordRow(rows, QStringLiteral("cursor"), "CursorEditor", PropertyNumber::Cursor);

    m_outline = new OutlineEditor(this);
    m_outline->setObjectName(QStringLiteral("OutlineEditor"));
    column->addWidget(m_outline);
    column->addStretch(1);
    bindValueEditor(m_outline, PropertyNumber::Outline);
}

bool UIPropertiesEditor::readDeclaration(const QString &name, const QString &value)
{
    // The shorthand and its longhands all go to the one outline editor.
    if (name == QLatin1String("outline") || name == QLatin1String("outline-color")
        || name == QLatin1String("outline-style") || name == QLatin1String("outline-width")) {
        // The declaration is read only when takeForLoad allows it, but the name is claimed either
        // way.
        if (takeForLoad(m_outline))
            m_outline->readDeclaration(name, value);
        return true;
    }
    return CategoryEditorForm::readDeclaration(name, value);
}

QList<PropertyWrite> UIPropertiesEditor::changeWrites(const QString &value, int propertyNumber)
{
    // If the outline editor offers no writes, the base form writes the value.
    if (propertyNumber == PropertyNumber::Outline && !m_outline->changeWrites().isEmpty())
        return m_outline->changeWrites();
    return CategoryEditorForm::changeWrites(value, propertyNumber);
}

void UIPropertiesEditor::EditProperty(int propertyNumber)
{
    // Any other number focuses nothing.
    if (propertyNumber == PropertyNumber::Cursor)
        m_cursor->EditProperty();
    else if (propertyNumber >= 1074 && propertyNumber <= 1076)
        m_outline->editPart(propertyNumber);
}
