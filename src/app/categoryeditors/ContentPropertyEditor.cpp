/*
 * Edits the content declaration of a generated-content rule. A mode keyword editor chooses between
 * "inherit" and "list", and in list mode the rows of the list widget make the value. Rows are
 * built from the input on the current tab (a string, an attribute name or a keyword) and merged in
 * by ContentRowsWithAdded. Each add or remove reports a change of the mode editor, so changeWrites
 * rebuilds the whole declaration from the rows. A load runs beforeLoad, then readDeclaration for
 * each declaration, then afterLoad, which keeps the selected row and the typed text when the rule
 * is reread after this editor's own write.
 */
#include "categoryeditors/ContentPropertyEditor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/SelectorType.h"
#include "properties/DeclarationValue.h"
#include "properties/GeneratedContent.h"
#include "properties/KeywordEditor.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"
#include "properties/PropertyNumbers.h"

namespace {

// One input page: the hint above its input.
QWidget *inputPage(const char *name, const QString &hint, QWidget *input)
{
    // The label is the input's buddy, so its mnemonic focuses the input, and the trailing stretch
    // keeps both at the top of the page.
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(hint, page);
    label->setWordWrap(true);
    label->setBuddy(input);
    column->addWidget(label);
    input->setParent(page);
    column->addWidget(input);
    column->addStretch(1);
    return page;
}
} // namespace

