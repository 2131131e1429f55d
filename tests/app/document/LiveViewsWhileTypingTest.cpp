// The live views while a person types into the program as main() builds it: the statements palette, the
// support watcher, the statement list and the live preview's copy of the sheet follow the text and the caret
// once the keys pause, whatever the pace of the keys before. Keys reach the editor as key events only; no view
// is refreshed by the test itself.
//
// The pace is made without clocks: keys "together" are sent in one turn of the event loop (closer than any
// delay), keys "apart" each wait until the re-split after them has run, and a pause waits until every timer
// of the window has run out.

#include "../shell/ProgramFixture.h"

#include <QTreeView>

#include "model/PropertyCodes.h"
#include "model/qnStyleSheet.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/LivePreviewSetting.h"
#include "shell/Preferences.h"
#include "shell/SupportWatcher.h"
#include "model/SelectorType.h"
#include "support/FeaturePagePalettes.h"

namespace {

using namespace programtest;

constexpr int kTypeSelectorFeature = 5;
constexpr int kWaitMs = 20000;

enum class Pace { Together, Apart, Pause };

struct Stroke {
    const char *keys;  // "\n" is the Return key
    Pace pace;
};

class LiveViewsWhileTyping : public ProgramFixture
{
protected:
    void open(const QByteArray &css, const QString &name = QStringLiteral("typed.css"))
    {
        if (!program)
            start(writeFile(name, css));
        else
            program->OpenOneStyleSheet(writeFile(name, css));
        window = active();
        ASSERT_NE(window, nullptr);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
        focusText();
        waitForTimers();
    }
    void focusText()
    {
        QApplication::setActiveWindow(program.get());
        editorOf(window)->setFocus();
    }
    void caretTo(qsizetype offset)
    {
        window->SetSelection(offset, offset);
        waitForTimers();
    }
    bool timersDone() const
    {
        for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                              WindowTimer::IdleTimer, WindowTimer::PreviewDelay}) {
            if (window->isTimerActive(t))
                return false;
        }
        return true;
    }
    void waitForTimers()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return timersDone(); }, kWaitMs));
        settle();
    }
    void key(char c)
    {
        SourceEditControl *editor = editorOf(window);
        if (c == '\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else
            QTest::keyClick(editor, c);
    }
    void type(const std::initializer_list<Stroke> &strokes)
    {
        for (const Stroke &stroke : strokes) {
            for (const char *c = stroke.keys; *c; ++c) {
                key(*c);
                if (stroke.pace == Pace::Apart)
                    ASSERT_TRUE(QTest::qWaitFor(
                        [this] { return !window->isTimerActive(WindowTimer::CacheStatementsDelay); }, kWaitMs));
            }
            if (stroke.pace == Pace::Pause)
                waitForTimers();
        }
        waitForTimers();
    }

    qnSelectorPalette *statementsPalette() const
    {
        return qobject_cast<qnSelectorPalette *>(
            program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    }
    QStringList paletteNodes() const
    {
        QStringList nodes;
        qnSelectorPalette *palette = statementsPalette();
        for (qsizetype n = 1; palette && n <= palette->nodeCount(); ++n)
            nodes << palette->node(n).data().toString();
        return nodes;
    }
    QString markedNode() const
    {
        qnSelectorPalette *palette = statementsPalette();
        const qsizetype n = palette ? palette->selectedStatement() : 0;
        return n > 0 ? palette->node(n).data().toString() : QString();
    }
    static int watcherFeature() { return supportWatcher() ? supportWatcher()->CurrentFeature() : -1; }

    qnStyleSheetWindow *window = nullptr;
};

} // namespace

