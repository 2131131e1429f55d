// Sheets whose statements a character-by-character reading cut wrongly, in the program as main() builds it: a
// "}" or ";" inside brackets (a value's, an at-rule head's), what stands directly inside a top-level block (a ";"
// after a rule, declarations in @scope, the markup comment markers, descriptors before an inner block, an escaped
// at-keyword), at-rules the program does not know, and "-->" before a nested rule. The statement
// list names the statements a browser reads, and Remove, Duplicate, Edit and Bold act on the statement at the
// caret and on nothing else, as the saved file shows.

#include "SheetInProgram.h"

#include <QLabel>
#include "TestNames.h"

#include "document/DocumentDeclarationWrites.h"
#include "document/SheetDocument.h"
#include "model/qnStyleSheet.h"

namespace {

using namespace programtest;

enum class Act { Remove, Duplicate, Edit, Bold };

struct ShapeCase {
    const char *name;
    const char *sheet;                          // "|" = the caret
    std::initializer_list<const char *> rows;   // the statement list, trimmed
    Act act;
    const char *saved;                          // the saved text; nullptr: as it was
};

const ShapeCase kShapes[] = {
    // A "}" inside var()'s brackets ends nothing.
    {"brace in var, Remove", ".|a {\n  color: var(--x, });\n  top: 0;\n}\n.b {\n  left: 0;\n}\n",
     {".a {\n  color: var(--x, });\n  top: 0;\n}", ".b {\n  left: 0;\n}"}, Act::Remove, ".b {\n  left: 0;\n}\n"},
    {"brace in var, Duplicate", ".|a {\n  color: var(--x, });\n  top: 0;\n}\n.b {\n  left: 0;\n}\n",
     {".a {\n  color: var(--x, });\n  top: 0;\n}", ".b {\n  left: 0;\n}"}, Act::Duplicate,
     ".a {\n  color: var(--x, });\n  top: 0;\n}\n\n.a {\n  color: var(--x, });\n  top: 0;\n}\n.b {\n  left: 0;\n}\n"},
    {"brace in var, Bold", ".a {\n  color: var(--x, });|\n  top: 0;\n}\n.b {\n  left: 0;\n}\n",
     {".a {\n  color: var(--x, });\n  top: 0;\n}", ".b {\n  left: 0;\n}"}, Act::Bold,
     ".a {\n  color: var(--x, });\n  top: 0;\n  font-weight: bold;\n}\n.b {\n  left: 0;\n}\n"},
    {"brace in var, Edit", ".|a {\n  color: var(--x, });\n  top: 0;\n}\n.b {\n  left: 0;\n}\n",
     {".a {\n  color: var(--x, });\n  top: 0;\n}", ".b {\n  left: 0;\n}"}, Act::Edit, nullptr},
    // A ";" inside an at-rule's brackets ends nothing.
    {"semicolon in a layer name", "@import url(x) layer(a;b);\na|{top:0}\n", {"@import url(x) layer(a;b);", "a{top:0}"},
     Act::Remove, "@import url(x) layer(a;b);\n"},
    // A ";" after a rule in @media is nothing: no row holds the block's "}".
    {"semicolon after a rule, Remove", "@media print {\n  .|a { top: 0; };\n}\n.b { left: 0; }\n",
     {"@media print {\n  .a { top: 0; };\n}", ".a { top: 0; }", ".b { left: 0; }"}, Act::Remove,
     "@media print {\n  ;\n}\n.b { left: 0; }\n"},
    {"semicolon after a rule, Duplicate", "@media print {\n  .|a { top: 0; };\n}\n.b { left: 0; }\n",
     {"@media print {\n  .a { top: 0; };\n}", ".a { top: 0; }", ".b { left: 0; }"}, Act::Duplicate,
     "@media print {\n  .a { top: 0; }\n\n.a { top: 0; };\n}\n.b { left: 0; }\n"},
    {"semicolon after a rule, Bold", "@media print {\n  .a { |top: 0; };\n}\n.b { left: 0; }\n",
     {"@media print {\n  .a { top: 0; };\n}", ".a { top: 0; }", ".b { left: 0; }"}, Act::Bold,
     "@media print {\n  .a { top: 0; font-weight: bold; };\n}\n.b { left: 0; }\n"},
    {"semicolon after a rule, Edit", "@media print {\n  .|a { top: 0; };\n}\n.b { left: 0; }\n",
     {"@media print {\n  .a { top: 0; };\n}", ".a { top: 0; }", ".b { left: 0; }"}, Act::Edit, nullptr},
    // Declarations directly in @scope are the block's own: no row of their own, and no write goes into the rule
    // beside them.
    {"scope, rule first, Remove", "@scope (.card) {\n  i|mg { top: 0; }\n  color: red;\n}\n.b { left: 0; }\n",
     {"@scope (.card) {\n  img { top: 0; }\n  color: red;\n}", "img { top: 0; }", ".b { left: 0; }"}, Act::Remove,
     "@scope (.card) {\n  color: red;\n}\n.b { left: 0; }\n"},
    {"scope, rule first, Duplicate", "@scope (.card) {\n  i|mg { top: 0; }\n  color: red;\n}\n.b { left: 0; }\n",
     {"@scope (.card) {\n  img { top: 0; }\n  color: red;\n}", "img { top: 0; }", ".b { left: 0; }"},
     Act::Duplicate, "@scope (.card) {\n  img { top: 0; }\n\nimg { top: 0; }\n  color: red;\n}\n.b { left: 0; }\n"},
    {"scope, rule first, Remove on the declaration", "@scope (.card) {\n  img { top: 0; }\n  co|lor: red;\n}\n.b { left: 0; }\n",
     {"@scope (.card) {\n  img { top: 0; }\n  color: red;\n}", "img { top: 0; }", ".b { left: 0; }"}, Act::Remove,
     ".b { left: 0; }\n"},
    {"scope, declaration first, Bold", "@scope (.card) {\n  color: red;|\n  img { top: 0; }\n}\n.b { left: 0; }\n",
     {"@scope (.card) {\n  color: red;\n  img { top: 0; }\n}", "img { top: 0; }", ".b { left: 0; }"}, Act::Bold,
     "@scope (.card) {\n  color: red;\n  font-weight: bold;\n  img { top: 0; }\n}\n.b { left: 0; }\n"},
    {"scope, rule first, Bold", "@scope (.card) {\n  img { top: 0; }\n  color: red;|\n}\n.b { left: 0; }\n",
     {"@scope (.card) {\n  img { top: 0; }\n  color: red;\n}", "img { top: 0; }", ".b { left: 0; }"}, Act::Bold,
     "@scope (.card) {\n  font-weight: bold;\n  img { top: 0; }\n  color: red;\n}\n.b { left: 0; }\n"},
    // Declarations directly in @media are dropped by CSS: nothing is written there, and the palette says why.
    {"declaration in media, Bold", "@media print {\n  color: red;|\n  img { top: 0; }\n}\n",
     {"@media print {\n  color: red;\n  img { top: 0; }\n}", "img { top: 0; }"}, Act::Bold, nullptr},
    {"scope, declaration first, Remove", "@scope (.card) {\n  color: red;\n  i|mg { top: 0; }\n}\n.b { left: 0; }\n",
     {"@scope (.card) {\n  color: red;\n  img { top: 0; }\n}", "img { top: 0; }", ".b { left: 0; }"}, Act::Remove,
     "@scope (.card) {\n  color: red;\n}\n.b { left: 0; }\n"},
    {"scope, declaration first, Edit", "@scope (.card) {\n  color: red;\n  i|mg { top: 0; }\n}\n.b { left: 0; }\n",
     {"@scope (.card) {\n  color: red;\n  img { top: 0; }\n}", "img { top: 0; }", ".b { left: 0; }"}, Act::Edit,
     nullptr},
    // The markup comment markers and a leading ";" in a block are nothing.
    {"markers in a block", "@media print { --> a{top:0} <!-- ; |b{left:0} }\n.c{}\n",
     {"@media print { --> a{top:0} <!-- ; b{left:0} }", "a{top:0}", "b{left:0}", ".c{}"}, Act::Remove,
     "@media print { --> a{top:0} <!-- ; }\n.c{}\n"},
    {"a leading semicolon in a block", "@media print {; |a{top:0}}\n.c{}\n",
     {"@media print {; a{top:0}}", "a{top:0}", ".c{}"}, Act::Bold, "@media print {; a{top:0;\nfont-weight: bold;}}\n.c{}\n"},
    // Descriptors before an inner block are the block's own.
    {"descriptors before an inner block", "@font-feature-values F{font-display:swap;@swa|sh{x:1}}\n.c{}\n",
     {"@font-feature-values F{font-display:swap;@swash{x:1}}", "@swash{x:1}", ".c{}"}, Act::Remove,
     "@font-feature-values F{font-display:swap;}\n.c{}\n"},
    // An escaped at-keyword names its at-rule.
    {"escaped at-keyword", "@\\6d edia print{a|{top:0}}\n.c{}\n", {"@\\6d edia print{a{top:0}}", "a{top:0}", ".c{}"},
     Act::Remove, "@\\6d edia print{}\n.c{}\n"},
    // The brackets of an at-rule's head hold their braces: the block's "{" is the one after them.
    {"braces in a head's brackets, Remove", "@supports (--x:{}){a|{color:red}}\nb{color:blue}\n",
     {"@supports (--x:{}){a{color:red}}", "a{color:red}", "b{color:blue}"}, Act::Remove,
     "@supports (--x:{}){}\nb{color:blue}\n"},
    {"braces in a head's brackets, Bold", "@supports (--x:{}){a{co|lor:red}}\nb{color:blue}\n",
     {"@supports (--x:{}){a{color:red}}", "a{color:red}", "b{color:blue}"}, Act::Bold,
     "@supports (--x:{}){a{color:red;\nfont-weight: bold;}}\nb{color:blue}\n"},
    // An at-rule the program does not know: the rules it holds are rules of their own, and its own declarations
    // take no write (what it makes of them is not known), wherever it stands.
    {"unknown at-rule holding a rule, Bold", "@foo{a{co|lor:red}}\nb{color:blue}\n",
     {"@foo{a{color:red}}", "a{color:red}", "b{color:blue}"}, Act::Bold,
     "@foo{a{color:red;\nfont-weight: bold;}}\nb{color:blue}\n"},
    {"unknown at-rule holding a rule, Remove", "@foo{a{co|lor:red}}\nb{color:blue}\n",
     {"@foo{a{color:red}}", "a{color:red}", "b{color:blue}"}, Act::Remove, "@foo{}\nb{color:blue}\n"},
    {"escaped name, Bold", "@media\\ print{a{co|lor:red}}\nb{color:blue}\n",
     {"@media\\ print{a{color:red}}", "a{color:red}", "b{color:blue}"}, Act::Bold,
     "@media\\ print{a{color:red;\nfont-weight: bold;}}\nb{color:blue}\n"},
    {"unknown at-rule of declarations, Bold", "@foo{co|lor:red}\nb{color:blue}\n", {"@foo{color:red}", "b{color:blue}"},
     Act::Bold, nullptr},
    {"unknown at-rule in scope, Bold", "@scope (.a) {\n  @foo { co|lor: red; }\n}\n",
     {"@scope (.a) {\n  @foo { color: red; }\n}", "@foo { color: red; }"}, Act::Bold, nullptr},
    {"unknown at-rule in a rule, Bold", ".a { @apply --x { b|: c } d: e }\n",
     {".a { @apply --x { b: c } d: e }", "@apply --x { b: c }"}, Act::Bold, nullptr},
    // "-->" in a block hides no rule nested after it.
    {"markup marker before a nested rule, Bold", "a{b:c; --> &:hover{d|:e}}\n", {"a{b:c; --> &:hover{d:e}}", "&:hover{d:e}"},
     Act::Bold, "a{b:c; --> &:hover{d:e;\nfont-weight: bold;}}\n"},
};

class EachShape : public SheetInProgram, public ::testing::WithParamInterface<ShapeCase>
{
};

void PrintTo(const ShapeCase &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(BlocksAndBrackets, EachShape, ::testing::ValuesIn(kShapes),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(EachShape, TheCommandActsOnTheStatementTheRowNames)
{
    const ShapeCase &c = GetParam();
    const QString marked = QString::fromUtf8(c.sheet);
    const QString sheet = QString(marked).remove(QLatin1Char('|'));
    open(marked, QStringLiteral("shape.css"));
    QStringList rows;
    for (const char *row : c.rows)
        rows.append(QString::fromUtf8(row));
    EXPECT_EQ(window->styleSheet().GetAllStatementsAsText(), rows);

    switch (c.act) {
    case Act::Remove:
        trigger("miSRemove");
        break;
    case Act::Duplicate:
        trigger("miSDuplicate");
        break;
    case Act::Edit:
        EXPECT_FALSE(editAndPressOk().isEmpty()) << "no dialog opened";
        break;
    case Act::Bold:
        program->ShowStatusMessage(QString());
        trigger("miFoBold");
        break;
    }
    waitForTimers();
    const QString saved = savedText();
    EXPECT_EQ(saved.toStdString(), (c.saved ? QString::fromUtf8(c.saved) : sheet).toStdString());
    // Where nothing can be written the bar is off, and the properties palette says why.
    if (c.act == Act::Bold && !c.saved) {
        EXPECT_FALSE(tool("miFoBold")->isEnabled());
        ASSERT_NE(propertiesPalette(), nullptr);
        EXPECT_FALSE(propertiesPalette()->note()->text().isEmpty());
    }
}

// In an @page rule the palettes and the bar write nothing: the properties palette says why, and so does a write
// asked for there.
TEST_F(SheetInProgram, AnPageRuleSaysWhyNothingIsWrittenThere)
{
    open(QStringLiteral("@page { mar|gin: 2in; }\n"), QStringLiteral("page.css"));
    ASSERT_NE(propertiesPalette(), nullptr);
    EXPECT_FALSE(tool("miFoBold")->isEnabled());
    EXPECT_TRUE(propertiesPalette()->note()->text().contains(QLatin1String("@page")))
        << propertiesPalette()->note()->text().toStdString();
    const DeclarationWriteOutcome outcome = writeDeclaration(*window->sheetDocument(), DeclarationWriteKind::Change,
                                                             QStringLiteral("margin"), QStringLiteral("1in"));
    EXPECT_TRUE(outcome.message.contains(QLatin1String("@page"))) << outcome.message.toStdString();
    EXPECT_EQ(savedText(), QStringLiteral("@page { margin: 2in; }\n"));
}
