#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "CategoryEditorsInWindow.h"
#include "categoryeditors/BackgroundPropertiesEditor.h"
#include "categoryeditors/MarginPaddingEditor.h"
#include "categoryeditors/PageBreakPropertiesEditor.h"
#include "categoryeditors/PageLayoutPropertiesEditor.h"
#include "categoryeditors/PairValueEditor.h"
#include "document/qnStyleSheetWindow.h"
#include "properties/ColorEditor.h"
#include "properties/LengthEditor.h"
#include "properties/URLEditor.h"
#include "shell/Preferences.h"

namespace {

using BoxEditorsInWindow = CategoryEditorsInWindow;

TEST_F(BoxEditorsInWindow, PageBreakListsWriteTheirOwnDeclaration)
{
    const QString rule = QStringLiteral("p { page-break-after: always; orphans: 2; page-break-inside: avid }");
    auto *editor = open<PageBreakPropertiesEditor>(rule, QStringLiteral("orphans"),
                                                   QStringLiteral("Page Break Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(palette->currentEditorName()->text(), QStringLiteral("Page Break Editor"));
    EXPECT_EQ(editor->PageBreakBeforeEditor()->GetValue(), QString());
    EXPECT_EQ(editor->PageBreakAfterEditor()->GetValue(), QStringLiteral("always"));
    // a misspelt keyword is shown as invalid and left in the text until its own list changes
    EXPECT_EQ(editor->PageBreakInsideEditor()->GetValue(), QStringLiteral("avid"));
    EXPECT_TRUE(editor->PageBreakInsideEditor()->valueShownBad());
    EXPECT_EQ(sheet()->GetText(), rule);

    choose(editor->PageBreakBeforeEditor(), QStringLiteral("avoid"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { page-break-after: always; orphans: 2; page-break-inside: avid; "
                                                 "page-break-before: avoid; }"));
    choose(editor->PageBreakAfterEditor(), QString());   // the empty entry removes the declaration
    EXPECT_FALSE(sheet()->GetText().contains(QStringLiteral("page-break-after")));
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("orphans: 2; page-break-inside: avid")));
    EXPECT_FALSE(CategoryEditor::ChangingProperty());
}

TEST_F(BoxEditorsInWindow, PageLayoutOffsetsFollowThePosition)
{
    const QString rule = QStringLiteral("div { top: 10px; z-index: 2; min-height: thin; min-width: auto }");
    auto *editor = open<PageLayoutPropertiesEditor>(rule, QStringLiteral("top"),
                                                    QStringLiteral("Page Layout Editor"));
    ASSERT_NE(editor, nullptr);
    LengthEditor *top = editor->offsetEditor(1030);
    EXPECT_EQ(top->GetValue(), QStringLiteral("10px"));
    EXPECT_FALSE(top->Value()->isEnabled());                   // no position: the offsets are off
    EXPECT_TRUE(editor->offsetEditor(1041)->Value()->isEnabled());   // z-index never is
    EXPECT_TRUE(editor->offsetEditor(1038)->valueShownBad());   // "thin" is no height in any CSS
    EXPECT_FALSE(editor->offsetEditor(1036)->valueShownBad());

    choose(editor->PositionEditor(), QStringLiteral("relative"));
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("position: relative")));
    EXPECT_TRUE(top->Value()->isEnabled());
    choose(editor->PositionEditor(), QString());
    EXPECT_FALSE(sheet()->GetText().contains(QStringLiteral("position")));
    EXPECT_TRUE(sheet()->GetText().startsWith(QStringLiteral("div { top: 10px;")));   // the offsets stay
    EXPECT_FALSE(top->Value()->isEnabled());
    EXPECT_EQ(top->GetValue(), QStringLiteral("10px"));

    // a marked declaration keeps its marker when it is changed
    editor = open<PageLayoutPropertiesEditor>(QStringLiteral("div { position: fixed !important }"),
                                              QStringLiteral("position"), QStringLiteral("Page Layout Editor"));
    ASSERT_NE(editor, nullptr);
    choose(editor->PositionEditor(), QStringLiteral("absolute"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("div { position: absolute !important }"));

    // the marker is no part of the keyword, and the exact comparison keeps "Relative" from counting
    for (const auto &[position, enabled] : {std::pair{"fixed !important", true}, std::pair{"Relative", false}}) {
        editor = open<PageLayoutPropertiesEditor>(QStringLiteral("div { position: %1; left: 1em }").arg(position),
                                                  QStringLiteral("left"), QStringLiteral("Page Layout Editor"));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->offsetEditor(1031)->Value()->isEnabled(), enabled) << position;
    }
}

