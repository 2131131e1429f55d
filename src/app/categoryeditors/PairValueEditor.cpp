#include "categoryeditors/PairValueEditor.h"

#include "properties/LengthEditor.h"
#include "properties/PairValue.h"
#include "model/PropertyCodes.h"

PairValueEditor::PairValueEditor(const QString &caption, bool showSign, QWidget *parent)
    : CompoundValueEditor(caption, parent)
{
    m_horizontal = addPart<LengthEditor>(QStringLiteral("horizontal"), "HorizontalEditor");
    m_vertical = addPart<LengthEditor>(QStringLiteral("vertical"), "VerticalEditor");
    m_horizontal->SetShowSign(showSign);
    m_vertical->SetShowSign(showSign);
}

void PairValueEditor::SetPropertyName(int propertyNumber)
{
    ValueEditor::SetPropertyName(propertyNumber);
    m_horizontal->SetPropertyName(propertyNumber);
    m_vertical->SetPropertyName(propertyNumber);
}

QString PairValueEditor::GetValue()
{
    // What a change writes, so a host that composes a shorthand from every field takes the same form; a pair that
    // would be refused is given as the parts join (an emptied horizontal part as its initial value: alone, the
    // vertical part would stand for both).
    const PairWrite write = pairToWrite();
    if (write.refusal.isEmpty())
        return write.value;
    return JoinPairValue(m_horizontal->GetValue(), m_vertical->GetValue(),
                         EmptyPairFirstPart(PropertyNumberToName(PropertyName())));
}

PairWrite PairValueEditor::pairToWrite()
{
    return PairValueToWrite(PropertyNumberToName(PropertyName()), m_horizontal->GetValue(), m_vertical->GetValue());
}

void PairValueEditor::SetValue(const QString &value)
{
    if (value.isEmpty())
        return;
    const PairParts parts = SplitPairValue(value);
    m_horizontal->SetValue(parts.first);
    if (parts.hasSecond)
        m_vertical->SetValue(parts.second);
    // Each axis painted by the whole position, now that both are in.
    repaintParts();
    UpdateEditor();
}

void PairValueEditor::Enable()
{
    m_horizontal->Enable();
    UpdateEditor();
}

void PairValueEditor::Disable()
{
    m_horizontal->Disable();
    m_vertical->Disable();
}

void PairValueEditor::Clear()
{
    m_horizontal->Clear();
    m_vertical->Clear();
}

void PairValueEditor::UpdateEditor()
{
    if (m_horizontal->GetValue().isEmpty())
        m_vertical->Disable();
    else
        m_vertical->Enable();
}

void PairValueEditor::EditProperty()
{
    m_horizontal->EditProperty();
}

void PairValueEditor::PropertyHasChanged()
{
    // The pair in a form the property's grammar reads as what was chosen, or nothing and the reason.
    const PairWrite write = pairToWrite();
    m_refusal = write.refusal;
    notifyHostOfChange(write.value);
    m_refusal.clear();
}

void PairValueEditor::PropertyHasChanged(const QString &, int)
{
    // Emptying the horizontal part disables the vertical one, which keeps its value.
    UpdateEditor();
    PropertyHasChanged();
    // The other axis is judged by the position it now makes.
    repaintParts();
}

void PairValueEditor::PropertyHasFocus(int)
{
    notifyHostOfFocus();
}

BackgroundPositionEditor::BackgroundPositionEditor(QWidget *parent)
    : PairValueEditor(QStringLiteral("background-position"), true, parent)
{
}

BorderSpacingEditor::BorderSpacingEditor(QWidget *parent)
    : PairValueEditor(QStringLiteral("border-spacing"), false, parent)
{
}
