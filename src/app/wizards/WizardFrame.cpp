#include "wizards/WizardFrame.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QAbstractItemView>

#include <algorithm>

#include "selectors/DialogKeyPreview.h"
#include "shell/MessageReporter.h"
#include "shell/TextFiles.h"
#include "wizards/ColorDialogComponent.h"
#include "wizards/WizardFieldValidator.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardRules.h"

WizardFrame::WizardFrame(QWidget *parent, PreviewSide side) : QDialog(parent)
{
    setModal(true);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));

    QWidget *body = m_pages;
    if (side == PreviewSide::Shown) {
        auto *previewSide = new QWidget(this);
        auto *previewLayout = new QVBoxLayout(previewSide);
        previewLayout->setContentsMargins(0, 0, 0, 0);
        auto *previewTitle = new QLabel(QStringLiteral("Preview"), previewSide);
        Preview = new WizardPreviewPane(previewSide);
        Preview->setObjectName(QStringLiteral("Preview"));
        Preview->setMinimumSize(320, 260);
        previewLayout->addWidget(previewTitle);
        previewLayout->addWidget(Preview, 1);

        auto *split = new QSplitter(Qt::Horizontal, this);
        split->setChildrenCollapsible(false);
        split->addWidget(m_pages);
        split->addWidget(previewSide);
        split->setStretchFactor(0, 0);
        split->setStretchFactor(1, 1);
        body = split;
    }

    StepCounter = new QLabel(this);
    StepCounter->setObjectName(QStringLiteral("StepCounter"));
    FieldProblem = new QLabel(this);
    FieldProblem->setObjectName(QStringLiteral("FieldProblem"));
    FieldProblem->setTextFormat(Qt::PlainText);
    FieldProblem->setWordWrap(true);
    // However long a reason is, it wraps in the room the buttons leave and never widens the window.
    FieldProblem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Previous = new QPushButton(QStringLiteral("Previous"), this);
    Previous->setObjectName(QStringLiteral("Previous"));
    Next = new QPushButton(QStringLiteral("Next"), this);
    Next->setObjectName(QStringLiteral("Next"));
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    // Enter means something only where a wizard says so (useWizardKeys), never through a default button.
    for (QPushButton *button : {Previous, Next, Cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    Previous->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(StepCounter);
    buttons->addSpacing(12);
    buttons->addWidget(FieldProblem, 1);
    buttons->addWidget(Previous);
    buttons->addWidget(Next);
    buttons->addWidget(Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(buttons);

    // Whatever enables or disables Next, the reason beside it follows.
    Next->installEventFilter(this);
    connect(Next, &QPushButton::clicked, this, &WizardFrame::NextStep);
    connect(Previous, &QPushButton::clicked, this, &WizardFrame::LastStep);
    connect(Cancel, &QPushButton::clicked, this, &WizardFrame::CancelWizard);
}

WizardFrame::~WizardFrame() = default;

QLabel *WizardFrame::pageTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    title->setWordWrap(true);
    return title;
}

int WizardFrame::currentStep() const { return m_pages->currentIndex(); }
int WizardFrame::stepCount() const { return m_pages->count(); }
QWidget *WizardFrame::page(int step) const { return m_pages->widget(step); }

void WizardFrame::addPage(QWidget *page)
{
    m_pages->addWidget(page);
    showStep(currentStep());
}

void WizardFrame::showStep(int step)
{
    m_pages->setCurrentIndex(step);
    Previous->setEnabled(step > 0);
    Next->setText(step == stepCount() - 1 ? QStringLiteral("Finish") : QStringLiteral("Next"));
    showStepCounter();
    UpdateControls();
    showHeldFieldProblem();
}

int WizardFrame::shownStepNumber() const
{
    int number = 0;
    for (int step = 0; step <= currentStep(); ++step)
        number += passesOver(step) && step != currentStep() ? 0 : 1;
    return number;
}

void WizardFrame::showStepCounter()
{
    int count = 0;
    for (int step = 0; step < stepCount(); ++step)
        count += passesOver(step) ? 0 : 1;
    StepCounter->setText(QStringLiteral("Step %1 of %2").arg(shownStepNumber()).arg(count));
}

void WizardFrame::NextStep()
{
    if (onLastStep()) {
        if (m_finishing)
            return;
        // Writing a site takes a while: a second click on Finish, or Enter, queued while the first one's files
        // are written must find nothing to click, or it would write again over what the first just made.
        m_finishing = true;
        Next->setEnabled(false);
        Previous->setEnabled(false);
        finish();
        m_finishing = false;
        // A finish that failed leaves the wizard open with its choices: the buttons come back as the page says.
        if (isVisible() && result() != QDialog::Accepted) {
            Previous->setEnabled(currentStep() > 0);
            UpdateControls();
            showHeldFieldProblem();
        }
        return;
    }
    int step = currentStep() + 1;
    while (step < stepCount() - 1 && passesOver(step))
        ++step;
    showStep(qBound(0, step, stepCount() - 1));
}

void WizardFrame::LastStep()
{
    if (currentStep() <= 0)
        return;
    int step = currentStep() - 1;
    while (step > 0 && passesOver(step))
        --step;
    showStep(step);
}

void WizardFrame::CancelWizard()
{
    reject();
}

void WizardFrame::UpdateControls()
{
    if (m_finishing)
        return;
    Next->setEnabled(fieldsGood(currentStep()) && (!onLastStep() || fieldsGood(-1)));
}

bool WizardFrame::fieldsGood(int step) const
{
    return !unfitHeldField(step);
}

const QLineEdit *WizardFrame::unfitHeldField(int step) const
{
    const QLineEdit *first = nullptr;
    for (const QLineEdit *field : m_heldFields) {
        for (int s = 0; s < stepCount(); ++s) {
            // A field counts on its own page, and only while a choice there shows it (an option frame).
            const QWidget *fieldPage = page(s);
            if ((step < 0 || s == step) && fieldPage->isAncestorOf(field) && field->isVisibleTo(fieldPage)
                && !WizardFieldIsGood(field)) {
                // The field being typed in comes first: its reason is the one the user is looking for.
                if (field->hasFocus())
                    return field;
                if (!first)
                    first = field;
            }
        }
    }
    return first;
}

void WizardFrame::showHeldFieldProblem()
{
    const QLineEdit *field = unfitHeldField(currentStep());
    if (!field) {
        // A field that holds nothing back (a link text whose Edit button it keeps off) says why all the same.
        for (const QLineEdit *checked : m_checkedFields) {
            const QWidget *shown = page(currentStep());
            if (shown && shown->isAncestorOf(checked) && checked->isVisibleTo(shown) && !checked->text().isEmpty()
                && !WizardFieldIsGood(checked)) {
                field = checked;
                break;
            }
        }
    }
    const auto *check = field ? qobject_cast<const WizardFieldValidator *>(field->validator()) : nullptr;
    if (!check) {
        // Finish held back by a choice still to make (a folder) says which.
        FieldProblem->setText(onLastStep() && !Next->isEnabled() ? finishHeldBecause() : QString());
        return;
    }
    const QString name = field->accessibleName();
    const QString problem = check->problem(field->text());
    FieldProblem->setText(name.isEmpty() ? problem : name + QStringLiteral(": ") + problem);
}

bool WizardFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A choice that shows or hides a field (the link wizard's option frames) changes what holds Next back, and the
    // focus changes whose reason is shown.
    if (watched == Next && event->type() == QEvent::EnabledChange && m_finishing && Next->isEnabled()) {
        // Whatever a wizard's own checks say while its finish runs, Next stays off until it is over.
        Next->setEnabled(false);
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::FocusIn
        || (watched == Next && event->type() == QEvent::EnabledChange))
        showHeldFieldProblem();
    return QDialog::eventFilter(watched, event);
}

void WizardFrame::checkField(QLineEdit *field, WizardField kind, bool holdsNext, const QString &property)
{
    field->setValidator(new WizardFieldValidator(kind, property, field));
    m_checkedFields << field;
    if (holdsNext) {
        m_heldFields << field;
        field->installEventFilter(this);
    }
    connect(field, &QLineEdit::textChanged, this, [this, field] {
        ShowWizardFieldState(field);
        UpdateControls();
        showHeldFieldProblem();
    });
    ShowWizardFieldState(field);
}

void WizardFrame::finish()
{
    m_canceled = false;
    accept();
}

QString WizardFrame::runForResult()
{
    exec();
    return Canceled() ? QString() : m_result;
}

void WizardFrame::finishWith(const QString &result, const QString &failure, QWidget *fieldToFix)
{
    if (!failure.isEmpty())
        ShowMessage(MessageIcon::Critical, failure);
    if (!failure.isEmpty() || result.isEmpty()) {
        if (fieldToFix)
            fieldToFix->setFocus();
        return;
    }
    m_result = result;
    WizardFrame::finish();   // the frame's own ending: the wizard's finish() is what called us
}

void WizardFrame::reject()
{
    // Cancel, Esc where the wizard takes it, and the close box.
    m_canceled = true;
    QDialog::reject();
}

void WizardFrame::keyPressEvent(QKeyEvent *event)
{
    // The dialog's own Esc and Enter handling is off: only useWizardKeys gives these keys a meaning.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void WizardFrame::useWizardKeys()
{
    new DialogKeyPreview(this, [this] { CancelWizard(); }, [this] {
        if (Next->isEnabled())
            Next->click();
    });
}

WizardSwatch *WizardFrame::swatch(const QString &name, const QString &toolTip, QWidget *parent)
{
    auto *button = new WizardSwatch(name, toolTip, parent);
    connect(button, &QToolButton::clicked, this, [this, button] { GetColor(button); });
    return button;
}

QComboBox *WizardFrame::plainList(const QString &name, const QStringList &items, const QString &toolTip,
                                  QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setToolTip(toolTip);
    combo->setAccessibleName(toolTip);
    // A list of short fixed entries is as wide as they are; long ones, or entries from the sheet, are elided.
    qsizetype longest = 4;
    for (const QString &item : items)
        longest = std::max(longest, item.size());
    FitWizardList(combo, int(std::min<qsizetype>(longest, kWizardListCharacters)));
    return combo;
}

void FitWizardList(QComboBox *combo, int characters)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(characters);
    // The open list is bounded too: it would otherwise stretch to its longest entry, across the whole screen.
    combo->view()->setTextElideMode(Qt::ElideRight);
    combo->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (QWidget *popup = combo->view()->parentWidget())
        popup->setMaximumWidth(combo->fontMetrics().averageCharWidth() * kWizardListCharacters * 3);
}

QComboBox *WizardFrame::list(const QString &name, const QStringList &items, const QString &toolTip, QWidget *parent)
{
    QComboBox *combo = plainList(name, items, toolTip, parent);
    connect(combo, &QComboBox::activated, this, [this] { refreshPreview(); });
    return combo;
}

void WizardFrame::selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(qMax(0, combo->findText(text, Qt::MatchExactly)));
}

