#include "properties/KeywordEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFont>
#include <QResizeEvent>

#include "document/qnStyleSheetWindow.h"
#include "model/SuggestedValues.h"
#include "model/ValueLists.h"
#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"
#include "shell/StyleSheetDocument.h"

namespace {
int twipsToPixels(int twips, const QWidget *w)
{
    return twips * w->logicalDpiX() / 1440;
}
} // namespace

void KeywordList::focusInEvent(QFocusEvent *event)
{
    DropDownList::focusInEvent(event);
    emit gainedFocus();
}

KeywordEditor::KeywordEditor(QWidget *parent)
    : QWidget(parent), m_list(new KeywordList(this))
{
    QFont font(QStringLiteral("Tahoma"));
    setFont(font);
    resize(twipsToPixels(1950, this), twipsToPixels(330, this));
    const int margin = twipsToPixels(15, this);
    m_list->move(margin, margin);
    m_list->resize(twipsToPixels(1905, this), m_list->sizeHint().height());
    setMinimumHeight(m_list->sizeHint().height() + 2 * margin);
    m_list->setEditable(false);
    m_list->setObjectName(QStringLiteral("KeywordValue"));
    setFocusProxy(m_list);

    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { onIndexChanged(); });
    connect(m_list, &QComboBox::activated, this, [this] { onActivated(); });
    connect(m_list, &KeywordList::gainedFocus, this, [this] { PropertyHasFocus(); });
    connect(m_list, &KeywordList::aboutToDropDown, this, [] {
        // Choosing from the list writes at once; a live preview still pending from earlier typing would
        // only redraw twice.
        if (auto *window = dynamic_cast<qnStyleSheetWindow *>(activeStyleSheetWindow()))
            window->DisableNextPreview();
    });
}

void KeywordEditor::onIndexChanged()
{
    m_indexChangeReported = true;
    PropertyHasChanged();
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
    // A change made from code is reported by the index change alone; no "activated" follows it.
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
    const QString v = StripImportant(value);
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->itemText(i) == v) {
            selectEntry(i);
            ValueIsBad(false);
            return;
        }
    }
    m_list->addItem(v);
    selectEntry(m_list->count() - 1);
    ValueIsBad(true);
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

void KeywordEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_list->resize(qMax(0, width() - twipsToPixels(15, this)), m_list->height());
}
