// Sheets whose comments, strings and selectors hold what a character-by-character reading takes for a comment's
// start or end, an at-rule or a markup comment marker, in the program as main() starts it: the statement list
// holds the statements a browser reads, and Remove and Bold act on the rule at the caret and on nothing else.
// Each change is saved with Ctrl+S and the file read back.
//
// The first rows begin as every Tailwind 3 build does (flowbite 2.x's flowbite.min.css among them, MIT licence,
// Bergside Inc.): a licence comment followed at once by the universal selector.

#include "TestNames.h"
#include "../properties/ProgramFrameFixture.h"
#include "WindowSettle.h"

#include <QClipboard>

#include "model/qnStyleSheet.h"

namespace {

struct SplitInProgram {
    const char *name;
    const char *sheet;
    std::initializer_list<const char *> statements;   // as the statement list holds them, trimmed
    const char *target;                               // the statement Remove and Bold act in (caret after its "{")
};

const SplitInProgram splitCases[] = {
    {"a comment's end before the universal selector",
     "/*x*/*{color:red}b{color:blue}c{top:1px}/*y*/d{left:0}",
     {"/*x*/", "*{color:red}", "b{color:blue}", "c{top:1px}", "/*y*/", "d{left:0}"}, "c{top:1px}"},
    {"an empty comment before the universal selector", "/**/*{a:b}p{color:red}", {"/**/", "*{a:b}", "p{color:red}"},
     "*{a:b}"},
    {"a tailwind build's first rule",
     "/*! tailwindcss v3.4.1 | MIT License | https://tailwindcss.com*/*,:after,:before{border:0 solid "
     "#e5e7eb;box-sizing:border-box}:after,:before{--tw-content:\"\"}html{line-height:1.5;font-family:Inter,"
     "ui-sans-serif}",
     {"/*! tailwindcss v3.4.1 | MIT License | https://tailwindcss.com*/",
      "*,:after,:before{border:0 solid #e5e7eb;box-sizing:border-box}", ":after,:before{--tw-content:\"\"}",
      "html{line-height:1.5;font-family:Inter,ui-sans-serif}"},
     "*,:after,:before{border:0 solid #e5e7eb;box-sizing:border-box}"},
    {"a comment that begins with a slash", "/*/ a{color:red} */ p {color:blue}", {"/*/ a{color:red} */", "p {color:blue}"},
     "p {color:blue}"},
    {"a commented-out media block",
     "/* @media (max-width: 600px) { */ a {color:red} /* } */ b {color:blue}",
     {"/* @media (max-width: 600px) { */", "a {color:red}", "/* } */", "b {color:blue}"}, "a {color:red}"},
    {"a comment that mentions imports", "/* see the @import rules */ .a {color:red} .b {color:blue}",
     {"/* see the @import rules */", ".a {color:red}", ".b {color:blue}"}, ".a {color:red}"},
    {"a comment that mentions media", "/* print @media styles */\n.a {color:red}\n.b {color:blue}",
     {"/* print @media styles */", ".a {color:red}", ".b {color:blue}"}, ".a {color:red}"},
    {"an attribute value that names media", "a[href*=\"@media\"] {color:red} b {color:blue}",
     {"a[href*=\"@media\"] {color:red}", "b {color:blue}"}, "a[href*=\"@media\"] {color:red}"},
    {"an attribute value that names imports", "a[href$=\"@import\"]{color:red}b{color:blue}",
     {"a[href$=\"@import\"]{color:red}", "b{color:blue}"}, "b{color:blue}"},
    {"a supports condition that names imports", "@supports (content:\"@import\"){a{color:red}}b{color:blue}",
     {"@supports (content:\"@import\"){a{color:red}}", "a{color:red}", "b{color:blue}"}, "b{color:blue}"},
    {"a markup comment end in a custom property", "a { --arrow: -->; color: red; }\nb {color:blue}",
     {"a { --arrow: -->; color: red; }", "b {color:blue}"}, "a { --arrow: -->; color: red; }"},
};

QStringList statementsOf(const QString &text)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    return sheet.GetAllStatementsAsText();
}

