#include "selectors/RuleEditors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/SelectorType.h"
#include "properties/URLEditor.h"
#include "properties/URLValue.h"
#include "selectors/RuleHeadForms.h"
#include "selectors/SelectorForms.h"

// -------------------------------------------------------------------------------------------------- media

MediaRuleEditorBase::MediaRuleEditorBase(int selectorType, QWidget *parent)
    : StatementEditorDialogBase(*statementDialogForType(selectorType), parent),
      m_mediaTypes(new QListWidget(this)),
      m_currentMedia(new QListWidget(this)),
      m_add(new QPushButton(QStringLiteral("Add"), this)),
      m_remove(new QPushButton(QStringLiteral("Remove"), this))
{
    m_mediaTypes->setObjectName(QStringLiteral("MediaTypes"));
    m_mediaTypes->addItems(mediaTypeChoices());
    m_currentMedia->setObjectName(QStringLiteral("CurrentMedia"));
    m_add->setObjectName(QStringLiteral("Add"));
    m_remove->setObjectName(QStringLiteral("Remove"));
    m_add->setAutoDefault(false);
    m_remove->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, [this] { AddMedia(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveMedia(); });
    connect(m_mediaTypes, &QListWidget::itemDoubleClicked, this, [this] { AddMedia(); });
    connect(m_mediaTypes, &QListWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
    connect(m_currentMedia, &QListWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
}

void MediaRuleEditorBase::setUpBody(QWidget *above, const QString &caption)
{
    auto *body = new QVBoxLayout;
    if (above)
        body->addWidget(above);
    auto *label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Label2"));
    label->setWordWrap(true);
    body->addWidget(label);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_mediaTypes, 1);
    lists->addLayout(buttons);
    lists->addWidget(m_currentMedia, 1);
    body->addLayout(lists, 1);
    setBody(body);
}

QStringList MediaRuleEditorBase::chosenMedia() const
{
    QStringList media;
    for (int i = 0; i < m_currentMedia->count(); ++i)
        media << m_currentMedia->item(i)->text();
    return media;
}

void MediaRuleEditorBase::setChosenMedia(const QStringList &media)
{
    m_currentMedia->clear();
    m_currentMedia->addItems(media);
}

void MediaRuleEditorBase::AddMedia()
{
    if (QListWidgetItem *item = m_mediaTypes->currentItem(); item && item->isSelected())
        m_currentMedia->addItem(item->text());
    UpdateControls();
}

void MediaRuleEditorBase::RemoveMedia()
{
    const int row = m_currentMedia->currentRow();
    if (row >= 0 && m_currentMedia->item(row)->isSelected()) {
        delete m_currentMedia->takeItem(row);
        if (row < m_currentMedia->count())
            m_currentMedia->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        else
            m_currentMedia->setCurrentRow(-1, QItemSelectionModel::Clear);
    }
    UpdateControls();
}

void MediaRuleEditorBase::UpdateControls()
{
    okButton()->setEnabled(okAllowed());
    m_add->setEnabled(!m_mediaTypes->selectedItems().isEmpty());
    m_remove->setEnabled(!m_currentMedia->selectedItems().isEmpty());
}

// ------------------------------------------------------------------------------------------------- @import

ImportRuleEditor::ImportRuleEditor(QWidget *parent)
    : MediaRuleEditorBase(SelectorType::Import, parent), m_url(new URLEditor(this)), m_conditions(new QLabel(this))
{
    m_url->setObjectName(QStringLiteral("URLEditor"));
    m_url->setHost(this);
    m_url->SetPropertyNameText(QStringLiteral("1"));
    m_url->SetFilter(QLatin1String(kStyleSheetFileFilter));
    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Import which style sheet?"), top);
    label->setObjectName(QStringLiteral("Label1"));
    topLayout->addWidget(label);
    topLayout->addWidget(m_url);
    // A cascade layer or support condition the rule carries is no medium: shown on its own and kept.
    m_conditions->setObjectName(QStringLiteral("ImportConditions"));
    m_conditions->setTextFormat(Qt::PlainText);
    m_conditions->setWordWrap(true);
    m_conditions->setVisible(false);
    topLayout->addWidget(m_conditions);
    setUpBody(top, QStringLiteral("Only import this style sheet when a page is being displayed in one of these "
                                  "media (optional)"));
    m_url->URLField()->setFocus();
}

bool ImportRuleEditor::okAllowed() const
{
    return !m_url->GetValue().isEmpty();
}

QString ImportRuleEditor::composed() const
{
    const QString typed = m_url->URLField()->currentText();
    if (typed.isEmpty())
        return QString();
    // The address as read: its url() and quotes stay as written, only the media are written anew.
    if (m_read && typed == m_readField)
        return withImportMedia(*m_read, chosenMedia());
    // The address goes into url() as Locate writes it: plain where CSS allows, else a quoted, escaped string.
    // A field that already holds one whole CSS string (a read rule, a located file) is written as it stands.
    qsizetype end = 0;
    const bool wholeString = readCssStringAt(typed, 0, &end).has_value() && end == typed.size();
    const QString address = wholeString ? typed : QuotedURLAddress(typed);
    return composeImportRule(QStringLiteral("url(") + address + QLatin1Char(')'), chosenMedia(),
                             m_read ? m_read->conditions : QString());
}

void ImportRuleEditor::preload(const QString &text)
{
    ensureLoaded();
    if (text.isEmpty())
        return;
    if (const auto parts = parseImportRule(text)) {
        m_url->SetValue(QStringLiteral("url(") + parts->address + QLatin1Char(')'));
        setChosenMedia(parts->media);
        m_conditions->setText(QStringLiteral("Layer and support condition (kept as written): ") + parts->conditions);
        m_conditions->setVisible(!parts->conditions.isEmpty());
        m_read = parts;
        m_readField = m_url->URLField()->currentText();
    } else {
        // Shown as well as it goes; an OK that changes nothing keeps the rule as written.
        m_url->SetValue(text);
        setChosenMedia({});
    }
    UpdateControls();
}

QString ImportRuleEditor::head() const
{
    return composed();
}

// -------------------------------------------------------------------------------------------------- @media

MediaRuleEditor::MediaRuleEditor(QWidget *parent) : MediaRuleEditorBase(SelectorType::Media, parent)
{
    setUpBody(nullptr, QStringLiteral("The statements in this @media rule will only apply when the page is being "
                                      "displayed in the following media"));
}

bool MediaRuleEditor::okAllowed() const
{
    return currentMedia()->count() > 0;
}

void MediaRuleEditor::preload(const QString &text)
{
    ensureLoaded();
    setChosenMedia(parseMediaHead(text));
    UpdateControls();
}

QString MediaRuleEditor::head() const
{
    return composeMediaHead(chosenMedia());
}

// ------------------------------------------------------------------------------------------------ comment

CommentEditor::CommentEditor(QWidget *parent)
    : StatementEditorDialogBase(*statementDialogForType(SelectorType::Comment), parent),
      m_comment(new QPlainTextEdit(this))
{
    m_comment->setObjectName(QStringLiteral("Comment"));
    m_comment->setTabChangesFocus(true);
    m_comment->setToolTip(QStringLiteral("Enter keeps the comment; Shift+Enter starts a new line"));
    // Room for a few lines of a sentence or two.
    m_comment->setMinimumSize(m_comment->fontMetrics().averageCharWidth() * 64,
                              m_comment->fontMetrics().lineSpacing() * 8);
    auto *body = new QVBoxLayout;
    body->addWidget(m_comment, 1);
    setBody(body);
    setFocusProxy(m_comment);
    m_comment->setFocus();
}

void CommentEditor::UpdateControls()
{
    okButton()->setEnabled(true);
}

void CommentEditor::preload(const QString &text)
{
    ensureLoaded();
    m_comment->setPlainText(text);
}

QString CommentEditor::head() const
{
    // The raw text: the plain text would turn a no-break space into a blank. Its paragraph separators are the
    // line breaks.
    QString text = m_comment->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return completeComment(text);
}
