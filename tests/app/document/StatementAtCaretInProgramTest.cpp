// The statement at the caret in the program as main() builds it: every statement command and inserter takes the
// statement from the one lookup (a caret on a block's "}", after it and at the end of a sheet that ends with the
// block is in the block), and every path that moves the caret to another statement brings the views along
// (the statements palette's mark, the properties palette's fields, the support watcher, the info palette and the
// rule preview, read back from the web engine that shows it), so the write that follows goes where the views
// show. Keys and clicks reach the widgets as a user gives them.

#include "../preview/PageScript.h"
#include "../shell/ProgramFixture.h"
#include "WindowSettle.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeView>
#include <QWebEngineView>

#include "model/PropertyCodes.h"
#include "model/qnStyleSheet.h"
#include "model/SelectorType.h"
#include "preview/WebBrowserControl.h"
#include "preview/frmPreview.h"
#include "properties/KeywordEditor.h"
#include "properties/TextStyleEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "selectors/SimpleSelectorEditors.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/ObjectLookup.h"
#include "model/FeatureTitles.h"
#include "shell/SupportWatcher.h"
#include "support/FeaturePagePalettes.h"

namespace {

using namespace programtest;

class StatementAtCaretInProgram : public ProgramFixture
{
public:   // the paths of a table reach them
    using ProgramFixture::withModalDialog;
    // Opens the sheet ("|" marks the caret, put there as a click would) with the palettes shown.
    void open(const char *marked, const QString &name = QStringLiteral("sheet.css"))
    {
        QString text = QString::fromUtf8(marked);
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        text.remove(QLatin1Char('|'));
        path = writeFile(name, text.toUtf8());
        if (!program)
            start(path);
        else
            program->OpenOneStyleSheet(path);
        window = active();
        ASSERT_NE(window, nullptr);
        for (const char *dock : {"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwInfo", "dwPreviewRule"})
            program->dsMain()->setDockWindowVisible(QLatin1String(dock), true);
        editorOf(window)->setFocus();
        waitForTimers();
        if (caret >= 0)
            caretTo(caret);
    }
    void menuTool(const char *name) { trigger(name); }
    SourceEditControl *text() const { return editorOf(window); }
    // The caret put there as a click puts it, and taken in as after a click.
    void caretTo(qsizetype offset)
    {
        ASSERT_TRUE(ClickCaretTo(window, offset));
        settle();
    }
    void waitForTimers()
    {
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        settle();
    }
    void keyInText(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        editorOf(window)->setFocus();
        QTest::keyClick(editorOf(window), key, modifiers);
        waitForTimers();
    }

