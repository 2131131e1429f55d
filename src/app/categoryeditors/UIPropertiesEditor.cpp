#include "categoryeditors/UIPropertiesEditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "categoryeditors/EdgeValuesEditor.h"
#include "properties/KeywordEditor.h"

namespace {
constexpr int kCursor = 1072;
constexpr int kOutline = 1073;
} // namespace

UIPropertiesEditor::UIPropertiesEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    auto *rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    m_cursor = addKeywordRow(rows, QStringLiteral("cursor"), "CursorEditor", kCursor);

    m_outline = new OutlineEditor(this);
    m_outline->setObjectName(QStringLiteral("OutlineEditor"));
    column->addWidget(m_outline);
    column->addStretch(1);
    bindValueEditor(m_outline, kOutline);
}

bool UIPropertiesEditor::readDeclaration(const QString &name, const QString &value)
{
    // The longhands add their tokens to the one outline editor.
    if (name == QLatin1String("outline-color") || name == QLatin1String("outline-style")
        || name == QLatin1String("outline-width")) {
        m_outline->SetValue(value);
        return true;
    }
    return CategoryEditorForm::readDeclaration(name, value);
}

void UIPropertiesEditor::EditProperty(int propertyNumber)
{
    if (propertyNumber == kCursor)
        m_cursor->EditProperty();
    else if (propertyNumber >= 1074 && propertyNumber <= 1076)
        m_outline->editPart(propertyNumber);
}
