#include "properties/LengthEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QValidator>

#include "model/LengthValues.h"
#include "model/PropertyCodes.h"
#include "model/SuggestedValues.h"
#include "model/ValueLists.h"
#include "properties/DeclarationValue.h"
#include "platform/DockStudio.h"
#include "properties/LengthValueParts.h"
#include "model/ValueChecker.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "shell/StyleSheetDocument.h"
#include "shell/frmMain.h"


namespace {

// Holds the number box to what could still become a value (JudgeLengthBoxText): nothing that could is refused,
// so no typed character is dropped.
class TypedValueValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        switch (JudgeLengthBoxText(input)) {
        case LengthBoxState::Acceptable: return Acceptable;
        case LengthBoxState::Intermediate: return Intermediate;
        case LengthBoxState::Invalid: break;
        }
        return Invalid;
    }
};

} // namespace

LengthEditor::LengthEditor(QWidget *parent)
    : QWidget(parent), m_sign(new DropDownList(this)), m_value(new QLineEdit(this)), m_unit(new DropDownList(this))
{
    m_sign->setObjectName(QStringLiteral("Sign"));
    m_value->setObjectName(QStringLiteral("Value"));
    m_unit->setObjectName(QStringLiteral("Unit"));
    m_sign->addItems({QString(), QStringLiteral("+"), QStringLiteral("-")});
    m_sign->setCurrentIndex(0);
    m_sign->hide();

    // Sign, number and unit side by side; the unit list takes the width that is left. The hidden sign list
    // takes no room.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sign);
    layout->addWidget(m_value);
    layout->addWidget(m_unit, 1);
    m_sign->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_value->setMinimumWidth(m_value->fontMetrics().horizontalAdvance(QStringLiteral("000.00")) + 8);
    m_value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_unit->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_unit->setMinimumContentsLength(4);
    m_unit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Typed, pasted, dropped and composed text alike: whatever could still become a value stays as it is.
    m_value->setValidator(new TypedValueValidator(m_value));
    setFocusProxy(m_value);
    // Laid out, and at its size hint from the start, for hosts that place it by hand as well.
    resize(sizeHint());

    for (QWidget *control : {static_cast<QWidget *>(m_sign), static_cast<QWidget *>(m_value),
                             static_cast<QWidget *>(m_unit)})
        control->installEventFilter(this);

    connect(m_sign, &QComboBox::currentIndexChanged, this, [this] { onSelectionChanged(); });
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] { onUnitChanged(); });
    connect(m_value, &QLineEdit::textChanged, this, [this] { onValueEdited(); });
    connect(m_unit, &DropDownList::aboutToDropDown, this, [] { DisableFrontWindowPreview(); });
}

void LengthEditor::onSelectionChanged()
{
    PropertyHasChanged();
    UpdateEditor();
}

void LengthEditor::onUnitChanged()
{
    // A unit chosen while the number box is empty (after a keyword such as "auto") is no value yet: nothing is
    // written until a number is typed, which then rewrites the declaration where it stands.
    if (!m_codeSetsUnit && isNumberUnit(m_unit->currentText()) && m_value->text().isEmpty()) {
        // A unit of the list is a valid choice: the entries added for a bad value go, as after a valid report.
        ClearInvalidValues();
        ValueIsBad(false);
        UpdateEditor();
        return;
    }
    onSelectionChanged();
}

void LengthEditor::onValueEdited()
{
    // A number still being typed ("-", "1.") is no value yet: nothing is written until it is one.
    if (IsUnfinishedNumber(m_value->text())) {
        ValueIsBad(false);
        UpdateEditor();
        return;
    }
    PropertyHasChanged();
    UpdateEditor();
    if (!changeRefusal().isEmpty())
        ValueIsBad(true);
}

void LengthEditor::PropertyHasChanged()
{
    if (!IsCompleteLengthNumber(m_value->text()))
        return;
    ValueEditor::PropertyHasChanged();
}

QString LengthEditor::changeRefusal() const
{
    return WholeNumberRefusal(PropertyNumberToName(PropertyName()), m_value->text());
}

void LengthEditor::SetPropertyName(int propertyNumber)
{
    ValueEditor::SetPropertyName(propertyNumber);
    SetUpPossibleUnits();
}

void LengthEditor::SetShowSign(bool show)
{
    m_showSign = show;
    if (!show)
        m_sign->hide();
}

QStringList LengthEditor::GetUnits()
{
    return GetValueKeywords(PropertyName());
}

void LengthEditor::SetUpPossibleUnits()
{
    const QSignalBlocker blocker(m_unit);
    m_unit->clear();
    m_unit->addItems(GetUnits());
    m_unit->setCurrentIndex(-1);
}

