/*
 * Runs the sheet window's editing commands against the window that WindowFixture provides: asking
 * about the statement under the caret, selecting a statement by number, moving the caret,
 * commenting out, going to a line, the status bar, mouse clicks, the context menu, find and
 * replace, and indenting. Each test sets its text with SetText. Tests that ask about statements
 * call CacheStatements before moving the selection. Modal dialogs are answered from a zero-delay
 * timer queued before the command opens them, and the find tests reset the shared lastEditorSearch
 * so that no search carries into another test.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "document/FindReplaceDialog.h"
#include "document/GoToLineDialog.h"

using WindowCommands = WindowFixture;

TEST_F(WindowCommands, StatementQueriesFollowTheCaret)
{
    // The "\r\n" counts as two characters, so "a {color: red}" fills 0 to 13 and the second
    // statement starts at 16, not 15.
    window->SetText(QStringLiteral("a {color: red}\r\nb {}"));
    window->CacheStatements();
    window->SetSelection(5, 5);
    // Statement numbers count from one, and position 5 falls inside "color" in the first
    // statement.
    EXPECT_EQ(window->GetCurrentStatementNumber(5), 1);
    EXPECT_EQ(window->GetCurrentStatement(), QStringLiteral("a {color: red}"));
    EXPECT_EQ(window->GetCurrentPropertyName(), QStringLiteral("color"));
    EXPECT_EQ(window->GetCurrentPropertyValueFromText(), QStringLiteral("red"));
    EXPECT_EQ(window->sheetDocument()->heldRuleProperties(), QStringList{QStringLiteral("color: red")});
    window->SetSelection(17, 17);
    EXPECT_EQ(window->GetCurrentStatementStartChar(), 16);
    EXPECT_EQ(window->GetCurrentStatement(), QStringLiteral("b {}"));
    EXPECT_TRUE(window->CursorInSelector());
}

TEST_F(WindowCommands, AStatementPickedByNumberIsSelectedInTheTextAndTakenUp)
{
    window->SetText(QStringLiteral("p {}\n\np {}\n"));
    window->CacheStatements();
    // "p {}" takes 0 to 3 and the two newlines take 4 and 5, so statement 2 begins at 6.
    window->sheetDocument()->selectStatement(2);
    EXPECT_EQ(window->GetSelectionStart(), 6);
    EXPECT_EQ(window->CSSEditor()->GetSelectedText(), QStringLiteral("p {}"));
    EXPECT_EQ(window->LastSelectedStatement(), 2);
    // A number with no statement leaves the last selected statement at 2.
    window->sheetDocument()->selectStatement(-1);
    EXPECT_EQ(window->LastSelectedStatement(), 2);
}

TEST_F(WindowCommands, CaretAfterTheLastStatementStaysInTheText)
{
    window->SetText(QStringLiteral("p {}\nq {}"));
    window->CacheStatements();
    // Position 7 is inside "q {}", which ends at 9, the end of the text, so the caret goes there
    // and no further.
    window->SetSelection(7, 7);
    window->InsertCursorAfterCurrentStatement();
    EXPECT_EQ(window->GetSelectionStart(), 9);
    // Inside "p {}", which ends at 4, the caret goes to 5, past the newline that follows it.
    window->SetSelection(1, 1);
    window->InsertCursorAfterCurrentStatement();
    EXPECT_EQ(window->GetSelectionStart(), 5);
}

TEST_F(WindowCommands, CommentOutWrapsTheSelectionOnly)
{
    window->SetText(QStringLiteral("a {color: red}"));
    // With nothing selected, the text stays as it was.
    window->CommentOut();
    EXPECT_EQ(window->GetText(), QStringLiteral("a {color: red}"));
    window->SetSelection(3, 13);
    window->CommentOut();
    EXPECT_EQ(window->GetText(), QStringLiteral("a {/*color: red*/}"));
    EXPECT_TRUE(window->IsDirty());
}

namespace {
// Answers the go-to-line box once it is up.
void answerGoToLine(const QString &entry, bool cancel)
{
    // The timer is queued before GotoLine opens its modal box, so it fires inside the box's own
    // event loop.
    QTimer::singleShot(0, [entry, cancel] {
        auto *box = qobject_cast<dlgGotoLine *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->lineNumberEdit()->setText(entry);
        QTest::keyClick(box->lineNumberEdit(), cancel ? Qt::Key_Escape : Qt::Key_Return);
    });
}
} // namespace

TEST_F(WindowCommands, GoToLine)
{
    window->SetText(QStringLiteral("l1\nl2\nl3\nl4\nl5"));
    const struct {
        const char *entry;
        bool cancel;
        qsizetype expected;
    } cases[] = {{"3", false, 6}, {"0", false, 0}, {"6", false, 14}, {"abc", false, 14},
                 {"2", true, 14}, {"99", false, 14}, {"2", false, 3}};
    window->SetSelection(14, 14);
    for (const auto &c : cases) {
        answerGoToLine(QString::fromUtf8(c.entry), c.cancel);
        window->GotoLine();
        EXPECT_EQ(window->GetSelectionStart(), c.expected) << c.entry;
    }
}

