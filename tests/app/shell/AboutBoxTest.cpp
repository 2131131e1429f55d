/*
 * Tests the About box through its own keys and clicks and through the About command. ShownAboutBox
 * opens the box without blocking and waits until it is exposed on screen, so that simulated keys
 * and clicks reach a shown window. The tests check the name, version text and modality, which keys
 * close it and which do not, where a click closes it, and that the command returns once the box
 * closes.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "shell/AboutBox.h"

namespace {
// A shown About box, as the About command leaves it.
struct ShownAboutBox {
    // open() shows the box and returns at once, so each test can drive the box from its own code.
    ShownAboutBox()
    {
        box.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    AboutBox box;
};
} // namespace

TEST(AboutBox, ShowsTheVersion)
{
    ShownAboutBox shown;
    EXPECT_EQ(shown.box.objectName(), QStringLiteral("frmSplash"));
    EXPECT_EQ(shown.box.versionLabel()->text(), QStringLiteral("version 3.5.1"));
    EXPECT_TRUE(shown.box.isModal());
}

TEST(AboutBox, ClosesOnACharacterKeyEnterOrEscape)
{
    const struct {
        Qt::Key key;
        const char *name;
    } keys[] = {{Qt::Key_A, "a"}, {Qt::Key_Space, "space"}, {Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"},
                {Qt::Key_Enter, "keypad Enter"}};
    for (const auto &k : keys) {
        ShownAboutBox shown;
        QSignalSpy finished(&shown.box, &QDialog::finished);
        QTest::keyClick(&shown.box, k.key, Qt::NoModifier);
        EXPECT_EQ(finished.count(), 1) << k.name;
        EXPECT_FALSE(shown.box.isVisible()) << k.name;
    }
}

TEST(AboutBox, StaysForKeysThatTypeNothingAndByItself)
{
    ShownAboutBox shown;
    QTest::keyClick(&shown.box, Qt::Key_Shift);
    QTest::keyClick(&shown.box, Qt::Key_Left);
    QTest::keyClick(&shown.box, Qt::Key_F5);
    // Gives any close posted by those keys time to run before visibility is checked.
    QTest::qWait(50);
    EXPECT_TRUE(shown.box.isVisible());
}

TEST(AboutBox, AClickOnThePictureClosesItButNotOnTheLabel)
{
    ShownAboutBox shown;
    QLabel *label = shown.box.versionLabel();
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    EXPECT_TRUE(shown.box.isVisible()) << "a click on the version label leaves it open";
    // A point near the box's own corner, outside the version label.
    QTest::mouseClick(&shown.box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(shown.box.isVisible());
}

TEST(AboutBox, TheAboutCommandReturnsWhenTheBoxCloses)
{
    bool sawBox = false;
    // The call goes with the test: if the box never opens, it cannot run later on what is gone.
    QObject scope;
    // This call is queued and runs only once the event loop turns, which is inside the loop that
    // About's modal box runs. So it can find the box as the active modal widget and close it with
    // Escape.
    QTimer::singleShot(0, &scope, [&sawBox] {
        auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
        sawBox = box != nullptr;
        if (box)
            QTest::keyClick(box, Qt::Key_Escape);
    });
    // The test reaches the check below only after the queued Escape has closed the box.
    AboutBox::About(nullptr);
    EXPECT_TRUE(sawBox);
}
