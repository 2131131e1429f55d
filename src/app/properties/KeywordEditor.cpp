#include "properties/KeywordEditor.h"

#include "model/CssTokens.h"
#include "model/PropertyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHBoxLayout>

#include "model/SuggestedValues.h"
#include "model/ValueLists.h"
#include "properties/DeclarationValue.h"
#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"
#include "shell/StyleSheetDocument.h"

void KeywordList::focusInEvent(QFocusEvent *event)
{
    DropDownList::focusInEvent(event);
    emit gainedFocus();
}

KeywordEditor::KeywordEditor(QWidget *parent)
    : QWidget(parent), m_list(new KeywordList(this))
{
    // The list takes the editor's whole width; long entries (font lists) do not widen the palette.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_list->setMinimumContentsLength(kListMinimumCharacters);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_list->setEditable(false);
    m_list->setObjectName(QStringLiteral("KeywordValue"));
    setFocusProxy(m_list);
    // Laid out, and at its size hint from the start, for hosts that place it by hand as well.
    resize(sizeHint());

    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { onIndexChanged(); });
    connect(m_list, &QComboBox::activated, this, [this] { onActivated(); });
    connect(m_list, &KeywordList::gainedFocus, this, [this] { PropertyHasFocus(); });
    connect(m_list, &KeywordList::aboutToDropDown, this, [] { DisableFrontWindowPreview(); });
}

void KeywordEditor::onIndexChanged()
{
    m_indexChangeReported = true;
    const bool outer = m_reportingIndexChange;
    m_reportingIndexChange = true;
    PropertyHasChanged();
    m_reportingIndexChange = outer;
}

void KeywordEditor::onActivated()
{
    if (!m_indexChangeReported)
        PropertyHasChanged();
    m_indexChangeReported = false;
}

void KeywordEditor::selectEntry(int index)
{
    m_list->setCurrentIndex(index);
    // A change made from code is reported by the index change alone; no "activated" follows it. Inside the
    // report of the user's own choice the "activated" of that choice is still to come, and stays answered.
    if (!m_reportingIndexChange)
        m_indexChangeReported = false;
}

void KeywordEditor::SetPropertyName(int propertyNumber)
{
    ValueEditor::SetPropertyName(propertyNumber);
    SetUpPossibleValues();
}

QStringList KeywordEditor::GetValues()
{
    return GetValueKeywords(PropertyName());
}

QStringList KeywordEditor::possibleEntries()
{
    QStringList entries{QString()};
    for (QString keyword : GetValues())
        entries << keyword.replace(QLatin1Char('+'), QLatin1Char(' '));
    return entries;
}

void KeywordEditor::SetUpPossibleValues()
{
    // Filling the list selects nothing: the list stays without a selection until a value is shown, as the
    // host always follows with Clear or SetValue.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(possibleEntries());
    m_list->setCurrentIndex(-1);
    m_indexChangeReported = false;
}

QString KeywordEditor::GetValue()
{
    return m_list->currentIndex() < 0 ? QString() : m_list->currentText();
}

void KeywordEditor::SetValue(const QString &value)
{
    const QString v = splitImportant(value, nullptr);
    // A value is painted bad exactly when the value checker (the one the text colouring asks) turns it down,
    // an entry of the list included (the list holds words of older CSS, such as an outline's "invert"): a
    // value the list lacks is shown as written, and `display: grid`, `cursor: grab`, a family list, var() are
    // good values.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->itemText(i) == v) {
            selectEntry(i);
            ValueIsBad(!acceptsValue(v));
            return;
        }
    }
    m_list->addItem(v);
    selectEntry(m_list->count() - 1);
    ValueIsBad(!acceptsValue(v));
}

void KeywordEditor::Enable()
{
    m_list->setEnabled(true);
}

void KeywordEditor::Disable()
{
    m_list->setEnabled(false);
}

void KeywordEditor::Clear()
{
    SetUpPossibleValues();
    selectEntry(0);
}

void KeywordEditor::EditProperty()
{
    if (m_list->isEnabled())
        m_list->setFocus(Qt::OtherFocusReason);
}

void KeywordEditor::ValueIsBad(bool bad)
{
    m_bad = bad;
    setValueTextBad(m_list, bad);
}

void KeywordEditor::ClearInvalidValues()
{
    const QStringList valid = possibleEntries();
    const QSignalBlocker blocker(m_list);
    for (int i = m_list->count() - 1; i >= 0; --i) {
        if (i != m_list->currentIndex() && !valid.contains(m_list->itemText(i)))
            m_list->removeItem(i);
    }
}

void KeywordEditor::Paste()
{
    SetValue(QApplication::clipboard()->text());
}

void KeywordEditor::Copy()
{
    QApplication::clipboard()->setText(GetValue());
}

void KeywordEditor::Cut()
{
    Copy();
    Clear();
}