TEST_F(WindowCommands, StatusBarShowsTheCaretLineFromOneAndColumnFromZero)
{
    window->SetText(QStringLiteral("a {}\nbb {}"));
    caretTo(0);
    window->UpdateStatusBar();
    EXPECT_EQ(env.status.value(QStringLiteral("CaretPosition")), QStringLiteral("Line 1 Col 0"));
    caretTo(7);
    EXPECT_EQ(env.status.value(QStringLiteral("CaretPosition")), QStringLiteral("Line 2 Col 2"));
}

TEST_F(WindowCommands, AClickIsTakenInWhenTheButtonIsReleased)
{
    window->SetText(QStringLiteral("a {}\nb {}\nc {}"));
    // The palettes' follow-up of the window's creation has run out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isTimerActive(WindowTimer::SelectionChangedDelay); }, kWaitMs));
    QWidget *viewport = control()->viewport();
    const QPoint third = control()->pointOf(1, 2) + QPoint(2, 2);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, third);
    EXPECT_TRUE(window->CSSEditor()->MouseDown);
    // While the button is held, the selection-changed delay does not start.
    EXPECT_FALSE(window->isTimerActive(WindowTimer::SelectionChangedDelay));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, third);
    // The release is taken in from the event loop, at once but not within the release itself.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->CSSEditor()->MouseDown; }, kWaitMs));
    EXPECT_EQ(window->CSSEditor()->LastCaretY, 2);
    EXPECT_TRUE(window->isTimerActive(WindowTimer::SelectionChangedDelay));
    EXPECT_EQ(env.status.value(QStringLiteral("CaretPosition")), QStringLiteral("Line 3 Col %1").arg(window->CSSEditor()->LastCaretX));
}

TEST_F(WindowCommands, ContextMenuItemsFollowTheCaret)
{
    auto visible = [this](const char *name) {
        return window->contextMenu()->findChild<QAction *>(QLatin1String(name))->isVisible();
    };
    // With an empty text and an empty clipboard, New Statement is the only one of these items
    // shown.
    QApplication::clipboard()->clear();
    window->UpdateContextualMenu();
    EXPECT_TRUE(visible("mnuCSSPopupNewStatement"));
    for (const char *name : {"mnuCSSPopUpCut", "mnuCSSPopUpPaste", "mnuCSSPopUpEditStatement", "mnuCSSPopupSelectAll",
                             "mnuCSSPopupEditProperty", "mnuCSSPopUpSeparator1", "mnuCSSPopUpSeparator2"})
        EXPECT_FALSE(visible(name)) << name;

    window->SetText(QStringLiteral("a {color: red}"));
    window->CacheStatements();
    window->SetSelection(5, 5);
    window->UpdateContextualMenu();
    EXPECT_TRUE(visible("mnuCSSPopupEditProperty"));
    EXPECT_TRUE(visible("mnuCSSPopUpSeparator1"));
    EXPECT_TRUE(visible("mnuCSSPopupSelectAll"));
    EXPECT_FALSE(visible("mnuCSSPopUpCut"));
    // A non-empty selection brings back Cut and the second separator.
    window->SetSelection(0, 1);
    window->UpdateContextualMenu();
    EXPECT_TRUE(visible("mnuCSSPopUpCut"));
    EXPECT_TRUE(visible("mnuCSSPopUpSeparator2"));
}

TEST_F(WindowCommands, FindAgainRepeatsTheLastSearch)
{
    lastEditorSearch() = EditorSearch();
    // A search that finds nothing shows no notice here.
    FindReplaceDialog::notFoundNotice = [](QWidget *, const QString &) {};
    window->SetText(QStringLiteral("p {} q {} p {}"));
    window->FindAgain(); // no search yet: the find box opens
    auto *box = window->findChild<FindReplaceDialog *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    box->findEdit()->setText(QStringLiteral("p"));
    box->findNext();
    box->hide();
    // The box's search took the "p" at 0, so repeating it moves on to the second "p" at 10.
    window->FindAgain();
    EXPECT_EQ(window->CSSEditor()->GetSelectedText(), QStringLiteral("p"));
    EXPECT_EQ(control()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 10);

    // Replace All changes the text and the statement list catches up at once.
    box->showReplace();
    box->findEdit()->setText(QStringLiteral("p"));
    box->replaceEdit()->setText(QStringLiteral("h1"));
    EXPECT_EQ(box->replaceAll(), 2);
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 {} q {} h1 {}"));
    // The statement list shows "h1 {}" without another CacheStatements call.
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(2), QStringLiteral("h1 {}"));
    // The search is reset again so that it does not reach later tests.
    lastEditorSearch() = EditorSearch();
}

TEST_F(WindowCommands, IndentAndOutdentTheSelectedLines)
{
    window->SetText(QStringLiteral("a {\ncolor: red;\n}"));
    // The selection 4 to 15 covers the "color: red;" line. The indent may come out as a tab or
    // four spaces, so the check accepts either.
    window->SetSelection(4, 15);
    window->Indent();
    EXPECT_TRUE(window->GetText().contains(QLatin1String("\n\tcolor: red;\n")) ||
                window->GetText().contains(QLatin1String("\n    color: red;\n")))
        << window->GetText().toStdString();
    window->Outdent();
    EXPECT_EQ(window->GetText(), QStringLiteral("a {\ncolor: red;\n}"));
}