    qnSelectorPalette *statementsPalette() const
    {
        return qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    }
    void clickNode(qsizetype n)
    {
        QTreeView *tree = statementsPalette()->SelectorList();
        const QModelIndex item = statementsPalette()->node(n);
        ASSERT_TRUE(item.isValid());
        tree->scrollTo(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(item).center());
        waitForTimers();
    }
    QString markedNode() const
    {
        const qsizetype n = statementsPalette()->selectedStatement();
        return n > 0 ? statementsPalette()->node(n).data().toString() : QString();
    }
    void paletteTool(const char *name)
    {
        QAction *action = statementsPalette()->tool(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        waitForTimers();
    }

    qnPropertiesEditor *propertiesPalette() const
    {
        return qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
    }
    TextStylePropertiesEditor *textStyle()
    {
        propertiesPalette()->ShowEditor(0);
        settle();
        CategoryEditor *editor = nullptr;
        return propertiesPalette()->GetCurrentEditor(editor)
                   ? dynamic_cast<TextStylePropertiesEditor *>(editor->asWidget())
                   : nullptr;
    }
    static QComboBox *keywords(ValueEditor *editor)
    {
        auto *keyword = dynamic_cast<KeywordEditor *>(editor);
        return keyword ? keyword->KeywordValue() : nullptr;
    }
    // The user picks a keyword from a list of the palette.
    void choose(ValueEditor *editor, const QString &keyword)
    {
        QComboBox *list = keywords(editor);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(keyword);
        ASSERT_GE(index, 0) << keyword.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
        waitForTimers();
    }

    static int watcherFeature() { return supportWatcher() ? supportWatcher()->CurrentFeature() : -1; }
    int infoFeature() const
    {
        auto *info = qobject_cast<FeaturePagePalette *>(program->GetFloatingWindow(QStringLiteral("dwInfo")));
        return info ? info->currentFeature() : -1;
    }
    // What the rule preview shows, read from its page in the web engine: the declarations the engine took for
    // the page's sample paragraph ("p{...}"), or "" for a page without them (a blank page).
    QString previewedRule() const
    {
        auto *palette = dynamic_cast<fwRulePreview *>(program->FindEditor(QStringLiteral("fwRulePreview")));
        if (!palette)
            return QStringLiteral("(no rule preview)");
        return pagescript::run(palette->rulePreview()->view()->page(),
                               QStringLiteral("(function() { const s = document.styleSheets[0];"
                                              " return s && s.cssRules.length ? 'p{' + s.cssRules[0].style.cssText"
                                              " + '}' : ''; })()"))
            .toString();
    }
    // Waits until the rule preview shows that ("p{...}", or "" for a blank page); a page loads in its own time.
    bool previewShows(const char *wanted) const
    {
        QString shown;
        const bool done = QTest::qWaitFor([&] { return (shown = previewedRule()) == QLatin1String(wanted); }, 30000);
        if (!done)
            ADD_FAILURE() << "the rule preview shows \"" << shown.toStdString() << "\", not \"" << wanted << "\"";
        return done;
    }
    QString savedText()
    {
        // The frame is the active window again once a dialog has closed, as for a person's next key.
        QApplication::setActiveWindow(program.get());
        keyInText(Qt::Key_S, Qt::ControlModifier);
        return QString::fromUtf8(readFile(path));
    }

    qnStyleSheetWindow *window = nullptr;
    QString path;
};

// ---- the statement at the caret, for every command and inserter ----------------------------------------------

struct PlaceCase {
    const char *name;
    const char *sheet;   // "|" = caret; "^" = the caret goes to the end with Ctrl+End
    const char *removed;
    const char *duplicated;
};

const PlaceCase kPlaces[] = {
    {"AfterTheSheetsLastBlock", "a {}\n@media print {\n  p {\n    margin: 0;\n  }\n}\n^", "a {}\n",
     "a {}\n@media print {\n  p {\n    margin: 0;\n  }\n}\n\n@media print {\n  p {\n    margin: 0;\n  }\n}\n"},
    {"OnTheBlankLineBetweenTwoBlocks",
     "@media print {\n  p {}\n}\n|\n@supports (display: grid) {\n  q {}\n}\n",
     "@supports (display: grid) {\n  q {}\n}\n",
     "@media print {\n  p {}\n}\n\n@media print {\n  p {}\n}\n\n@supports (display: grid) {\n  q {}\n}\n"},
    {"InsideARuleNestedInTwoBlocks", "@media print {\n  @supports (x: y) {\n    p {c|olor: red;}\n  }\n}\n",
     "@media print {\n  @supports (x: y) {\n  }\n}\n",
     "@media print {\n  @supports (x: y) {\n    p {color: red;}\n\np {color: red;}\n  }\n}\n"},
    {"OnAnAtRulesHead", "a {}\n@supports (dis|play: grid) {\n  p {}\n}\n", "a {}\n",
     "a {}\n@supports (display: grid) {\n  p {}\n}\n\n@supports (display: grid) {\n  p {}\n}\n"},
    {"AfterAComment", "/* top */|\na {}\n", "a {}\n", "/* top */\n\n/* top */\na {}\n"},
};

void PrintTo(const PlaceCase &place, std::ostream *out)
{
    *out << place.name;
}

// One place a test: each opens its sheet twice.
class EveryCommandAtACaretPlace : public StatementAtCaretInProgram, public ::testing::WithParamInterface<PlaceCase>
{
};

} // namespace

TEST_P(EveryCommandAtACaretPlace, TakesTheStatementAtTheCaret)
{
    const PlaceCase &c = GetParam();
    const auto placeCaret = [&](const QString &name) {
        QByteArray sheet(c.sheet);
        const bool toEnd = sheet.endsWith('^');
        open(toEnd ? sheet.chopped(1).constData() : c.sheet, name);
        if (toEnd)
            keyInText(Qt::Key_End, Qt::ControlModifier);
    };

    placeCaret(QStringLiteral("remove.css"));
    paletteTool("miSRemove");
    EXPECT_EQ(savedText(), QString::fromUtf8(c.removed)) << "Remove";

    placeCaret(QStringLiteral("duplicate.css"));
    paletteTool("miSDuplicate");
    EXPECT_EQ(savedText(), QString::fromUtf8(c.duplicated)) << "Duplicate";
}

INSTANTIATE_TEST_SUITE_P(StatementAtCaretInProgram, EveryCommandAtACaretPlace, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

TEST_F(StatementAtCaretInProgram, AWizardsRulesGoAfterTheLastBlockNotIntoIt)
{
    open("a {}\n@media print {\n  p {\n    margin: 0;\n  }\n}\n");
    // The wizard's answer as its Finish gives it; what is checked is where the window puts its rules.
    frameDialogs().NavbarWizard = [](QStringList &) { return QStringLiteral("#navbar {\n  margin: 0;\n}\n"); };
    keyInText(Qt::Key_End, Qt::ControlModifier);
    trigger("miWizNavbar");
    waitForTimers();
    EXPECT_EQ(savedText(), QStringLiteral("a {}\n@media print {\n  p {\n    margin: 0;\n  }\n}\n\n#navbar {\n  margin: 0;\n}\n"));
}

// ---- the views follow every path that changes the statement at the caret -------------------------------------

namespace {

// A path that takes the caret from ".a" to ".b" ("|" in the sheet is where the caret starts).
struct CaretPath {
    const char *name;
    const char *sheet;
    std::function<void(StatementAtCaretInProgram &)> move;
    int feature;   // what the watcher and the info palette show at the caret's new place
};

const char *const kTwoRules = "/* site */\n.a {\n  font-style: |oblique;\n}\n.b {\n  font-weight: bold;\n}\n.c {}\n";

// ".b" as the views show it once the caret is there, and after the palette's write into it.
const char *const kBShown = "p{font-weight: bold;}";
const char *const kBWritten = "p{font-weight: bold; font-style: italic;}";

void dismissDialogSeeingB(StatementAtCaretInProgram &t, QDialog *dialog)
{
    // While the dialog opened on ".b" is up, the views show ".b" too.
    EXPECT_TRUE(t.previewShows(kBShown)) << "with the dialog up";
    EXPECT_EQ(t.markedNode(), QStringLiteral(".b"));
    if (TextStylePropertiesEditor *editor = t.textStyle())
        EXPECT_EQ(StatementAtCaretInProgram::keywords(editor->FontWeightEditor())->currentText(),
                  QStringLiteral("bold")) << "with the dialog up";
    dialog->reject();
}

const CaretPath kCaretPaths[] = {
    {"DownKeyInTheText", kTwoRules, [](StatementAtCaretInProgram &t) {
         for (int i = 0; i < 3; ++i)
             t.keyInText(Qt::Key_Down);
     }, PropertyNameToNumber(QStringLiteral("font-weight"))},
    // Right after its "}" the caret is still in ".a"; Return and the typed rule take it to ".b".
    {"TypingANewRule", "/* site */\n.a {\n  font-style: oblique;\n}|\n.c {}\n", [](StatementAtCaretInProgram &t) {
         t.keyInText(Qt::Key_Return);
         QTest::keyClicks(t.text(), QStringLiteral(".b { font-weight: bold; }"));
         t.waitForTimers();
     }, SelectorType::Class},
    {"GoToLine", kTwoRules, [](StatementAtCaretInProgram &t) {
         t.withModalDialog(
             [](QDialog *dialog) {
                 auto *field = dialog->findChild<QLineEdit *>();
                 ASSERT_NE(field, nullptr);
                 field->setText(QStringLiteral("6"));
                 QTest::keyClick(field, Qt::Key_Return);
             },
             [&t] { t.menuTool("miEGotoLine"); });
         t.waitForTimers();
     }, PropertyNameToNumber(QStringLiteral("font-weight"))},
    {"ClickOnTheNode", kTwoRules, [](StatementAtCaretInProgram &t) { t.clickNode(3); }, SelectorType::Class},
    // Down, Down, Up: the keys go on moving through the list, each one taking the caret along.
    {"KeysInTheStatementList", kTwoRules, [](StatementAtCaretInProgram &t) {
         QTreeView *tree = t.statementsPalette()->SelectorList();
         tree->setFocus();
         for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
             QTest::keyClick(tree, key);
             t.waitForTimers();
         }
         EXPECT_TRUE(tree->hasFocus());
     }, SelectorType::Class},
    // An edit in ".b", the caret back in ".a", then Ctrl+Z: the undo takes the caret to the edit's place.
    {"Undo", kTwoRules, [](StatementAtCaretInProgram &t) {
         const QString sheet = t.window->GetText();
         t.caretTo(sheet.indexOf(QLatin1String("bold")) + 4);
         t.keyInText(Qt::Key_X);
         t.caretTo(sheet.indexOf(QLatin1String("oblique")));
         ASSERT_TRUE(t.previewShows("p{font-style: oblique;}"));
         t.keyInText(Qt::Key_Z, Qt::ControlModifier);
         ASSERT_EQ(t.window->GetText(), sheet);
     }, PropertyNameToNumber(QStringLiteral("font-weight"))},
    // The first click of the double click picks ".b"; the dialog edits it.
    {"DialogFromADoubleClickOnTheNode", kTwoRules, [](StatementAtCaretInProgram &t) {
         QTreeView *tree = t.statementsPalette()->SelectorList();
         const QModelIndex item = t.statementsPalette()->node(3);
         ASSERT_TRUE(item.isValid());
         tree->scrollTo(item);
         const QPoint at = tree->visualRect(item).center();
         QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
         bool seen = false;
         t.withModalDialog(
             [&](QDialog *dialog) {
                 seen = true;
                 dismissDialogSeeingB(t, dialog);
             },
             [&] {
                 QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                 // The palette opens the dialog once the double click is done with.
                 QTRY_VERIFY_WITH_TIMEOUT(seen, 30000);
             });
         t.waitForTimers();
     }, SelectorType::Class},
    {"RemoveOfTheRuleAtTheCaret", kTwoRules, [](StatementAtCaretInProgram &t) { t.paletteTool("miSRemove"); },
     SelectorType::Class},
};

void PrintTo(const CaretPath &path, std::ostream *out)
{
    *out << path.name;
}

// One path a test: the web engine that shows the rule preview takes its time.
class EveryPathToAnotherRule : public StatementAtCaretInProgram, public ::testing::WithParamInterface<CaretPath>
{
};

} // namespace

TEST_P(EveryPathToAnotherRule, BringsTheViewsAlong)
{
    const CaretPath &path = GetParam();
    open(path.sheet);
    TextStylePropertiesEditor *editor = textStyle();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(markedNode(), QStringLiteral(".a"));
    ASSERT_EQ(keywords(editor->FontStyleEditor())->currentText(), QStringLiteral("oblique"));
    ASSERT_TRUE(previewShows("p{font-style: oblique;}"));

    path.move(*this);
    ASSERT_EQ(window->styleSheet().getStatementFromSelection(window->GetSelectionStart()).left(2), ".b");
    EXPECT_EQ(markedNode(), QStringLiteral(".b"));
    EXPECT_EQ(watcherFeature(), path.feature);
    EXPECT_EQ(infoFeature(), path.feature);
    EXPECT_EQ(keywords(editor->FontStyleEditor())->currentText(), QString());
    EXPECT_EQ(keywords(editor->FontWeightEditor())->currentText(), QStringLiteral("bold"));
    EXPECT_TRUE(previewShows(kBShown));

    // The next write from the palette goes to the rule the views show, and ".a" keeps what it had.
    choose(editor->FontStyleEditor(), QStringLiteral("italic"));
    const QString saved = savedText();
    EXPECT_TRUE(saved.contains(QLatin1String(".a {\n  font-style: oblique;\n}"))
                || !saved.contains(QLatin1String(".a"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QRegularExpression(QStringLiteral("\\.b \\{[^}]*bold[^}]*font-style: italic"))))
        << saved.toStdString();
    EXPECT_TRUE(previewShows(kBWritten));
}

INSTANTIATE_TEST_SUITE_P(StatementAtCaretInProgram, EveryPathToAnotherRule, ::testing::ValuesIn(kCaretPaths),
                         [](const ::testing::TestParamInfo<CaretPath> &info) { return std::string(info.param.name); });

TEST_F(StatementAtCaretInProgram, AtStartUpTheViewsShowTheStatementAtTheCaret)
{
    open(".b {\n  font-style: italic;\n}\n/* end */\n");
    EXPECT_EQ(watcherFeature(), SelectorType::Class);
    EXPECT_EQ(infoFeature(), SelectorType::Class);
    EXPECT_EQ(markedNode(), QStringLiteral(".b"));
    // The statement tools act on the statement at the caret before any node is clicked.
    for (const char *tool : {"miSEdit", "miSDuplicate", "miSRemove"})
        EXPECT_TRUE(statementsPalette()->tool(QLatin1String(tool))->isEnabled()) << tool;
    TextStylePropertiesEditor *editor = textStyle();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(keywords(editor->FontStyleEditor())->currentText(), QStringLiteral("italic"));
    EXPECT_TRUE(previewShows("p{font-style: italic;}"));
}

TEST_F(StatementAtCaretInProgram, ClosingTheLastSheetLeavesNoTopicOfIt)
{
    open("/* only a comment */\np { color: red; }\n");
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwInfo"), true);
    caretTo(window->GetText().indexOf(QLatin1String("red")));
    caretTo(0);
    ASSERT_EQ(watcherFeature(), SelectorType::Comment);
    ASSERT_EQ(infoFeature(), SelectorType::Comment);
    caretTo(window->GetText().indexOf(QLatin1String("red")));
    ASSERT_TRUE(previewShows("p{color: red;}"));
    caretTo(0);
    ASSERT_EQ(watcherFeature(), SelectorType::Comment);
    trigger("miFCloseWindow");
    settle(200);
    ASSERT_TRUE(program->openDocuments().isEmpty());
    // The support views name no topic: not the comment, nor the type selector that no sheet holds either.
    EXPECT_EQ(watcherFeature(), kNoTopic);
    EXPECT_EQ(program->dsMain()->dockWindowCaption(QStringLiteral("dwBrowserSupport")), QStringLiteral("Support Watcher"));
    auto *watcher = program->GetFloatingWindow(QStringLiteral("dwBrowserSupport"));
    ASSERT_NE(watcher, nullptr);
    for (QLabel *title : watcher->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^BrowserTitle"))))
        EXPECT_FALSE(title->isVisibleTo(watcher)) << title->text().toStdString();
    EXPECT_EQ(infoFeature(), kNoTopic);
    EXPECT_EQ(program->dsMain()->dockWindowCaption(QStringLiteral("dwInfo")), QStringLiteral("Info: Contents"));
    // Nothing of the closed sheet's rules is shown either.
    EXPECT_TRUE(previewShows(""));
}

TEST_F(StatementAtCaretInProgram, OnAnAtRulesHeadThePreviewShowsNoDeclarations)
{
    // A block's condition and its rules' declarations are not the head's own; a page's margins are not an
    // element's. The caret comes from a rule, so a preview left behind would still show "color: red".
    const struct {
        const char *sheet;
        const char *head;
    } heads[] = {
        {"a { color: red; }\n@supports (display: grid) {\n  p { margin: 0; }\n}\n", "grid"},
        {"a { color: red; }\n@page { margin: 1cm; }\n", "page"},
    };
    int file = 0;
    for (const auto &c : heads) {
        SCOPED_TRACE(c.sheet);
        open(c.sheet, QStringLiteral("head%1.css").arg(file++));
        caretTo(window->GetText().indexOf(QLatin1String("red")));
        ASSERT_TRUE(previewShows("p{color: red;}"));
        caretTo(window->GetText().indexOf(QLatin1String(c.head)));
        EXPECT_TRUE(previewShows("p{}"));
    }
}

TEST_F(StatementAtCaretInProgram, AfterRemoveTheMarkedRuleIsTheOneTheCommandsActOn)
{
    open("a {\n  x: 1;\n}\n[data-theme=dark] {\n  y: 2;\n}\nc {\n  z: 3;\n}\nd {}\n");
    clickNode(2);
    ASSERT_EQ(markedNode(), QStringLiteral("[data-theme=dark]"));
    // The node clicked selects its statement in the text, and the keys typed next go there.
    EXPECT_EQ(window->CSSEditor()->GetSelectedText(), QStringLiteral("[data-theme=dark] {\n  y: 2;\n}"));
    EXPECT_TRUE(text()->hasFocus());
    paletteTool("miSRemove");
    EXPECT_EQ(markedNode(), QStringLiteral("c"));
    paletteTool("miSDuplicate");
    EXPECT_EQ(savedText(), QStringLiteral("a {\n  x: 1;\n}\nc {\n  z: 3;\n}\n\nc {\n  z: 3;\n}\nd {}\n"));
    // The caret goes on after the copy, and so does the mark.
    EXPECT_EQ(markedNode(), QStringLiteral("d"));
}
