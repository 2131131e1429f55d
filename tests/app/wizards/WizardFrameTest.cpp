// The wizard frame as the wizards without wizard-wide keys use it: Esc and Enter do nothing, the close box
// cancels, Finish ends the wizard as finished, and every step refreshes what Next may do.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/MessageReporter.h"
#include "wizards/WizardFrame.h"

namespace {

class TwoPageWizard : public WizardFrame
{
public:
    TwoPageWizard()
    {
        auto *first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("first"));
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("second"));
        addPage(first);
        addPage(field);
        connect(field, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    }
    // Finish waits for text on the last page.
    void UpdateControls() override { Next->setEnabled(!onLastStep() || !field->text().isEmpty()); }
    int refreshed = 0;
    QLineEdit *field = nullptr;

protected:
    void refreshPreview() override { ++refreshed; }
};

// Shows the wizard modally, runs `act` on it, and gives what exec() answered.
int run(TwoPageWizard &w, const std::function<void()> &act)
{
    QTimer::singleShot(0, &w, [&] {
        act();
        if (w.isVisible()) {
            ADD_FAILURE() << "still open";
            w.CancelWizard();
        }
    });
    return w.exec();
}

TEST(WizardFrame, KeysMeanNothingWizardWideAndTheCloseBoxCancels)
{
    TwoPageWizard w;
    const int result = run(w, [&] {
        QWidget *first = w.page(0);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_EQ(w.currentStep(), 0);
        QTest::keyClick(first, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.Canceled());
        w.close();
    });
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_TRUE(w.Canceled());
}

TEST(WizardFrame, FinishOnTheLastPageEndsItAsFinished)
{
    TwoPageWizard w;
    const int result = run(w, [&] {
        w.Next->click();
        EXPECT_EQ(w.Next->text(), QStringLiteral("Finish"));
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 2 of 2"));
        EXPECT_FALSE(w.Next->isEnabled());
        QTest::keyClicks(w.field, QStringLiteral("x"));
        EXPECT_TRUE(w.Next->isEnabled());
        w.Previous->click();
        EXPECT_EQ(w.Next->text(), QStringLiteral("Next"));
        EXPECT_FALSE(w.Previous->isEnabled());
        w.Next->click();
        w.Next->click();
    });
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_FALSE(w.Canceled());
}

// A wizard whose finish writes files: the first try fails (the folder is taken), the second succeeds. While a
// finish runs, the clicks and keys that were queued meanwhile reach the wizard.
class WritingWizard : public TwoPageWizard
{
public:
    int finishes = 0;
    bool nextOnWhileFinishing = false;
    bool previousOnWhileFinishing = false;

protected:
    void finish() override
    {
        ++finishes;
        // The wizard's own checks run (a field changed meanwhile), a click and Enter arrive, and Next is called
        // again as a queued click would call it: none of them may start a second finish.
        field->setText(QStringLiteral("typed meanwhile"));
        nextOnWhileFinishing = nextOnWhileFinishing || Next->isEnabled();
        previousOnWhileFinishing = previousOnWhileFinishing || Previous->isEnabled();
        QTest::mouseClick(Next, Qt::LeftButton);
        NextStep();
        nextOnWhileFinishing = nextOnWhileFinishing || Next->isEnabled();
        if (finishes == 1)
            finishWith(QString(), QStringLiteral("There is already a folder called site."), field);
        else
            finishWith(QStringLiteral("/site/style.css"), QString(), nullptr);
    }
};

TEST(WizardFrame, FinishIsOffWhileItRunsAndComesBackWhenItFails)
{
    QStringList shown;
    const MessageHandler previous = setMessageHandler([&](MessageIcon, const QString &text) { shown << text; });
    WritingWizard w;
    const int result = run(w, [&] {
        w.Next->click();
        QTest::keyClicks(w.field, QStringLiteral("x"));
        w.Next->click();
        EXPECT_EQ(w.finishes, 1);
        EXPECT_EQ(shown, QStringList{QStringLiteral("There is already a folder called site.")});
        // The failed finish leaves the wizard open with its buttons as the page says.
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.Next->isEnabled());
        EXPECT_TRUE(w.Previous->isEnabled());
        w.Next->click();
        EXPECT_EQ(w.finishes, 2);
        // Finished: nothing queued behind the click can finish it again.
        EXPECT_FALSE(w.Next->isEnabled());
    });
    setMessageHandler(previous);
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(w.finishes, 2);
    EXPECT_FALSE(w.nextOnWhileFinishing);
    EXPECT_FALSE(w.previousOnWhileFinishing);
}

} // namespace
