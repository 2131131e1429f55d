// Rules nested in rules, a comment between a selector and its "{", and the rules inside today's at-rules, in the
// program as main() starts it: the statements palette shows each rule once (a nested rule under its parent),
// Remove Statement takes the whole rule, the saved file holds what is left, and the colouring paints selectors
// as selectors.

#include "../shell/ProgramFixture.h"
#include "../selectors/TreeText.h"

#include <QTreeView>

#include <Qsci/qsciscintillabase.h>

#include "document/CssLineScanner.h"
#include "document/LexClass.h"
#include "model/qnStyleSheet.h"
#include "platform/DockStudio.h"
#include "selectors/qnSelectorPalette.h"

namespace {

using namespace programtest;

class NestedRulesInProgram : public ProgramFixture
{
protected:
    qnStyleSheetWindow *openSheet(const QByteArray &text)
    {
        m_path = writeFile(QStringLiteral("nested.css"), text);
        start(m_path);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
        settle();
        qnStyleSheetWindow *window = active();
        EXPECT_NE(window, nullptr);
        // The window re-splits after a pause; wait until the palette shows the sheet.
        EXPECT_TRUE(QTest::qWaitFor([this] { return palette()->SelectorList()->model()->rowCount() > 0; }, 5000));
        return window;
    }
    qnSelectorPalette *palette() const
    {
        return qobject_cast<qnSelectorPalette *>(program->FindEditor(QStringLiteral("qnSelectorPalette")));
    }
    // The palette's tree as text: one line per node, two blanks deeper per level.
    std::string tree() const { return TreeText(palette()->SelectorList()); }
    // Puts the caret at a character offset as a click there would, then runs Remove Statement from the menu
    // and saves with Ctrl+S.
    void removeStatementAt(qnStyleSheetWindow *window, qsizetype offset)
    {
        SourceEditControl *editor = editorOf(window);
        editor->setFocus();
        editor->setCaret(window->CSSEditor()->CharOffsetToColumn(offset), window->CSSEditor()->CharOffsetToRow(offset));
        settle();
        trigger("miSRemove");
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        settle();
    }
    int styleAt(qnStyleSheetWindow *window, int line, int column) const
    {
        SourceEditControl *editor = editorOf(window);
        return LexClass::tokenTypeForStyle(
            int(editor->sci(QsciScintillaBase::SCI_GETSTYLEAT, editor->bytePosition(column, line))));
    }
    struct Styled {
        int line, column, kind;
    };
    // The window's colouring at each place holds the expected token kind.
    void expectStyles(qnStyleSheetWindow *window, std::initializer_list<Styled> expected) const
    {
        for (const Styled &e : expected)
            EXPECT_EQ(styleAt(window, e.line, e.column), e.kind) << "line " << e.line << ", column " << e.column;
    }

