// Heads whose members hold brackets, strings or escapes, edited in the descendant, child, adjacent sibling and
// group dialogs as a user edits them: Edit Selector on the Statement menu (or a double click in the statements
// palette), a click in the list, Up, Down or Remove, OK, Ctrl+S, and the file read back.
#include "../shell/ProgramFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>

#include "selectors/ElementListSelectorEditor.h"
#include "selectors/qnSelectorPalette.h"

namespace {

using programtest::ProgramFixture;

struct HeadCase {
    const char *head;                   // the rule is the head followed by " { color: red; }"
    const char *dialog;                 // the dialog Edit Selector opens
    std::vector<std::string> members;   // the list as the dialog shows it
    const char *change;                 // "u1" selects member 1 and clicks Up, "d0" Down, "r0" Remove, "" nothing
    const char *written;                // the head in the saved file
};

const HeadCase kHeads[] = {
    // (Up here would put "main" after the pseudo-element, which no browser reads: OK stays off for that.)
    {"main :where(nav li)::before", "qnDescendantSelectorEditor", {"main", ":where(nav li)::before"}, "r0",
     ":where(nav li)::before"},
    {".a\\ b c", "qnDescendantSelectorEditor", {".a\\ b", "c"}, "u1", "c .a\\ b"},
    {"a[title=\"x y\"] em", "qnDescendantSelectorEditor", {"a[title=\"x y\"]", "em"}, "r1", "a[title=\"x y\"]"},
    {"figure:has(> img) > figcaption", "qnChildSelectorEditor", {"figure:has(> img)", "figcaption"}, "r0",
     "figcaption"},
    {"figure:has(> img) > figcaption", "qnChildSelectorEditor", {"figure:has(> img)", "figcaption"}, "d0",
     "figcaption > figure:has(> img)"},
    {"a[title='>'] > b", "qnChildSelectorEditor", {"a[title='>']", "b"}, "u1", "b > a[title='>']"},
    {"li:nth-child(2n+1) + li", "qnAdjacentSiblingSelectorEditor", {"li:nth-child(2n+1)", "li"}, "d0",
     "li + li:nth-child(2n+1)"},
    {"li:nth-child(2n+1) + li", "qnAdjacentSiblingSelectorEditor", {"li:nth-child(2n+1)", "li"}, "r1",
     "li:nth-child(2n+1)"},
    {":where(ul, ol), dl", "qnGroupSelectorEditor", {":where(ul, ol)", "dl"}, "r1", ":where(ul, ol)"},
    {"a:not(.x, .y),\nbutton", "qnGroupSelectorEditor", {"a:not(.x, .y)", "button"}, "r0", "button"},
    {"[title=\"a, b\"], p", "qnGroupSelectorEditor", {"[title=\"a, b\"]", "p"}, "r1", "[title=\"a, b\"]"},
};

std::vector<std::string> listed(QListWidget *list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text().toStdString());
    return out;
}