namespace {
bool isZeroNumber(const QString &number)
{
    static const QRegularExpression zero(QStringLiteral("^0*\\.?0*$"));
    return !number.isEmpty() && number != QLatin1String(".") && zero.match(number).hasMatch();
}
} // namespace

QString LengthEditor::GetValue()
{
    const QString unit = m_unit->currentText();
    // Anything typed that is no plain number (a math function, var(), a signed number, a length with its unit)
    // is written as typed, a signed number with the unit shown.
    const QString typed = m_value->text();
    if (!typed.isEmpty() && !IsPlainNumber(typed))
        return TypedLengthBoxValue(typed, isNumberUnit(unit) ? unit : QString());
    // A zero read bare stays bare; a number typed over it gets the unit the list shows.
    if (m_bareZero && isZeroNumber(m_value->text()) && isNumberUnit(unit))
        return (m_showSign ? m_sign->currentText() : QString()) + m_value->text();
    if (m_extraUnits.contains(unit)) {
        const QString number = m_value->text();
        return number.isEmpty() ? QString() : (m_showSign ? m_sign->currentText() : QString()) + number + unit;
    }
    return ComposeLengthValue(m_sign->currentText(), m_value->text(), unit, m_showSign);
}

void LengthEditor::chooseUnit(int index)
{
    if (m_unit->currentIndex() != index)
        m_unit->setCurrentIndex(index);   // the selection handler reports
    else
        onSelectionChanged();
}

void LengthEditor::SetValue(const QString &value)
{
    const QString v = splitImportant(value, nullptr);
    m_bareZero = false;
    // An empty declaration leaves the cleared editor as it is, with its starting unit, rather than adding
    // an empty item to the unit list.
    if (v.isEmpty())
        return;
    if (showAsParts(v)) {
        UpdateEditor();
        return;
    }
    // What the parts cannot give back exactly (a keyword, a unit or function the lists lack) is shown as
    // written and stays so, as an entry of the unit list: nothing of it is lost on a write.
    const int found = m_unit->findText(v, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        chooseUnit(found);
    } else {
        m_unit->addItem(v);
        chooseUnit(m_unit->count() - 1);
    }
    ValueIsBad(!acceptsValue(v));
    UpdateEditor();
}

