// A message that lists many causes (a full disk while 120 pages are written) stays in a box that fits the screen,
// its OK within reach and the whole list readable; a short message is shown as it is.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include "shell/FittingMessageBox.h"

TEST(FittingMessageBox, ALongListScrollsInsideABoxThatFitsTheScreen)
{
    QStringList causes;
    for (int i = 1; i <= 120; ++i)
        causes << QStringLiteral("\"/home/u/site/p%1.html\" can't be saved because the disk is full.")
                      .arg(i, 3, 10, QLatin1Char('0'));
    const QString text = QStringLiteral("The style sheet could not be embedded in 120 pages:\n") + causes.join(u'\n');
    const QString shortText = QStringLiteral("The file can't be saved because it is a read only file.");

    for (const QString &message : {text, shortText}) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Quenlith"), QString(), QMessageBox::Ok);
        SetFittingMessageText(box, message);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_LE(box.frameGeometry().height(), screen.height());
        const QRect ok(box.button(QMessageBox::Ok)->mapToGlobal(QPoint(0, 0)), box.button(QMessageBox::Ok)->size());
        EXPECT_TRUE(screen.contains(ok)) << "OK is out of reach";
        auto *details = box.findChild<QTextEdit *>();
        if (message == shortText) {
            EXPECT_EQ(box.text(), shortText);
            EXPECT_TRUE(details == nullptr || !details->isVisible());
            continue;
        }
        EXPECT_TRUE(box.text().startsWith(QStringLiteral("The style sheet could not be embedded in 120 pages:")));
        ASSERT_NE(details, nullptr);
        EXPECT_TRUE(details->isVisible()) << "the list is open from the start";
        EXPECT_EQ(details->toPlainText(), text) << "every cause is there to read";
    }
}
