/*
 * A modal chooser that lists the new statement kinds. It shows, below the list, an explanation of
 * the selected kind, and updates the support hint for that kind's feature as the selection moves.
 * GetSelectorType runs the dialog and returns the chosen entry's text, or "" once reject has
 * recorded a cancel.
 */
#include "selectors/dlgNewRule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "selectors/DialogKeyPreview.h"
#include "selectors/NewStatementChoices.h"
#include "shell/StringTable.h"
#include "shell/SupportWatcher.h"

dlgNewRule::dlgNewRule(QWidget *parent)
    : QDialog(parent),
      m_chooser(new QComboBox(this)),
      m_explanation(new QLabel(QStringLiteral("This selector"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("dlgNewRule"));
    setWindowTitle(QStringLiteral("New Statement..."));
    setModal(true);

    auto *question = new QLabel(QStringLiteral("Create a new rule with what kind of selector?"), this);
    question->setObjectName(QStringLiteral("Label1"));
    m_chooser->setObjectName(QStringLiteral("SelectorChooser"));
    m_chooser->setEditable(false);
    m_chooser->addItems(newStatementChoices());
    // All entries show at once, without a scroll bar.
    m_chooser->setMaxVisibleItems(int(newStatementChoices().size()));
    question->setBuddy(m_chooser);
    m_explanation->setObjectName(QStringLiteral("SelectorExplanation"));
    // The explanations speak of elements as "<h1>": text, never markup.
    m_explanation->setTextFormat(Qt::PlainText);
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_chooser);
    layout->addWidget(m_explanation, 1);
    layout->addLayout(buttons);

    // The explanation has room for the longest entry's text, so the dialog keeps its size while the user
    // moves through the list.
    const int width = fontMetrics().averageCharWidth() * 60;
    // Each entry's explanation is word-wrapped at the fixed width inside a very tall rectangle,
    // and the tallest result becomes the label's minimum height.
    int tallest = 0;
    for (const QString &choice : newStatementChoices())
        tallest = std::max(tallest, m_explanation->fontMetrics()
                                        .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap,
                                                      GetRuleKindExplanation(choice))
                                        .height());
    // One spare line spacing is added below the tallest explanation.
    m_explanation->setMinimumSize(width, tallest + m_explanation->fontMetrics().lineSpacing());
    // Tab moves from OK to Cancel and then to the list.
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_chooser);

    // Each new selection updates both the explanation and the support hint.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this] {
        SetUpExplanation();
        SetUpInfoBar();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel goes through the override, so that the cancel is recorded.
    connect(m_cancel, &QPushButton::clicked, this, &dlgNewRule::reject);
    new DialogKeyPreview(this, [this] { reject(); }, [this] { accept(); });

    // The load step: the first entry, its explanation and its support.
    m_wasCanceled = false;
    // The list already shows its first item after addItems, so this emits no change signal, and
    // the explanation and hint are set directly below.
    m_chooser->setCurrentIndex(0);
    SetUpExplanation();
    SetUpInfoBar();
    m_ok->setFocus();
}

QString dlgNewRule::GetSelectorType()
{
    m_ok->setFocus();
    exec();
    // Enter accepts without touching the flag, so it returns the selection just as OK does.
    return m_wasCanceled ? QString() : m_chooser->currentText();
}

void dlgNewRule::reject()
{
    // Cancel, Esc and the close box alike.
    m_wasCanceled = true;
    QDialog::reject();
}

int dlgNewRule::GetWhichFeature() const
{
    // The feature is looked up from the entry's text, not from its index.
    return newStatementChoiceFeature(m_chooser->currentText());
}

void dlgNewRule::SetUpExplanation()
{
    m_explanation->setText(GetRuleKindExplanation(m_chooser->currentText()));
}

void dlgNewRule::SetUpInfoBar()
{
    ShowSupportWarnings(GetWhichFeature());
}
