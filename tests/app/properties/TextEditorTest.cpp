/*
 * Tests of the text properties editor writing into the recording window. Each test loads a rule
 * block through load(), which fails if the load itself wrote anything. It then sets one value
 * editor and compares finalWrites, which keeps only the last value per property. Together they fix
 * when line height is folded into the font shorthand and when it is written as line-height. They
 * also check that the other properties always get their own declarations, that a load of longhands
 * leaves the font fields empty, and that nothing is written without a front document.
 */
#include "TextEditorTestSupport.h"

#include "properties/CategoryEditor.h"
#include "properties/TextEditor.h"

namespace {

using namespace text_editor_tests;

using TextEditorTest = TextEditorFixture<TextPropertiesEditor>;

// The shorthand is split into weight, size, family and line height. Changing line height rewrites
// the whole font declaration with 1.5 after the slash instead of adding a line-height.
TEST_F(TextEditorTest, LineHeightChangeRewritesTheShorthand)
{
    load(QStringLiteral("{ font: bold 12px/1.2 Arial; }"));
    EXPECT_TRUE(editor->IsShorthand());
    EXPECT_EQ(editor->FontWeightValue(), QStringLiteral("bold"));
    EXPECT_EQ(editor->FontSizeValue(), QStringLiteral("12px"));
    EXPECT_EQ(editor->FontFamilyValue(), QStringLiteral("Arial"));
    EXPECT_EQ(editor->LineHeightEditor()->GetValue(), QStringLiteral("1.2"));

    editor->LineHeightEditor()->SetValue(QStringLiteral("1.5"));
    EXPECT_EQ(finalWrites(window.writes), (Writes{{"font", "bold 12px/1.5 Arial"}}));
}

// Both blocks still count as shorthand mode, yet line height goes out as its own declaration.
// "font: bold Arial" has no size to put "/2" after, and "color: red" has no font even with the
// shorthand setting on.
TEST_F(TextEditorTest, LineHeightIsWrittenAsLonghandWhenTheShorthandCannotCarryIt)
{
    struct Case {
        const char *block;
        bool useShorthands;
    };
    // A shorthand without a size; the setting on and no font declaration at all.
    for (const Case &c : {Case{"{ font: bold Arial; }", false}, Case{"{ color: red; }", true}}) {
        // The setting lands in the fixture's temporary settings file, so it does not carry into
        // the next test.
        SaveUseShorthands(c.useShorthands);
        window.writes.clear();
        load(QString::fromUtf8(c.block));
        EXPECT_TRUE(editor->IsShorthand()) << c.block;
        editor->LineHeightEditor()->SetValue(QStringLiteral("2"));
        EXPECT_EQ(finalWrites(window.writes), (Writes{{"line-height", "2"}})) << c.block;
    }
}

// A later line-height overrides the shorthand's, so the editor leaves shorthand mode, reads 2 from
// that declaration and writes a longhand.
TEST_F(TextEditorTest, LineHeightDeclarationAfterTheShorthandMeansLonghandMode)
{
    load(QStringLiteral("{ font: 12px Arial; line-height: 2; }"));
    EXPECT_FALSE(editor->IsShorthand());
    EXPECT_EQ(editor->LineHeightEditor()->GetValue(), QStringLiteral("2"));
    editor->LineHeightEditor()->SetValue(QStringLiteral("3"));
    EXPECT_EQ(finalWrites(window.writes), (Writes{{"line-height", "3"}}));
}

// The family keeps its quotes, and the rewrite keeps !important at the end.
TEST_F(TextEditorTest, ImportantShorthandKeepsItsMarker)
{
    load(QStringLiteral("{ font: 12px/1 'Small Fonts' !important; }"));
    EXPECT_EQ(editor->FontFamilyValue(), QStringLiteral("'Small Fonts'"));
    editor->LineHeightEditor()->SetValue(QStringLiteral("1.4"));
    EXPECT_EQ(finalWrites(window.writes), (Writes{{"font", "12px/1.4 'Small Fonts' !important"}}));
}

// The rule holds a font shorthand, yet each of these four length editors and text-align writes
// under its own name.
TEST_F(TextEditorTest, OtherPropertiesAreAlwaysTheirOwnDeclarations)
{
    load(QStringLiteral("{ font: bold 12px/1.2 Arial; }"));
    const std::pair<ValueEditor *, const char *> edits[] = {
        {editor->LetterSpacingEditor(), "letter-spacing"}, {editor->WordSpacingEditor(), "word-spacing"},
        {editor->TextIndentEditor(), "text-indent"},       {editor->VerticalAlignEditor(), "vertical-align"}};
    for (const auto &[valueEditor, name] : edits) {
        window.writes.clear();
        valueEditor->SetValue(QStringLiteral("2px"));
        EXPECT_EQ(finalWrites(window.writes), (Writes{{QString::fromLatin1(name), "2px"}})) << name;
    }
    window.writes.clear();
    editor->TextAlignEditor()->SetValue(QStringLiteral("center"));
    EXPECT_EQ(finalWrites(window.writes), (Writes{{"text-align", "center"}}));
}

// The second load must drop what the first one set. The font longhands are not read into the font
// fields, so size stays empty despite "font-size: 14px", while text-indent is read.
TEST_F(TextEditorTest, FontLonghandsAreNotReadAndLoadsStartClean)
{
    load(QStringLiteral("{ font: small-caps bold 12px/1.2 Arial; }"));
    load(QStringLiteral("{ font-size: 14px; font-weight: bold; text-indent: 1em; }"));
    EXPECT_FALSE(editor->IsShorthand());
    EXPECT_EQ(editor->FontSizeValue(), QString());
    EXPECT_EQ(editor->FontVariantValue(), QString());
    EXPECT_EQ(editor->LineHeightEditor()->GetValue(), QString());
    EXPECT_EQ(editor->TextIndentEditor()->GetValue(), QStringLiteral("1em"));
}

// With a provider that returns null the change is dropped, and ChangingProperty is false
// afterwards, so no change is left marked as under way.
TEST_F(TextEditorTest, WithoutAFrontWindowNothingIsWritten)
{
    editor->setFrontDocumentProvider([] { return static_cast<SheetDocument *>(nullptr); });
    load(QStringLiteral("{ font: bold 12px/1.2 Arial; }"));
    editor->LineHeightEditor()->SetValue(QStringLiteral("1.5"));
    EXPECT_TRUE(window.writes.isEmpty());
    EXPECT_FALSE(CategoryEditor::ChangingProperty());
}

} // namespace