    QString m_path;
};

TEST_F(NestedRulesInProgram, ANestedRuleStaysInItsParentAndRemoveTakesTheWholeBlock)
{
    const QByteArray sheet = ".nav { color: blue; & a { color: red; } &:hover { color: green; } }\n"
                             "h1 { margin: 0 }\n";
    qnStyleSheetWindow *window = openSheet(sheet);
    ASSERT_NE(window, nullptr);
    // The nested rules are listed under their parent.
    EXPECT_EQ(tree(), ".nav\n  & a\n  &:hover\nh1\n");
    EXPECT_EQ(window->styleSheet().CachedStatements().size(), 4);
    // The caret on the nested rule: Remove takes the whole rule it is written in.
    removeStatementAt(window, QString::fromUtf8(sheet).indexOf(QStringLiteral("red")));
    EXPECT_EQ(readFile(m_path).toStdString(), "h1 { margin: 0 }\n");
    EXPECT_EQ(tree(), "h1\n");
}

TEST_F(NestedRulesInProgram, ACommentBeforeTheBraceBelongsToTheRule)
{
    const struct {
        const char *sheet;
        const char *caretBefore;   // the text the caret is put before
        const char *tree;
        const char *saved;
    } cases[] = {
        {"nav a /* main menu */ { padding: 0; }\np { margin: 0 }\n", "padding", "nav a /* main menu */\np\n",
         "p { margin: 0 }\n"},
        {"nav a /* main menu */ { padding: 0; }\np { margin: 0 }\n", "main menu",
         "nav a /* main menu */\np\n", "p { margin: 0 }\n"},
        {"ul, /* the second */ ol { list-style: none }\np {}\n", "ol", "ul, /* the second */ ol\np\n", "p {}\n"},
        {"@media print {\n  footer /* page foot */ { display: block }\n  p {}\n}\n", "display",
         "@media print\n  footer /* page foot */\n  p\n", "@media print {\n  p {}\n}\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheet);
        qnStyleSheetWindow *window = openSheet(c.sheet);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(tree(), c.tree);
        removeStatementAt(window, QString::fromUtf8(c.sheet).indexOf(QString::fromUtf8(c.caretBefore)));
        EXPECT_EQ(readFile(m_path).toStdString(), c.saved);
        program->close();
        program.reset();
        settle();
    }
}

TEST_F(NestedRulesInProgram, RulesInsideAtRulesAndStringsAreColouredAsWritten)
{
    const QByteArray sheet = "@layer base {\n"                        // 0
                             "  h1:hover,\n"                          // 1
                             "  h2 {\n"                               // 2
                             "    color: red;\n"                      // 3
                             "  }\n"                                  // 4
                             "}\n"                                    // 5
                             "a { background: url(\"a/*b.png\") }\n"  // 6
                             ".nav {\n"                               // 7
                             "  & a { color: red; }\n"                // 8
                             "  margin: 0;\n"                         // 9
                             "}\n"                                    // 10
                             "p { color: red }\n";                    // 11
    qnStyleSheetWindow *window = openSheet(sheet);
    ASSERT_NE(window, nullptr);
    expectStyles(window, {
        {1, 2, CssSelector},  {1, 5, CssSelector},  {2, 2, CssSelector}, {3, 4, CssProperty}, {3, 11, CssValue},
        {6, 0, CssSelector},  {6, 4, CssProperty},  {6, 20, CssValue},   {6, 25, CssValue},   {6, 32, CssBrace},
        {8, 2, CssSelector},  {8, 8, CssProperty},  {9, 2, CssProperty}, {9, 10, CssValue},   {11, 0, CssSelector},
        {11, 4, CssProperty},
    });
}

// A nested rule's selector that begins with a colon is a selector, and a ";" or "}" inside a value's brackets
// ends neither the value nor the block: the whole value gets one verdict (an unmatched "}" makes a fallback
// invalid), and the declarations and rules after it keep theirs.
TEST_F(NestedRulesInProgram, ColonSelectorsAndBracesInsideBracketsAreColouredAsWritten)
{
    const QByteArray sheet = ".x{position:fixed;:where(&:checked){color:red}}\n" // 0
                             ".y {\n"                                          // 1
                             "  ::before { color: red }\n"                     // 2
                             "  color: var(--c, });\n"                         // 3
                             "  margin: 0;\n"                                  // 4
                             "}\n"                                             // 5
                             "p { color: red }\n";                             // 6
    qnStyleSheetWindow *window = openSheet(sheet);
    ASSERT_NE(window, nullptr);
    expectStyles(window, {
        {0, 18, CssSelector}, {0, 19, CssSelector}, {0, 27, CssSelector}, {0, 36, CssProperty}, {0, 42, CssValue},
        {2, 2, CssSelector},  {2, 4, CssSelector},  {2, 13, CssProperty}, {3, 2, CssProperty},  {4, 2, CssProperty},
        {4, 10, CssValue},    {6, 0, CssSelector},  {6, 4, CssProperty},  {3, 9, CssInvalidValue},
        {3, 18, CssInvalidValue}, {3, 19, CssInvalidValue},
    });
}

} // namespace
