#include "wizards/WizardFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "selectors/DialogKeyPreview.h"
#include "shell/MessageReporter.h"
#include "wizards/ColorDialogComponent.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardPreviewPane.h"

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
    buttons->addStretch(1);
    buttons->addWidget(Previous);
    buttons->addWidget(Next);
    buttons->addWidget(Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(buttons);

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
    StepCounter->setText(QStringLiteral("Step %1 of %2").arg(step + 1).arg(stepCount()));
    UpdateControls();
}

void WizardFrame::NextStep()
{
    if (onLastStep()) {
        finish();
        return;
    }
    showStep(qBound(0, followingStep(currentStep()), stepCount() - 1));
}

void WizardFrame::LastStep()
{
    if (currentStep() > 0)
        showStep(qBound(0, precedingStep(currentStep()), stepCount() - 1));
}

void WizardFrame::CancelWizard()
{
    reject();
}

void WizardFrame::UpdateControls()
{
    Next->setEnabled(true);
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
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QComboBox *WizardFrame::list(const QString &name, const QStringList &items, const QString &toolTip, QWidget *parent)
{
    QComboBox *combo = plainList(name, items, toolTip, parent);
    connect(combo, &QComboBox::activated, this, [this] { refreshPreview(); });
    return combo;
}

void WizardFrame::showPreviewPage(const QString &html)
{
    if (Preview)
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
