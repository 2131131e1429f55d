/*
 * Builds and runs the start-up question whether the program should become the desktop's editor for
 * style sheets. The constructor lays out the question, a hidden problem label and three buttons
 * wired to their handlers. AskDefault fills in the problem only when the check reports one, then
 * runs the dialog modally. installDefaultEditorQuestion hooks the dialog into the frame's start-up
 * questions, so it is built only when the check has run.
 */
#include "setup/dlgDefaultCSSEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/WindowTitle.h"
#include "setup/DefaultCSSEditor.h"
#include "shell/FrameQuestions.h"
#include "shell/Preferences.h"

dlgDefaultCSSEditor::dlgDefaultCSSEditor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgDefaultCSSEditor"));
    setWindowTitle(QStringLiteral("Make Quenlith your Default CSS Editor?"));
    auto *question = new QLabel(QStringLiteral("Do you want to set Quenlith as your default CSS Editor?"), this);
    question->setObjectName(QStringLiteral("Label1"));
    // Hidden until AskDefault has a problem to show, so the usual dialog holds only the question
    // and the buttons.
    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("Problem"));
    Problem->setWordWrap(true);
    Problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Problem->hide();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    Later = new QPushButton(QStringLiteral("Ask me later"), this);
    DontAskAgain = new QPushButton(QStringLiteral("Don't Ask me again"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {OKButton, Later, DontAskAgain})
        buttons->addWidget(button);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    Later->setObjectName(QStringLiteral("Later"));
    DontAskAgain->setObjectName(QStringLiteral("DontAskAgain"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &dlgDefaultCSSEditor::MakeDefault);
    connect(Later, &QPushButton::clicked, this, &QDialog::reject);
    connect(DontAskAgain, &QPushButton::clicked, this, &dlgDefaultCSSEditor::DontAskMeAgain);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(Problem);
    layout->addLayout(buttons);
    // The fixed size follows the layout, so the dialog grows when the problem label is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The window manager elides a title wider than the window: the question is at least as wide as its title.
    question->setMinimumWidth(WidthShowingTitleWhole(this) - layout->contentsMargins().left()
                              - layout->contentsMargins().right());
}

void dlgDefaultCSSEditor::AskDefault(const DefaultEditorCheck &check)
{
    // An empty problem leaves the label hidden.
    if (!check.problem.isEmpty()) {
        Problem->setText(QStringLiteral("The desktop could not say which program opens style sheets now: %1")
                             .arg(check.problem));
        Problem->show();
    }
    // Blocks until one of the buttons, the close box or Esc ends the dialog.
    exec();
}

void dlgDefaultCSSEditor::MakeDefault()
{
    // Hidden first, so the modal question does not stay on screen while the registration runs.
    hide();
    // A failure is shown to the user by the registration; the question comes back at the next start.
    MakeDefaultCSSEditor();
    accept();
}

void dlgDefaultCSSEditor::DontAskMeAgain()
{
    // The choice is saved before the dialog closes; reject then ends exec() as "Ask me later"
    // does.
    SaveAskToMakeDefaultCSSEditor(false);
    reject();
}

void installDefaultEditorQuestion()
{
    frameDialogs().AskToMakeDefaultCSSEditor = [] {
        // The dialog is built only when AskToMakeDefaultCSSEditor calls back with its check, and
        // it is destroyed when AskDefault returns.
        AskToMakeDefaultCSSEditor([](const DefaultEditorCheck &check) {
            // Owned by no window: it comes before the user has started work.
            dlgDefaultCSSEditor dialog;
            dialog.AskDefault(check);
        });
    };
}