ContentPropertyEditor::ContentPropertyEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *column = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Content"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    column->addWidget(frame);
    auto *inside = new QVBoxLayout(frame);

    m_mode = new KeywordEditor(frame);
    m_mode->setObjectName(QStringLiteral("ContentEditor"));
    inside->addWidget(m_mode);
    // The mode editor reports as content, while the keyword input reports as ContentKeywords,
    // which PropertyHasChanged only uses to refresh the buttons.
    bindValueEditor(m_mode, PropertyNumber::Content);

    m_rows = new QListWidget(frame);
    m_rows->setObjectName(QStringLiteral("CurrentContentList"));
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    setVisibleRows(m_rows, 4);
    inside->addWidget(m_rows);

    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("Add"), frame);
    m_add->setObjectName(QStringLiteral("Add"));
    m_remove = new QPushButton(QStringLiteral("Remove"), frame);
    m_remove->setObjectName(QStringLiteral("Remove"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    inside->addLayout(buttons);

    m_tabs = new QTabWidget(frame);
    m_tabs->setObjectName(QStringLiteral("ContentTabStrip"));
    // The three inputs get no parent here; inputPage moves each one onto its page.
    m_string = new QLineEdit;
    m_string->setObjectName(QStringLiteral("StringContent"));
    m_attribute = new QLineEdit;
    m_attribute->setObjectName(QStringLiteral("AttributeContent"));
    m_keyword = new KeywordEditor;
    m_keyword->setObjectName(QStringLiteral("KeywordContent"));
    m_tabs->addTab(inputPage("EditStringFrame", QStringLiteral("Enter the string then click Add"), m_string),
                   QStringLiteral("String"));
    m_tabs->addTab(inputPage("EditAttributeFrame", QStringLiteral("Enter the name of the attribute then click Add"),
                             m_attribute),
                   QStringLiteral("Attribute"));
    m_tabs->addTab(inputPage("EditKeywordFrame", QStringLiteral("Select a keyword value then click Add"), m_keyword),
                   QStringLiteral("Keyword"));
    bindValueEditor(m_keyword, PropertyNumber::ContentKeywords);
    // Every tab shows its whole caption: the strip asks for the width of all three, and the editor (which
    // the palette scrolls when it has less room) grows to give it.
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    m_tabs->setUsesScrollButtons(false);
    inside->addWidget(m_tabs);
    column->addStretch(1);

    // Each of these signals can change which button should be enabled, so all of them refresh the
    // buttons in the same way.
    connect(m_string, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(m_attribute, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(m_rows, &QListWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { UpdateControls(); });
    connect(m_add, &QPushButton::clicked, this, [this] { addRow(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeRow(); });
    // Sets the buttons for the empty inputs before any load.
    UpdateControls();
}

QStringList ContentPropertyEditor::GetContentValues(const QString &text)
{
    return ContentRows(text);
}

bool ContentPropertyEditor::StatementIsContent()
{
    const SheetDocument *document = frontSheetDocument();
    // Without a front document the rule does not count as generated content, so Enable then leaves
    // the inputs disabled.
    return document && document->currentSelectorType() == SelectorType::GeneratedContent;
}

void ContentPropertyEditor::setInputsEnabled(bool on)
{
    // The two keyword editors go through their own Enable and Disable, and the plain widgets go
    // through setEnabled.
    if (on) {
        m_mode->Enable();
        m_keyword->Enable();
    } else {
        m_mode->Disable();
        m_keyword->Disable();
    }
    m_rows->setEnabled(on);
    m_string->setEnabled(on);
    m_attribute->setEnabled(on);
    m_tabs->setEnabled(on);
}

void ContentPropertyEditor::Enable()
{
    // Outside a generated-content rule, enabling has the same effect as Disable.
    setInputsEnabled(StatementIsContent());
}

void ContentPropertyEditor::Disable()
{
    setInputsEnabled(false);
}

void ContentPropertyEditor::EditProperty(int propertyNumber)
{
    if (propertyNumber == PropertyNumber::Content)
        m_mode->EditProperty();
}

void ContentPropertyEditor::PropertyHasChanged(const QString &value, int propertyNumber)
{
    if (propertyNumber == PropertyNumber::ContentKeywords) {
        // The refresh is skipped while the form is setting up or writing a change, and when there
        // is no document.
        if (!SettingUp() && !ChangingProperty() && frontSheetDocument())
            UpdateControls();
        // Returning here keeps the keyword input's value from being written as a declaration of
        // its own.
        return;
    }
    CategoryEditorForm::PropertyHasChanged(value, propertyNumber);
}

void ContentPropertyEditor::PropertyHasFocus(int)
{
    CategoryEditorForm::PropertyHasFocus(PropertyNumber::Content);
}

void ContentPropertyEditor::UpdateControls()
{
    m_remove->setEnabled(!m_rows->selectedItems().isEmpty());
    switch (m_tabs->currentIndex()) {
    // Tab 0 is the string page, tab 1 the attribute page and any other tab the keyword page, in
    // the order the constructor added them.
    case 0: m_add->setEnabled(!m_string->text().isEmpty()); break;
    case 1: {
        // A name that cannot be written even escaped is refused here, before it reaches the list.
        const bool bad = !IsSafeDeclarationValue(ContentAttributeRow(m_attribute->text()));
        // An empty name is not marked as bad; it is only kept from being added.
        setValueTextBad(m_attribute, bad && !m_attribute->text().isEmpty());
        m_add->setEnabled(!m_attribute->text().isEmpty() && !bad);
        break;
    }
    default: m_add->setEnabled(!m_keyword->GetValue().isEmpty()); break;
    }
}

void ContentPropertyEditor::beforeLoad()
{
    // The selected row is remembered before the list is emptied, so afterLoad can restore it after
    // a self-write.
    m_selectedRow = emptyRowsQuietly(m_rows);
    // Read back after this editor's own write, the rows are the ones it wrote: the text typed into the inputs
    // and the row selected stay.
    if (reloadingAfterWrite())
        return;
    // On any other load the inputs start empty for the new rule.
    m_string->clear();
    m_attribute->clear();
}

void ContentPropertyEditor::afterLoad()
{
    // The mode word painted by the value the rows make, now that they are in.
    repaintPart(m_mode);
    if (reloadingAfterWrite())
        selectRowQuietly(m_rows, m_selectedRow);
    // The buttons follow the reloaded rows and the kept or cleared inputs.
    UpdateControls();
}

bool ContentPropertyEditor::readDeclaration(const QString &name, const QString &value)
{
    // Returning false for any other name leaves that declaration to be read elsewhere.
    if (name != QLatin1String("content"))
        return false;
    // With inherit no rows are shown, since beforeLoad has already emptied the list.
    if (IsInheritContent(value)) {
        showInEditor(m_mode, QStringLiteral("inherit"));
        return true;
    }
    showInEditor(m_mode, QStringLiteral("list"));
    // Any other value is shown as a list, with its rows split out by GetContentValues.
    m_rows->addItems(GetContentValues(value));
    return true;
}

QList<PropertyWrite> ContentPropertyEditor::changeWrites(const QString &value, int)
{
    // For "list", the value written is rebuilt from every current row by ContentValueFromRows; any
    // other mode word is written as it is.
    return {{QStringLiteral("content"), value == QLatin1String("list") ? ContentValueFromRows(rows()) : value}};
}

void ContentPropertyEditor::addRow()
{
    QString row;
    switch (m_tabs->currentIndex()) {
    case 0: row = ContentStringRow(m_string->text()); break;
    case 1: row = ContentAttributeRow(m_attribute->text()); break;
    default: row = m_keyword->GetValue(); break;
    }
    // A row that comes out empty adds nothing and writes nothing.
    if (row.isEmpty())
        return;
    // The new list comes from ContentRowsWithAdded rather than from a plain append to the widget.
    const QStringList added = ContentRowsWithAdded(rows(), row);
    {
        // Signals are blocked while the list is refilled, so the clear does not run UpdateControls
        // on a half-filled list.
        const QSignalBlocker quiet(m_rows);
        m_rows->clear();
        m_rows->addItems(added);
    }
    // Reporting the mode editor's value as a content change makes changeWrites write the rows when
    // the mode is list.
    PropertyHasChanged(m_mode->GetValue(), PropertyNumber::Content);
}

void ContentPropertyEditor::removeRow()
{
    const QList<QListWidgetItem *> selected = m_rows->selectedItems();
    if (!selected.isEmpty())
        delete m_rows->takeItem(m_rows->row(selected.first()));
    // With no selection left, the following UpdateControls disables Remove.
    m_rows->clearSelection();
    PropertyHasChanged(m_mode->GetValue(), PropertyNumber::Content);
    UpdateControls();
}

std::optional<bool> ContentPropertyEditor::judgesPart(ValueEditor *part, const QString &value)
{
    // "list" stands for the rows: it is as good as the value they make.
    if (part == m_mode && value == QLatin1String("list"))
        return composedValueGood(PropertyNumber::Content, ContentValueFromRows(rows()));
    // Every other part, and the mode word when it is not "list", is judged as the base form judges
    // it.
    return CategoryEditorForm::judgesPart(part, value);
}
