/*
 * Exercises a TextStylePropertiesEditor that has been given a rule's declarations and sends its
 * edits to a recording window, checked as ordered lists of property/value writes. Whether the
 * editor runs in shorthand mode depends on the rule's last font declaration: if it is `font`,
 * every change rewrites the whole `font` value and blanks any longhands it takes over. Otherwise
 * the changed longhand alone is written. Further tests cover the static ChangingProperty and
 * SettingUp flags, the font-list runner behind EditMoreFonts, enabling, focus during a write and
 * registration by editor number.
 */
#include "TextEditorTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QToolBar>

#include "properties/CategoryEditor.h"
#include "properties/EditorFlags.h"
#include "properties/TextEditor.h"
#include "properties/TextStyleEditor.h"

namespace {

using namespace text_editor_tests;

using TextStyleEditorTest = TextEditorFixture<TextStylePropertiesEditor>;

// Line height (after the slash) and variant have no value editor of their own, so they are read
// back through LineHeightValue and FontVariantValue; a shorthand without a variant leaves it
// empty.
TEST_F(TextStyleEditorTest, FontDeclarationFillsTheEditorsAndHiddenParts)
{
    load(QStringLiteral("{ font: italic bold 12px/1.5 Georgia, serif; }"));
    EXPECT_TRUE(editor->IsShorthand());
    EXPECT_EQ(editor->FontStyleEditor()->GetValue(), QStringLiteral("italic"));
    EXPECT_EQ(editor->FontWeightEditor()->GetValue(), QStringLiteral("bold"));
    EXPECT_EQ(editor->FontSizeEditor()->GetValue(), QStringLiteral("12px"));
    EXPECT_EQ(editor->FontFamilyEditor()->GetValue(), QStringLiteral("Georgia, serif"));
    EXPECT_EQ(editor->LineHeightValue(), QStringLiteral("1.5"));
    EXPECT_EQ(editor->FontVariantValue(), QString());
}

// The new weight takes the old weight's place; style, size/line height and the family list keep
// their text and order.
TEST_F(TextStyleEditorTest, WeightChangeRewritesTheShorthand)
{
    load(QStringLiteral("{ font: italic bold 12px/1.5 Georgia, serif; }"));
    editor->FontWeightEditor()->SetValue(QStringLiteral("normal"));
    // the longhands the shorthand takes over are removed only where the rule declares them
    EXPECT_EQ(window.writes, (Writes{{"font", "italic normal 12px/1.5 Georgia, serif"}}));
    EXPECT_FALSE(CategoryEditor::ChangingProperty());
}

TEST_F(TextStyleEditorTest, SizeChangeKeepsTheHiddenVariant)
{
    // The longhand variant comes before the shorthand, so the shorthand's small-caps is what
    // shows; a later write blanks that longhand as well as rewriting font.
    load(QStringLiteral("{ font-variant: normal; font: small-caps 900 14px Verdana; }"));
    EXPECT_EQ(editor->FontVariantValue(), QStringLiteral("small-caps"));
    editor->FontSizeEditor()->SetValue(QStringLiteral("16px"));
    ASSERT_FALSE(window.writes.isEmpty());
    EXPECT_EQ(window.writes.last(), (PropertyWrite{"font", "small-caps 900 16px Verdana"}));
    EXPECT_TRUE(window.writes.contains(PropertyWrite{"font-variant", ""}));
}

TEST_F(TextStyleEditorTest, WithoutFontDeclarationsTheChangedLonghandIsWritten)
{
    // With the shorthand setting off, and with it on (a lone weight would be an invalid "font").
    for (bool shorthands : {false, true}) {
        // On a rule with no font declaration, IsShorthand follows the saved preference, yet in
        // both modes only the lone longhand is written.
        SaveUseShorthands(shorthands);
        window.writes.clear();
        load(QStringLiteral("{ color: red; }"));
        EXPECT_EQ(editor->IsShorthand(), shorthands);
        editor->FontWeightEditor()->SetValue(QStringLiteral("bold"));
        EXPECT_EQ(window.writes, (Writes{{"font-weight", "bold"}})) << "shorthands " << shorthands;
    }
}

TEST_F(TextStyleEditorTest, TheLastFontDeclarationDecidesTheMode)
{
    // A font-size after the shorthand overrides its size, so longhand mode is chosen and 14px
    // shows; the weight change then writes font-weight only.
    load(QStringLiteral("{ font: bold 12px Arial; font-size: 14px; }"));
    EXPECT_FALSE(editor->IsShorthand());
    EXPECT_EQ(editor->FontSizeEditor()->GetValue(), QStringLiteral("14px"));
    editor->FontWeightEditor()->SetValue(QStringLiteral("normal"));
    EXPECT_EQ(window.writes, (Writes{{"font-weight", "normal"}}));

    window.writes.clear();
    // Reversed order: the shorthand is last, its 12px shows, and the write first blanks the
    // earlier font-size, then rewrites font.
    load(QStringLiteral("{ font-size: 14px; font: bold 12px Arial; }"));
    EXPECT_TRUE(editor->IsShorthand());
    EXPECT_EQ(editor->FontSizeEditor()->GetValue(), QStringLiteral("12px"));
    editor->FontWeightEditor()->SetValue(QStringLiteral("normal"));
    EXPECT_EQ(window.writes, (Writes{{"font-size", ""}, {"font", "normal 12px Arial"}}));
}

TEST_F(TextStyleEditorTest, ImportantShorthandKeepsItsMarker)
{
    // The quoted family with blanks is read as one family; after the edit the style follows the
    // weight and the !important marker stays at the end.
    load(QStringLiteral("{ font: bold 12px/1.5 'Times New Roman', serif !important; }"));
    EXPECT_EQ(editor->FontFamilyEditor()->GetValue(), QStringLiteral("'Times New Roman', serif"));
    editor->FontStyleEditor()->SetValue(QStringLiteral("italic"));
    ASSERT_FALSE(window.writes.isEmpty());
    EXPECT_EQ(window.writes.last(),
              (PropertyWrite{"font", "bold italic 12px/1.5 'Times New Roman', serif !important"}));
}

TEST_F(TextStyleEditorTest, MarkedLonghandsAreWrittenAsTheValueShows)
{
    // The marker is the window's to keep where it writes (one write path for every writer): the editor asks
    // for the value alone.
    load(QStringLiteral("{ font-weight: bold !important; font-style: italic }"));
    // The editor shows the weight without its marker, and each of the two changes is a separate
    // longhand write.
    EXPECT_EQ(editor->FontWeightEditor()->GetValue(), QStringLiteral("bold"));
    editor->FontWeightEditor()->SetValue(QStringLiteral("normal"));
    editor->FontStyleEditor()->SetValue(QStringLiteral("oblique"));
    EXPECT_EQ(window.writes, (Writes{{"font-weight", "normal"}, {"font-style", "oblique"}}));
}

TEST_F(TextStyleEditorTest, BlanksAndKeywordLikeFamiliesKeepTheSize)
{
    // A double blank between size and family must not end up in either part.
    load(QStringLiteral("{ font: 12px  Arial; }"));
    EXPECT_EQ(editor->FontSizeEditor()->GetValue(), QStringLiteral("12px"));
    EXPECT_EQ(editor->FontFamilyEditor()->GetValue(), QStringLiteral("Arial"));
    // A family whose first word could pass for a keyword is still taken whole, with the size left
    // as the size.
    load(QStringLiteral("{ font: 12px Small Fonts; }"));
    EXPECT_EQ(editor->FontSizeEditor()->GetValue(), QStringLiteral("12px"));
    EXPECT_EQ(editor->FontFamilyEditor()->GetValue(), QStringLiteral("Small Fonts"));
}

TEST_F(TextStyleEditorTest, ClearingAPartTheShorthandNeedsTurnsItIntoLonghands)
{
    // With no family a font shorthand is invalid, so the editor removes font (empty write) and
    // writes every remaining part as a longhand, weight, size, then line height.
    load(QStringLiteral("{ font: bold 12px/1.5 Arial; }"));
    editor->FontFamilyEditor()->Clear();
    EXPECT_EQ(window.writes, (Writes{{"font", ""},
                                     {"font-weight", "bold"},
                                     {"font-size", "12px"},
                                     {"line-height", "1.5"}}));
    // Giving a family again makes the shorthand whole again.
    window.writes.clear();
    // Setting a family again rebuilds font from the longhand values the editor holds.
    editor->FontFamilyEditor()->SetValue(QStringLiteral("Verdana"));
    ASSERT_FALSE(window.writes.isEmpty());
    EXPECT_EQ(window.writes.last(), (PropertyWrite{"font", "bold 12px/1.5 Verdana"}));
}

TEST_F(TextStyleEditorTest, ColourAndDecorationAreAlwaysTheirOwnDeclarations)
{
    // Even in shorthand mode, colour is never folded into font.
    load(QStringLiteral("{ font: bold 12px Arial; }"));
    editor->ColorEditor()->SetValue(QStringLiteral("blue"));
    EXPECT_EQ(finalWrites(window.writes), (Writes{{"color", "blue"}}));
}

TEST_F(TextStyleEditorTest, LoadReplacesEverythingOfThePreviousRule)
{
    // Variant, line height, size and colour of the first rule must not linger when the second rule
    // lacks them.
    load(QStringLiteral("{ font: small-caps bold 12px/2 Arial; color: red; }"));
    load(QStringLiteral("{ font-weight: normal; }"));
    EXPECT_FALSE(editor->IsShorthand());
    EXPECT_EQ(editor->FontVariantValue(), QString());
    EXPECT_EQ(editor->LineHeightValue(), QString());
    EXPECT_EQ(editor->FontSizeEditor()->GetValue(), QString());
    EXPECT_EQ(editor->ColorEditor()->GetValue(), QString());
    EXPECT_EQ(editor->FontWeightEditor()->GetValue(), QStringLiteral("normal"));
}

TEST_F(TextStyleEditorTest, WithoutAFrontWindowNothingIsWrittenAndTheFlagsAreClear)
{
    // A provider that yields no document stands for no front window: the change is dropped and
    // both static flags must still end cleared.
    editor->setFrontDocumentProvider([] { return static_cast<SheetDocument *>(nullptr); });
    load(QStringLiteral("{ font: bold 12px Arial; }"));
    editor->FontWeightEditor()->SetValue(QStringLiteral("normal"));
    EXPECT_TRUE(window.writes.isEmpty());
    EXPECT_FALSE(CategoryEditor::ChangingProperty());
    EXPECT_FALSE(CategoryEditor::SettingUp());
}

TEST_F(TextStyleEditorTest, NothingIsWrittenWhileAChangeIsBeingWritten)
{
    load(QStringLiteral("{ font-weight: bold; }"));
    {
        // While the guard lives, SetProperties is ignored (the weight stays bold) and a value
        // change writes nothing.
        ChangingPropertyGuard writing;
        editor->SetProperties(rule(QStringLiteral("{ font-weight: normal; }")));
        editor->FontStyleEditor()->SetValue(QStringLiteral("italic"));
    }
    EXPECT_TRUE(window.writes.isEmpty());
    EXPECT_EQ(editor->FontWeightEditor()->GetValue(), QStringLiteral("bold"));
}

TEST_F(TextStyleEditorTest, FontListAnswerIsWrittenAndPreviewed)
{
    load(QStringLiteral("{ font-family: Arial; }"));
    QString asked;
    // The runner gets the current family text and answers with the new list; the answer is
    // written, shown in the family editor and previewed once through each preview counter.
    editor->setFontListRunner([&](const QString &fonts) -> std::optional<QString> {
        asked = fonts;
        return QStringLiteral("Arial, \"Comic Sans\"");
    });
    editor->EditMoreFonts();
    EXPECT_EQ(asked, QStringLiteral("Arial"));
    ASSERT_FALSE(window.writes.isEmpty());
    EXPECT_EQ(window.writes.last(), (PropertyWrite{"font-family", "Arial, \"Comic Sans\""}));
    EXPECT_EQ(editor->FontFamilyEditor()->GetValue(), QStringLiteral("Arial, \"Comic Sans\""));
    EXPECT_EQ(window.previews, 1);
    EXPECT_EQ(window.rulePreviews, 1);
}

TEST_F(TextStyleEditorTest, FontListCancelChangesNothingAndAnEmptyAnswerRemovesTheFamily)
{
    load(QStringLiteral("{ font-family: Arial; }"));
    // An empty optional is a cancel: no write and no preview.
    editor->setFontListRunner([](const QString &) { return std::optional<QString>(); });
    editor->EditMoreFonts();
    EXPECT_TRUE(window.writes.isEmpty());
    EXPECT_EQ(window.previews, 0);

    // An optional holding an empty string is an answer, which removes font-family through an empty
    // write.
    editor->setFontListRunner([](const QString &) { return std::optional<QString>(QString()); });
    editor->EditMoreFonts();
    EXPECT_EQ(window.writes, (Writes{{"font-family", ""}}));
}

TEST_F(TextStyleEditorTest, FontListAnswerInShorthandModeRewritesTheShorthand)
{
    // In shorthand mode the answer replaces only the family part of font.
    load(QStringLiteral("{ font: 12px Arial; }"));
    editor->setFontListRunner([](const QString &) { return std::optional<QString>(QStringLiteral("Georgia, serif")); });
    editor->EditMoreFonts();
    ASSERT_FALSE(window.writes.isEmpty());
    EXPECT_EQ(window.writes.last(), (PropertyWrite{"font", "12px Georgia, serif"}));
}

TEST_F(TextStyleEditorTest, DisableReachesTheFontListTool)
{
    // Disable and Enable must reach the MoreFonts tool button too, not only the value editors.
    editor->Disable();
    EXPECT_FALSE(editor->MoreFonts()->isEnabled());
    editor->Enable();
    EXPECT_TRUE(editor->MoreFonts()->isEnabled());
}

TEST_F(TextStyleEditorTest, FocusStaysInTheValueEditorThroughAWrite)
{
    // The window's write selects text in its source editor, which takes the focus.
    TextEditorRecordingWindow takingWindow;
    QWidget top;
    auto *layout = new QVBoxLayout(&top);
    auto *source = new QLineEdit(&top);
    // The line edit stands for the window's source editor, grabbing focus in the middle of each
    // write.
    takingWindow.duringWrite = [source] { source->setFocus(); };
    layout->addWidget(source);
    editor->setParent(&top);
    layout->addWidget(editor.get());
    editor->setFrontDocumentProvider([&] { return takingWindow.sheetDocument(); });
    top.show();
    QApplication::setActiveWindow(&top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));