QToolButton *WizardFrame::toggleButton(const QString &key, const QString &themeIcon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(key);
    button->setText(key);
    button->setToolTip(key);
    button->setAccessibleName(key);
    button->setCheckable(true);
    button->setIcon(QIcon::fromTheme(themeIcon));
    button->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    return button;
}

QButtonGroup *WizardFrame::alignmentButtons(const QString &name, bool withJustify, bool atMostOne, QWidget *parent,
                                            QWidget **bar)
{
    *bar = new QWidget(parent);
    (*bar)->setObjectName(name);
    auto *layout = new QHBoxLayout(*bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *group = new QButtonGroup(*bar);
    group->setObjectName(name);
    struct Key { const char *key; const char *icon; };
    const Key keys[] = {{"Align Left", "format-justify-left"},
                        {"Center", "format-justify-center"},
                        {"Align Right", "format-justify-right"},
                        {"Justify", "format-justify-fill"}};
    for (int i = 0; i < (withJustify ? 4 : 3); ++i) {
        QToolButton *button = toggleButton(QString::fromLatin1(keys[i].key), QString::fromLatin1(keys[i].icon), *bar);
        group->addButton(button, i + 1);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    group->setExclusive(!atMostOne);
    connect(group, &QButtonGroup::buttonClicked, this, [this, group, atMostOne](QAbstractButton *clicked) {
        if (atMostOne) {
            for (QAbstractButton *other : group->buttons())
                if (other != clicked)
                    other->setChecked(false);
        }
        refreshPreview();
    });
    return group;
}

void WizardFrame::showPreviewPage(const QString &html)
{
    // The previews are written only where the program ships its preview folder; without it the pane keeps
    // what it showed.
    if (Preview && FolderExists(WizardPreviewFolder()))
        Preview->showPage(html);
}

bool WizardFrame::GetColor(WizardSwatch *swatch)
{
    int colour = swatch->colour();
    if (!SelectColor(colour))
        return false;
    swatch->setColour(colour);
    refreshPreview();
    return true;
}

bool WizardFrame::SelectColor(int &colour)
{
    ColorDialogComponent dialog;
    dialog.setOwnerWindow(this);
    dialog.setColorColorref(m_lastChosenColour);
    if (!dialog.Show())
        return false;
    colour = dialog.ColorColorref();
    m_lastChosenColour = colour;
    return true;
}
