/*
 * Asks modally how an HTML document should be opened and answers with an HTMLOpenOption value.
 * GetHTMLOpenOption runs exec, then reads the radio buttons, so the answer is whatever they show
 * after the dialog closes. Accepting leaves the checked button as it is. Every rejection goes
 * through the overridden reject, which unchecks all three buttons so that selectedOption falls
 * through to OpenNothing.
 */
#include "shell/dlgOpenOption.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/FrameQuestions.h"

dlgOpenOption::dlgOpenOption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgOpenOption"));
    setWindowTitle(QStringLiteral("Open HTML Document"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("How would you like to open this HTML document?"), this));

    EditEmbedded = new QRadioButton(QStringLiteral("Edit its embedded style sheet"), this);
    EditEmbedded->setObjectName(QStringLiteral("EditEmbedded"));
    EditLinked = new QRadioButton(QStringLiteral("Edit a linked style sheet"), this);
    EditLinked->setObjectName(QStringLiteral("EditLinked"));
    NewBasedOn = new QRadioButton(QStringLiteral("Create a style sheet based on the document"), this);
    NewBasedOn->setObjectName(QStringLiteral("NewBasedOn"));
    for (QRadioButton *button : {EditEmbedded, EditLinked, NewBasedOn})
        layout->addWidget(button);
    // A plain OK without any click therefore answers EditEmbedded.
    EditEmbedded->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel runs the override, so it clears the choice before the dialog closes.
    connect(buttons, &QDialogButtonBox::rejected, this, &dlgOpenOption::reject);
}

void dlgOpenOption::clearChoice()
{
    // Radio buttons of one group cannot all be cleared while they are exclusive.
    for (QRadioButton *button : {EditEmbedded, EditLinked, NewBasedOn}) {
        // Exclusivity is off only while unchecking; restoring it keeps later clicks one-of-three.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void dlgOpenOption::reject()
{
    // Cancel, Esc and the close box all mean "open nothing".
    clearChoice();
    QDialog::reject();
}

// The buttons are tested in order; when none is checked, which happens only after reject, the
// answer is OpenNothing.
int dlgOpenOption::selectedOption() const
{
    if (EditEmbedded->isChecked())
        return int(HTMLOpenOption::EditEmbedded);
    if (EditLinked->isChecked())
        return int(HTMLOpenOption::EditLinked);
    if (NewBasedOn->isChecked())
        return int(HTMLOpenOption::NewBasedOn);
    return int(HTMLOpenOption::OpenNothing);
}

int dlgOpenOption::GetHTMLOpenOption()
{
    exec();
    // The answer comes from the buttons' state, not from exec's accept or reject code.
    return selectedOption();
}
