#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>

#include "model/ValueChecker.h"
#include "CategoryEditorsInWindow.h"
#include "categoryeditors/AdvancedPageLayoutEditor.h"
#include "categoryeditors/BorderPropertiesEditor.h"
#include "categoryeditors/ClipEditor.h"
#include "categoryeditors/EdgeValuesEditor.h"
#include "categoryeditors/UIPropertiesEditor.h"
#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "properties/ColorEditor.h"

namespace {

class LayoutEditorsInWindow : public CategoryEditorsInWindow
{
protected:
    AdvancedPageLayoutEditor *openLayout(const QString &text, const QString &token)
    {
        return open<AdvancedPageLayoutEditor>(text, token, QStringLiteral("Advanced Layout Editor"));
    }
    UIPropertiesEditor *openUI(const QString &text, const QString &token)
    {
        return open<UIPropertiesEditor>(text, token, QStringLiteral("User Interface Editor"));
    }
    BorderPropertiesEditor *openBorder(const QString &text, const QString &token)
    {
        return open<BorderPropertiesEditor>(text, token, QStringLiteral("Border Editor"));
    }
    static bool enabled(LengthEditor *side) { return side->isEnabled(); }
    static QStringList tabCaptions(BorderPropertiesEditor *editor)
    {
        QStringList captions;
        for (int i = 0; i < editor->BordersTab()->count(); ++i)
            captions << editor->BordersTab()->tabText(i);
        return captions;
    }
};

// ---- advanced layout and clip ----

TEST_F(LayoutEditorsInWindow, ClipRectangleIsReadAndWrittenBack)
{
    const QString rule = QStringLiteral("p { clip: rect(1px 2px 3px 4px); overflow: hidden }");
    auto *editor = openLayout(rule, QStringLiteral("overflow"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(palette->currentEditorName()->text(), QStringLiteral("Advanced Layout Editor"));
    ClipEditor *clip = editor->clipEditor();
    EXPECT_EQ(clip->ValueType()->GetValue(), QStringLiteral("rectangle"));
    EXPECT_EQ(clip->TopEditor()->GetValue(), QStringLiteral("1px"));
    EXPECT_EQ(clip->RightEditor()->GetValue(), QStringLiteral("2px"));
    EXPECT_EQ(clip->BottomEditor()->GetValue(), QStringLiteral("3px"));
    EXPECT_EQ(clip->LeftEditor()->GetValue(), QStringLiteral("4px"));
    for (LengthEditor *side : {clip->TopEditor(), clip->RightEditor(), clip->BottomEditor(), clip->LeftEditor()}) {
        EXPECT_TRUE(enabled(side));
        EXPECT_FALSE(side->valueShownBad());
    }
    EXPECT_EQ(editor->OverflowEditor()->GetValue(), QStringLiteral("hidden"));
    EXPECT_EQ(sheet()->GetText(), rule);

    type(clip->BottomEditor(), QStringLiteral("9"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { clip: rect(1px 2px 9px 4px); overflow: hidden }"));
    EXPECT_EQ(undone(), rule);

    // an emptied side is written "auto", so the others keep their places
    editor = openLayout(rule, QStringLiteral("overflow"));
    ASSERT_NE(editor, nullptr);
    type(editor->clipEditor()->TopEditor(), QString());
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { clip: rect(auto 2px 3px 4px); overflow: hidden }"));
    // and read back as an empty side, not as a bad length
    editor = openLayout(sheet()->GetText(), QStringLiteral("overflow"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->clipEditor()->TopEditor()->GetValue(), QString());
    EXPECT_FALSE(editor->clipEditor()->TopEditor()->valueShownBad());
    EXPECT_EQ(editor->clipEditor()->RightEditor()->GetValue(), QStringLiteral("2px"));
}

TEST_F(LayoutEditorsInWindow, ClipWithCommasAndTheMarkerKeepsBoth)
{
    auto *editor = openLayout(QStringLiteral("p { clip: rect(0,0,0,0) !important }"), QStringLiteral("clip"));
    ASSERT_NE(editor, nullptr);
    ClipEditor *clip = editor->clipEditor();
    // a bare 0 keeps its lack of a unit; a length is never painted bad on a side
    for (LengthEditor *side : {clip->TopEditor(), clip->RightEditor(), clip->BottomEditor(), clip->LeftEditor()}) {
        EXPECT_EQ(side->GetValue(), QStringLiteral("0"));
        EXPECT_FALSE(side->valueShownBad());
    }
    choose(clip->ValueType(), QStringLiteral("auto"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { clip: auto !important }"));
    // the sides were disabled and keep their values: choosing the rectangle again writes them back
    EXPECT_FALSE(enabled(clip->TopEditor()));
    choose(clip->ValueType(), QStringLiteral("rectangle"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { clip: rect(0, 0, 0, 0) !important }"));

    editor = openLayout(QStringLiteral("p { clip: auto !important }"), QStringLiteral("clip"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->clipEditor()->ValueType()->GetValue(), QStringLiteral("auto"));
    choose(editor->clipEditor()->ValueType(), QStringLiteral("inherit"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p { clip: inherit !important }"));
}

TEST_F(LayoutEditorsInWindow, ClipSidesFollowTheTypeAndEachOther)
{
    const struct {
        const char *clip;
        const char *type;
    } loads[] = {
        {"AUTO", "auto"}, {"Inherit", "inherit"},
        {"1px 2px 3px 4px", ""},   // no parentheses: nothing is read
    };
    for (const auto &load : loads) {
        auto *editor = openLayout(QStringLiteral("p { clip: %1 }").arg(QLatin1String(load.clip)),
                                  QStringLiteral("clip"));
        ASSERT_NE(editor, nullptr) << load.clip;
        EXPECT_EQ(editor->clipEditor()->ValueType()->GetValue(), QLatin1String(load.type)) << load.clip;
        EXPECT_EQ(editor->clipEditor()->TopEditor()->GetValue(), QString()) << load.clip;
        EXPECT_TRUE(enabled(editor->clipEditor()->LeftEditor())) << load.clip;   // the chain did not run
    }

    // one side: top and right take input once the top holds a value
    auto *editor = openLayout(QStringLiteral("p { clip: rect(5px); color: red }"), QStringLiteral("color"));
    ASSERT_NE(editor, nullptr);
    ClipEditor *clip = editor->clipEditor();
    EXPECT_EQ(clip->TopEditor()->GetValue(), QStringLiteral("5px"));
    EXPECT_TRUE(enabled(clip->TopEditor()));
    EXPECT_TRUE(enabled(clip->RightEditor()));

    // the rectangle with no side removes the declaration; only the top is then open
    editor = openLayout(QStringLiteral("p { clip: auto; color: red }"), QStringLiteral("color"));
    ASSERT_NE(editor, nullptr);
    clip = editor->clipEditor();
    choose(clip->ValueType(), QStringLiteral("rectangle"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p {\ncolor: red }"));
    EXPECT_TRUE(enabled(clip->TopEditor()));
    type(clip->TopEditor(), QStringLiteral("5"));
    const QRegularExpression written(QStringLiteral("clip: rect\\(5[a-z%]* auto auto auto\\)"));
    EXPECT_TRUE(sheet()->GetText().contains(written)) << qPrintable(sheet()->GetText());
    EXPECT_TRUE(enabled(clip->RightEditor()));
}

TEST_F(LayoutEditorsInWindow, KeywordListsFocusAndClipboard)
{
    auto *editor = openLayout(QStringLiteral("p { float: left; clip: rect(1px 2px 3px 4px) }"),
                              QStringLiteral("float"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->FloatEditor()->GetValue(), QStringLiteral("left"));
    choose(editor->ClearEditor(), QStringLiteral("both"));
    choose(editor->FloatEditor(), QString());
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("p {\nclip: rect(1px 2px 3px 4px); clear: both; }"));

    // choosing clip in the palette focuses its type list; any part of it reports clip to the palette
    palette->EditProperty(QStringLiteral("clip"));
    settle();
    EXPECT_TRUE(editor->clipEditor()->ValueType()->isAncestorOf(QApplication::focusWidget()));
    editor->clipEditor()->LeftEditor()->Value()->setFocus();
    settle();
    EXPECT_EQ(palette->lastProperty(), 1048);
    QApplication::clipboard()->setText(QStringLiteral("7"));
    palette->Paste();
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("clip: rect(1px 2px 3px 7px)")))
        << qPrintable(sheet()->GetText());
}

// ---- user interface and outline ----

TEST_F(LayoutEditorsInWindow, OutlineTokensAreSortedAndWrittenWidthColourStyle)
{
    const struct {
        const char *declarations;
        const char *width, *colour, *style;
        bool partsEnabled;
    } cases[] = {
        {"outline: thin solid red", "thin", "red", "solid", true},
        {"outline: 2px dotted #ff0000", "2px", "#ff0000", "dotted", true},
        {"outline: 0", "0", "", "", false},   // a bare 0 keeps its lack of a unit
        {"outline-color: red", "", "red", "", false},
        // the declarations add up in order
        {"outline: thin solid; outline-color: blue", "thin", "blue", "solid", true},
        {"outline: thin thick", "thick", "", "", false},
        // the marker stays out of the style
        {"outline: thin solid red !important", "thin", "red", "solid", true},
        {"outline: 1px solid rgb(255, 0, 0)", "1px", "rgb(255, 0, 0)", "solid", true},
    };
    for (const auto &c : cases) {
        const QString rule = QStringLiteral("a { %1 }").arg(QLatin1String(c.declarations));
        auto *editor = openUI(rule, QStringLiteral("{"));
        ASSERT_NE(editor, nullptr) << c.declarations;
        OutlineEditor *outline = editor->outlineEditor();
        EXPECT_EQ(outline->WidthEditor()->GetValue(), QLatin1String(c.width)) << c.declarations;
        EXPECT_EQ(outline->ColourEditor()->GetValue(), QLatin1String(c.colour)) << c.declarations;
        EXPECT_EQ(outline->StyleEditor()->GetValue(), QLatin1String(c.style)) << c.declarations;
        EXPECT_FALSE(outline->StyleEditor()->valueShownBad()) << c.declarations;
        EXPECT_EQ(enabled(outline->WidthEditor()), c.partsEnabled) << c.declarations;
        EXPECT_EQ(sheet()->GetText(), rule);
    }

    auto *editor = openUI(QStringLiteral("a { outline: thin solid red !important }"), QStringLiteral("outline"));
    ASSERT_NE(editor, nullptr);
    choose(editor->outlineEditor()->StyleEditor(), QStringLiteral("dashed"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("a { outline: thin dashed red !important }"));
    // clearing the style writes what is left and closes width and colour
    choose(editor->outlineEditor()->StyleEditor(), QString());
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("a { outline: thin red !important }"));
    EXPECT_FALSE(enabled(editor->outlineEditor()->WidthEditor()));
}

TEST_F(LayoutEditorsInWindow, OutlineWritesTheShorthandAndLeavesLonghands)
{
    const QString rule = QStringLiteral("a { outline-color: red; cursor: url(hand.cur) }");
    auto *editor = openUI(rule, QStringLiteral("cursor"));
    ASSERT_NE(editor, nullptr);
    // not a cursor keyword: painted as the value checker (and so the text colouring) judges it
    EXPECT_EQ(editor->CursorEditor()->valueShownBad(),
              !IsValidPropertyValue(QStringLiteral("cursor"), QStringLiteral("url(hand.cur)")));
    choose(editor->outlineEditor()->StyleEditor(), QStringLiteral("solid"));
    // the colour came from its longhand: the style goes into its own, and the colour stays where it is
    EXPECT_EQ(sheet()->GetText(),
              QStringLiteral("a { outline-color: red; cursor: url(hand.cur); outline-style: solid; }"));
    EXPECT_TRUE(enabled(editor->outlineEditor()->WidthEditor()));
    choose(editor->CursorEditor(), QStringLiteral("pointer"));
    EXPECT_TRUE(sheet()->GetText().contains(QStringLiteral("cursor: pointer;")));
    EXPECT_EQ(undone(), QStringLiteral("a { outline-color: red; cursor: url(hand.cur); outline-style: solid; }"));

    // a colour the colour part cannot show is kept when another part changes
    editor = openUI(QStringLiteral("a { outline: solid invert }"), QStringLiteral("outline"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->outlineEditor()->StyleEditor()->GetValue(), QStringLiteral("solid"));
    choose(editor->outlineEditor()->StyleEditor(), QStringLiteral("dotted"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("a { outline: dotted invert }"));
}

TEST_F(LayoutEditorsInWindow, OutlineFocusGoesToItsParts)
{
    auto *editor = openUI(QStringLiteral("a { outline: 2px solid red }"), QStringLiteral("outline"));
    ASSERT_NE(editor, nullptr);
    OutlineEditor *outline = editor->outlineEditor();
    palette->EditProperty(QStringLiteral("outline-width"));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), outline->WidthEditor()->Value());
    palette->EditProperty(QStringLiteral("outline-style"));
    settle();
    EXPECT_TRUE(outline->StyleEditor()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(palette->lastProperty(), 1074);
    // the shorthand itself names no part
    QWidget *before = QApplication::focusWidget();
    editor->EditProperty(1073);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

// ---- border ----

TEST_F(LayoutEditorsInWindow, BorderDeclarationsGoToTheirTabs)
{
    const struct {
        const char *declarations;
        int selected;   // 1..5
        QStringList captions;
    } cases[] = {
        {"border: 1px solid red", 1, {"*all", "top", "left", "bottom", "right"}},
        {"border-top-color: blue", 2, {"all", "*top", "left", "bottom", "right"}},
        {"border-left: thin dotted; border-bottom: 2px", 4, {"all", "top", "*left", "*bottom", "right"}},
        {"border-width: 1px; border-right-style: solid; border-spacing: 2px", 5,
         {"*all", "top", "left", "bottom", "*right"}},
        {"color: red", 1, {"all", "top", "left", "bottom", "right"}},
    };
    for (const auto &c : cases) {
        auto *editor = openBorder(QStringLiteral("td { %1 }").arg(QLatin1String(c.declarations)),
                                  QStringLiteral("{"));
        ASSERT_NE(editor, nullptr) << c.declarations;
        EXPECT_EQ(editor->BordersTab()->currentIndex(), c.selected - 1) << c.declarations;
        EXPECT_EQ(tabCaptions(editor), c.captions) << c.declarations;
        EXPECT_TRUE(editor->sideEditor(c.selected)->isVisible()) << c.declarations;
    }
}

TEST_F(LayoutEditorsInWindow, BorderSideWritesItsShorthand)
{
    const QString rule = QStringLiteral("td { border: 1px solid red; border-top-color: blue }");
    auto *editor = openBorder(rule, QStringLiteral("border:"));
    ASSERT_NE(editor, nullptr);
    BorderValuesEditor *all = editor->sideEditor(1);
    EXPECT_EQ(all->WidthEditor()->GetValue(), QStringLiteral("1px"));
    EXPECT_EQ(all->StyleEditor()->GetValue(), QStringLiteral("solid"));
    EXPECT_EQ(all->ColourEditor()->GetValue(), QStringLiteral("red"));
    // the top side shows what `border` gives it beside its own colour
    BorderValuesEditor *top = editor->sideEditor(2);
    EXPECT_EQ(top->ColourEditor()->GetValue(), QStringLiteral("blue"));
    EXPECT_EQ(top->WidthEditor()->GetValue(), QStringLiteral("1px"));
    EXPECT_EQ(top->StyleEditor()->GetValue(), QStringLiteral("solid"));
    EXPECT_TRUE(enabled(top->WidthEditor()));

    // the top side gets a style of its own: a shorthand would reset the top's colour, so its longhand is written
    choose(top->StyleEditor(), QStringLiteral("dotted"));
    EXPECT_EQ(sheet()->GetText(),
              QStringLiteral("td { border: 1px solid red; border-top-color: blue; border-top-style: dotted; }"));
    EXPECT_TRUE(enabled(top->WidthEditor()));
    EXPECT_EQ(undone(), rule);

    // a side with a colour and no style anywhere takes no width yet
    editor = openBorder(QStringLiteral("td { border-top-color: blue }"), QStringLiteral("border"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(enabled(editor->sideEditor(2)->WidthEditor()));

    // clearing the style of the all tab writes what is left, then closes width and colour
    editor = openBorder(rule, QStringLiteral("border:"));
    ASSERT_NE(editor, nullptr);
    choose(editor->sideEditor(1)->StyleEditor(), QString());
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("td { border: 1px red; border-top-color: blue }"));
    EXPECT_FALSE(enabled(editor->sideEditor(1)->WidthEditor()));
    // a side whose value becomes empty removes its declaration
    editor = openBorder(QStringLiteral("td { border-bottom: dashed; color: red }"), QStringLiteral("color"));
    ASSERT_NE(editor, nullptr);
    choose(editor->sideEditor(4)->StyleEditor(), QString());
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("td {\ncolor: red }"));
}

TEST_F(LayoutEditorsInWindow, BorderKeepsTheMarkerAndWholeColours)
{
    auto *editor = openBorder(QStringLiteral("td { border: 1px solid rgb(255, 0, 0) !important }"),
                              QStringLiteral("border"));
    ASSERT_NE(editor, nullptr);
    BorderValuesEditor *all = editor->sideEditor(1);
    EXPECT_EQ(all->StyleEditor()->GetValue(), QStringLiteral("solid"));   // not wiped by the marker
    EXPECT_TRUE(enabled(all->WidthEditor()));
    type(all->WidthEditor(), QStringLiteral("3"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("td { border: 3px solid rgb(255, 0, 0) !important }"));

    // "transparent" is a border colour: the style stays, and only the style's word is rewritten
    editor = openBorder(QStringLiteral("td { border-left: 2px solid transparent }"), QStringLiteral("border"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->sideEditor(3)->StyleEditor()->GetValue(), QStringLiteral("solid"));
    choose(editor->sideEditor(3)->StyleEditor(), QStringLiteral("double"));
    EXPECT_EQ(sheet()->GetText(), QStringLiteral("td { border-left: 2px double transparent }"));
}

TEST_F(LayoutEditorsInWindow, BorderPropertiesChooseTabAndPart)
{
    auto *editor = openBorder(QStringLiteral("td { border-top: 1px solid red; color: red }"),
                              QStringLiteral("color"));
    ASSERT_NE(editor, nullptr);
    editor->SwitchToBorder(5);
    palette->EditProperty(QStringLiteral("border-top-color"));
    settle();
    EXPECT_EQ(editor->BordersTab()->currentIndex(), 1);
    EXPECT_TRUE(editor->sideEditor(2)->ColourEditor()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(palette->lastProperty(), 0);   // the colour part is bound to no property

    // the side's shorthand number selects the tab and focuses no part
    editor->SwitchToBorder(1);
    sheet()->CSSEditor()->TextEditor()->setFocus();
    settle();
    QWidget *before = QApplication::focusWidget();
    editor->EditProperty(1055);
    EXPECT_EQ(editor->BordersTab()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), before);
    editor->EditProperty(1070);   // border-right-width
    EXPECT_EQ(editor->BordersTab()->currentIndex(), 4);
    EXPECT_EQ(QApplication::focusWidget(), editor->sideEditor(5)->WidthEditor()->Value());
}

} // namespace
