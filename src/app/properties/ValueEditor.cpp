/*
 * Implements the shared side of the editor–host contract and the helpers the value editors share.
 * An editor finds its host either explicitly or as its nearest ancestor, then passes it every
 * change and focus gain. A change is reported first and judged second, so a bad value still
 * reaches the host and is only painted red. A value is judged by the host's verdict for a part
 * when the host gives one, and otherwise by the property checker. The free functions cover red
 * text, the frame's clipboard tools, key-to-character mapping and a list that signals before it
 * drops down.
 */
#include "properties/ValueEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>


#include "model/PropertyCodes.h"
#include "model/ValueChecker.h"
#include "properties/DeclarationValue.h"
#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"
#include "document/SheetDocument.h"
#include "shell/frmMain.h"

ValueEditorHost::~ValueEditorHost() = default;
ValueEditor::~ValueEditor() = default;

// An explicit host wins; otherwise the ancestor search runs on every call, so an editor that is
// reparented reports to its new host.
ValueEditorHost *ValueEditor::host()
{
    if (m_host)
        return m_host;
    return nearestAncestorAs<ValueEditorHost>(asWidget());
}

void ValueEditor::notifyHostOfChange(const QString &value)
{
    if (ValueEditorHost *h = host())
        h->PropertyHasChanged(value, m_propertyName);
}

void ValueEditor::notifyHostOfFocus()
{
    if (ValueEditorHost *h = host())
        h->PropertyHasFocus(m_propertyName);
}

void ValueEditor::PropertyHasChanged()
{
    // The host hears the value before the check: a bad value is written all the same and only painted red.
    const QString value = GetValue();
    notifyHostOfChange(value);
    m_dirty = true;
    // A value that could end its declaration is never written (see writeDeclarationChanges): shown bad.
    if (IsSafeDeclarationValue(value) && acceptsValue(GetValue())) {
        ClearInvalidValues();
        ValueIsBad(false);
    } else {
        ValueIsBad(true);
    }
}

bool ValueEditor::acceptsValue(const QString &value)
{
    if (ValueEditorHost *h = host()) {
        // An engaged verdict is final, even when it is false; only an empty optional falls through
        // to the property's own check.
        if (const std::optional<bool> judged = h->judgesPart(this, value))
            return *judged;
    }
    return IsValidPropertyValue(PropertyNumberToName(m_propertyName), value);
}

std::optional<bool> ValueEditorHost::judgesPart(ValueEditor *, const QString &)
{
    return std::nullopt;
}

bool composedValueGood(int propertyNumber, const QString &value)
{
    // An empty composed value counts as good, since it means nothing is written.
    return value.isEmpty()
           || (IsSafeDeclarationValue(value) && IsValidPropertyValue(PropertyNumberToName(propertyNumber), value));
}

void repaintPart(ValueEditor *part)
{
    if (!part)
        return;
    const QString value = part->GetValue();
    // An empty part keeps whatever colour it had, so a cleared axis is never painted red.
    if (!value.isEmpty())
        part->ValueIsBad(!part->acceptsValue(value));
}

void ValueEditor::PropertyHasFocus()
{
    notifyHostOfFocus();
}

ValueEditor *valueEditorOf(QWidget *widget)
{
    // This starts at the widget itself, unlike nearestAncestorAs, so a focused value editor finds
    // itself.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *editor = dynamic_cast<ValueEditor *>(w))
            return editor;
    }
    return nullptr;
}

void setValueTextBad(QWidget *control, bool bad)
{
    if (!control)
        return;
    if (!bad) {
        // A good value is drawn as the theme draws text: a palette with no role of its own inherits every
        // colour, dark themes included.
        control->setPalette(QPalette());
        return;
    }
    QPalette palette;
    // Red is set on all three roles, so a line edit, a button-like list and a label all show it.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, QColor(255, 0, 0));
    control->setPalette(palette);
}

void UpdateFieldClipboardTools(const QLineEdit *field)
{
    frmMain *frame = GetMainForm();
    if (!frame || !field)
        return;
    DockStudio *tools = frame->dsMain();
    const bool selection = field->hasSelectedText();
    // Cut also needs a writable field; Copy needs only a selection.
    tools->setToolEnabled(QStringLiteral("miECut"), selection && !field->isReadOnly());
    tools->setToolEnabled(QStringLiteral("miECopy"), selection);
    tools->setToolEnabled(QStringLiteral("miEPaste"),
                          !field->isReadOnly() && !QApplication::clipboard()->text().isEmpty());
}

QLineEdit *typedTextField(QWidget *focused)
{
    if (auto *field = qobject_cast<QLineEdit *>(focused))
        return field;
    if (auto *list = qobject_cast<QComboBox *>(focused); list && list->isEditable())
        return list->lineEdit();
    return nullptr;
}

void DisableFrontWindowPreview()
{
    if (SheetDocument *document = frontSheetDocument())
        document->askView(SheetDocument::ViewAsk::SkipNextPreview);
}

char16_t typedCharacterCode(const QKeyEvent *event)
{
    const int key = event->key();
    if ((event->modifiers() & Qt::ControlModifier) &&
        (key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X))
        return char16_t(key - Qt::Key_A + 1);
    if (key == Qt::Key_Backspace)
        return 8;
    // Tab, Backtab and Delete may carry text, yet they count as typing nothing.
    if (event->text().isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return 0;
    return event->text().at(0).unicode();
}

void DropDownList::showPopup()
{
    // The signal comes before the popup opens, so a listener can cancel the pending preview before
    // the choice writes.
    emit aboutToDropDown();
    QComboBox::showPopup();
}
