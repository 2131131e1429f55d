#include "../properties/ProgramFrameFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "document/GoToLineDialog.h"

namespace {
// Runs the box modally and drives it from inside its own event loop.
QString answer(dlgGotoLine &dialog, const std::function<void()> &user)
{
    QTimer::singleShot(0, &dialog, user);
    return dialog.GetLineNumber();
}
} // namespace

TEST(GoToLineDialog, AnswersAsTypedOrMinusOneWhenCancelled)
{
    {
        dlgGotoLine d;
        const QString a = answer(d, [&] {
            QTest::keyClicks(d.lineNumberEdit(), QStringLiteral("12"));
            QTest::keyClick(d.lineNumberEdit(), Qt::Key_Return);
        });
        EXPECT_EQ(a, QStringLiteral("12"));
        EXPECT_FALSE(d.Canceled());
    }
    {
        dlgGotoLine d;
        const QString a = answer(d, [&] {
            QTest::keyClicks(d.lineNumberEdit(), QStringLiteral("abc"));
            d.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        });
        EXPECT_EQ(a, QStringLiteral("abc")); // letters are the editor's to reject
        EXPECT_FALSE(d.Canceled());
    }
    {
        dlgGotoLine d;
        const QString a = answer(d, [&] {
            QTest::keyClicks(d.lineNumberEdit(), QStringLiteral("3"));
            QTest::keyClick(d.lineNumberEdit(), Qt::Key_Escape);
        });
        EXPECT_EQ(a, QStringLiteral("-1"));
        EXPECT_TRUE(d.Canceled());
    }
    {
        dlgGotoLine d;
        const QString a = answer(d, [&] { d.findChild<QPushButton *>(QStringLiteral("CancelButton"))->click(); });
        EXPECT_EQ(a, QStringLiteral("-1"));
        EXPECT_TRUE(d.Canceled());
    }
    {
        dlgGotoLine d;
        const QString a = answer(d, [&] { d.close(); });
        EXPECT_TRUE(d.Canceled());
        EXPECT_EQ(a, QStringLiteral("-1"));
    }
    {
        dlgGotoLine d;
        const QString a = answer(d, [&] { QTest::keyClick(d.lineNumberEdit(), Qt::Key_Enter); });
        EXPECT_EQ(a, QString());
        EXPECT_FALSE(d.Canceled());
    }
}

TEST(GoToLineDialog, IsWideEnoughForItsTitleAndCaption)
{
    dlgGotoLine d;
    d.show();
    QApplication::processEvents();
    const QString title = d.windowTitle();
    EXPECT_EQ(title, QStringLiteral("Go to line number"));
    // The title bar also holds the window's buttons; the caption stands whole in the dialog.
    EXPECT_GT(d.width(), QFontMetrics(QApplication::font("QWorkspaceTitleBar")).horizontalAdvance(title) + 40);
    for (QLabel *label : d.findChildren<QLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    d.hide();
}

namespace {

// The program as main() builds it, with a sheet of sixty one-line rules.
class GoToLineInProgram : public ProgramFrameFixture
{
protected:
    QByteArray sheetText() const override
    {
        QByteArray css;
        for (int i = 1; i <= 60; ++i)
            css += ".r" + QByteArray::number(i) + " { color: red; }\n";
        return css;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        settle();
    }
};

} // namespace

TEST_F(GoToLineInProgram, TheKeysAfterGoToLineGoToTheLineInTheEditor)
{
    // The user last clicked the Live Preview box of the preview palette: it has the keyboard.
    auto *livePreview = frame->findChild<QCheckBox *>(QStringLiteral("LivePreview"));
    ASSERT_NE(livePreview, nullptr);
    ASSERT_TRUE(livePreview->isVisible());
    QTest::mouseClick(livePreview, Qt::LeftButton);
    settle();
    livePreview->setFocus(Qt::MouseFocusReason);   // as the click gives it on any style
    ASSERT_EQ(QApplication::focusWidget(), livePreview);
    const bool previewOn = livePreview->isChecked();

    withModalDialog(
        [](QDialog *dialog) {
            QTest::keyClicks(dialog->focusWidget(), QStringLiteral("51"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        },
        [&] { press(Qt::Key_G, Qt::ControlModifier); });
    // The window system gives the frame back its activation once the dialog is gone; the frame's keyboard goes
    // to the control that holds its focus.
    QApplication::setActiveWindow(frame);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), control());
    for (const char *c = "ab "; *c; ++c)
        QTest::keyClick(QApplication::focusWidget(), *c);
    settle();
    EXPECT_EQ(livePreview->isChecked(), previewOn);   // the blank went into the text
    press(Qt::Key_S, Qt::ControlModifier);
    const QList<QByteArray> lines = readFile(tempPath(QStringLiteral("sheet.css"))).split('\n');
    ASSERT_GT(lines.size(), 51);
    EXPECT_EQ(lines[50], QByteArray("ab .r51 { color: red; }"));
}
