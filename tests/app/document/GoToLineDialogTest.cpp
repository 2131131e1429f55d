#include <gtest/gtest.h>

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