    editor->SetProperties(rule(QStringLiteral("{ font-weight: bold; }")));
    // EditProperty puts the focus into the style value editor, so typedIn is the widget a person
    // would type in.
    editor->EditProperty(TextStylePropertiesEditor::kFontStyle);
    QWidget *typedIn = QApplication::focusWidget();
    ASSERT_NE(typedIn, nullptr);
    ASSERT_TRUE(editor->FontStyleEditor()->asWidget()->isAncestorOf(typedIn));
    editor->FontStyleEditor()->SetValue(QStringLiteral("italic"));
    EXPECT_EQ(takingWindow.writes, (Writes{{"font-style", "italic"}}));
    // After the write the editor must give the focus back to the widget typed in.
    EXPECT_EQ(QApplication::focusWidget(), typedIn);
    // The editor is unparented before top goes out of scope; otherwise top would delete it as a
    // child and the unique_ptr would delete it again.
    editor->setParent(nullptr);
}

TEST(TextCategoryEditors, AreRegisteredUnderTheirEditorNumbers)
{
    // Once registered, number 0 builds the style editor and 1 the text editor, each under the
    // parent given.
    registerTextCategoryEditors();
    QWidget parent;
    std::unique_ptr<CategoryEditor> style(createCategoryEditor(0, &parent));
    std::unique_ptr<CategoryEditor> text(createCategoryEditor(1, &parent));
    EXPECT_NE(dynamic_cast<TextStylePropertiesEditor *>(style.get()), nullptr);
    EXPECT_NE(dynamic_cast<TextPropertiesEditor *>(text.get()), nullptr);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->asWidget()->objectName(), QStringLiteral("TextStylePropertiesEditor"));
}

} // namespace
