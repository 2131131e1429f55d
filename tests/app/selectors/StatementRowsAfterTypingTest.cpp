// A row of the statement list stands for the statement it was drawn for, whatever was typed since. Typing shifts
// the statements while the list waits for the pause in typing to be drawn again; a row clicked (or reached with a
// key) in that time, and the list's tool that follows, act on the row's own statement, as the program main()
// builds runs them, with the window's timers running. Each case is judged by the text it leaves.

#include "../shell/ProgramFixture.h"

#include <QLineEdit>
#include <QTreeView>

#include "selectors/qnSelectorPalette.h"

namespace {

using namespace programtest;

const char kRuleA[] = ".a {\n  color: red;\n}";
const char kRuleB[] = ".b {\n  color: blue;\n}";

class StatementRowsAfterTyping : public ProgramFixture
{
protected:
    qnSelectorPalette *palette() const
    {
        return qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    }
    // The row (from 1) that reads `text` in the list as it is drawn now; 0 for none.
    qsizetype row(const QString &text) const
    {
        for (qsizetype n = 1; n <= palette()->nodeCount(); ++n) {
            if (palette()->node(n).data().toString() == text)
                return n;
        }
        return 0;
    }
    void clickRow(qsizetype n)
    {
        QTreeView *tree = palette()->SelectorList();
        const QModelIndex item = palette()->node(n);
        ASSERT_TRUE(item.isValid());
        tree->scrollTo(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(item).center());
    }
    // The sheet opened from its file (the program started with it first), the list shown, the keys in the text.
    qnStyleSheetWindow *openWithList(const QString &name, const QString &sheet)
    {
        const QString path = writeFile(name, sheet.toUtf8());
        if (!program)
            start(path);
        else
            program->OpenOneStyleSheet(path);
        qnStyleSheetWindow *window = active();
        if (!window)
            return nullptr;
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
        editorOf(window)->setFocus();
        waitForTimers(window);
        return window;
    }
    // The row reached with Down from the row above it, the focus in the list.
    void keyToRow(qsizetype n)
    {
        QTreeView *tree = palette()->SelectorList();
        tree->setFocus();
        tree->setCurrentIndex(palette()->node(n - 1));
        QTest::keyClick(tree, Qt::Key_Down);
    }
};

enum class Edit { LineTypedAtTheTop, LineDeletedAtTheTop };
enum class Pick { Click, Key };
enum class Tool { Remove, Duplicate, EditSelector };

TEST_F(StatementRowsAfterTyping, ARowActsOnItsOwnStatementBeforeTheListIsDrawnAgain)
{
    const QString a = QString::fromLatin1(kRuleA);
    const QString b = QString::fromLatin1(kRuleB);
    struct Case {
        Edit edit;
        Pick pick;
        Tool tool;
    };
    const Case cases[] = {
        {Edit::LineTypedAtTheTop, Pick::Click, Tool::Remove},
        {Edit::LineTypedAtTheTop, Pick::Click, Tool::EditSelector},
        {Edit::LineTypedAtTheTop, Pick::Click, Tool::Duplicate},
        {Edit::LineTypedAtTheTop, Pick::Key, Tool::Remove},
        {Edit::LineDeletedAtTheTop, Pick::Click, Tool::Remove},
        {Edit::LineDeletedAtTheTop, Pick::Click, Tool::EditSelector},
        {Edit::LineDeletedAtTheTop, Pick::Key, Tool::Duplicate},
    };
    int number = 0;
    for (const auto &[edit, pick, tool] : cases) {
        SCOPED_TRACE(testing::Message() << "edit " << int(edit) << " pick " << int(pick) << " tool "
                                        << int(tool));
        // Typed at the top, the rows shift down a statement: ".b" is picked, the row that now numbers ".a".
        // Deleted at the top, they shift up: ".a" is picked, the row that now numbers ".b".
        const bool typed = edit == Edit::LineTypedAtTheTop;
        const QString sheet = (typed ? QString() : QStringLiteral("x{}\n")) + a + u'\n' + b + u'\n';
        const QString &picked = typed ? b : a;
        const QString &other = typed ? a : b;
        qnStyleSheetWindow *window = openWithList(QStringLiteral("rows%1.css").arg(++number), sheet);
        ASSERT_NE(window, nullptr);
        SourceEditControl *text = editorOf(window);

        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        if (typed) {
            QTest::keyClicks(text, QStringLiteral("x{}"));
            QTest::keyClick(text, Qt::Key_Return);
        } else {
            QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(text, Qt::Key_Delete);
        }
        const qsizetype n = row(picked.left(2));
        ASSERT_GT(n, 0);
        if (pick == Pick::Click)
            clickRow(n);
        else
            keyToRow(n);
        const QString before = window->GetText();
        ASSERT_EQ(before.count(picked), 1) << before.toStdString();

        QAction *action = palette()->tool(QLatin1String(
            tool == Tool::Remove ? "miSRemove" : tool == Tool::Duplicate ? "miSDuplicate" : "miSEdit"));
        ASSERT_NE(action, nullptr);
        QStringList fields;
        withModalDialog(
            [&](QDialog *dialog) {
                for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
                    fields << field->text();
                dialog->reject();
            },
            [&] { action->trigger(); });
        waitForTimers(window);

        const QString after = window->GetText();
        switch (tool) {
        case Tool::Remove:
            EXPECT_EQ(after.count(picked), 0) << after.toStdString();
            EXPECT_EQ(after.count(other), 1) << after.toStdString();
            break;
        case Tool::Duplicate:
            EXPECT_EQ(after.count(picked), 2) << after.toStdString();
            EXPECT_EQ(after.count(other), 1) << after.toStdString();
            break;
        case Tool::EditSelector:
            EXPECT_EQ(after, before);
            EXPECT_TRUE(fields.contains(picked.mid(1, 1)) || fields.contains(picked.left(2)))
                << fields.join(u'|').toStdString();
            break;
        }
        window->SetIsDirty(false);
        program->dsMain()->closeDocument(window->DockStudioWindow());
        settle();
    }
}

// A line typed above the rules, the caret then in ".a": once the caret's pause has passed, the list marks ".a",
// never the row a newer split numbers like it in the list drawn before.
TEST_F(StatementRowsAfterTyping, TheMarkIsTheCaretsStatementAfterTyping)
{
    const QString sheet = QString::fromLatin1(kRuleA) + u'\n' + QString::fromLatin1(kRuleB) + u'\n';
    qnStyleSheetWindow *window = openWithList(QStringLiteral("mark.css"), sheet);
    ASSERT_NE(window, nullptr);
    SourceEditControl *text = editorOf(window);
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(text, QStringLiteral("x{}"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClick(text, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isTimerActive(WindowTimer::SelectionChangedDelay); }, 30000));
    const qsizetype marked = palette()->selectedStatement();
    ASSERT_GT(marked, 0);
    EXPECT_EQ(palette()->node(marked).data().toString(), QStringLiteral(".a"));
}

} // namespace
