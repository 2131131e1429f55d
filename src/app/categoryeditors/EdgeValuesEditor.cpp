#include "categoryeditors/EdgeValuesEditor.h"

#include "properties/CategoryEditor.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"

EdgeValuesEditor::EdgeValuesEditor(const QString &caption, EdgeKind kind, int styleNumber, int widthNumber,
                                   QWidget *parent)
    : CompoundValueEditor(caption, parent), m_kind(kind)
{
    m_style = addPart<KeywordEditor>(QStringLiteral("style"), kind == EdgeKind::Border ? "BorderStyleEditor"
                                                                                       : "OutlineStyleEditor");
    m_colour = addPart<ColorEditor>(QStringLiteral("color"), kind == EdgeKind::Border ? "BorderColorEditor"
                                                                                      : "OutlineColorEditor");
    m_width = addPart<LengthEditor>(QStringLiteral("width"), kind == EdgeKind::Border ? "BorderWidthEditor"
                                                                                      : "OutlineWidthEditor");
    m_width->SetShowSign(false);
    m_width->SetPropertyName(widthNumber);
    m_style->SetPropertyName(styleNumber);
}

QString EdgeValuesEditor::colourValue()
{
    const QString shown = m_colour->GetValue();
    return shown.isEmpty() ? m_unshownColour : shown;
}

QString EdgeValuesEditor::GetValue()
{
    return EdgeValueText(m_width->GetValue(), colourValue(), m_style->GetValue());
}

void EdgeValuesEditor::SetValue(const QString &value)
{
    for (const EdgeToken &token : ReadEdgeValue(value, m_kind).tokens) {
        switch (token.part) {
        case EdgePart::Color:
            m_colour->SetValue(token.text);
            m_unshownColour = m_colour->GetValue() == token.text ? QString() : token.text;
            break;
        case EdgePart::Width:
            m_width->SetValue(token.text);
            break;
        case EdgePart::Style:
            m_style->SetValue(token.text);
            break;
        }
    }
    UpdateEditor();
}

void EdgeValuesEditor::Enable()
{
    m_style->Enable();
    m_width->Enable();
    m_colour->Enable();
}

void EdgeValuesEditor::Disable()
{
    m_style->Disable();
    m_width->Disable();
    m_colour->Disable();
}

void EdgeValuesEditor::Clear()
{
    m_style->Clear();
    m_width->Clear();
    m_colour->Clear();
    m_unshownColour.clear();
}

void EdgeValuesEditor::UpdateEditor()
{
    if (m_style->GetValue().isEmpty()) {
        m_colour->Disable();
        m_width->Disable();
    } else {
        m_colour->Enable();
        m_width->Enable();
    }
}

void EdgeValuesEditor::editPart(int propertyNumber)
{
    EdgePart part;
    if (!EdgePartForProperty(propertyNumber, &part))
        return;
    switch (part) {
    case EdgePart::Color:
        m_colour->EditProperty();
        break;
    case EdgePart::Width:
        m_width->EditProperty();
        break;
    case EdgePart::Style:
        m_style->EditProperty();
        break;
    }
}

void EdgeValuesEditor::PropertyHasChanged(const QString &, int propertyNumber)
{
    // A colour the user picks replaces one the colour part could not show.
    if (propertyNumber == m_colour->PropertyName() && !CategoryEditor::SettingUp())
        m_unshownColour.clear();
    notifyHostOfChange(GetValue());
    // A load applies the rule itself once its values are in; the reports of clearing and filling the parts
    // leave the enabling as it is.
    if (!CategoryEditor::SettingUp())
        UpdateEditor();
}

void EdgeValuesEditor::PropertyHasFocus(int propertyNumber)
{
    if (ValueEditorHost *to = host())
        to->PropertyHasFocus(propertyNumber);
}

BorderValuesEditor::BorderValuesEditor(QWidget *parent)
    : EdgeValuesEditor(QString(), EdgeKind::Border, 1059, 1052, parent)
{
}

OutlineEditor::OutlineEditor(QWidget *parent)
    : EdgeValuesEditor(QStringLiteral("outline"), EdgeKind::Outline, 1074, 1073, parent)
{
}