bool LengthEditor::showAsParts(const QString &v)
{
    // Sign, number and unit as written; a unit the list lacks (rem, vw, ch) joins the list, so the number
    // can still be typed and the unit stays as it was.
    static const QRegularExpression length(QStringLiteral("^([+-]?)(\\d*\\.?\\d+)([A-Za-z]+|%)?$"));
    const QRegularExpressionMatch parts = length.match(v);
    if (!parts.hasMatch())
        return false;
    const QString sign = parts.captured(1);
    const QString number = parts.captured(2);
    const QString units = parts.captured(3);
    const int signIndex = sign == QLatin1String("+") ? 1 : sign == QLatin1String("-") ? 2 : 0;
    if (!sign.isEmpty() && !m_showSign)
        return false;
    int unit = -1;
    if (units.isEmpty()) {
        // A bare number keeps its lack of a unit: as a number where the property takes one; a zero length
        // shows the unit a number typed over it gets (the preferred one), and is written bare while it is 0.
        unit = m_unit->findText(QStringLiteral("number"), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (unit < 0 && isZeroNumber(number)) {
            QStringList listed;
            for (int i = 0; i < m_unit->count(); ++i)
                listed << m_unit->itemText(i);
            const int start = StartingUnitIndex(listed, GetPreferredUnits());
            if (start >= 0 && isNumberUnit(listed.at(start))) {
                m_bareZero = true;
                unit = start;
            }
        }
        if (unit < 0)
            unit = m_unit->findText(QString(), Qt::MatchExactly);
        if (unit < 0) {
            m_unit->addItem(QString());
            unit = m_unit->count() - 1;
        }
    } else {
        unit = m_unit->findText(units, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (unit >= 0 && !isNumberUnit(units))
            return false;   // a keyword of the list that looks like a length: shown as the keyword
        if (unit < 0) {
            m_unit->addItem(units);
            m_extraUnits << units;
            unit = m_unit->count() - 1;
        }
    }
    // The unit first: the number's report would otherwise judge it with the old unit and clear the list of
    // the entry just added.
    if (unit != m_unit->currentIndex())
        m_unit->setCurrentIndex(unit);
    m_sign->setVisible(m_showSign);
    m_sign->setCurrentIndex(signIndex);
    m_value->setText(number);
    return true;
}

bool LengthEditor::isNumberUnit(const QString &unit) const
{
    return IsLengthUnit(unit) || m_extraUnits.contains(unit);
}

void LengthEditor::Enable()
{
    m_controlEnabled = true;
    setEnabled(true);
    m_sign->setEnabled(true);
    m_unit->setEnabled(true);
    m_value->setEnabled(true);
    // The number box stays off while a keyword is selected.
    UpdateEditor();
}

void LengthEditor::Disable()
{
    m_controlEnabled = false;
    m_sign->setEnabled(false);
    m_unit->setEnabled(false);
    m_value->setEnabled(false);
    setEnabled(false);
}

void LengthEditor::Clear()
{
    m_bareZero = false;
    m_sign->setCurrentIndex(0);
    m_value->setText(QString());
    ValueIsBad(false);

    QStringList units;
    for (int i = 0; i < m_unit->count(); ++i)
        units << m_unit->itemText(i);
    const int start = StartingUnitIndex(units, GetPreferredUnits());
    if (start < 0)
        return;
    if (start != m_unit->currentIndex()) {
        const QScopedValueRollback<bool> fromCode(m_codeSetsUnit, true);
        m_unit->setCurrentIndex(start);
    }
    UpdateEditor();
}

void LengthEditor::UpdateEditor()
{
    if (!isNumberUnit(m_unit->currentText())) {
        m_sign->hide();
        m_value->setEnabled(false);
    } else {
        m_sign->setVisible(m_showSign);
        m_value->setEnabled(m_controlEnabled);
    }
    UpdateMenu();
}

void LengthEditor::EditProperty()
{
    if (m_value->isEnabled() && m_value->isVisible())
        m_value->setFocus(Qt::OtherFocusReason);
}

void LengthEditor::ValueIsBad(bool bad)
{
    m_bad = bad;
    setValueTextBad(m_unit, bad);
    setValueTextBad(m_value, bad);
}

void LengthEditor::ClearInvalidValues()
{
    const QStringList valid = GetUnits();
    const QSignalBlocker blocker(m_unit);
    bool selectedRemoved = false;
    for (int i = m_unit->count() - 1; i >= 0; --i) {
        const QString item = m_unit->itemText(i);
        if (valid.contains(item) || m_extraUnits.contains(item))
            continue;
        // The selected item goes only when it is a bare number, which the number box then carries on its
        // own. Any other accepted value ("12.5PX") stays selected: taking it away would leave the editor
        // empty, and the next edit would remove the declaration.
        if (i == m_unit->currentIndex()) {
            if (!IsPlainNumber(item))
                continue;
            selectedRemoved = true;
        }
        m_unit->removeItem(i);
    }
    // The list would move its selection to a neighbour; the value that was added is gone, so is the choice.
    if (selectedRemoved)
        m_unit->setCurrentIndex(-1);
}

void LengthEditor::UpdateMenu()
{
    frmMain *frame = GetMainForm();
    if (!frame || frame->CurrentForm() != QLatin1String("Editor"))
        return;
    DockStudio *tools = frame->dsMain();
    UpdateFieldClipboardTools(m_value);
    const bool selection = m_value->hasSelectedText();
    for (const char *name : {"miEClear", "miECommentOut"})
        tools->setToolEnabled(QLatin1String(name), selection);
    tools->setToolEnabled(QStringLiteral("miEUndo"), true);
    tools->setToolEnabled(QStringLiteral("miERedo"), true);
}

void LengthEditor::PasteValue()
{
    const QString text = QApplication::clipboard()->text();
    // A whole value is shown as a loaded one; a number replaces the number; anything else goes in at the caret
    // as typed text would (the box's validator judging it).
    if (IsValidPropertyValue(PropertyNumberToName(PropertyName()), text))
        SetValue(text);
    else if (IsPlainNumber(text))
        m_value->setText(text);
    else if (m_value->isEnabled())
        m_value->insert(text);
}

void LengthEditor::SelectAll()
{
    m_value->selectAll();
}

void LengthEditor::CopyValue()
{
    QApplication::clipboard()->setText(m_value->selectedText());
}

void LengthEditor::CutValue()
{
    CopyValue();
    m_value->insert(QString());
}

bool LengthEditor::filterKey(QObject *watched, QKeyEvent *event)
{
    const char16_t code = typedCharacterCode(event);
    if (code == 0)
        return false;
    switch (ClassifyLengthKey(code)) {
    // Characters go into the number box; the two lists take none (a letter would jump to another unit).
    case LengthKeyAction::Pass: return watched != m_value && code >= 32;
    case LengthKeyAction::SelectAll: SelectAll(); return true;
    case LengthKeyAction::Copy: CopyValue(); return true;
    case LengthKeyAction::Paste: PasteValue(); return true;
    case LengthKeyAction::Cut: CutValue(); return true;
    }
    return true;
}

bool LengthEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(watched, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        PropertyHasFocus();
        if (watched == m_value)
            SetDirty(false);
        break;
    case QEvent::FocusOut:
        if (watched != m_value)
            PreviewIfDirty();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_value)
            UpdateMenu();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
