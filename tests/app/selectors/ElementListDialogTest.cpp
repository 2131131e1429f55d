// The element list and group selector dialogs, opened by the real window's New and Edit Statement commands.
#include "SelectorsFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QWebEngineView>

#include "model/HelpPages.h"
#include "model/SelectorType.h"
#include "selectors/ElementListSelectorEditor.h"

namespace {

// Fixture helpers that reach into an ElementListSelectorEditor while the real window shows it
// modally.
class ElementListDialogs : public SelectorsFixture
{
protected:
    // qobject_cast gives null when the shown dialog is some other class; EXPECT_NE only records
    // that failure, so the test keeps running and the null is still returned.
    static ElementListSelectorEditor *editor(QDialog *dialog)
    {
        auto *editor = qobject_cast<ElementListSelectorEditor *>(dialog);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // The value box holds the head exactly as the dialog will write it back, spacing included.
    static QString shown(QDialog *dialog) { return editor(dialog)->selectorValue()->text(); }
    // Reads the group list row by row, so the result follows list order; empty members come out as
    // empty strings.
    static QStringList listed(ElementListSelectorEditor *e)
    {
        QStringList items;
        for (int i = 0; i < e->groupList()->count(); ++i)
            items << e->groupList()->item(i)->text();
        return items;
    }
};

TEST_F(ElementListDialogs, NewSelectorsArePickedAddedAndJoinedByTheirCombinator)
{
    // Per case: the command to trigger, the object name whenShown waits for, the expected title,
    // two picker entries, the joined head, and a code the watcher must have recorded.
    struct Case {
        const char *tool;
        const char *dialog;
        const char *caption;
        const char *first;
        const char *second;
        const char *head;
        int feature;
    };
    const Case cases[] = {
        {"miDescendantSelector", "qnDescendantSelectorEditor", "Descendent Selector Editor", "a", "img", "a img", 9},
        {"miChildSelector", "qnChildSelectorEditor", "Child Selector Editor", "body", "p", "body>p", 16},
        {"miAdjacentSiblingSelector", "qnAdjacentSiblingSelectorEditor", "Adjacent Sibling Selector Editor", "h1",
         "h2", "h1+h2", 17},
        {"miGroupSelector", "qnGroupSelectorEditor", "Group Selector Editor", "h1", "h2", "h1, h2", 10},
    };
    // Each case opens a fresh window holding only "q {}", so the expected sheet is that rule, a
    // blank line, the new head and an empty block.
    for (const Case &c : cases) {
        qnStyleSheetWindow *window = open(QStringLiteral("q {}"), 1);
        // Cleared so that the check after the dialog closes sees only the codes this case's
        // command recorded.
        watcher.codes.clear();
        // The callback is registered before clickTool, because the dialog is modal and the
        // callback has to run inside its event loop.
        whenShown(QLatin1String(c.dialog), [&](QDialog *dialog) {
            ElementListSelectorEditor *e = editor(dialog);
            EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
            // The picker hosts eight tabs, and the first one is "Simple".
            EXPECT_EQ(e->picker()->tabs()->count(), 8);
            EXPECT_EQ(e->picker()->tabs()->tabText(0), QStringLiteral("Simple"));
            // Nothing picked yet: nothing to add, nothing to keep.
            EXPECT_FALSE(e->addButton()->isEnabled());
            EXPECT_FALSE(e->okButton()->isEnabled());
            // The second is picked first: the list order counts, not the order of the clicks.
            clickItem(e->picker()->list(), QLatin1String(c.second));
            EXPECT_TRUE(e->addButton()->isEnabled());
            // The Ctrl click keeps the earlier pick selected. Add then inserts both picks in
            // picker order, so in the child case picking "p" and then "body" still yields
            // "body>p".
            clickItem(e->picker()->list(), QLatin1String(c.first), Qt::ControlModifier);
            QTest::mouseClick(e->addButton(), Qt::LeftButton);
            EXPECT_EQ(shown(dialog).toStdString(), c.head);
            EXPECT_TRUE(e->explanation()->text().startsWith(QStringLiteral("The new rule will apply to")))
                << e->explanation()->text().toStdString();
            EXPECT_EQ(e->explanation()->textFormat(), Qt::PlainText);
            EXPECT_TRUE(e->okButton()->isEnabled());
            // Return in the picker list accepts the dialog the way OK does, now that OK is
            // enabled.
            QTest::keyClick(e->picker()->list(), Qt::Key_Return);
        });
        clickTool(c.tool);
        // In the child case this expects "q {}\n\nbody>p {}\n\n".
        EXPECT_EQ(window->GetText().toStdString(), std::string("q {}\n\n") + c.head + " {}\n\n") << c.dialog;
        EXPECT_TRUE(watcher.codes.contains(c.feature)) << c.dialog;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(ElementListDialogs, EditPreloadsTheHeadAndAChangeKeepsItsSpacing)
{
    // The caret sits inside the single rule, so Edit Statement preloads its head.
    qnStyleSheetWindow *window = open(QStringLiteral("body > p {color: red}\n"), 2);
    whenShown(QStringLiteral("qnChildSelectorEditor"), [&](QDialog *dialog) {
        ElementListSelectorEditor *e = editor(dialog);
        // The head "body > p" is split into two members, while the value box keeps the original
        // spacing.
        EXPECT_EQ(listed(e), (QStringList{QStringLiteral("body"), QStringLiteral("p")}));
        EXPECT_EQ(shown(dialog), QStringLiteral("body > p"));
        EXPECT_TRUE(e->okButton()->isEnabled());
        // With no member selected, Remove and Up stay disabled.
        EXPECT_FALSE(e->removeButton()->isEnabled());
        EXPECT_FALSE(e->upAction()->isEnabled());
        // Enter on the group list accepts without a change, and the sheet must come back byte for
        // byte.
        QTest::keyClick(e->groupList(), Qt::Key_Enter);
    });
    clickTool("miSEdit");
    EXPECT_EQ(window->GetText(), QStringLiteral("body > p {color: red}\n"));

    whenShown(QStringLiteral("qnChildSelectorEditor"), [&](QDialog *dialog) {
        ElementListSelectorEditor *e = editor(dialog);
        // A click in the list changes nothing; a move moves the member, and the blanks stay where they stand.
        clickItem(e->groupList(), QStringLiteral("p"));
        EXPECT_EQ(shown(dialog), QStringLiteral("body > p"));
        EXPECT_TRUE(e->upAction()->isEnabled());
        EXPECT_FALSE(e->downAction()->isEnabled());
        // Moving "p" up swaps the two members but keeps " > " between them, and the selection
        // follows the moved member to row 0.
        e->upAction()->trigger();
        EXPECT_EQ(shown(dialog), QStringLiteral("p > body"));
        EXPECT_EQ(e->groupList()->currentRow(), 0);
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
    });
    clickTool("miSEdit");
    EXPECT_EQ(window->GetText(), QStringLiteral("p > body {color: red}\n"));
}

TEST_F(ElementListDialogs, EscCancelAndTheCloseBoxLeaveTheSheetAsItWas)
{
    // The rule under test is the second one, "h1,h2". The cancels below must leave both its comma
    // spacing and the whole sheet unchanged.
    const QString sheet = QStringLiteral("a {}\n\nh1,h2 {margin: 0}\n");
    qnStyleSheetWindow *window = open(sheet, 9);
    // The three ways to dismiss the dialog, each tried on an edit and on a new statement.
    const std::function<void(QDialog *)> cancels[] = {
        [](QDialog *d) { QTest::keyClick(editor(d)->picker()->list(), Qt::Key_Escape); },
        [](QDialog *d) { QTest::mouseClick(editor(d)->cancelButton(), Qt::LeftButton); },
        [](QDialog *d) { d->close(); },
    };
    for (const auto &cancel : cancels) {
        whenShown(QStringLiteral("qnGroupSelectorEditor"), [&](QDialog *dialog) {
            ElementListSelectorEditor *e = editor(dialog);
            EXPECT_EQ(listed(e), (QStringList{QStringLiteral("h1"), QStringLiteral("h2")}));
            // Removing "h2" first gives the cancel a real change to discard.
            e->groupList()->setCurrentRow(1);
            QTest::mouseClick(e->removeButton(), Qt::LeftButton);
            EXPECT_EQ(shown(dialog), QStringLiteral("h1"));
            cancel(dialog);
        });
        clickTool("miSEdit");
        EXPECT_EQ(window->GetText(), sheet);
        // A new statement whose dialog is cancelled inserts nothing.
        whenShown(QStringLiteral("qnGroupSelectorEditor"), [&](QDialog *dialog) {
            clickItem(editor(dialog)->picker()->list(), QStringLiteral("p"));
            // AddSelectors is called directly, so the cancel has to drop an added member as well.
            editor(dialog)->AddSelectors();
            cancel(dialog);
        });
        clickTool("miGroupSelector");
        EXPECT_EQ(window->GetText(), sheet);
    }
}

TEST_F(ElementListDialogs, EnterWaitsForAHeadAndDoubleClicksAddOneEntryEvenAnEmptyOne)
{
    qnStyleSheetWindow *window = open(QStringLiteral("q {}"), 1);
    whenShown(QStringLiteral("qnDescendantSelectorEditor"), [&](QDialog *dialog) {
        ElementListSelectorEditor *e = editor(dialog);
        // Return with no head yet is ignored, and the dialog stays open.
        QTest::keyClick(e->picker()->list(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        QListWidget *list = e->picker()->list();
        // A double click as the user makes it: a click, then the second press within the interval.
        auto doubleClick = [list](QListWidgetItem *item) {
            list->scrollToItem(item);
            const QPoint at = list->visualItemRect(item).center();
            // The delay before this click is longer than the double-click interval, so it cannot
            // pair with an earlier click. The mouseDClick that follows 20 ms later completes the
            // pair.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 100);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at, 20);
        };
        doubleClick(list->findItems(QStringLiteral("ul"), Qt::MatchExactly).first());
        // The picker's last entry is the empty one.
        QListWidgetItem *last = list->item(list->count() - 1);
        ASSERT_TRUE(last->text().isEmpty());
        doubleClick(last);
        // Each double click adds exactly one member, even an empty one. With the descendant blank
        // as separator, "ul", "" and "" join to "ul" + " " + "" + " " + "", which is "ul  ".
        doubleClick(last);
        EXPECT_EQ(listed(e), (QStringList{QStringLiteral("ul"), QString(), QString()}));
        EXPECT_EQ(shown(dialog), QStringLiteral("ul  "));
        QTest::keyClick(list, Qt::Key_Return);
    });
    clickTool("miDescendantSelector");
    // The head "ul  " plus the blank written before the brace gives three spaces.
    EXPECT_EQ(window->GetText(), QStringLiteral("q {}\n\nul   {}\n\n"));
}

TEST_F(ElementListDialogs, TheInfoPaneOpensOnceAndThenOnlyChangesItsPage)
{
    open(QStringLiteral("a {}"), 1);
    // Built directly on the fixture's frame rather than through a command.
    ElementListSelectorEditor dialog(SelectorType::Child, frame.get());
    // Loaded before it is shown, as the commands do it: the picker's tabs take their room all the same.
    dialog.SetSelectorValue(QString());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Loading before show must not squeeze the tab bar below its size hint.
    EXPECT_GE(dialog.picker()->tabs()->height(), dialog.picker()->tabs()->sizeHint().height());
    const int before = dialog.height();
    // The info pane is created lazily, only on the first click of the info button.
    EXPECT_EQ(dialog.infoPane(), nullptr);
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("InfoButton")), Qt::LeftButton);
    // The pane grows the dialog gradually, so the test waits up to 3 s for the growth to finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isGrowing(); }, 3000));
    EXPECT_EQ(dialog.infoPagePath(), GetInfoPagePath(16));
    ASSERT_NE(dialog.infoPane(), nullptr);
    EXPECT_TRUE(dialog.infoPane()->isVisible());
    const int grown = dialog.height();
    // Allows a 20-pixel tolerance between the measured growth and the pane's stated growth.
    EXPECT_GE(grown - before, dialog.infoPaneGrowth() - 20);
    // With the pane already open, this button only swaps the page: there is no second growth, and
    // the height stays the same.
    QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("CompatabilityButton")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isGrowing());
    EXPECT_EQ(dialog.infoPagePath(), GetCompatibilityPagePath(16));
    EXPECT_EQ(dialog.height(), grown);
}

} // namespace
