// The new-statement chooser, as the window's New Statement command runs it from the menu and the toolbar.
#include "SelectorsFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "selectors/dlgNewRule.h"
#include "shell/StringTable.h"

namespace {

// Fixture that only adds a cast helper; opening sheets, queuing dialog steps with whenShown and
// clicking tools all come from SelectorsFixture.
class NewStatementChooserTest : public SelectorsFixture
{
protected:
    static dlgNewRule *chooser(QDialog *dialog)
    {
        // EXPECT_NE records a failure without leaving the function, because gtest's ASSERT macros
        // need a void return, so the caller still gets the pointer back.
        auto *c = qobject_cast<dlgNewRule *>(dialog);
        EXPECT_NE(c, nullptr);
        return c;
    }
};

TEST_F(NewStatementChooserTest, EnterAtOnceChoosesTypeWhoseDialogThenOpens)
{
    qnStyleSheetWindow *window = open(QStringLiteral("a {}"), 1);
    // Drops hints recorded while the sheet opened, so value(0) below reads the first code the
    // chooser itself reports.
    watcher.codes.clear();
    whenShown(QStringLiteral("dlgNewRule"), [&](QDialog *dialog) {
        dlgNewRule *c = chooser(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New Statement..."));
        EXPECT_EQ(c->selectorChooser()->count(), 19);
        EXPECT_EQ(c->selectorChooser()->currentText(), QStringLiteral("Type"));
        EXPECT_EQ(c->explanation()->text(), LoadResText(1056));
        // "<h1>" in the explanation is shown as written, not taken for markup.
        EXPECT_EQ(c->explanation()->textFormat(), Qt::PlainText);
        // The dialog's own focus widget: the application's one lags behind window activation under load.
        ASSERT_TRUE(dialog->focusWidget());
        EXPECT_EQ(dialog->focusWidget()->objectName(), QStringLiteral("OKButton"));
        // Return on the focused OK button accepts the chooser with its preselected Type entry.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    // Queued before the command, like the chooser's step, because each step is polled for on a
    // timer while the command's modal dialogs run.
    whenShown(QStringLiteral("qnTypeSelectorEditor"), [&](QDialog *dialog) {
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("p"));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    clickTool("miSNew");
    // QList::value gives 0 on an empty list instead of failing, so a missing hint shows up as a
    // wrong value.
    EXPECT_EQ(watcher.codes.value(0), 5);
    // The new rule goes after "a {}" with one blank line before it and one after it.
    EXPECT_EQ(window->GetText(), QStringLiteral("a {}\n\np {}\n\n"));
}

TEST_F(NewStatementChooserTest, ArrowKeysExplainEveryEntryAndRuleSetsGoInWithoutADialog)
{
    qnStyleSheetWindow *window = open(QStringLiteral("a {}\n"), 1);
    whenShown(QStringLiteral("dlgNewRule"), [&](QDialog *dialog) {
        dlgNewRule *c = chooser(dialog);
        // The combo needs focus first so the Down key moves its selection, which updates the
        // explanation and the hint at once.
        c->selectorChooser()->setFocus();
        QTest::keyClick(c->selectorChooser(), Qt::Key_Down);
        EXPECT_EQ(c->explanation()->text(), LoadResText(1057));
        EXPECT_EQ(watcher.codes.last(), 6);
        // Choosing an entry by text updates the explanation and the hint just as the arrow keys
        // do.
        c->selectorChooser()->setCurrentText(QStringLiteral("All Link States"));
        EXPECT_EQ(c->explanation()->text(), LoadResText(1070));
        EXPECT_EQ(watcher.codes.last(), -1);
        // Enter on the keypad accepts like Return; no second step is queued because this entry
        // adds its rules directly.
        QTest::keyClick(c->selectorChooser(), Qt::Key_Enter);
    });
    // The toolbar's New Statement button asks the chooser too.
    clickTool("miSNewStatement");
    // The text's final line break stays the last thing in it.
    EXPECT_EQ(window->GetText(), QStringLiteral("a {}\n") + LoadResText(1075) + QStringLiteral("\n"));
}

TEST_F(NewStatementChooserTest, AChosenKindOpensItsDialog)
{
    qnStyleSheetWindow *window = open(QStringLiteral("a {}"), 1);
    whenShown(QStringLiteral("dlgNewRule"), [&](QDialog *dialog) {
        chooser(dialog)->selectorChooser()->setCurrentText(QStringLiteral("Child"));
        EXPECT_EQ(watcher.codes.last(), 16);
        EXPECT_EQ(chooser(dialog)->explanation()->text(), LoadResText(1065));
        // The child editor opens only after the chooser has closed, so its step is queued from
        // inside this one, before the command returns.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        whenShown(QStringLiteral("qnChildSelectorEditor"), [](QDialog *editor) {
            QTest::keyClick(editor, Qt::Key_Escape);
        });
    });
    clickTool("miSNew");
    // Escape in the child editor leaves the sheet as it was, even though a kind was chosen.
    EXPECT_EQ(window->GetText(), QStringLiteral("a {}"));
}

TEST_F(NewStatementChooserTest, EscCancelAndTheCloseBoxCreateNothing)
{
    qnStyleSheetWindow *window = open(QStringLiteral("a {}"), 1);
    // Escape in the kind list, the Cancel button, and close() as the window's close box calls it.
    const std::function<void(QDialog *)> cancels[] = {
        [](QDialog *d) { QTest::keyClick(chooser(d)->selectorChooser(), Qt::Key_Escape); },
        [](QDialog *d) { QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton); },
        [](QDialog *d) { d->close(); },
    };
    for (const auto &cancel : cancels) {
        whenShown(QStringLiteral("dlgNewRule"), [&](QDialog *dialog) {
            // An entry is chosen before each cancel, so the dismissal has to win over a valid
            // choice.
            chooser(dialog)->selectorChooser()->setCurrentText(QStringLiteral("All Form"));
            cancel(dialog);
            EXPECT_TRUE(chooser(dialog)->WasCanceled());
        });
        clickTool("miSNew");
        EXPECT_EQ(window->GetText(), QStringLiteral("a {}"));
    }
}

} // namespace