class StatementSplitInProgram : public ProgramFrameFixture
{
protected:
    // The whole sheet pasted over the text as a user does (Ctrl+A, Ctrl+V), the caret then just after the "{" of
    // `target`.
    void loadSheet(const QString &sheet, const QString &target)
    {
        QApplication::clipboard()->setText(sheet);
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(window->GetText(), sheet);
        const qsizetype at = sheet.indexOf(target);
        ASSERT_GE(at, 0) << target.toStdString();
        caretAt(at + target.indexOf(u'{') + 1);
        ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
    }

    QString savedText()
    {
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_S, Qt::ControlModifier);
        settle();
        return QString::fromUtf8(readFile(window->GetFile()));
    }
};

class EachSplitInProgram : public StatementSplitInProgram, public ::testing::WithParamInterface<SplitInProgram>
{
};

void PrintTo(const SplitInProgram &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(StatementSplit, EachSplitInProgram, ::testing::ValuesIn(splitCases),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(EachSplitInProgram, RemoveAndBoldActOnTheRuleAtTheCaretOnly)
{
    const SplitInProgram &c = GetParam();
    const QString sheet = QString::fromUtf8(c.sheet);
    const QString target = QString::fromUtf8(c.target);
    QStringList statements;
    for (const char *s : c.statements)
        statements.append(QString::fromUtf8(s));
    const qsizetype targetIndex = statements.indexOf(target);
    ASSERT_GE(targetIndex, 0);

    loadSheet(sheet, target);
    EXPECT_EQ(window->styleSheet().GetAllStatementsAsText(), statements);

    // Remove takes the rule at the caret whole, and nothing else.
    trigger("miSRemove");
    QStringList remaining = statements;
    remaining.removeAt(targetIndex);
    EXPECT_EQ(statementsOf(savedText()), remaining);

    // Bold writes into the rule at the caret: every other statement stays as it was.
    loadSheet(sheet, target);
    trigger("miFoBold");
    settle();
    const QString saved = savedText();
    const QStringList after = statementsOf(saved);
    ASSERT_EQ(after.size(), statements.size()) << saved.toStdString();
    for (qsizetype k = 0; k < after.size(); ++k) {
        if (k != targetIndex) {
            EXPECT_EQ(after[k], statements[k]) << saved.toStdString();
            continue;
        }
        EXPECT_TRUE(after[k].contains(QStringLiteral("font-weight: bold"))) << saved.toStdString();
        EXPECT_TRUE(after[k].startsWith(target.left(target.size() - 1))) << saved.toStdString();
        EXPECT_TRUE(after[k].endsWith(u'}')) << saved.toStdString();
    }

    // Format lays out the same statements: none merged or cut, every comment as it was.
    loadSheet(sheet, target);
    trigger("miEFormatStyleSheet");
    settle();
    const QString formatted = savedText();
    const QStringList laidOut = statementsOf(formatted);
    ASSERT_EQ(laidOut.size(), statements.size()) << formatted.toStdString();
    for (qsizetype k = 0; k < laidOut.size(); ++k) {
        if (statements[k].startsWith(QStringLiteral("/*")))
            EXPECT_EQ(laidOut[k], statements[k]) << formatted.toStdString();
    }
}

// A rule whose "}" is missing runs on to the end of the text: the bar writes at the end of the text, the text's
// ending kept; unless the text ends inside one of the rule's tokens (an address left open), where it writes
// nothing and the status bar says why.
TEST_F(StatementSplitInProgram, ARuleWithoutItsClosingBraceTakesTheWriteAtTheTextsEnd)
{
    const struct {
        const char *name;
        const char *sheet;
        const char *target;
        const char *saved;     // nullptr: as it was
    } cases[] = {
        {"the last rule, open", ".a {color:red}\n.b {color:blue\n", ".b {",
         ".a {color:red}\n.b {color:blue;\nfont-weight: bold;\n"},
        {"a rule whose address runs on", ".a {background:url(x.png}\n.b {color:blue}\n", ".a {", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sheet = QString::fromUtf8(c.sheet);
        loadSheet(sheet, QString::fromUtf8(c.target));
        program->ShowStatusMessage(QString());
        trigger("miFoBold");
        settle();
        if (!c.saved)
            EXPECT_TRUE(program->statusMessage().contains(QStringLiteral("no closing brace")))
                << program->statusMessage().toStdString();
        EXPECT_EQ(savedText().toStdString(), c.saved ? std::string(c.saved) : sheet.toStdString());
    }
}
