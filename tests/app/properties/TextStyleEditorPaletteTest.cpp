#include "PaletteFixture.h"

#include "properties/TextStyleEditor.h"

namespace {

// The text style editor inside the real palette, in front of a window that records the writes.
TEST_F(PaletteFixture, TextStyleEditorLoadsTheRuleAndWritesTheShorthandThroughTheWindow)
{
    window->SetText(QStringLiteral("p { float: left; font: bold 12px Arial; color: red }"));
    window->moveCaretTo(QStringLiteral("float"));   // another editor first, so editor 0 is made afresh
    registerTextCategoryEditors();
    window->moveCaretTo(QStringLiteral("color"));
    settle();

    CategoryEditor *loaded = nullptr;
    ASSERT_TRUE(palette->GetCurrentEditor(loaded));
    auto *editor = dynamic_cast<TextStylePropertiesEditor *>(loaded);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShorthand());
    EXPECT_EQ(editor->FontWeightEditor()->GetValue(), QStringLiteral("bold"));
    EXPECT_EQ(editor->FontFamilyEditor()->GetValue(), QStringLiteral("Arial"));
    window->writes.clear();

    editor->FontWeightEditor()->SetValue(QStringLiteral("normal"));
    ASSERT_FALSE(window->writes.isEmpty());
    EXPECT_EQ(window->writes.last(), qMakePair(QStringLiteral("font"), QStringLiteral("normal 12px Arial")));
    EXPECT_FALSE(CategoryEditor::ChangingProperty());
}

} // namespace
