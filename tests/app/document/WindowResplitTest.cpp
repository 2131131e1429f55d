// After each edit of its own, and after typing, the window splits again only the statements around the edit; the
// list it keeps must be the one a split of the whole text gives, wherever the edit went.
#include "WindowFixture.h"

#include "document/DocumentDeclarationWrites.h"
#include "document/SheetDocument.h"
#include "model/StatementList.h"

namespace {

const QString kSheet = QStringLiteral("/* top */\n"
                                      "a { color: red; margin: 0 }\n"
                                      "@media print {\n"
                                      "  @supports (display: grid) {\n"
                                      "    b { color: blue }\n"
                                      "  }\n"
                                      "  c { padding: 1px }\n"
                                      "}\n"
                                      "i:before { content: \"\\f000\" }\n"
                                      "d { color: green; border: 0 }\n");

class WindowResplitTest : public WindowFixture
{
protected:
    void load(const QString &text)
    {
        window->SetText(text);
        window->CacheStatements();
    }
    qsizetype at(const QString &needle) const { return window->GetText().indexOf(needle); }
    ::testing::AssertionResult listIsWholeSplit() const
    {
        const QString text = window->GetText();
        if (window->styleSheet().statements() == StatementList::split(text))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the kept list differs from a whole split of:\n" << text.toStdString();
    }
};

TEST_F(WindowResplitTest, OwnEditsKeepTheListOfTheWholeText)
{
    load(kSheet);
    struct Step {
        const char *what;
        const char *caretAt;   // the caret goes just after this text
        std::function<void(qnStyleSheetWindow &)> edit;
    };
    const Step steps[] = {
        {"a value in a nested block", "b { col", [](qnStyleSheetWindow &w) { writeDeclaration(*w.sheetDocument(), DeclarationWriteKind::Change, "color", "#336699"); }},
        {"a declaration added in the block", "c { pad", [](qnStyleSheetWindow &w) { writeDeclaration(*w.sheetDocument(), DeclarationWriteKind::Change, "margin", "2px"); }},
        {"a value in the first rule", "a { col", [](qnStyleSheetWindow &w) { writeDeclaration(*w.sheetDocument(), DeclarationWriteKind::Change, "color", "x;}y{"); }},
        {"a declaration removed", "d { col", [](qnStyleSheetWindow &w) { writeDeclaration(*w.sheetDocument(), DeclarationWriteKind::Remove, "border", QString()); }},
        {"a statement duplicated", "i:bef", [](qnStyleSheetWindow &w) { w.DuplicateStatement(); }},
        {"a statement deleted", "a { col", [](qnStyleSheetWindow &w) { w.DeleteStatement(); }},
        {"an undo", "d { col", [](qnStyleSheetWindow &w) { w.Undo(); }},
    };
    for (const Step &step : steps) {
        caretTo(at(QString::fromUtf8(step.caretAt)) + qsizetype(strlen(step.caretAt)));
        step.edit(*window);
        window->CacheStatements();
        EXPECT_TRUE(listIsWholeSplit()) << step.what;
    }
}

TEST_F(WindowResplitTest, TypingAndSeveralReplacementsBeforeASplitKeepTheListOfTheWholeText)
{
    load(kSheet);
    // Typing opens a comment that runs into the block, then closes it again.
    caretTo(at(QStringLiteral("@media")));
    type(QStringLiteral("/* "));
    window->CacheStatements();
    EXPECT_TRUE(listIsWholeSplit());
    caretTo(at(QStringLiteral("i:before")));
    type(QStringLiteral("*/ "));
    window->CacheStatements();
    EXPECT_TRUE(listIsWholeSplit());

    // Two replacements far apart before the list is split again.
    window->ReplaceText(QStringLiteral("}"), at(QStringLiteral("b {")), at(QStringLiteral("b {")));
    window->ReplaceText(QStringLiteral("e{f:g}"), 0, 0);
    window->CacheStatements();
    EXPECT_TRUE(listIsWholeSplit());
}

} // namespace
