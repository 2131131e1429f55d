#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "CategoryEditorsInWindow.h"
#include "categoryeditors/AdvancedTextEditor.h"
#include "categoryeditors/ContentPropertyEditor.h"
#include "categoryeditors/DisplayPanels.h"
#include "categoryeditors/DisplayTypeEditor.h"
#include "categoryeditors/PairValueEditor.h"
#include "categoryeditors/QuotesPropertyEditor.h"
#include "properties/URLEditor.h"
#include "shell/Preferences.h"

namespace {

// The display, advanced text, quotes and content editors in the real palette and window.
class DisplayTextEditorsInWindow : public CategoryEditorsInWindow
{
protected:
    DisplayTypeEditor *display(const QString &text, const QString &token = QStringLiteral("{"))
    {
        return open<DisplayTypeEditor>(text, token, QStringLiteral("Display Type Editor"));
    }
    AdvancedTextEditor *advancedText(const QString &text, const QString &token = QStringLiteral("{"))
    {
        return open<AdvancedTextEditor>(text, token, QStringLiteral("Advanced Text Editor"));
    }
    QuotesPropertyEditor *quotes(const QString &text, const QString &token = QStringLiteral("{"))
    {
        return open<QuotesPropertyEditor>(text, token, QStringLiteral("Quotes Editor"));
    }
    ContentPropertyEditor *content(const QString &text, const QString &token = QStringLiteral("{"))
    {
        return open<ContentPropertyEditor>(text, token, QStringLiteral("Content Editor"));
    }
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    static void select(QListWidget *list, int row)
    {
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
};

TEST_F(DisplayTextEditorsInWindow, TheElementsDisplayIsShownButNeverWritten)
{
    const struct {
        const char *rule;
        const char *shown;
        DisplayPanel panel;
    } cases[] = {
        {"p {}", "block", DisplayPanel::None},
        {"P {}", "block", DisplayPanel::None},
        {"li {}", "list-item", DisplayPanel::ListStyle},
        {"table {}", "table", DisplayPanel::Table},
        {"div.note {}", "", DisplayPanel::None},
        {"ul li {}", "", DisplayPanel::None},
        {"p { display: inline }", "inline", DisplayPanel::None},   // the rule's own value is shown
        {"p { display: ; }", "", DisplayPanel::None},              // an empty one too: shown empty
        {"li { display: }", "", DisplayPanel::None},
        {"span { display: table-cell }", "table-cell", DisplayPanel::EmptyCells},
        {"span { display: inline-table }", "inline-table", DisplayPanel::Table},
        {"li { display: run-in }", "run-in", DisplayPanel::None},
        {"div { display: table-caption; display: list-item }", "list-item", DisplayPanel::ListStyle},
    };
    // Moving between rules: the caret goes first to a rule whose panel differs.
    for (const auto &c : cases) {
        const QString text = QStringLiteral("span { display: table-caption }\n") + QString::fromUtf8(c.rule);
        DisplayTypeEditor *editor = display(text, QStringLiteral("display"));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->visiblePanel(), DisplayPanel::Caption);
        sheet()->SetSelection(text.size() - 1, text.size() - 1);
        sheet()->SelectionChangedEvent(text.size() - 1);
        settle();
        EXPECT_EQ(editor->DisplayKeywordEditor()->GetValue(), QString::fromUtf8(c.shown)) << c.rule;
        EXPECT_EQ(editor->visiblePanel(), c.panel) << c.rule;
        EXPECT_TRUE(editor->BlockPanel()->isVisible()) << c.rule;
        EXPECT_EQ(sheet()->GetText(), text) << c.rule;
    }
}

TEST_F(DisplayTextEditorsInWindow, ChoosingADisplayWritesItAndShowsItsPanel)
{
    DisplayTypeEditor *editor = display(QStringLiteral("div { display: block; white-space: pre !important }"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::None);
    EXPECT_EQ(editor->BlockPanel()->WhitespaceEditor()->GetValue(), QStringLiteral("pre"));
    choose(editor->DisplayKeywordEditor(), QStringLiteral("list-item"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("div { display: list-item; white-space: pre !important }"));
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::ListStyle);

    // a panel writes for itself, and a marked declaration keeps its marker
    choose(editor->BlockPanel()->WhitespaceEditor(), QStringLiteral("nowrap"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("div { display: list-item; white-space: nowrap !important }"));
    choose(editor->ListStylePanel()->ListStyleTypeEditor(), QStringLiteral("square"));
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("list-style-type: square")));
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::ListStyle);
    EXPECT_EQ(undone(), QStringLiteral("div { display: list-item; white-space: nowrap !important }"));
    EXPECT_FALSE(CategoryEditor::ChangingProperty());
    EXPECT_FALSE(CategoryEditor::SettingUp());
}

