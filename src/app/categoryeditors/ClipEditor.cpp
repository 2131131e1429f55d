#include "categoryeditors/ClipEditor.h"

#include "model/LengthValues.h"
#include "properties/CategoryEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/PropertyNumbers.h"

namespace {
constexpr int kNoProperty = 999;   // the sides offer the plain units: no "auto", no "inherit"

// A side is bound to no property: it is judged by the shape it composes (ClipEditor::judgesPart).
using ClipSideEditor = LengthEditor;
} // namespace

ClipEditor::ClipEditor(QWidget *parent) : CompoundValueEditor(QStringLiteral("clip"), parent)
{
    m_type = addPart<KeywordEditor>(QString(), "ValueType");
    m_top = addPart<ClipSideEditor>(QStringLiteral("top"), "TopEditor");
    m_left = addPart<ClipSideEditor>(QStringLiteral("left"), "LeftEditor");
    m_bottom = addPart<ClipSideEditor>(QStringLiteral("bottom"), "BottomEditor");
    m_right = addPart<ClipSideEditor>(QStringLiteral("right"), "RightEditor");
    for (LengthEditor *side : sideEditors()) {
        side->SetShowSign(true);
        side->SetPropertyName(kNoProperty);
    }
    m_type->SetPropertyName(PropertyNumber::Clip);
}

ClipSides ClipEditor::sides()
{
    return {m_top->GetValue(), m_right->GetValue(), m_bottom->GetValue(), m_left->GetValue()};
}

QString ClipEditor::GetValue()
{
    return ClipValueText(m_type->GetValue(), sides(), m_commas);
}

void ClipEditor::SetValue(const QString &value)
{
    if (value.isEmpty())
        return;
    const ClipValue clip = ReadClipValue(value);
    if (clip.type.isEmpty())
        return;
    if (clip.type != QLatin1String(kClipRectangle)) {
        m_type->SetValue(clip.type);
        return;
    }
    const QList<LengthEditor *> editors = sideEditors();
    for (qsizetype i = 0; i < clip.sides.size(); ++i) {
        if (clip.sides.at(i).isEmpty())
            editors.at(i)->Clear();
        else
            editors.at(i)->SetValue(clip.sides.at(i));
    }
    m_commas = clip.commas;
    m_type->SetValue(QString::fromLatin1(kClipRectangle));
    // The mode word and the sides painted by the shape they make, now that all are in.
    repaintParts();
    UpdateEditor();
}

void ClipEditor::Enable()
{
    m_top->Enable();
    m_left->Enable();
    m_bottom->Enable();
    m_right->Enable();
    m_type->Enable();
}

void ClipEditor::Disable()
{
    m_top->Disable();
    m_left->Disable();
    m_bottom->Disable();
    m_right->Disable();
    m_type->Disable();
}

void ClipEditor::Clear()
{
    m_top->Clear();
    m_left->Clear();
    m_bottom->Clear();
    m_right->Clear();
    m_type->Clear();
    m_commas = false;
}

void ClipEditor::UpdateEditor()
{
    const ClipEnabling enabling = ClipSidesToEnable(m_type->GetValue(), sides());
    const QList<LengthEditor *> editors = sideEditors();
    for (int i = 0; i < 4; ++i) {
        if (!enabling.anyEnabled)
            editors.at(i)->Disable();
        else if (enabling.enable[i])
            editors.at(i)->Enable();
    }
}

void ClipEditor::EditProperty()
{
    m_type->EditProperty();
}

void ClipEditor::PropertyHasChanged(const QString &, int)
{
    notifyHostOfChange(GetValue());
    repaintParts();
    // A load applies the rule itself once its values are in; the reports of clearing and filling the parts
    // leave the enabling as it is.
    if (!CategoryEditor::SettingUp())
        UpdateEditor();
}

void ClipEditor::PropertyHasFocus(int)
{
    notifyHostOfFocus();
}
