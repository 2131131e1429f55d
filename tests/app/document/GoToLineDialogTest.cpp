#include <gtest/gtest.h>

#include <QApplication>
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
