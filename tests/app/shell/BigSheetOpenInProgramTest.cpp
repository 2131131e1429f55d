// A big sheet opened or reloaded is drawn first; its statements, the palettes and the preview follow a moment
// later. A click in that moment (one that waited while the file was read) brings them forward and acts on the rule
// at the caret in the text just read, never on what the views showed before it, nor is it lost on a tool not yet
// enabled.

#include "ProgramFixture.h"

#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "document/DiskFileWatch.h"
#include "document/SheetDocument.h"
#include "model/qnStyleSheet.h"
#include "selectors/qnSelectorPalette.h"

namespace {

using namespace programtest;

constexpr int kWaitMs = 5000;

// Over a quarter of a million characters: a rule at the top, then many small ones.
QByteArray bigSheet(const QByteArray &top)
{
    QByteArray css = top;
    for (int i = 0; css.size() < 300 * 1024; ++i)
        css += ".r" + QByteArray::number(i) + " { margin: 0; }\n";
    return css;
}

class BigSheetOpen : public ProgramFixture
{
protected:
    qnSelectorPalette *statementsPalette() const
    {
        return qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    }
    QString markedNode() const
    {
        qnSelectorPalette *palette = statementsPalette();
        const qsizetype n = palette ? palette->selectedStatement() : 0;
        return n > 0 ? palette->node(n).data().toString() : QString();
    }
    // The rule at the window's caret, as its document splits the text now.
    static QString ruleAtCaret(qnStyleSheetWindow *window)
    {
        const qnStyleSheet &statements = window->sheetDocument()->statements();
        return statements.getNthStatementAsText(statements.GetStatementNumber(window->GetSelectionStart()) - 1);
    }
};

} // namespace

TEST_F(BigSheetOpen, AToolUsedBeforeTheViewsCaughtUpActsOnTheRuleAtTheCaretInTheTextJustRead)
{
    struct Case {
        const char *name;
        // Brings the big sheet in (opened or reloaded) with the caret in `.target`; the first sheet read is `first`.
        std::function<void(qnStyleSheetWindow *&window)> bringIn;
        const char *ruleAfterBold;   // the rule at the caret once Bold acted
    };
    const QByteArray first = bigSheet(".target { color: red; }\n");
    // What another program writes over it: the rule at the caret's place is another one now, where the views
    // held the first one.
    const QByteArray rewritten = ".other { color: blue; }\n" + first.mid(first.indexOf('\n') + 1);
    const Case cases[] = {
        {"opened beside a small sheet",
         [&](qnStyleSheetWindow *&window) {
             program->OpenOneStyleSheet(writeFile(QStringLiteral("big.css"), first));
             window = active();
         },
         ".target { color: red; font-weight: bold; }"},
        {"reloaded after another program rewrote it",
         [&](qnStyleSheetWindow *&window) {
             program->OpenOneStyleSheet(writeFile(QStringLiteral("big.css"), first));
             window = active();
             ASSERT_NE(window, nullptr);
             waitForTimers(window);
             ASSERT_TRUE(QTest::qWaitFor([&] { return markedNode() == QLatin1String(".target"); }, kWaitMs));
             writeFile(QStringLiteral("big.css"), rewritten);
             questions.confirmations.push_back(true);   // OK: load it again
             auto *watch = window->findChild<DiskFileWatch *>();
             ASSERT_NE(watch, nullptr);
             watch->check();
             ASSERT_EQ(editorOf(window)->text(), QString::fromLatin1(rewritten));
         },
         ".other { color: blue; font-weight: bold; }"},
    };
    // When the click comes: in the turn that brought the sheet in, or once the catch-up has split the statements
    // and waits to load the views (its second turn).
    enum class Moment { SameTurn, AfterTheSplit };
    for (const Case &c : cases)
    for (const Moment moment : {Moment::SameTurn, Moment::AfterTheSplit}) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(moment == Moment::SameTurn ? "in the same turn" : "between the split and the views' load");
        start(writeFile(QStringLiteral("small.css"), ".small { font-weight: bold; }\n"));
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
        waitForTimers(active());
        qnStyleSheetWindow *window = nullptr;
        c.bringIn(window);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(window, nullptr);
        if (moment == Moment::AfterTheSplit) {
            // The catch-up's first turn, run as its timer would run it: the statements are split, the views wait.
            auto *update = window->findChild<QTimer *>(QStringLiteral("BigChangeUpdate"));
            ASSERT_NE(update, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return update->isActive(); }, kWaitMs));
            update->stop();
            ASSERT_TRUE(QMetaObject::invokeMethod(update, "timeout"));
            ASSERT_TRUE(window->sheetDocument()->statementsCurrent());
            auto *wait = window->findChild<QTimer *>(QStringLiteral("BigChangeWait"));
            ASSERT_NE(wait, nullptr);
            ASSERT_TRUE(wait->isActive());
        }
        // Before the views have loaded the rule: a click on Bold on the bar, which a new window's bar has not
        // enabled yet. It brings the catch-up forward and acts on the rule at the caret in the text read.
        QAction *bold = tool("miFoBold");
        ASSERT_NE(bold, nullptr);
        QToolButton *button = nullptr;
        for (QToolButton *candidate : program->findChildren<QToolButton *>()) {
            if (candidate->defaultAction() == bold && candidate->isVisible())
                button = candidate;
        }
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        const QString text = editorOf(window)->text();
        EXPECT_EQ(text.count(QLatin1String("font-weight")), 1) << text.left(120).toStdString();
        EXPECT_EQ(ruleAtCaret(window), QLatin1String(c.ruleAfterBold));
        // Caught up: the statements palette lists the sheet read and marks the caret's rule.
        waitForTimers(window);
        const QString selector = QString::fromLatin1(c.ruleAfterBold).section(u' ', 0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return markedNode() == selector; }, kWaitMs)) << markedNode().toStdString();
        EXPECT_EQ(statementsPalette()->nodeCount(), window->sheetDocument()->statements().statementCount());

        for (StyleSheetDocument *open : program->openDocuments())
            open->SetIsDirty(false);
        program->close();
        program.reset();
        settle();
    }
}
