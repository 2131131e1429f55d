#include <gtest/gtest.h>

#include "core/model/ModelTestText.h"
#include "core/shell/ShellTestSupport.h"   // readable failure messages for texts

#include "model/SheetValueLists.h"
#include "model/SuggestedValues.h"
#include "model/qnStyleSheet.h"

namespace {

using modeltest::q;
using modeltest::list;

// A split sheet with a text of its own, standing in for a window's.
struct Sheet {
    explicit Sheet(const char *text)
    {
        sheet.setStyleSheetText(q(text));
        sheet.CacheStatements(q(text));
    }
    qnStyleSheet sheet;
};

// Restores "no front window" after a test that installed one.
struct FrontSheetGuard {
    ~FrontSheetGuard() { setFrontStyleSheetProvider({}); }
};

} // namespace

TEST(SheetValueLists, ColoursAreTheTextsAfterColonBlank)
{
    const struct {
        const char *text;
        QStringList expected;
    } cases[] = {
        // A value before "}" keeps its blank; case is kept; of equal texts the last occurrence survives.
        {"p { color: red } h1 { background-color: Red; color: red }", list({"Red", "red "})},
        {"p { color: blue; } h1 { color: blue }", list({"blue", "blue "})},
        {"p { color: red } q { color: red }", list({"red "})},
        {"p { COLOR: Navy; }", list({"Navy"})},
        {"p { color:red; }", {}},                              // no blank after the colon
        {"p { color:  red; }", list({" red"})},                // only the first blank is part of the key
        {"p { border-color: #abc #def; }", list({"#abc #def"})},
        {"/* color: in a comment; */", list({"in a comment"})},
        {"p { color: blue", {}},                               // unterminated at the end of the text
        {"p { color: red; } h1 { color: blue", list({"red"})},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sheet(c.text).sheet.GetAllColors(), c.expected) << c.text;
}

TEST(SheetValueLists, FontsWithoutImportanceEachOnce)
{
    Sheet s("p { font-family: Arial } h1 { Font-Family: Arial !important; color: red }\n"
            "h2 { font-family: \"Times New Roman\", serif; font: 12px Georgia }\n"
            "@media print { h3 { font-family: arial } }");
    EXPECT_EQ(s.sheet.GetAllFonts(), list({"Arial", "\"Times New Roman\", serif", "arial"}));
}

// Each entry is a declaration's value as the one reading of a block gives it: a comment inside a list is part of
// the value and ends nothing, the marker and the comments around the value are none of it, a list over several
// lines is one entry, a var() one like any other.
TEST(SheetValueLists, FontsAreTheValuesAsTheBlockReadsThem)
{
    Sheet s("p { font-family: Arial /* main */, serif !important }\n"
            "h1 { font-family:\n  \"Helvetica Neue\",\n  sans-serif; }\n"
            "h2 { font-family: var(--fonts, Georgia) /* brand */; font-family: /* lead */ Verdana }");
    EXPECT_EQ(s.sheet.GetAllFonts(), list({"Arial /* main */, serif", "\"Helvetica Neue\", sans-serif",
                                           "var(--fonts, Georgia)", "Verdana"}));
}

TEST(SheetValueLists, UrlsIncludeEveryNone)
{
    Sheet s("p { background-image: url(a.gif) } div { display: none; list-style-image: URL(b.png) }\n"
            "h1 { background: url(a.gif) no-repeat; border: None } h2 { display: none }");
    EXPECT_EQ(s.sheet.GetAllURLs(), list({"url(a.gif)", "none", "URL(b.png)", "url(a.gif) no-repeat", "None"}));
}

// Each item is one name as the sheet writes it: a class inside :not(), a comment after the name, an escape and
// a "." in an attribute's brackets are read as a browser reads them.
TEST(SheetValueLists, ClassesAndIdsOfTheirOwnSelectorsOnly)
{
    Sheet s("p.note { } .warn { } p.a.b { } .warn { } div p.inner { } h1, .grouped { } a.x:hover { }\n"
            "#nav { } div#main { } #nav a { } #x.y { }\n"
            "p:not(.intro).lead { } .btn/* primary */ { } .sm\\:flex { } .ext:not([data-x=a.b]) { } #a\\.b { }");
    EXPECT_EQ(s.sheet.GetAllClasses(),
              list({"note", "warn", "a", "b", "warn", "y", "intro", "lead", "btn", "sm\\:flex", "ext"}));
    EXPECT_EQ(s.sheet.GetAllIDs(), list({"nav", "main", "a\\.b"}));
}

TEST(SheetValueLists, EmptySheet)
{
    Sheet s("");
    EXPECT_TRUE(s.sheet.GetAllFonts().isEmpty());
    EXPECT_TRUE(s.sheet.GetAllURLs().isEmpty());
    EXPECT_TRUE(s.sheet.GetAllClasses().isEmpty());
    EXPECT_TRUE(s.sheet.GetAllIDs().isEmpty());
    EXPECT_TRUE(s.sheet.GetAllColors().isEmpty());
}