TEST_F(BoxEditorsInWindow, BackgroundShorthandIsReadWordByWordAndWrittenBackWhole)
{
    const QString rule = QStringLiteral(
        "p { background: url(\"my file.gif\") transparent no-repeat fixed left top var(--layer) "
        "!important; color: red }");
    auto *editor = open<BackgroundPropertiesEditor>(rule, QStringLiteral("color"),
                                                    QStringLiteral("Background Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShorthand());
    EXPECT_EQ(editor->BackgroundImageEditor()->GetValue(), QStringLiteral("url(\"my file.gif\")"));
    EXPECT_EQ(editor->BackgroundRepeatEditor()->GetValue(), QStringLiteral("no-repeat"));
    EXPECT_EQ(editor->BackgroundAttachmentEditor()->GetValue(), QStringLiteral("fixed"));
    EXPECT_EQ(editor->PositionEditor()->HorizontalEditor()->GetValue(), QStringLiteral("left"));
    EXPECT_EQ(editor->PositionEditor()->VerticalEditor()->GetValue(), QStringLiteral("top"));
    EXPECT_EQ(sheet()->GetText(), rule);

    choose(editor->BackgroundRepeatEditor(), QStringLiteral("repeat-x"));
    // Only the changed word is rewritten: the others keep their order, the address its quotes.
    const QString written = QStringLiteral(
        "p { background: url(\"my file.gif\") transparent repeat-x fixed left top var(--layer) "
        "!important; color: red }");
    EXPECT_EQ(sheet()->GetText(), written);
    EXPECT_EQ(undone(), rule);
}

TEST_F(BoxEditorsInWindow, BackgroundWordsLandInTheirEditors)
{
    const struct {
        const char *declarations;
        const char *repeat, *attachment, *horizontal, *vertical;
    } cases[] = {
        {"background: fixed no-repeat", "no-repeat", "fixed", "", ""},
        {"background: 10px 20px", "", "", "10px", "20px"},
        // a longhand before the shorthand: the shorthand's position word goes after the longhand's
        {"background-position: left; background: top", "", "", "left", "top"},
        // the later declaration wins
        {"background-repeat: repeat-x; background-repeat: repeat-y", "repeat-y", "", "", ""},
        {"BACKGROUND-ATTACHMENT : scroll", "", "scroll", "", ""},
        // a comment holding a declaration loads nothing
        {"/* background-repeat: repeat-x */ color: red", "", "", "", ""},
    };
    for (const auto &c : cases) {
        const QString rule = QStringLiteral("p { %1 }").arg(QLatin1String(c.declarations));
        auto *editor = open<BackgroundPropertiesEditor>(rule, QStringLiteral("{"), QStringLiteral("Background Editor"));
        ASSERT_NE(editor, nullptr) << c.declarations;
        EXPECT_EQ(editor->BackgroundRepeatEditor()->GetValue(), QLatin1String(c.repeat)) << c.declarations;
        EXPECT_EQ(editor->BackgroundAttachmentEditor()->GetValue(), QLatin1String(c.attachment)) << c.declarations;
        EXPECT_EQ(editor->PositionEditor()->HorizontalEditor()->GetValue(), QLatin1String(c.horizontal))
            << c.declarations;
        EXPECT_EQ(editor->PositionEditor()->VerticalEditor()->GetValue(), QLatin1String(c.vertical))
            << c.declarations;
        EXPECT_EQ(sheet()->GetText(), rule);   // loading writes nothing
    }
}

TEST_F(BoxEditorsInWindow, BackgroundLonghandsWithAndWithoutShorthands)
{
    const QString rule = QStringLiteral("p { background-color: red; background-image: url(a.gif) }");
    auto *editor = open<BackgroundPropertiesEditor>(rule, QStringLiteral("red"),
                                                    QStringLiteral("Background Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsShorthand());
    choose(editor->BackgroundRepeatEditor(), QStringLiteral("repeat-y"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { background-color: red; background-image: url(a.gif); "
                                                 "background-repeat: repeat-y; }"));

    // with shorthands wanted, one change takes up every longhand that has a value, as one undo step
    SaveUseShorthands(true);
    editor = open<BackgroundPropertiesEditor>(rule, QStringLiteral("red"), QStringLiteral("Background Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShorthand());
    editor->PositionEditor()->HorizontalEditor()->Value()->setFocus();
    type(editor->PositionEditor()->HorizontalEditor(), QStringLiteral("5"));
    EXPECT_EQ(editor->PositionEditor()->GetValue(), QStringLiteral("5em"));   // the preferred unit
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p {\nbackground: red url(a.gif) 5em;}"));
    // the focus stays where the user types
    EXPECT_TRUE(editor->PositionEditor()->HorizontalEditor()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(undone(), rule);
    SaveUseShorthands(false);
}

TEST_F(BoxEditorsInWindow, MarginShorthandSpreadsOverTheSidesAndIsWrittenBack)
{
    const QString rule = QStringLiteral("p { margin: 1px 2px 3px 4px; padding: 5px; color: red }");
    auto *editor = open<MarginPaddingEditor>(rule, QStringLiteral("color"), QStringLiteral("Margin Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(palette->currentEditorName()->text(), QStringLiteral("Margin and Padding Editor"));
    EXPECT_TRUE(editor->MarginIsShorthand());
    EXPECT_FALSE(editor->PaddingIsShorthand());
    const struct {
        int number;
        const char *value;
    } shown[] = {{1019, ""}, {1020, "1px"}, {1023, "2px"}, {1022, "3px"}, {1021, "4px"},
                 {1024, "5px"}, {1025, ""}, {1028, ""}};
    for (const auto &s : shown)
        EXPECT_EQ(editor->lengthEditor(s.number)->GetValue(), QString::fromLatin1(s.value)) << s.number;

    type(editor->lengthEditor(1020), QStringLiteral("9"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { margin: 9px 2px 3px 4px; padding: 5px; color: red }"));
    EXPECT_EQ(undone(), rule);

    // an emptied side cannot be said in the shorthand: the sides are written one by one, in one undo step
    editor = open<MarginPaddingEditor>(rule, QStringLiteral("color"), QStringLiteral("Margin Editor"));
    ASSERT_NE(editor, nullptr);
    type(editor->lengthEditor(1021), QString());
    const QString text = sheet()->GetText();
    EXPECT_FALSE(text.contains(QStringLiteral("margin:"))) << qPrintable(text);
    for (const char *side : {"margin-top: 1px", "margin-right: 2px", "margin-bottom: 3px", "padding: 5px"})
        EXPECT_TRUE(text.contains(QLatin1String(side))) << side << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("margin-left")));
    EXPECT_EQ(undone(), rule);

    // the "all" editor writes the one-value shorthand; the margins are not touched
    editor = open<MarginPaddingEditor>(rule, QStringLiteral("color"), QStringLiteral("Padding Editor"));
    ASSERT_NE(editor, nullptr);
    type(editor->lengthEditor(1024), QStringLiteral("7"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { margin: 1px 2px 3px 4px; padding: 7px; color: red }"));
}

TEST_F(BoxEditorsInWindow, MarginModesFollowTheRuleAndTheSetting)
{
    // without the setting and without a shorthand, a side writes its own longhand
    auto *editor = open<MarginPaddingEditor>(QStringLiteral("p { color: red }"), QStringLiteral("color"),
                                             QStringLiteral("Margin Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->MarginIsShorthand());
    type(editor->lengthEditor(1020), QStringLiteral("3"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { color: red; margin-top: 3em; }"));

    // an empty shorthand turns shorthand mode on and fills nothing
    editor = open<MarginPaddingEditor>(QStringLiteral("p { margin: ; color: red }"), QStringLiteral("color"),
                                       QStringLiteral("Margin Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->MarginIsShorthand());
    for (int number = 1019; number <= 1023; ++number)
        EXPECT_EQ(editor->lengthEditor(number)->GetValue(), QString()) << number;

    // with the setting on, a side typed beside a one-value shorthand keeps that value for the other sides
    SaveUseShorthands(true);
    editor = open<MarginPaddingEditor>(QStringLiteral("p { margin: 5px }"), QStringLiteral("margin"),
                                       QStringLiteral("Margin Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->MarginIsShorthand());
    EXPECT_EQ(editor->lengthEditor(1019)->GetValue(), QStringLiteral("5px"));
    type(editor->lengthEditor(1022), QStringLiteral("9"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { margin: 5px 5px 9em }"));
    SaveUseShorthands(false);
}

TEST_F(BoxEditorsInWindow, MarginImportanceIsKeptAndLaterLonghandsWin)
{
    auto *editor = open<MarginPaddingEditor>(
        QStringLiteral("p { margin: 1px 2px !important; margin-top: 8px; padding: 3px !important }"),
        QStringLiteral("padding"), QStringLiteral("Margin Editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lengthEditor(1020)->GetValue(), QStringLiteral("8px"));   // the later longhand
    EXPECT_EQ(editor->lengthEditor(1022)->GetValue(), QStringLiteral("1px"));
    EXPECT_EQ(editor->lengthEditor(1021)->GetValue(), QStringLiteral("2px"));
    EXPECT_EQ(editor->lengthEditor(1024)->GetValue(), QStringLiteral("3px"));   // one value and the marker
    EXPECT_FALSE(editor->PaddingIsShorthand());

    type(editor->lengthEditor(1022), QStringLiteral("6"));
    // the shorthand is composed from the sides as shown; the side's own declaration stays as it is
    EXPECT_EQ(sheet()->GetText(),
              QStringLiteral("p { margin: 8px 2px 6px !important; margin-top: 8px; padding: 3px !important }"));
    type(editor->lengthEditor(1024), QStringLiteral("4"));
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("padding: 4px !important")));
}

TEST_F(BoxEditorsInWindow, FocusChoiceAndClipboardGoThroughTheEditorToItsParts)
{
    auto *editor = open<BackgroundPropertiesEditor>(QStringLiteral("p { background-position: 1px 2px }"),
                                                    QStringLiteral("1px"), QStringLiteral("Background Editor"));
    ASSERT_NE(editor, nullptr);
    // choosing the property focuses the position's first part, and the palette hears of the whole property
    palette->EditProperty(QStringLiteral("background-position"));
    settle();
    LengthEditor *horizontal = editor->PositionEditor()->HorizontalEditor();
    EXPECT_EQ(QApplication::focusWidget(), horizontal->Value());
    editor->PositionEditor()->VerticalEditor()->Value()->setFocus();
    settle();
    EXPECT_EQ(palette->lastProperty(), 1018);

    // the frame's paste reaches the focused part, and the change is written as the whole value
    QApplication::clipboard()->setText(QStringLiteral("30%"));
    palette->Paste();
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { background-position: 1px 30% }"));
    // emptying the first part disables the second and writes what is left, the second still the vertical
    // part (alone, "30%" would be the horizontal one)
    type(horizontal, QString());
    EXPECT_FALSE(editor->PositionEditor()->VerticalEditor()->Value()->isEnabled());
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { background-position: center 30% }"));

    // a disabled offset takes no focus
    auto *layout = open<PageLayoutPropertiesEditor>(QStringLiteral("div { top: 1px; color: red }"),
                                                    QStringLiteral("color"), QStringLiteral("Page Layout Editor"));
    ASSERT_NE(layout, nullptr);
    palette->EditProperty(QStringLiteral("top"));
    EXPECT_NE(QApplication::focusWidget(), layout->offsetEditor(1030)->Value());
}

// No frame and no window: a change is written nowhere, the offsets stay as they were, and no flag stays up.
TEST(BoxEditorsWithoutWindow, AChangeWritesNothing)
{
    PageLayoutPropertiesEditor editor;
    editor.SetProperties({QStringLiteral("top: 1px")});
    EXPECT_FALSE(editor.offsetEditor(1030)->Value()->isEnabled());
    QComboBox *list = editor.PositionEditor()->KeywordValue();
    list->setCurrentIndex(list->findText(QStringLiteral("absolute")));
    EXPECT_FALSE(editor.offsetEditor(1030)->Value()->isEnabled());
    EXPECT_FALSE(CategoryEditor::ChangingProperty());
    EXPECT_FALSE(CategoryEditor::SettingUp());
}

} // namespace