class ElementListHeads : public ProgramFixture
{
protected:
    // What a user does in the open dialog: a click on the member, then on Up, Down or Remove; then Enter.
    static void changeAndAccept(QDialog *dialog, const char *change)
    {
        auto *editor = qobject_cast<ElementListSelectorEditor *>(dialog);
        ASSERT_NE(editor, nullptr) << dialog->objectName().toStdString();
        if (*change) {
            QListWidget *list = editor->groupList();
            QListWidgetItem *item = list->item(change[1] - '0');
            ASSERT_NE(item, nullptr) << change;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            if (change[0] == 'r') {
                QTest::mouseClick(editor->removeButton(), Qt::LeftButton);
            } else {
                QAction *action = change[0] == 'u' ? editor->upAction() : editor->downAction();
                ASSERT_TRUE(action && action->isEnabled()) << change;
                QWidget *button = action->associatedObjects().isEmpty()
                                      ? nullptr
                                      : qobject_cast<QWidget *>(action->associatedObjects().constLast());
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    }
};

} // namespace

TEST_F(ElementListHeads, MembersAreCutOnlyAtTopLevelCombinatorsAndCommas)
{
    // One sheet holds every case, a rule each; the cases are edited from the last up, so an edit never moves
    // the rules still to come.
    QByteArray sheet;
    QByteArray expected;
    QList<qsizetype> starts;
    for (int i = 0; i < int(std::size(kHeads)); ++i) {
        const QByteArray block = " { order: " + QByteArray::number(i) + "; }\n\n";
        starts << QString::fromUtf8(sheet).size();
        sheet += kHeads[i].head + block;
        expected += kHeads[i].written + block;
    }
    const QString path = writeFile(QStringLiteral("heads.css"), sheet);
    start(path);
    ASSERT_NE(active(), nullptr);
    for (int i = int(std::size(kHeads)) - 1; i >= 0; --i) {
        const HeadCase &c = kHeads[i];
        SCOPED_TRACE(std::string(c.head) + " / " + c.change);
        active()->SetSelection(starts[i] + 1, starts[i] + 1);
        QString opened;
        std::vector<std::string> members;
        withModalDialog(
            [&](QDialog *dialog) {
                opened = dialog->objectName();
                if (auto *editor = qobject_cast<ElementListSelectorEditor *>(dialog))
                    members = listed(editor->groupList());
                changeAndAccept(dialog, c.change);
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    dialog->reject();
                }
            },
            [this] { trigger("miSEdit"); });
        EXPECT_EQ(opened.toStdString(), c.dialog);
        EXPECT_EQ(members, c.members);
    }
    trigger("miFSave");
    EXPECT_EQ(readFile(path).toStdString(), expected.toStdString());
}

// The statements palette opens the same dialog on a double click; its explanation reads the head whole.
TEST_F(ElementListHeads, ThePalettesDoubleClickOpensTheSameList)
{
    const QByteArray sheet = "a { color: blue; }\n\nfigure:has(> img) > figcaption { margin: 0; }\n";
    const QString path = writeFile(QStringLiteral("palette.css"), sheet);
    start(path);
    ASSERT_NE(active(), nullptr);
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    settle();
    auto *palette = qobject_cast<qnSelectorPalette *>(program->FindEditor(QStringLiteral("qnSelectorPalette")));
    ASSERT_NE(palette, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(palette->nodeCount() >= 2, 10000);
    QTreeView *tree = palette->SelectorList();
    ASSERT_TRUE(palette->node(2).isValid());
    tree->scrollTo(palette->node(2));
    const QPoint at = tree->visualRect(palette->node(2)).center();
    ASSERT_TRUE(tree->isVisible());
    ASSERT_FALSE(tree->visualRect(palette->node(2)).isEmpty()) << palette->node(2).data().toString().toStdString();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    std::vector<std::string> members;
    QString explanation;
    withModalDialog(
        [&](QDialog *dialog) {
            auto *editor = qobject_cast<ElementListSelectorEditor *>(dialog);
            ASSERT_NE(editor, nullptr) << dialog->objectName().toStdString();
            members = listed(editor->groupList());
            explanation = dialog->findChild<QLabel *>(QStringLiteral("SelectorExplanation"))->text();
            changeAndAccept(dialog, "d0");
        },
        [&] {
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
            // The palette opens the dialog once the double click is done with.
            QTRY_VERIFY_WITH_TIMEOUT(!members.empty(), 5000);
        });
    EXPECT_EQ(members, (std::vector<std::string>{"figure:has(> img)", "figcaption"}));
    EXPECT_EQ(explanation, QStringLiteral("The new rule will apply to elements marked up as <figcaption> directly "
                                          "inside elements marked up as <figure>, with a condition this explanation "
                                          "does not cover: :has(> img)"));
    trigger("miFSave");
    EXPECT_EQ(readFile(path), QByteArray("a { color: blue; }\n\nfigcaption > figure:has(> img) { margin: 0; }\n"));
}