TEST_F(LiveViewsWhileTyping, KeysInASelectorAtAnyPaceRenameItsNode)
{
    // Apart: each key comes after the re-split of the one before, while the idle refresh is still waiting.
    for (Pace pace : {Pace::Together, Pace::Apart}) {
        SCOPED_TRACE(int(pace));
        open("p {color: red}\nh5 {}\ndiv {}\n", QStringLiteral("selector%1.css").arg(int(pace)));
        caretTo(17); // after "h5"
        type({{"ab", pace}});
        EXPECT_EQ(paletteNodes(), (QStringList{"p", "h5ab", "div"}));
        EXPECT_EQ(markedNode(), QStringLiteral("h5ab"));
        EXPECT_EQ(window->styleSheet().GetAllStatementsAsText().value(1), QStringLiteral("h5ab {}"));
    }
}

TEST_F(LiveViewsWhileTyping, ADeclarationTypedAtTheEndOfARuleKeepsTheViewsOnThatRule)
{
    const QByteArray css = "a {\n  color: red;\n}\nb {\n  color: blue;\n}\n";
    open(css);
    caretTo(css.indexOf("red;") + 4);
    type({{"\n", Pace::Apart},
          {"border", Pace::Together},
          {": 1px", Pace::Apart},
          {" solid", Pace::Pause},
          {" red;", Pace::Together}});
    EXPECT_EQ(window->GetText(), QStringLiteral("a {\n  color: red;\nborder: 1px solid red;\n}\nb {\n  color: blue;\n}\n"));
    EXPECT_EQ(markedNode(), QStringLiteral("a"));
    EXPECT_EQ(window->LastSelectedStatement(), 1);
    // The watcher shows the declaration just typed, not one of the next rule's.
    EXPECT_EQ(watcherFeature(), PropertyNameToNumber(QStringLiteral("border")));
}

TEST_F(LiveViewsWhileTyping, ARuleTypedAfterAGroupIsTheOneTheWatcherShows)
{
    // A sheet as frameworks write them: a group selector, then a rule of one of its elements.
    const QByteArray css = "html,\nbody {\n  margin: 0;\n}\n\nbody {\n  color: #333;\n}\n";
    open(css);
    caretTo(css.indexOf("#333;") + 5);
    type({{"\n", Pace::Together}, {"margin: 1px;", Pace::Apart}});
    EXPECT_EQ(markedNode(), QStringLiteral("body"));
    EXPECT_EQ(window->LastSelectedStatement(), 2);
    // The caret right after the ";" is still at the declaration just typed.
    EXPECT_EQ(watcherFeature(), PropertyNameToNumber(QStringLiteral("margin")));

    // A new last rule, typed whole and followed by Return: the list and the palette have it.
    caretTo(window->GetText().size());
    type({{"em { color: red; }", Pace::Together}, {"\n", Pace::Together}});
    ASSERT_EQ(paletteNodes().size(), 3);
    EXPECT_EQ(paletteNodes().last(), QStringLiteral("em"));
    EXPECT_EQ(window->styleSheet().statementCount(), 3);
}

TEST_F(LiveViewsWhileTyping, ThePreviewCopyHoldsTheTextAsTyped)
{
    SetLivePreviewOn(true);
    start();
    trigger("miFNew");
    window = active();
    ASSERT_NE(window, nullptr);
    focusText();
    waitForTimers();
    // Whole rules followed by Return, the last key of each cancelling the palettes' refresh of the one before.
    type({{"h1 { color: red; }", Pace::Together}, {"\n", Pace::Together}});
    EXPECT_EQ(readFile(GetLastPreviewCSSFile()), "\xEF\xBB\xBF" + QByteArray("h1 { color: red; }\n"));
    type({{"p { margin: 0; }\n", Pace::Apart}});
    EXPECT_EQ(readFile(GetLastPreviewCSSFile()), "\xEF\xBB\xBF" + QByteArray("h1 { color: red; }\np { margin: 0; }\n"));
}

