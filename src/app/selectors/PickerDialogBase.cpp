/*
 * Places the element picker beside a dialog's own fields and forwards the picker's host callbacks
 * (pick, double click, clear) to virtual methods that subclasses override. load sets up the
 * picker's tabs from the spec before the base dialog loads.
 */
#include "selectors/PickerDialogBase.h"

#include <QHBoxLayout>
#include <QTabBar>

#include "selectors/SelectorForms.h"

#include <algorithm>

PickerDialogBase::PickerDialogBase(const StatementDialogSpec &spec, QWidget *parent)
    : StatementEditorDialogBase(spec, parent), m_picker(new SelectorSelector(this))
{
    // As host, this dialog receives the picker's picks, double clicks and clears.
    m_picker->setHost(this);
    // Room for the longest element names.
    m_picker->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
}

void PickerDialogBase::SetUpSelectorTab()
{
    m_picker->setUpTabs(spec().pickerTabs);
    // Every tab in view: the strip's scroll arrows would hide the last ones (Link, Current) otherwise.
    m_picker->setMinimumWidth(std::max(m_picker->minimumWidth(), m_picker->tabs()->sizeHint().width()));
}

void PickerDialogBase::load()
{
    SetUpSelectorTab();
    // The tabs exist before the base load runs.
    StatementEditorDialogBase::load();
}

void PickerDialogBase::markLeadingElement(const QString &compound)
{
    const QString element = compound.left(leadingElementLength(compound));
    // A compound beginning with a class or an ID yields an empty element, and nothing is marked.
    if (!element.isEmpty())
        m_picker->SelectSelector(element);
}

void PickerDialogBase::setBodyBesidePicker(QLayout *fields)
{
    auto *body = new QHBoxLayout;
    // The picker takes three parts of the width and the fields two.
    body->addWidget(m_picker, 3);
    if (fields)
        body->addLayout(fields, 2);
    setBody(body);
}
