/*
 * Edits `quotes` through a mode keyword and, for the mode "list", a list with one row per pair of
 * marks. The pairs are edited with two line edits and the Change, Add and Remove buttons. Reading
 * classifies the declaration, fills the rows only for a list, and then shows the mode. Every row
 * edit reports the mode's value through writeRows, and changeWrites turns "list" into the value
 * built from the rows. beforeLoad and afterLoad keep the selected row and the typed marks across a
 * reload that follows this editor's own write.
 */
#include "categoryeditors/QuotesPropertyEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "properties/CssStrings.h"
#include "properties/GeneratedContent.h"
#include "properties/KeywordEditor.h"
#include "properties/PropertyNumbers.h"

QuotesPropertyEditor::QuotesPropertyEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    m_kind = new KeywordEditor(this);
    m_kind->setObjectName(QStringLiteral("QuotesTypeSelector"));
    column->addWidget(m_kind);
    // Changes to the mode report under the quotes number and come back through changeWrites.
    bindValueEditor(m_kind, PropertyNumber::Quotes);

    auto *frame = new QGroupBox(QStringLiteral("quotes"), this);
    column->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    auto labelled = [&](const QString &text, QWidget *control) {
        // Each call takes the next free grid row, with the label in column 0 as the control's
        // buddy.
        const int row = grid->rowCount();
        auto *label = new QLabel(text, frame);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
    };
    m_opening = new QLineEdit(frame);
    m_opening->setObjectName(QStringLiteral("OpeningQuote"));
    labelled(QStringLiteral("opening quote"), m_opening);
    m_closing = new QLineEdit(frame);
    m_closing->setObjectName(QStringLiteral("ClosingQuote"));
    labelled(QStringLiteral("closing quote"), m_closing);
    auto *listLabel = new QLabel(QStringLiteral("current quotes"), frame);
    grid->addWidget(listLabel, grid->rowCount(), 0, 1, 2);
    m_rows = new QListWidget(frame);
    m_rows->setObjectName(QStringLiteral("CurrentQuoteList"));
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list's height is sized for four rows.
    setVisibleRows(m_rows, 4);
    listLabel->setBuddy(m_rows);
    grid->addWidget(m_rows, grid->rowCount(), 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_change = new QPushButton(QStringLiteral("Change"), this);
    m_change->setObjectName(QStringLiteral("Change"));
    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("Add"));
    m_remove = new QPushButton(QStringLiteral("Remove"), this);
    m_remove->setObjectName(QStringLiteral("Remove"));
    for (QPushButton *button : {m_change, m_add, m_remove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    connect(m_rows, &QListWidget::itemSelectionChanged, this, [this] { rowSelected(); });
    // Typing in either box re-runs UpdateEditors, so Add and Change follow what is typed.
    connect(m_opening, &QLineEdit::textChanged, this, [this] { UpdateEditors(); });
    connect(m_closing, &QLineEdit::textChanged, this, [this] { UpdateEditors(); });
    connect(m_add, &QPushButton::clicked, this, [this] { addPair(); });
    connect(m_change, &QPushButton::clicked, this, [this] { changePair(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removePair(); });
    // Sets the buttons and inputs from the empty state before any load.
    UpdateEditors();
}

QString QuotesPropertyEditor::QuoteString(const QString &text)
{
    return QuoteCssString(text);
}

void QuotesPropertyEditor::setInputsEnabled(bool on)
{
    // Only the list and the text boxes change here; the buttons are left alone.
    m_rows->setEnabled(on);
    m_opening->setEnabled(on);
    m_closing->setEnabled(on);
}

void QuotesPropertyEditor::Enable()
{
    m_kind->Enable();
    setInputsEnabled(true);
}

void QuotesPropertyEditor::Disable()
{
    m_kind->Disable();
    setInputsEnabled(false);
}

void QuotesPropertyEditor::SetUpQuotesList(const QString &value)
{
    // Rows are appended, not replaced, so this relies on beforeLoad having emptied the list.
    m_rows->addItems(QuotePairRows(value));
}

void QuotesPropertyEditor::UpdateEditors()
{
    // Any mode other than exactly "list" turns off the inputs and all three buttons.
    if (m_kind->GetValue() != QLatin1String("list")) {
        setInputsEnabled(false);
        for (QPushButton *button : {m_remove, m_add, m_change})
            button->setEnabled(false);
        return;
    }
    // For example, with a row selected and only the opening mark typed, Remove is on while Add and
    // Change are off.
    const bool selected = !m_rows->selectedItems().isEmpty();
    const bool typed = !m_opening->text().isEmpty() && !m_closing->text().isEmpty();
    m_remove->setEnabled(selected);
    m_add->setEnabled(typed);
    m_change->setEnabled(selected && typed);
    setInputsEnabled(true);
}

void QuotesPropertyEditor::beforeLoad()
{
    // The index of the selected row is saved before the rows are emptied.
    m_selectedRow = emptyRowsQuietly(m_rows);
    // Read back after this editor's own write, the rows are the ones it wrote: the marks typed beside them and
    // the row selected stay.
    if (reloadingAfterWrite())
        return;
    // A load that does not follow this editor's own write starts with empty mark boxes.
    m_opening->clear();
    m_closing->clear();
}

void QuotesPropertyEditor::afterLoad()
{
    // The mode word painted by the value the rows make, now that they are in.
    repaintPart(m_kind);
    if (reloadingAfterWrite())
        selectRowQuietly(m_rows, m_selectedRow);
    UpdateEditors();
}

bool QuotesPropertyEditor::readDeclaration(const QString &name, const QString &value)
{
    // Any other declaration returns false and is left for others to handle.
    if (name != QLatin1String("quotes"))
        return false;
    const QString kind = QuotesKind(value);
    if (kind == QLatin1String("list"))
        SetUpQuotesList(value);
    showInEditor(m_kind, kind);
    return true;
}

QList<PropertyWrite> QuotesPropertyEditor::changeWrites(const QString &value, int)
{
    // For example, the mode "none" writes `quotes: none`, while "list" writes the value made from
    // the current rows; the property number is not used.
    return {{QStringLiteral("quotes"), value == QLatin1String("list") ? QuotesValueFromRows(rows()) : value}};
}

void QuotesPropertyEditor::rowSelected()
{
    const QList<QListWidgetItem *> selected = m_rows->selectedItems();
    // With no selection, the boxes keep whatever they hold.
    if (!selected.isEmpty()) {
        const auto [opening, closing] = QuoteRowMarks(selected.first()->text());
        m_opening->setText(opening);
        m_closing->setText(closing);
    }
    UpdateEditors();
}

void QuotesPropertyEditor::writeRows()
{
    // This reports the mode's own value, normally "list", so that changeWrites builds the written
    // value from the rows.
    PropertyHasChanged(m_kind->GetValue(), PropertyNumber::Quotes);
    UpdateEditors();
}

void QuotesPropertyEditor::addPair()
{
    m_rows->addItem(QuotePairRow(m_opening->text(), m_closing->text()));
    writeRows();
}

void QuotesPropertyEditor::changePair()
{
    const QList<QListWidgetItem *> selected = m_rows->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected row is rewritten, since the list allows a single selection.
    selected.first()->setText(QuotePairRow(m_opening->text(), m_closing->text()));
    writeRows();
}

void QuotesPropertyEditor::removePair()
{
    const QList<QListWidgetItem *> selected = m_rows->selectedItems();
    if (!selected.isEmpty()) {
        // With signals blocked, removing the row and clearing the selection does not call
        // rowSelected, so the typed marks stay.
        const QSignalBlocker quiet(m_rows);
        delete m_rows->takeItem(m_rows->row(selected.first()));
        m_rows->clearSelection();
        m_rows->setCurrentRow(-1);
    }
    // This write happens even when nothing was selected, and then it rewrites the same rows.
    writeRows();
}

std::optional<bool> QuotesPropertyEditor::judgesPart(ValueEditor *part, const QString &value)
{
    // "list" stands for the rows: it is as good as the value they make.
    if (part == m_kind && value == QLatin1String("list"))
        return composedValueGood(PropertyNumber::Quotes, QuotesValueFromRows(rows()));
    return CategoryEditorForm::judgesPart(part, value);
}
