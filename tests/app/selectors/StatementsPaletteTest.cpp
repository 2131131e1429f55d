// The statements palette in the real frame, following the real window.
#include "SelectorsFixture.h"
#include "TreeText.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QTreeView>

#include "selectors/qnSelectorPalette.h"

namespace {

// Every helper looks the palette up again through the frame rather than keeping a pointer, and
// numbers its nodes from 1, as node() does.
class StatementsPalette : public SelectorsFixture
{
protected:
    qnSelectorPalette *palette() const
    {
        // qobject_cast gives nullptr when no editor of that name exists or it is of another type;
        // the first test asserts against this.
        return qobject_cast<qnSelectorPalette *>(frame->FindEditor(QStringLiteral("qnSelectorPalette")));
    }
    // The tree as text: one line per node, two blanks deeper per level.
    std::string tree() const { return TreeText(palette()->SelectorList()); }
    void clickNode(qsizetype n)
    {
        QTreeView *list = palette()->SelectorList();
        const QModelIndex item = palette()->node(n);
        // The row is scrolled into view first, since the visualRect of a row outside the viewport
        // gives no point on it and the click would miss.
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    }
};

TEST_F(StatementsPalette, ListsTheFrontSheetWithBlocksHoldingTheirStatements)
{
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->windowTitle(), QStringLiteral("Statements List"));
    ds()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    open(QStringLiteral("@import url(a.css);\n/* Main */\n@media print {\n  p {color: red}\n}\nh1 {}\n"), 0);
    // The p rule inside @media print is that node's child, so it sits two blanks deeper; h1, after
    // the block, is back at the top level.
    EXPECT_EQ(tree(), "@import\n/* main */\n@media print\n  p\nh1\n");
    // A window that closes empties the tree.
    frame->ActiveDocument()->SetIsDirty(false);
    frame->dsMain()->closeDocument(frame->ActiveDocument()->DockStudioWindow());
    settle();
    EXPECT_EQ(tree(), "");
}

TEST_F(StatementsPalette, TypingChangesOnlyTheNodesOfTheStatementsThatChanged)
{
    ds()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    qnStyleSheetWindow *window = open(QStringLiteral("a {}\nb {}\nc {}\n"), 0);
    // Persistent indexes follow their rows through model changes, so comparing them afterwards
    // shows whether the nodes of unchanged statements were kept rather than rebuilt.
    const QPersistentModelIndex first = palette()->node(1);
    const QPersistentModelIndex last = palette()->node(3);
    // Offset 5 is the b of the second rule, because "a {}" and its newline take 0 to 4. Replacing
    // 5 to 6 therefore gives "b.x {}".
    window->ReplaceText(QStringLiteral("b.x"), 5, 6);
    window->CacheStatements();
    window->UpdateSelectorsPalette();
    EXPECT_EQ(tree(), "a\nb.x\nc\n");
    EXPECT_EQ(palette()->node(1), first);
    EXPECT_EQ(palette()->node(3), last);
    // A typed brace that splits a rule adds a node in its place.
    window->ReplaceText(QStringLiteral("x {}\nd "), 5, 5);
    window->CacheStatements();
    window->UpdateSelectorsPalette();
    EXPECT_EQ(tree(), "a\nx\nd b.x\nc\n");
    EXPECT_EQ(palette()->node(4), last);
}

TEST_F(StatementsPalette, AHiddenPaletteCatchesUpWhenItIsShownAgain)
{
    ds()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    qnStyleSheetWindow *window = open(QStringLiteral("a {}\n"), 0);
    // While the palette is hidden, adding "b {}" at the end and refreshing leaves the tree at a
    // alone. Showing the palette and letting events run brings b in.
    ds()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), false);
    window->ReplaceText(QStringLiteral("b {}\n"), 5, 5);
    window->CacheStatements();
    window->UpdateSelectorsPalette();
    EXPECT_EQ(tree(), "a\n");
    ds()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    settle();
    EXPECT_EQ(tree(), "a\nb\n");
}

TEST_F(StatementsPalette, AClickSelectsTheStatementsOwnTextEvenWhenItRepeatsAnother)
{
    ds()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    // The first p starts at 0 and the second at 21, after 15 characters for the first line and 6
    // for "h1 {}". A start of 21 therefore proves the click chose node 3's own text.
    const QString sheet = QStringLiteral("p {color: red}\nh1 {}\np {color: red}\n");
    qnStyleSheetWindow *window = open(sheet, 0);
    clickNode(3);
    EXPECT_EQ(window->GetSelectionStart(), sheet.lastIndexOf(QStringLiteral("p {")));
    EXPECT_EQ(window->CSSEditor()->GetSelectedText(), QStringLiteral("p {color: red}"));
    // The caret's statement is marked without moving anything.
    palette()->SelectStatement(2);
    EXPECT_EQ(palette()->selectedStatement(), 2);
    EXPECT_EQ(window->GetSelectionStart(), sheet.lastIndexOf(QStringLiteral("p {")));
    // 0 leaves the mark on node 2. 99, past the three nodes, marks the last one, node 3.
    palette()->SelectStatement(0);
    EXPECT_EQ(palette()->selectedStatement(), 2);
    palette()->SelectStatement(99);
    EXPECT_EQ(palette()->selectedStatement(), 3);
}

