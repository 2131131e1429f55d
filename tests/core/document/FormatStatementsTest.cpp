#include "DeclarationTestSupport.h"

#include "document/StatementFormatting.h"

namespace {

struct FormatCase {
    const char *name;
    const char *before;
    const char *after;
};

class FormatOneStatementTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatOneStatementTable, LaysOutWithDefaultSeparators)
{
    EXPECT_EQ(FormatOneStatement(QString::fromUtf8(GetParam().before), defaultSeparators()),
              QString::fromUtf8(GetParam().after));
}

const FormatCase kOne[] = {
    {"Compact", "a{color:red;font-size:12px}", "a {color:red;\nfont-size:12px}"},
    {"LastSemicolonKeepsNoBreak", "a {color: red;}", "a {color: red;}"},
    {"IndentationNotKept", "h1 {\n    color: red;\n    margin: 0;\n}", "h1 {color: red;\nmargin: 0;}"},
    {"InsideOfDeclarationsUntouched", "a  {color :  red ;  margin:0}", "a {color :  red ;\nmargin:0}"},
    {"SemicolonInStringPassedOver", "a {content: \"a;  b\"; color: red}", "a {content: \"a;  b\";\ncolor: red}"},
    {"SemicolonInCommentPassedOver", "a {color: red; /* x;  y */ margin: 0}",
     "a {color: red;\n/* x;  y */ margin: 0}"},
    {"SelectorLineBreaksStay", "h1,\nh2   {color: red}", "h1,\nh2 {color: red}"},
    {"MediaGivesItsHead", "@media print {p {color: black}}", "@media print {"},
    {"CommentUnchanged", "/* a;  b */", "/* a;  b */"},
    {"ImportUnchanged", "@import url(a.css);", "@import url(a.css);"},
    {"NoSelectorUnchanged", "{color: red}", "{color: red}"},
    {"OpenRuleUnchanged", "a {color: red", "a {color: red"},
};

INSTANTIATE_TEST_SUITE_P(Statements, FormatOneStatementTable, ::testing::ValuesIn(kOne),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormatOneStatementSeparators, EachSeparatorGoesInItsPlace)
{
    FormattingSeparators sep;
    sep.selectorDeclaration = QStringLiteral("\n");
    sep.firstProperty = QStringLiteral("\n  ");
    sep.property = QStringLiteral("\n  ");
    sep.lastProperty = QStringLiteral("\n");
    EXPECT_EQ(FormatOneStatement(QStringLiteral("a {color: red; margin: 0;}"), sep),
              QStringLiteral("a\n{\n  color: red;\n  margin: 0;\n}"));
    FormattingSeparators last;
    last.lastProperty = QStringLiteral("\n");
    EXPECT_EQ(FormatOneStatement(QStringLiteral("a {color: red;}"), last), QStringLiteral("a {color: red;\n}"));
}

class FormatStyleSheetTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStyleSheetTable, FormatsTheWholeText)
{
    const auto out = formatStyleSheetText(QString::fromUtf8(GetParam().before), defaultSeparators());
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, QString::fromUtf8(GetParam().after));
}

const FormatCase kSheets[] = {
    {"WorkedExample", "h1{color:red;\n  margin: 0 }\n\n\n/* note */ @media print {p {color: black}}",
     "h1 {color:red;\nmargin: 0}\n\n/* note */\n\n@media print {\n\np {color: black}\n\n}"},
    {"CommentAndImportUnchanged", "  @import url(a.css);\n/* x */\na{}",
     "@import url(a.css);\n\n/* x */\n\na {}"},
    {"TwoMediaBlocksInARow", "@media print {a {color: red}}\n@media screen {b {margin: 0}}",
     "@media print {\n\na {color: red}\n\n}\n\n@media screen {\n\nb {margin: 0}\n\n}"},
    {"RuleAfterBlockIsOutside", "@media print {a {color: red}}\na {color: red}",
     "@media print {\n\na {color: red}\n\n}\n\na {color: red}"},
    {"MediaInCommentOpensNoBlock", "/* @media print */\na {color: red;margin: 0}\nb {}",
     "/* @media print */\n\na {color: red;\nmargin: 0}\n\nb {}"},
    {"WhitespaceOnly", " \n\t\n ", ""},
    {"BlockStillOpenKeptAsWritten", "a {}\n@media print {\n  p {color: red}", "a {}\n\n@media print {\n  p {color: red}"},
};

INSTANTIATE_TEST_SUITE_P(Sheets, FormatStyleSheetTable, ::testing::ValuesIn(kSheets),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormatStyleSheetText, AnOpenRuleStopsTheCommand)
{
    EXPECT_FALSE(formatStyleSheetText(QStringLiteral("a {color: red}\n\nb {margin: 0"), defaultSeparators()));
    EXPECT_FALSE(formatStyleSheetText(QStringLiteral("a {color: red}\n\nb {}\n\nc, d {margin: 0"), defaultSeparators()));
}

TEST(FormatStyleSheetText, FormattingTwiceChangesNothingMore)
{
    const QString sheet = QStringLiteral(
        "body{margin:0;padding:0}\n@media screen{\n  .nav  {float:left;width:10em;}\n  #main{margin-left:11em}\n}\n"
        "/* end */");
    const auto once = formatStyleSheetText(sheet, defaultSeparators());
    ASSERT_TRUE(once);
    const auto twice = formatStyleSheetText(*once, defaultSeparators());
    ASSERT_TRUE(twice);
    EXPECT_EQ(*twice, *once);
}

} // namespace
