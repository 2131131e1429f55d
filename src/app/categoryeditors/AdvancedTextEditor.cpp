#include "categoryeditors/AdvancedTextEditor.h"

#include <QGridLayout>

#include "properties/KeywordEditor.h"
#include "properties/ShorthandParts.h"
#include "shell/Preferences.h"
#include "properties/PropertyNumbers.h"

AdvancedTextEditor::AdvancedTextEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    m_variant = addKeywordRow(grid, QStringLiteral("font-variant"), "FontVariantEditor", PropertyNumber::FontVariant);
    m_transform = addKeywordRow(grid, QStringLiteral("text-transform"), "TextTransformEditor", 1044);
    m_direction = addKeywordRow(grid, QStringLiteral("text-direction"), "TextDirectionEditor", 1045);
    m_bidi = addKeywordRow(grid, QStringLiteral("unicode-bidi"), "UnicodeBidiEditor", 1046);
    grid->setRowStretch(grid->rowCount(), 1);
}

void AdvancedTextEditor::beforeLoad()
{
    // Parts read from one rule's `font` never reach another rule's shorthand.
    m_parts = FontParts();
    m_fontDeclared = false;
    // The mode this editor wrote in stays while it reads its own write back.
    if (!reloadingAfterWrite())
        m_isShorthand = GetUseShorthands();
}

bool AdvancedTextEditor::readDeclaration(const QString &name, const QString &value)
{
    if (name == QLatin1String("font")) {
        HandleFontProperties(value);
        return true;
    }
    if (PropertyIsShortHand(name))
        m_isShorthand = false;
    return CategoryEditorForm::readDeclaration(name, value);
}

void AdvancedTextEditor::HandleFontProperties(const QString &value)
{
    m_isShorthand = true;
    m_fontDeclared = true;
    m_parts = ReadFontShorthand(value);
    // The shorthand sets every part: a variant it leaves out is back to normal, so a variant read before it
    // no longer shows.
    if (m_parts.variant.isEmpty())
        clearInEditor(m_variant);
    else
        showInEditor(m_variant, m_parts.variant);
}

bool AdvancedTextEditor::PropertyIsShortHand(const QString &propertyName)
{
    return propertyName.compare(QLatin1String("font-variant"), Qt::CaseInsensitive) == 0;
}

QList<PropertyWrite> AdvancedTextEditor::changeWrites(const QString &value, int propertyNumber)
{
    if (propertyNumber != PropertyNumber::FontVariant || !m_isShorthand)
        return CategoryEditorForm::changeWrites(value, propertyNumber);
    m_parts.variant = value;
    return fontVariantChangeWrites(m_parts, m_fontDeclared);
}
