#include "categoryeditors/PairValueEditor.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include "categoryeditors/CategoryEditorForm.h"
#include "properties/LengthEditor.h"
#include "properties/PairValue.h"

PairValueEditor::PairValueEditor(const QString &caption, bool showSign, QWidget *parent) : QGroupBox(caption, parent)
{
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    int row = 0;
    auto addPart = [&](const QString &label, const char *name) {
        auto *part = new LengthEditor(this);
        part->setObjectName(QString::fromLatin1(name));
        part->SetShowSign(showSign);
        part->setHost(this);
        auto *text = new QLabel(label, this);
        text->setBuddy(part);
        grid->addWidget(text, row, 0);
        grid->addWidget(part, row, 1);
        keepUnhintedSize(part);
        ++row;
        return part;
    };
    m_horizontal = addPart(QStringLiteral("horizontal"), "HorizontalEditor");
    m_vertical = addPart(QStringLiteral("vertical"), "VerticalEditor");
    setFocusProxy(m_horizontal);
}

void PairValueEditor::SetPropertyName(int propertyNumber)
{
    ValueEditor::SetPropertyName(propertyNumber);
    m_horizontal->SetPropertyName(propertyNumber);
    m_vertical->SetPropertyName(propertyNumber);
}

QString PairValueEditor::GetValue()
{
    return JoinPairValue(m_horizontal->GetValue(), m_vertical->GetValue());
}

void PairValueEditor::SetValue(const QString &value)
{
    if (value.isEmpty())
        return;
    const PairParts parts = SplitPairValue(value);
    m_horizontal->SetValue(parts.first);
    if (parts.hasSecond)
        m_vertical->SetValue(parts.second);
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

ValueEditor *PairValueEditor::focusedPart() const
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == m_horizontal || m_horizontal->isAncestorOf(focus)))
        return m_horizontal;
    if (focus && (focus == m_vertical || m_vertical->isAncestorOf(focus)))
        return m_vertical;
    return nullptr;
}

void PairValueEditor::Paste()
{
    if (ValueEditor *part = focusedPart())
        part->Paste();
}

void PairValueEditor::Cut()
{
    if (ValueEditor *part = focusedPart())
        part->Cut();
}

void PairValueEditor::Copy()
{
    if (ValueEditor *part = focusedPart())
        part->Copy();
}

void PairValueEditor::PropertyHasChanged()
{
    notifyHostOfChange(GetValue());
}

void PairValueEditor::PropertyHasChanged(const QString &, int)
{
    // Emptying the horizontal part disables the vertical one, which keeps its value.
    UpdateEditor();
    PropertyHasChanged();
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