TEST(SheetValueLists, ColoursComeFromTheSheetsWholeText)
{
    Sheet s("p { color: red; background: white }\n@media print { h1 { border-color: #000; } }");
    EXPECT_EQ(s.sheet.GetAllColors(), list({"red", "#000"}));
    EXPECT_TRUE(qnStyleSheet().GetAllColors().isEmpty());   // no window and no text
}

// The lists are kept between calls: the colours until the text changes, the others until the next split.
TEST(SheetValueLists, KeptUntilTheTextOrTheSplitChanges)
{
    Sheet s("p { color: red; font-family: Arial; background: url(a.png) } .c {}");
    EXPECT_EQ(s.sheet.GetAllColors(), list({"red"}));
    EXPECT_EQ(s.sheet.GetAllFonts(), list({"Arial"}));

    const QString changed = q("p { color: blue; font-family: Georgia; background: url(b.png) } #i {}");
    s.sheet.setStyleSheetText(changed);
    EXPECT_EQ(s.sheet.GetAllColors(), list({"blue"}));
    EXPECT_EQ(s.sheet.GetAllFonts(), list({"Arial"}));   // still the statements of the last split
    s.sheet.CacheStatements(changed);
    EXPECT_EQ(s.sheet.GetAllFonts(), list({"Georgia"}));
    EXPECT_EQ(s.sheet.GetAllURLs(), list({"url(b.png)"}));
    EXPECT_TRUE(s.sheet.GetAllClasses().isEmpty());
    EXPECT_EQ(s.sheet.GetAllIDs(), list({"i"}));
    s.sheet.setCachedStatements(QStringList{q(".d {}")});
    EXPECT_EQ(s.sheet.GetAllClasses(), list({"d"}));
}

// A sheet that goes hands over what grows with its text, to be freed elsewhere: it is left with nothing, and
// nothing of it keeps the text once the parts go.
TEST(SheetValueLists, PartsTakenOutLeaveNothingThatHoldsTheText)
{
    const QString text = QString::fromLatin1("p { color: red; font-family: Arial } .c {}");
    qnStyleSheet sheet;
    sheet.setStyleSheetText(text);
    sheet.CacheStatements(text);
    EXPECT_EQ(sheet.GetAllColors(), list({"red"}));
    EXPECT_EQ(sheet.CachedStatements().size(), 2);
    EXPECT_FALSE(text.isDetached());
    std::shared_ptr<void> parts = sheet.takeTextParts();
    EXPECT_EQ(sheet.statementCount(), 0);
    EXPECT_TRUE(sheet.CachedStatements().isEmpty());
    EXPECT_TRUE(sheet.GetAllColors().isEmpty());
    EXPECT_TRUE(sheet.GetAllClasses().isEmpty());
    parts.reset();
    EXPECT_TRUE(text.isDetached());
}

// Only a statement that mentions the property (in any letter case) can give a value; the others are passed
// over, and the repeats are found among thousands of values.
TEST(SheetValueLists, ManyStatementsAndLetterCases)
{
    QString text = q("h1 { FONT-FAMILY: Serif } h2 { Background-Image: URL(x.png) } h3 { border: NONE }\n");
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral(".c%1 { font-family: f%2; background-image: url(%2.png) }\n").arg(i).arg(i % 1000);
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    const QStringList fonts = sheet.GetAllFonts();
    ASSERT_EQ(fonts.size(), 1001);
    EXPECT_EQ(fonts.first(), q("Serif"));
    EXPECT_EQ(fonts.last(), q("f999"));
    const QStringList urls = sheet.GetAllURLs();
    ASSERT_EQ(urls.size(), 1002);
    EXPECT_EQ(urls.mid(0, 3), list({"URL(x.png)", "NONE", "url(0.png)"}));
}

TEST(SheetValueLists, FrontSheetListsAndFontSuggestions)
{
    FrontSheetGuard guard;
    setFrontStyleSheetProvider({});
    EXPECT_TRUE(GetCurrentColorsList().isEmpty());
    EXPECT_TRUE(GetCurrentFontsList().isEmpty());
    EXPECT_TRUE(GetCurrentURLsList().isEmpty());
    const QStringList genericOnly = GetValueKeywords(1011);

    setFrontStyleSheetProvider([] { return static_cast<const qnStyleSheet *>(nullptr); });
    EXPECT_TRUE(GetCurrentFontsList().isEmpty());

    Sheet s("p { font-family: Verdana; background: url(x.png) }");
    setFrontStyleSheetProvider([&s] { return &s.sheet; });
    EXPECT_EQ(GetCurrentFontsList(), list({"Verdana"}));
    EXPECT_EQ(GetCurrentURLsList(), list({"url(x.png)"}));
    EXPECT_TRUE(GetCurrentColorsList().isEmpty());
    // The font suggestions are the generic sets followed by the front sheet's families.
    EXPECT_EQ(GetValueKeywords(1011), genericOnly + list({"Verdana"}));
}