TEST_F(DisplayTextEditorsInWindow, PanelsReadTheirOwnDeclarations)
{
    DisplayTypeEditor *editor = display(QStringLiteral(
        "table { list-style-type: square; list-style-image: url(b.gif); list-style: circle inside; "
        "border-spacing: 2px 4px; border-collapse: collapse; caption-side: bottom; empty-cells: hide; "
        "marker-offset: 2em }"));
    ASSERT_NE(editor, nullptr);
    ListStylePropertiesEditor *list = editor->ListStylePanel();
    // the later shorthand sets every part: the image it leaves out is back to none
    EXPECT_EQ(list->ListStyleTypeEditor()->GetValue(), QStringLiteral("circle"));
    EXPECT_EQ(list->ListStylePositionEditor()->GetValue(), QStringLiteral("inside"));
    EXPECT_EQ(list->ListStyleImageEditor()->GetValue(), QString());
    EXPECT_EQ(editor->TablePanel()->SpacingEditor()->GetValue(), QStringLiteral("2px 4px"));
    EXPECT_EQ(editor->TablePanel()->BorderCollapseEditor()->GetValue(), QStringLiteral("collapse"));
    EXPECT_EQ(editor->CaptionPanel()->CaptionSideEditor()->GetValue(), QStringLiteral("bottom"));
    EXPECT_EQ(editor->EmptyCellsPanel()->EmptyCellsKeywordEditor()->GetValue(), QStringLiteral("hide"));
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::Table);

    choose(editor->TablePanel()->TableLayoutEditor(), QStringLiteral("fixed"));
    EXPECT_TRUE(sheet()->GetText().endsWith(QStringLiteral("marker-offset: 2em; table-layout: fixed; }")));
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::Table);

    // a property picked in the palette shows its panel whatever the display
    editor->EditProperty(1099);
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::Caption);
    editor->EditProperty(1095);
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::Caption);
    editor->EditProperty(1094);
    EXPECT_EQ(editor->visiblePanel(), DisplayPanel::None);
    EXPECT_TRUE(editor->BlockPanel()->WhitespaceEditor()->KeywordValue()->hasFocus());
}

