#include "properties/ValueEditor.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "model/PropertyCodes.h"
#include "model/ValueChecker.h"

ValueEditorHost::~ValueEditorHost() = default;
ValueEditor::~ValueEditor() = default;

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
    if (acceptsValue(GetValue())) {
        ClearInvalidValues();
        ValueIsBad(false);
    } else {
        ValueIsBad(true);
    }
}

bool ValueEditor::acceptsValue(const QString &value)
{
    return IsValidPropertyValue(PropertyNumberToName(m_propertyName), value);
}

void ValueEditor::PropertyHasFocus()
{
    notifyHostOfFocus();
}

ValueEditor *valueEditorOf(QWidget *widget)
{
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
    const QColor colour = bad ? QColor(255, 0, 0) : QColor(0, 0, 0);
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, colour);
    control->setPalette(palette);
}

void DropDownList::showPopup()
{
    emit aboutToDropDown();
    QComboBox::showPopup();
}