TEST_F(LiveViewsWhileTyping, SwitchingAndClosingSheetsShowsTheFrontSheet)
{
    open("h1 {\n  color: red;\n}\n", QStringLiteral("first.css"));
    caretTo(3);
    qnStyleSheetWindow *first = window;
    open("#nav {\n  color: red;\n}\n", QStringLiteral("second.css"));
    caretTo(3);
    const int idFeature = watcherFeature();
    ASSERT_NE(idFeature, kTypeSelectorFeature);
    EXPECT_EQ(paletteNodes(), QStringList{"#nav"});

    // Back to the first sheet: the watcher and the list follow it.
    for (DocumentPane *pane : program->dsMain()->documents()) {
        if (dynamic_cast<qnStyleSheetWindow *>(frmMain::documentOf(pane)) == first)
            pane->activate();
    }
    window = first;
    waitForTimers();
    EXPECT_EQ(watcherFeature(), kTypeSelectorFeature);
    EXPECT_EQ(paletteNodes(), QStringList{"h1"});

    // Closing the second sheet behind it leaves the first sheet's statements in the palette.
    for (DocumentPane *pane : program->dsMain()->documents()) {
        if (dynamic_cast<qnStyleSheetWindow *>(frmMain::documentOf(pane)) != first)
            program->dsMain()->closeDocument(pane);
    }
    waitForTimers();
    EXPECT_EQ(paletteNodes(), QStringList{"h1"});

    // A sheet opened next takes the palette over.
    open("em {}\n", QStringLiteral("third.css"));
    EXPECT_EQ(paletteNodes(), QStringList{"em"});
}

TEST_F(LiveViewsWhileTyping, AClickOnAStatementNodeLeavesTheKeysInTheEditorAtThatStatement)
{
    open("p {color: red}\nh5 {}\ndiv {}\n");
    caretTo(0);
    qnSelectorPalette *palette = statementsPalette();
    ASSERT_NE(palette, nullptr);
    const QModelIndex node = palette->node(2);
    ASSERT_TRUE(node.isValid());
    QTreeView *tree = palette->SelectorList();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    settle();
    EXPECT_EQ(QApplication::focusWidget(), editorOf(window));
    EXPECT_EQ(window->CSSEditor()->GetSelectedText(), QStringLiteral("h5 {}"));
    // The keys go to the statement: Left ends the selection at its start, and the letters go in there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    type({{"em,", Pace::Pause}});
    trigger("miFSave");
    EXPECT_EQ(readFile(tempPath(QStringLiteral("typed.css"))), QByteArray("p {color: red}\nem,h5 {}\ndiv {}\n"));
}

TEST_F(LiveViewsWhileTyping, ARuleTypedAfterACommentIsTheOneTheWatcherAndTheInfoPaletteShow)
{
    // The end of a comment between rules, as in published sheets; Return, a rule typed at a person's pace, a
    // pause: the views follow the new rule once the statements are split again, without a caret move. The
    // pause after Return lets the views settle on the comment first, as a person's does.
    const QByteArray css = "a {\n  color: red;\n}\n\n/* Links inside the menu */\n\nb {\n  color: blue;\n}\n";
    const struct {
        Pace afterReturn;
        Pace rule;
    } paces[] = {{Pace::Apart, Pace::Apart}, {Pace::Pause, Pace::Together}, {Pace::Pause, Pace::Apart}};
    for (const auto &pace : paces) {
        const QString name = QStringLiteral("comment%1%2.css").arg(int(pace.afterReturn)).arg(int(pace.rule));
        SCOPED_TRACE(name.toStdString());
        open(css, name);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwInfo"), true);
        focusText();
        caretTo(css.indexOf("*/") + 2);
        type({{"\n", pace.afterReturn}, {".mid2 a { color: blue; }", pace.rule}});
        EXPECT_EQ(markedNode(), QStringLiteral(".mid2 a"));
        EXPECT_EQ(watcherFeature(), int(SelectorType::Descendant));
        auto *info = qobject_cast<FeaturePagePalette *>(program->GetFloatingWindow(QStringLiteral("dwInfo")));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->currentFeature(), int(SelectorType::Descendant));
        trigger("miFSave");
        EXPECT_TRUE(readFile(tempPath(name)).contains("/* Links inside the menu */\n.mid2 a { color: blue; }\n"));
    }
}
