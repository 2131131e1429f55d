// The statement at the caret in the program as main() builds it: every statement command and inserter takes the
// statement from the one lookup (a caret on a block's "}", after it and at the end of a sheet that ends with the
// block is in the block), and every path that moves the caret to another statement brings the views along
// (the statements palette's mark, the support watcher, the info palette), so the
// write that follows goes where the views show. Keys and clicks reach the widgets as a user gives them.

#include "../shell/ProgramFixture.h"
#include "WindowSettle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "model/PropertyCodes.h"
#include "model/qnStyleSheet.h"
#include "model/SelectorType.h"
#include "properties/KeywordEditor.h"
#include "properties/TextStyleEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "selectors/SimpleSelectorEditors.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/ObjectLookup.h"
#include "shell/SupportWatcher.h"
#include "support/FeaturePagePalettes.h"

namespace {

using namespace programtest;

class StatementAtCaretInProgram : public ProgramFixture
{
public:   // the paths of a table reach them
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
        QTreeWidget *tree = statementsPalette()->SelectorList();
        QTreeWidgetItem *item = statementsPalette()->node(n);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        waitForTimers();
    }
    QString markedNode() const
    {
        const qsizetype n = statementsPalette()->selectedStatement();
        return n > 0 ? statementsPalette()->node(n)->text(0) : QString();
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
    const char *place;
    const char *sheet;   // "|" = caret; "^" = the caret goes to the end with Ctrl+End
    const char *removed;
    const char *duplicated;
};

const PlaceCase kPlaces[] = {
    {"after the sheet's last block", "a {}\n@media print {\n  p {\n    margin: 0;\n  }\n}\n^", "a {}\n",
     "a {}\n@media print {\n  p {\n    margin: 0;\n  }\n}\n\n@media print {\n  p {\n    margin: 0;\n  }\n}\n"},
    {"on the blank line between two blocks",
     "@media print {\n  p {}\n}\n|\n@supports (display: grid) {\n  q {}\n}\n",
     "@supports (display: grid) {\n  q {}\n}\n",
     "@media print {\n  p {}\n}\n\n@media print {\n  p {}\n}\n\n@supports (display: grid) {\n  q {}\n}\n"},
    {"inside a rule nested in two blocks", "@media print {\n  @supports (x: y) {\n    p {c|olor: red;}\n  }\n}\n",
     "@media print {\n  @supports (x: y) {\n  }\n}\n",
     "@media print {\n  @supports (x: y) {\n    p {color: red;}\n\np {color: red;}\n  }\n}\n"},
    {"on an at-rule's head", "a {}\n@supports (dis|play: grid) {\n  p {}\n}\n", "a {}\n",
     "a {}\n@supports (display: grid) {\n  p {}\n}\n\n@supports (display: grid) {\n  p {}\n}\n"},
    {"after a comment", "/* top */|\na {}\n", "a {}\n", "/* top */\n\n/* top */\na {}\n"},
};

} // namespace

TEST_F(StatementAtCaretInProgram, EveryCommandTakesTheStatementAtTheCaret)
{
    int file = 0;
    for (const PlaceCase &c : kPlaces) {
        SCOPED_TRACE(c.place);
        const auto placeCaret = [&](const QString &name) {
            QByteArray sheet(c.sheet);
            const bool toEnd = sheet.endsWith('^');
            open(toEnd ? sheet.chopped(1).constData() : c.sheet, name);
            if (toEnd)
                keyInText(Qt::Key_End, Qt::ControlModifier);
        };

        placeCaret(QStringLiteral("remove%1.css").arg(file));
        paletteTool("miSRemove");
        EXPECT_EQ(savedText(), QString::fromUtf8(c.removed)) << "Remove";

        placeCaret(QStringLiteral("duplicate%1.css").arg(file));
        paletteTool("miSDuplicate");
        EXPECT_EQ(savedText(), QString::fromUtf8(c.duplicated)) << "Duplicate";

        ++file;
    }
}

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
// The caret starts in ".a"; each path takes it to ".b".
const char *const kTwoRules = "/* site */\n.a {\n  font-style: oblique;\n}\n.b {\n  font-weight: bold;\n}\n.c {}\n";
} // namespace

