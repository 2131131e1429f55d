#include <gtest/gtest.h>

#include "core/shell/ShellTestSupport.h"
#include "shell/Preferences.h"
#include "shell/StyleSheetFromPage.h"

using StyleSheetFromPageTest = ShellTest;

TEST_F(StyleSheetFromPageTest, TheElementListComesFromTheStringTable)
{
    const QString list = PageElementListText();
    EXPECT_TRUE(list.startsWith(QStringLiteral("body p h1 ")));
    EXPECT_TRUE(list.endsWith(QStringLiteral(" tr  font")));
}

// One tag per case, with the default separators.
TEST_F(StyleSheetFromPageTest, AttributesBecomeDeclarations)
{
    struct Row {
        const char *html;
        const char *expected;
    };
    const Row rows[] = {
        {"<p class=intro align=center>", "p.intro {\ntext-align: center;}\n\np {}"},
        {"<font size=+1>", "font {\nfont-size: larger;}\n\nfont {}"},
        {"<font size=\"-1\">", "font {\nfont-size: smaller;}\n\nfont {}"},
        {"<font size=3 face=Verdana>", "font {\nfont-family: Verdana;\nfont-size: small;}\n\nfont {}"},
        {"<font size=12px>", "font {\nfont-size: 12px;}\n\nfont {}"},
        {"<td align=top>", "td {\nvertical-align: top;}\n\ntd {}"},
        {"<td align=Center>", "td {\nvertical-align: Center;}\n\ntd {}"},
        {"<font color=ff0000>", "font {color: #ff0000;}\n\nfont {}"},
        {"<font color=nonsense>", "font {}"},
        {"<font color=navy>", "font {color: navy;}\n\nfont {}"},
        // A bgcolor gives the text colour too, unless the tag has a colour of its own.
        {"<td bgcolor=\"#cccccc\">", "td {color: #cccccc;\nbackground-color: #cccccc;}\n\ntd {}"},
        {"<td bgcolor=#ccc color=red>", "td {color: red;\nbackground-color: #ccc;}\n\ntd {}"},
        // Values as a browser reads them: quoted with blanks, single-quoted, unquoted, ">" inside quotes,
        // character references, names in any case.
        {"<font face=\"Times New Roman\">", "font {\nfont-family: Times New Roman;}\n\nfont {}"},
        {"<font face='Comic Sans MS, sans-serif' SIZE=2>",
         "font {\nfont-family: Comic Sans MS, sans-serif;\nfont-size: x-small;}\n\nfont {}"},
        {"<font FACE = Verdana>", "font {\nfont-family: Verdana;}\n\nfont {}"},
        {"<span title=\"a > b\" class=\"lead  intro\">", "span.lead.intro {}\n\nspan {}"},
        {"<font face=\"A &amp; B\">", "font {\nfont-family: \"A & B\";}\n\nfont {}"},
        {"<font face=\"&quot;x&quot;\">", "font {\nfont-family: \"\\\"x\\\"\";}\n\nfont {}"},
        {"<!-- <font face=x> --><script>'<p align=left>'</script>", ""},
        {"<table border=1 background=\"img/bg.gif\">",
         "table {\nbackground-image: url(img/bg.gif);\nborder: solid 1;}\n\ntable {}"},
        {"<div id=main class=box>", "div.box {}\n\ndiv#main {}"},
        {"<BODY bgcolor=red>", ""},
        {"<b class=x>", "b.x {}\n\nb {}"},
        {"<center align=left>", ""},
        {"<blockquote>", "blockquote {}"},
        {"<>", ""},
        // What the page holds is written as CSS strings and escaped names: it can never end a declaration or a
        // rule, nor change the selector.
        {"<font face=\"Arial;}p{color:red\">",
         "font {\nfont-family: \"Arial\\3b \\7d p\\7b color:red\";}\n\nfont {}"},
        {"<font face=\"Verdana,serif\">", "font {\nfont-family: Verdana,serif;}\n\nfont {}"},
        {"<span class=\"a{b\">", "span.a\\{b {}\n\nspan {}"},
        {"<div class=x id=\"1a\">", "div.x {}\n\ndiv#\\31 a {}"},
        {"<table background=\"my(bg).gif\">", "table {\nbackground-image: url(\"my(bg).gif\");}\n\ntable {}"},
        {"<td bgcolor=\"red;x:y\">", "td {\nbackground-color: \"red\\3b x:y\";}\n\ntd {}"},
        {"<font size=\"3}\">", "font {\nfont-size: \"3\\7d \";}\n\nfont {}"},
        {"<td align=\"top/*x\">", "td {\nvertical-align: \"top/*x\";}\n\ntd {}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.html);
        EXPECT_EQ(StyleSheetFromHTMLText(QString::fromLatin1(row.html)), QString::fromLatin1(row.expected));
    }
}

TEST_F(StyleSheetFromPageTest, RulesFollowTheUsersSeparators)
{
    SaveStatementSeparator(QStringLiteral("\n"));
    SavePropertySeparator(QStringLiteral(" "));
    SaveSelectorDeclarationSeparator(QStringLiteral("\n"));
    SaveFirstPropertySeparator(QStringLiteral("\n  "));
    SaveLastPropertySeparator(QStringLiteral("\n"));
    EXPECT_EQ(StyleSheetFromHTMLText(QStringLiteral("<h1 align=right><h1>")),
              QStringLiteral("h1\n{\n   text-align: right;\n}\nh1\n{\n  \n}\nh1\n{\n}"));
}

TEST_F(StyleSheetFromPageTest, APageWithoutTagsGivesNothing)
{
    EXPECT_EQ(StyleSheetFromHTMLText(QString()), QString());
    EXPECT_EQ(StyleSheetFromHTMLText(QStringLiteral("just text")), QString());
}