TEST_F(StatementsPalette, ADoubleClickEditsTheStatementAtTheCaret)
{
    ds()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    qnStyleSheetWindow *window = open(QStringLiteral("a {}\ndiv p {}\n"), 0);
    // The handler checks that the editor opened on node 2's selector and dismisses it with Escape,
    // so the text must come back unchanged.
    whenShown(QStringLiteral("qnDescendantSelectorEditor"), [](QDialog *dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("SelectorValue"))->text(), QStringLiteral("div p"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTreeView *list = palette()->SelectorList();
    const QPoint at = list->visualRect(palette()->node(2)).center();
    // A single click first puts the caret in "div p", the statement the double click then edits.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // The wait ends once no modal widget is left. The short pause lets the close finish before the
    // text is read.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));
    QTest::qWait(50);
    EXPECT_EQ(window->GetText(), QStringLiteral("a {}\ndiv p {}\n"));
}

// The file named on the command line is opened before the frame is first shown: its window must still be the
// front window that the palette and the statement commands work on.
TEST_F(StatementsPalette, ASheetOpenedBeforeTheFrameIsShownIsTheFrontWindow)
{
    // The fixture's frame is dropped, and a new one opens its palettes and a sheet while still
    // hidden; only then is it shown and activated.
    frame.reset();
    settle();
    auto early = std::make_unique<frmMain>();
    early->setLayoutFilePath(layoutPath());
    installStyleSheetWindows(*early);
    early->OpenPalettes();
    early->OpenNewStyleSheet(QStringLiteral("a {}\nb {}\n"));
    early->resize(1000, 700);
    early->show();
    QApplication::setActiveWindow(early.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(early.get()));
    settle();
    EXPECT_NE(early->ActiveDocument(), nullptr);
    early->ActiveDocument()->SetIsDirty(false);
    early.reset();
    settle();
}

TEST_F(StatementsPalette, ToolsFollowTheFrameAndRunTheFrontWindowsCommands)
{
    qnSelectorPalette *p = palette();
    const QStringList tools{QStringLiteral("miSNewStatement"), QStringLiteral("miSEdit"),
                            QStringLiteral("miSDuplicate"), QStringLiteral("miSRemove"),
                            QStringLiteral("miSNewComment")};
    for (const QString &name : tools)
        ASSERT_NE(p->tool(name), nullptr) << name.toStdString();
    EXPECT_EQ(p->tool(QStringLiteral("miSNewStatement"))->menu()->actions().size(), 21);   // 19 and two lines
    // Without a window every tool is safe to click, and does nothing.
    p->toolClick(QStringLiteral("miSNewStatement"));
    p->toolClick(QStringLiteral("mitbSAllFormSelectors"));

    qnStyleSheetWindow *window = open(QStringLiteral("a {}"), 1);
    EXPECT_TRUE(p->tool(QStringLiteral("miSEdit"))->isEnabled());
    EXPECT_TRUE(p->tool(QStringLiteral("miSNewComment"))->isEnabled());
    // Disabling the item through the frame also disables the palette's tool.
    frame->UpdateMenuItem(QStringLiteral("miSRemove"), false);
    EXPECT_FALSE(p->tool(QStringLiteral("miSRemove"))->isEnabled());

    // Escape cancels the new-rule dialog, so the toolbar click leaves "a {}" unchanged.
    whenShown(QStringLiteral("dlgNewRule"), [](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QToolBar *band = p->toolbar();
    QTest::mouseClick(band->widgetForAction(p->tool(QStringLiteral("miSNewStatement"))), Qt::LeftButton, {},
                      QPoint(4, 4));
    EXPECT_EQ(window->GetText(), QStringLiteral("a {}"));
    p->tool(QStringLiteral("miSDuplicate"))->trigger();
    EXPECT_EQ(window->GetText(), QStringLiteral("a {}\n\na {}"));
    QAction *headings = p->findChild<QAction *>(QStringLiteral("mitbSAllHeadingSelectors"));
    ASSERT_NE(headings, nullptr);
    // The caret is put inside "a {}" first. The check looks only at h5 and h6, empty rules
    // separated by a blank line.
    window->SetSelection(1, 1);
    headings->trigger();
    EXPECT_TRUE(window->GetText().contains(QStringLiteral("h5{}\n\nh6{}")));
    whenShown(QStringLiteral("qnAdjacentSiblingSelectorEditor"), [](QDialog *dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // This opens the adjacent-sibling editor, dismissed with Escape by the handler above.
    p->findChild<QAction *>(QStringLiteral("mitbSAdjacentSiblingSelector"))->trigger();
}

} // namespace
