// The wizard frame as the wizards without wizard-wide keys use it: Esc and Enter do nothing, the close box
// cancels, Finish ends the wizard as finished, and every step refreshes what Next may do.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

} // namespace