TEST_F(StatementAtCaretInProgram, EveryPathToAnotherRuleBringsTheViewsAlong)
{
    const QString sheet = QString::fromUtf8(kTwoRules);
    const qsizetype inA = sheet.indexOf(QLatin1String("oblique"));
    const int fontWeight = PropertyNameToNumber(QStringLiteral("font-weight"));

    const struct {
        const char *path;
        std::function<void(StatementAtCaretInProgram &)> move;
        int feature;   // what the watcher and the info palette show at the caret's new place
    } paths[] = {
        {"the Down key", [](StatementAtCaretInProgram &t) {
             for (int i = 0; i < 3; ++i)
                 t.keyInText(Qt::Key_Down);
         }, fontWeight},
        {"Go to Line", [](StatementAtCaretInProgram &t) {
             t.withModalDialog(
                 [](QDialog *dialog) {
                     auto *field = dialog->findChild<QLineEdit *>();
                     ASSERT_NE(field, nullptr);
                     field->setText(QStringLiteral("6"));
                     QTest::keyClick(field, Qt::Key_Return);
                 },
                 [&t] { t.menuTool("miEGotoLine"); });
             t.waitForTimers();
         }, fontWeight},
        {"a click on the node", [](StatementAtCaretInProgram &t) { t.clickNode(3); }, SelectorType::Class},
        {"Remove of the rule at the caret", [](StatementAtCaretInProgram &t) { t.paletteTool("miSRemove"); },
         SelectorType::Class},
    };
    int file = 0;
    for (const auto &path : paths) {
        SCOPED_TRACE(path.path);
        open(kTwoRules, QStringLiteral("path%1.css").arg(file++));
        TextStylePropertiesEditor *editor = textStyle();
        ASSERT_NE(editor, nullptr);
        caretTo(inA);
        ASSERT_EQ(markedNode(), QStringLiteral(".a"));
        ASSERT_EQ(keywords(editor->FontStyleEditor())->currentText(), QStringLiteral("oblique"));

        path.move(*this);
        ASSERT_EQ(window->styleSheet().getStatementFromSelection(window->GetSelectionStart()).left(2), ".b");
        EXPECT_EQ(markedNode(), QStringLiteral(".b"));
        EXPECT_EQ(watcherFeature(), path.feature);
        EXPECT_EQ(infoFeature(), path.feature);
        EXPECT_EQ(keywords(editor->FontStyleEditor())->currentText(), QString());
        EXPECT_EQ(keywords(editor->FontWeightEditor())->currentText(), QStringLiteral("bold"));

        // The next write from the palette goes to the rule it shows, and ".a" keeps what it had.
        choose(editor->FontStyleEditor(), QStringLiteral("italic"));
        const QString saved = savedText();
        EXPECT_TRUE(saved.contains(QLatin1String(".a {\n  font-style: oblique;\n}"))
                    || !saved.contains(QLatin1String(".a"))) << saved.toStdString();
        EXPECT_TRUE(saved.contains(QRegularExpression(QStringLiteral("\\.b \\{[^}]*bold[^}]*font-style: italic"))))
            << saved.toStdString();
    }
}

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
}

TEST_F(StatementAtCaretInProgram, ClosingTheLastSheetLeavesNoTopicOfIt)
{
    open("/* only a comment */\n");
    ASSERT_EQ(watcherFeature(), SelectorType::Comment);
    trigger("miFCloseWindow");
    settle(200);
    ASSERT_TRUE(program->openDocuments().isEmpty());
    EXPECT_NE(watcherFeature(), SelectorType::Comment);
    EXPECT_NE(infoFeature(), SelectorType::Comment);
}

TEST_F(StatementAtCaretInProgram, AfterRemoveTheMarkedRuleIsTheOneTheCommandsActOn)
{
    open("a {\n  x: 1;\n}\n[data-theme=dark] {\n  y: 2;\n}\nc {\n  z: 3;\n}\nd {}\n");
    clickNode(2);
    ASSERT_EQ(markedNode(), QStringLiteral("[data-theme=dark]"));
    paletteTool("miSRemove");
    EXPECT_EQ(markedNode(), QStringLiteral("c"));
    paletteTool("miSDuplicate");
    EXPECT_EQ(savedText(), QStringLiteral("a {\n  x: 1;\n}\nc {\n  z: 3;\n}\n\nc {\n  z: 3;\n}\nd {}\n"));
    // The caret goes on after the copy, and so does the mark.
    EXPECT_EQ(markedNode(), QStringLiteral("d"));
}
