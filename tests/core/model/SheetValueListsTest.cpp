#include <gtest/gtest.h>

#include "ModelTestText.h"

#include "model/qnStyleSheet.h"

using modeltest::list;
using modeltest::q;

namespace {

// The lists read the host's text (colours) or the statements (the rest); give the sheet both.
qnStyleSheet sheetOf(const char *text)
{
    qnStyleSheet sheet;
    sheet.setStyleSheetText(q(text));
    sheet.CacheStatements();
    return sheet;
}

} // namespace

TEST(StyleSheetValueLists, ColoursAsWrittenLastOccurrenceKept)
{
    EXPECT_EQ(sheetOf("p { color: red } h1 { background-color: Red; color: red }").GetAllColors(),
              list({"Red", "red "}));
    EXPECT_EQ(sheetOf("p { color:red; border-color: #ccc } /* color: blue; */").GetAllColors(),
              list({"#ccc ", "blue"}));
    EXPECT_EQ(sheetOf("p { color: green } h1 { color: blue").GetAllColors(), list({"green "}));
    // Without a text of its own or a host there is nothing to read.
    qnStyleSheet bare;
    bare.CacheStatements(q("p { color: red }"));
    EXPECT_EQ(bare.GetAllColors(), QStringList());
}

TEST(StyleSheetValueLists, FontsAndURLsEachOnce)
{
    const qnStyleSheet sheet = sheetOf("p { font-family: Arial; background-image: url(a.gif) }\n"
                                       "h1 { FONT-FAMILY: Arial !important; display: none }\n"
                                       "h2 { font-family: \"Times New Roman\", serif; list-style: NONE }\n"
                                       "em { background: URL(a.gif) }");
    EXPECT_EQ(sheet.GetAllFonts(), list({"Arial", "\"Times New Roman\", serif"}));
    EXPECT_EQ(sheet.GetAllURLs(), list({"url(a.gif)", "none", "NONE", "URL(a.gif)"}));
}

TEST(StyleSheetValueLists, ClassesAndIDsOfTheirOwnSelectorsOnly)
{
    const qnStyleSheet sheet = sheetOf("p.note {} .warn {} p.a.b {} p.note {} div p.x {} h1, .y {}\n"
                                       "#nav {} div#main {} #nav a {}");
    EXPECT_EQ(sheet.GetAllClasses(), list({"note", "warn", "a.b", "note"}));
    EXPECT_EQ(sheet.GetAllIDs(), list({"nav", "main"}));
}