TEST_F(DisplayTextEditorsInWindow, AdvancedTextWritesTheVariantIntoTheShorthand)
{
    const QString rule = QStringLiteral("p { font: bold italic 12px/1.5 Georgia, serif; text-transform: none }");
    AdvancedTextEditor *editor = advancedText(rule);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShorthand());
    EXPECT_EQ(editor->FontWeightValue(), QStringLiteral("bold"));
    EXPECT_EQ(editor->FontStyleValue(), QStringLiteral("italic"));
    EXPECT_EQ(editor->FontSizeValue(), QStringLiteral("12px"));
    EXPECT_EQ(editor->LineHeightValue(), QStringLiteral("1.5"));
    EXPECT_EQ(editor->FontFamilyValue(), QStringLiteral("Georgia, serif"));
    choose(editor->FontVariantEditor(), QStringLiteral("small-caps"));
    EXPECT_EQ(sheet()->GetText(),
              QStringLiteral("p { font: bold italic small-caps 12px/1.5 Georgia, serif; text-transform: none }"));
    choose(editor->TextTransformEditor(), QStringLiteral("uppercase"));
    EXPECT_TRUE(sheet()->GetText().endsWith(QStringLiteral("text-transform: uppercase }")));

    // the later of font and font-variant decides where a variant change goes
    editor = advancedText(QStringLiteral("p { font: 14px Times New Roman; font-variant: normal }"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsShorthand());
    choose(editor->FontVariantEditor(), QStringLiteral("small-caps"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { font: 14px Times New Roman; font-variant: small-caps }"));

    // a shorthand that cannot carry the variant (no size) is replaced by longhands, marker kept
    editor = advancedText(QStringLiteral("p { font: bold !important }"));
    ASSERT_NE(editor, nullptr);
    choose(editor->FontVariantEditor(), QStringLiteral("small-caps"));
    const QString text = sheet()->GetText();
    EXPECT_FALSE(text.contains(QStringLiteral("font:"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("font-weight: bold !important"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("font-variant: small-caps"))) << qPrintable(text);
    EXPECT_EQ(undone(), QStringLiteral("p { font: bold !important }"));   // one step
}

TEST_F(DisplayTextEditorsInWindow, AdvancedTextForgetsTheLastRulesFont)
{
    SaveUseShorthands(true);
    const QString text = QStringLiteral("h1 { font: bold 20px Arial }\nh2 { color: red }");
    AdvancedTextEditor *editor = advancedText(text);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FontFamilyValue(), QStringLiteral("Arial"));
    // the caret into the next rule, on no declaration (that would show the declaration's own editor)
    const qsizetype at = text.indexOf(QLatin1String("h2 {")) + 3;
    sheet()->SetSelection(at, at);
    sheet()->SelectionChangedEvent(at);
    settle();
    ASSERT_EQ(palette->currentEditorName()->text(), QStringLiteral("Advanced Text Editor"));
    EXPECT_TRUE(editor->IsShorthand());   // the setting
    EXPECT_EQ(editor->FontFamilyValue(), QString());
    EXPECT_EQ(editor->FontSizeValue(), QString());
    choose(editor->FontVariantEditor(), QStringLiteral("small-caps"));
    EXPECT_TRUE(sheet()->GetText().startsWith(QStringLiteral("h1 { font: bold 20px Arial }\nh2 { color: red;")));
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("font-variant: small-caps")));
    EXPECT_FALSE(sheet()->GetText().contains(QStringLiteral("font: small-caps")));
}

TEST_F(DisplayTextEditorsInWindow, EveryPaletteEditorKeepsTheMarkerOfAChangedLonghand)
{
    // the plain write path of the palette's editors (here the stand-in for the text style editor)
    sheet()->SetText(QStringLiteral("p { font-weight: bold !important; font-style: italic }"));
    sheet()->CacheStatements();
    sheet()->SetSelection(4, 4);
    sheet()->SelectionChangedEvent(4);
    palette->EditProperty(QStringLiteral("Text Style Editor"));
    settle();
    KeywordCategoryEditor *editor = loadedEditor();
    ASSERT_NE(editor, nullptr);
    choose(editor->keywordEditor(QStringLiteral("font-weight")), QStringLiteral("normal"));
    choose(editor->keywordEditor(QStringLiteral("font-style")), QStringLiteral("oblique"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { font-weight: normal !important; font-style: oblique }"));
}

TEST_F(DisplayTextEditorsInWindow, QuotePairsAreEditedThroughTheirMarks)
{
    QuotesPropertyEditor *editor = quotes(QStringLiteral("q { quotes: \"\\201C\" \"\\201D\" '<' '>' \"x\" }"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->QuotesTypeSelector()->GetValue(), QStringLiteral("list"));
    EXPECT_EQ(editor->rows(),
              (QStringList{QStringLiteral("\"\\201C\" \"\\201D\""), QStringLiteral("'<' '>'")}));
    EXPECT_FALSE(editor->RemoveButton()->isEnabled());
    EXPECT_TRUE(editor->OpeningQuote()->isEnabled());

    select(editor->CurrentQuoteList(), 0);
    EXPECT_EQ(editor->OpeningQuote()->text(), QString(QChar(0x201C)));
    EXPECT_EQ(editor->ClosingQuote()->text(), QString(QChar(0x201D)));
    EXPECT_TRUE(editor->ChangeButton()->isEnabled());

    // a typed quote character becomes an escaped one
    typeInto(editor->OpeningQuote(), QStringLiteral("\""));
    typeInto(editor->ClosingQuote(), QStringLiteral("\\"));
    editor->ChangeButton()->click();
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("q { quotes: \"\\\"\" \"\\\\\" '<' '>' }"));
    EXPECT_TRUE(editor->CurrentQuoteList()->item(0)->isSelected());

    typeInto(editor->OpeningQuote(), QStringLiteral("\xc2\xab "));
    typeInto(editor->ClosingQuote(), QStringLiteral(" \xc2\xbb"));
    editor->AddButton()->click();
    EXPECT_EQ(sheet()->GetText(),
              QStringLiteral("q { quotes: \"\\\"\" \"\\\\\" '<' '>' \"\xc2\xab \" \" \xc2\xbb\" }"));
    // the blanks inside a mark stay with it when the row is picked again
    select(editor->CurrentQuoteList(), 2);
    EXPECT_EQ(editor->OpeningQuote()->text(), QStringLiteral("\xc2\xab "));
    EXPECT_EQ(editor->ClosingQuote()->text(), QStringLiteral(" \xc2\xbb"));

    for (int i = 0; i < 3; ++i) {
        select(editor->CurrentQuoteList(), 0);
        editor->RemoveButton()->click();
        EXPECT_FALSE(editor->RemoveButton()->isEnabled());
    }
    EXPECT_FALSE(sheet()->GetText().contains(QStringLiteral("quotes")));   // no rows: the declaration goes
    EXPECT_EQ(editor->QuotesTypeSelector()->GetValue(), QStringLiteral("list"));
}

TEST_F(DisplayTextEditorsInWindow, QuotesKindDecidesWhatIsEnabledAndWritten)
{
    QuotesPropertyEditor *editor = quotes(QStringLiteral("q { color: red }"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->QuotesTypeSelector()->GetValue(), QString());
    EXPECT_FALSE(editor->CurrentQuoteList()->isEnabled());
    EXPECT_FALSE(editor->OpeningQuote()->isEnabled());
    EXPECT_FALSE(editor->AddButton()->isEnabled());

    choose(editor->QuotesTypeSelector(), QStringLiteral("list"));   // no rows: nothing to write
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("q { color: red }"));
    EXPECT_TRUE(editor->OpeningQuote()->isEnabled());
    typeInto(editor->OpeningQuote(), QStringLiteral("<"));
    EXPECT_FALSE(editor->AddButton()->isEnabled());
    typeInto(editor->ClosingQuote(), QStringLiteral(">"));
    editor->AddButton()->click();
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("quotes: \"<\" \">\"")));

    editor = quotes(QStringLiteral("q { quotes: \"a\" \"b\" !important; quotes: NONE }"));
    ASSERT_NE(editor, nullptr);
    // the marked list is the declaration in effect, over the later unmarked "NONE"
    EXPECT_EQ(editor->QuotesTypeSelector()->GetValue(), QStringLiteral("list"));
    EXPECT_EQ(editor->CurrentQuoteList()->count(), 1);
    EXPECT_TRUE(editor->CurrentQuoteList()->isEnabled());
}

TEST_F(DisplayTextEditorsInWindow, ContentRowsAreAddedFromTheThreePages)
{
    ContentPropertyEditor *editor = content(QStringLiteral("p:before { content: \"a\" }"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ContentEditor()->GetValue(), QStringLiteral("list"));
    EXPECT_TRUE(editor->StringContent()->isEnabled());
    EXPECT_FALSE(editor->AddButton()->isEnabled());

    typeInto(editor->StringContent(), QStringLiteral("Hello"));
    EXPECT_TRUE(editor->AddButton()->isEnabled());
    editor->AddButton()->click();
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p:before { content: \"a\" \"Hello\" }"));
    EXPECT_EQ(editor->StringContent()->text(), QStringLiteral("Hello"));   // the input stays

    typeInto(editor->StringContent(), QStringLiteral("6\" \\ tall"));
    editor->AddButton()->click();
    editor->ContentTabStrip()->setCurrentIndex(1);
    EXPECT_FALSE(editor->AddButton()->isEnabled());
    typeInto(editor->AttributeContent(), QStringLiteral("title"));
    editor->AddButton()->click();
    editor->ContentTabStrip()->setCurrentIndex(2);
    EXPECT_FALSE(editor->AddButton()->isEnabled());
    choose(editor->KeywordContent(), QStringLiteral("close-quote"));   // a choice writes nothing
    EXPECT_TRUE(editor->AddButton()->isEnabled());
    editor->AddButton()->click();
    EXPECT_EQ(sheet()->GetText(),
              QStringLiteral("p:before { content: \"a\" \"Hello\" \"6\\\" \\\\ tall\" attr(title) close-quote }"));
    EXPECT_EQ(undone(), QStringLiteral("p:before { content: \"a\" \"Hello\" \"6\\\" \\\\ tall\" attr(title) }"));
}

TEST_F(DisplayTextEditorsInWindow, ContentItemsStayWholeAndRemovingTheLastRemovesTheDeclaration)
{
    ContentPropertyEditor *editor =
        content(QStringLiteral("a:after { content: \"x y\" attr( href ) open-quote !important }"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rows(),
              (QStringList{QStringLiteral("\"x y\""), QStringLiteral("attr( href )"), QStringLiteral("open-quote")}));
    select(editor->CurrentContentList(), 0);
    EXPECT_TRUE(editor->RemoveButton()->isEnabled());
    editor->RemoveButton()->click();
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("a:after { content: attr( href ) open-quote !important }"));
    EXPECT_FALSE(editor->RemoveButton()->isEnabled());
    for (int i = 0; i < 2; ++i) {
        select(editor->CurrentContentList(), 0);
        editor->RemoveButton()->click();
    }
    EXPECT_FALSE(sheet()->GetText().contains(QStringLiteral("content")));

    // inherit in any case; adding a row writes nothing new then
    editor = content(QStringLiteral("a:after { content: INHERIT }"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ContentEditor()->GetValue(), QStringLiteral("inherit"));
    EXPECT_EQ(editor->CurrentContentList()->count(), 0);
    typeInto(editor->StringContent(), QStringLiteral("x"));
    editor->AddButton()->click();
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("a:after { content: inherit }"));
}

TEST_F(DisplayTextEditorsInWindow, ContentIsEditedOnlyInGeneratedContentRules)
{
    const QString text = QStringLiteral("p { color: red }\np:before { content: \"a\" }");
    ContentPropertyEditor *editor = content(text, QStringLiteral("color"));
    ASSERT_NE(editor, nullptr);
    for (QWidget *input : std::initializer_list<QWidget *>{editor->ContentEditor()->KeywordValue(),
                                                           editor->CurrentContentList(), editor->StringContent(),
                                                           editor->AttributeContent(), editor->ContentTabStrip()})
        EXPECT_FALSE(input->isEnabled()) << qPrintable(input->objectName());
    EXPECT_FALSE(editor->AddButton()->isEnabled());

    const qsizetype at = text.indexOf(QLatin1String("content"));
    sheet()->SetSelection(at, at);
    sheet()->SelectionChangedEvent(at);
    settle();
    EXPECT_TRUE(editor->StringContent()->isEnabled());
    EXPECT_TRUE(editor->ContentEditor()->KeywordValue()->isEnabled());
    EXPECT_EQ(editor->CurrentContentList()->count(), 1);
}

} // namespace
