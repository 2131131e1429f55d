// The shorthand editors on rules of published sheets that write var(), calc() and CSS-wide keywords, in the
// program as main() builds it, typed key by key or chosen by mouse as a user does: the saved file is compared
// with the exact text it must hold, and the Undo presses that take the change back are counted.

#include "../properties/ProgramFrameFixture.h"
#include "../document/WindowSettle.h"
#include "PublishedRuleControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <string_view>

#include "model/PropertyCodes.h"
#include "platform/DockStudio.h"
#include "properties/CategoryEditor.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/PropertySelector.h"
#include "shell/frmMain.h"

namespace {

// Keys typed into a field with the focus, over its whole text.
void typeOver(QLineEdit *field, const char *keys)
{
    // Focus comes first, as a user's keys reach only a focused field; selecting all then makes the
    // first key replace the old text, so typing "3" over "2" leaves "3" and not "23".
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(keys));
}

// The length editor of a property, by the property it edits.
LengthEditor *lengthFor(QWidget *editor, const char *property)
{
    // Searches every LengthEditor under the editor, by the property it writes rather than its
    // object name, and returns the first whose property name matches, e.g. "letter-spacing".
    for (LengthEditor *length : editor->findChildren<LengthEditor *>()) {
        if (PropertyNumberToName(length->PropertyName()) == QLatin1String(property))
            return length;
    }
    // With no match it records a non-fatal failure and returns nullptr, so the test is marked
    // failed and the missing property is named in the message.
    ADD_FAILURE() << "no length editor for " << property;
    return nullptr;
}

// The main frame's status bar message, where the editors explain a change they refused; it is
// empty when there is no main frame.
QString statusText()
{
    frmMain *frame = GetMainForm();
    return frame ? frame->statusMessage() : QString();
}

// Each test here loads a rule alone into the window through the fixture, drives one category
// editor as a user would, and then checks the text, the saved file or the Undo steps.
class ShorthandPartsInProgram : public ProgramFrameFixture
{
protected:
    // Puts the rule into the window, the caret inside its block, and shows category editor
    // editorNumber on it; the tests treat nullptr as a load that failed.
    QWidget *load(const QString &rule, int editorNumber) { return showEditorOnRule(rule, editorNumber); }

    // The file as saved by the frame's Save.
    QString savedText()
    {
        // Saving through the frame's own action writes the file the way a user's save does, so the
        // comparison covers what reaches the disk and not only the window's text.
        trigger("miFSave");
        settle();
        QFile file(window->GetFile());
        // EXPECT rather than ASSERT, since a googletest ASSERT cannot stand in a function that
        // returns a value; a file that will not open reads as empty text, and the caller's
        // comparison fails too.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << window->GetFile().toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // Ctrl+S pressed where the focus is, as a user saves while typing.
    void pressSave()
    {
        // The key goes to whatever holds the focus, usually an editor's field, so the test checks
        // that Ctrl+S reaches the frame's Save from inside a field.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        settle();
    }

    // How many Undo presses bring the text back to `rule` (64 when none does).
    int undoStepsBackTo(const QString &rule)
    {
        // Counts Undo presses until the text equals `rule`. It returns 0 when nothing was written,
        // and it stops at 64 so an Undo that never gets back cannot loop forever; 64 then fails
        // any case that expects fewer steps.
        int steps = 0;
        while (window->GetText() != rule && steps < 64) {
            window->Undo();
            ++steps;
        }
        return steps;
    }
};

struct Case {
    const char *name;
    QString rule;
    int editorNumber;
    // Gets the loaded editor's widget, may check what the fields show with its own EXPECTs, and
    // then makes the change as a user would.
    std::function<void(QWidget *editor)> change;
    QString written;   // the saved file
    int undoSteps;     // the Undo presses that give the rule back
};

TEST_F(ShorthandPartsInProgram, EachPartIsWrittenWhereItStands)
{
    // An unquoted data: address whose "image/gif;base64" part holds a ";", so a change elsewhere
    // in the declaration must not end it there.
    const QString dataGif =
        QStringLiteral("url(data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7)");
    // Finds the width part inside the border-all editor anew on each call, rather than holding a
    // pointer across the steps of a case.
    const auto borderWidth = [](QWidget *e) {
        return part<LengthEditor>(part<QWidget>(e, "BorderAllEditor"), "BorderWidthEditor");
    };
    // Each case loads its rule afresh and states the whole saved file and the number of Undo
    // presses that bring the rule back.
    const Case cases[] = {
        {"a var() width shown in the width field and replaced there", ruleOf("pico button"), 3,
         [&](QWidget *e) {
             EXPECT_EQ(borderWidth(e)->GetValue(), QStringLiteral("var(--pico-border-width)"));
             // The unit is chosen first so the typed "3" is written as "3px" and not with whatever
             // unit the field would otherwise give it.
             choose(borderWidth(e)->Unit(), QStringLiteral("px"));
             typeOver(borderWidth(e)->Value(), "3");
         },
         ruleOf("pico button").replace(QLatin1String("border: var(--pico-border-width) solid"),
                                       QLatin1String("border: 3px solid")),
         1},
        {"a var() outline width replaced by a keyword chosen", ruleOf("pico a:focus-visible"), 9,
         [](QWidget *e) {
             auto *width = part<LengthEditor>(e, "OutlineWidthEditor");
             EXPECT_EQ(width->GetValue(), QStringLiteral("var(--pico-outline-width)"));
             EXPECT_EQ(part<ColorEditor>(e, "OutlineColorEditor")->GetValue(),
                       QStringLiteral("var(--pico-primary-focus)"));
             // Choosing "thick" from the unit list writes the keyword in place of the var() width
             // and leaves "solid" and the colour where they stand.
             choose(width->Unit(), QStringLiteral("thick"));
         },
         ruleOf("pico a:focus-visible").replace(QLatin1String("outline: var(--pico-outline-width) solid"),
                                                QLatin1String("outline: thick solid")),
         1},
        {"a text-decoration var() that may be any part: nothing written, and said", ruleOf("pico a:focus-visible"), 0,
         [](QWidget *e) {
             auto *underline = part<QCheckBox>(e, "TextDecorationUnderlineValue");
             // A real mouse click near the box's left edge at mid-height, as a user clicks. The
             // box stays unchecked because the var() may already be the decoration line, and the
             // status bar names it instead.
             QTest::mouseClick(underline, Qt::LeftButton, {}, QPoint(8, underline->height() / 2));
             QApplication::processEvents();
             EXPECT_FALSE(underline->isChecked());
             EXPECT_TRUE(statusText().contains(QLatin1String("var(--pico-text-decoration)")))
                 << statusText().toStdString();
         },
         ruleOf("pico a:focus-visible"), 0},
        {"a side a padding var() may give: its longhand after the shorthand, the var() never doubled",
         QStringLiteral("p { padding: var(--a) 2px }"), 4,
         [](QWidget *e) {
             auto *right = part<LengthEditor>(e, "PaddingRightEditor");
             // Since the var() may give one or more sides, the right side shows nothing. Writing
             // it adds a padding-right longhand after the shorthand instead of splitting the
             // var().
             EXPECT_EQ(right->GetValue(), QString());
             choose(right->Unit(), QStringLiteral("px"));
             typeOver(right->Value(), "3");
         },
         QStringLiteral("p { padding: var(--a) 2px; padding-right: 3px; }"), 1},
        {"a vendor's outline colour is the colour part: replaced, never one beside it",
         QStringLiteral("a { outline: -webkit-focus-ring-color auto 5px }"), 9,
         [](QWidget *e) {
             auto *colour = part<ColorEditor>(e, "OutlineColorEditor");
             EXPECT_EQ(colour->GetValue(), QStringLiteral("-webkit-focus-ring-color"));
             // Choosing the "# " mode and typing hex digits replaces the vendor keyword, which is
             // read as the colour part, rather than adding a second colour beside it.
             choose(colour->ColorMode(), QStringLiteral("# "));
             typeOver(colour->HexEditText(), "0f0");
         },
         QStringLiteral("a { outline: #0f0 auto 5px }"), 1},
        {"a border in an old browser's hack: the colour goes after it, where current browsers read it",
         QStringLiteral("p { border: 1px solid red\\9 }"), 3,
         [](QWidget *e) {
             auto *colour = part<ColorEditor>(part<QWidget>(e, "BorderAllEditor"), "BorderColorEditor");
             // The colour goes in a border-color declaration after the border, because the "\9"
             // hack stays as written on the shorthand.
             choose(colour->ColorMode(), QStringLiteral("# "));
             typeOver(colour->HexEditText(), "0f0");
         },
         QStringLiteral("p { border: 1px solid red\\9; border-color: #0f0; }"), 1},
        {"a CSS-wide keyword gives way to the part chosen", QStringLiteral("a { outline: revert }"), 9,
         [](QWidget *e) {
             EXPECT_EQ(part<KeywordEditor>(e, "OutlineStyleEditor")->GetValue(), QStringLiteral("revert"));
             // The CSS-wide keyword is shown in the style part; choosing "dotted" replaces the
             // whole "revert", as the expected text shows.
             choose(part<KeywordEditor>(e, "OutlineStyleEditor")->KeywordValue(), QStringLiteral("dotted"));
         },
         QStringLiteral("a { outline: dotted }"), 1},
        {"blanks around the font's slash: size, line height and family kept as written", ruleOf("uikit pre"), 0,
         [](QWidget *e) {
             // The size is read across the blanks around "/". The expected text only adds "bold "
             // before the size and keeps " / 1.5" and the family list as they were.
             EXPECT_EQ(part<LengthEditor>(e, "FontSizeEditor")->GetValue(), QStringLiteral("0.875rem"));
             auto *family = part<KeywordEditor>(e, "FontFamilyEditor");
             EXPECT_EQ(family->GetValue(), QStringLiteral("Consolas, monaco, monospace"));
             EXPECT_FALSE(family->valueShownBad());
             choose(part<KeywordEditor>(e, "FontWeightEditor")->KeywordValue(), QStringLiteral("bold"));
         },
         ruleOf("uikit pre").replace(QLatin1String("font: 0.875rem / 1.5"), QLatin1String("font: bold 0.875rem / 1.5")),
         1},
        {"font: inherit shows in every part and gives way to the part chosen", ruleOf("uikit .uk-input"), 0,
         [](QWidget *e) {
             // The CSS-wide keyword shows in every part and counts as a good value. Choosing a
             // weight removes "font: inherit" and adds font-weight at the rule's end.
             EXPECT_EQ(part<KeywordEditor>(e, "FontWeightEditor")->GetValue(), QStringLiteral("inherit"));
             EXPECT_FALSE(part<KeywordEditor>(e, "FontWeightEditor")->valueShownBad());
             choose(part<KeywordEditor>(e, "FontWeightEditor")->KeywordValue(), QStringLiteral("bold"));
         },
         ruleOf("uikit .uk-input").replace(QLatin1String(" font: inherit; "), QLatin1String("\n")).replace(
             QLatin1String("color: #666 }"), QLatin1String("color: #666; font-weight: bold; }")),
         1},
        {"a font var() that may hold every part: the part chosen goes after it, where it takes effect",
         QStringLiteral("code { font: var(--pico-font) }"), 0,
         [](QWidget *e) { choose(part<KeywordEditor>(e, "FontWeightEditor")->KeywordValue(), QStringLiteral("bold")); },
         QStringLiteral("code { font: var(--pico-font); font-weight: bold; }"), 1},
        {"an unquoted data: address holding \";\"", QStringLiteral(".p { background: %1 repeat-x }").arg(dataGif), 2,
         [](QWidget *e) {
             // Changing the repeat part must keep the unquoted data: address whole, ";" included,
             // and must not quote it.
             choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), QStringLiteral("no-repeat"));
         },
         QStringLiteral(".p { background: %1 no-repeat }").arg(dataGif), 1},
        {"a quoted family list is a good value", QStringLiteral("h1 { font-family: \"Helvetica Neue\", Georgia, serif }"),
         0,
         [](QWidget *e) {
             auto *family = part<KeywordEditor>(e, "FontFamilyEditor");
             // The family list is shown as written, quotes included, and not painted as a bad
             // value.
             EXPECT_EQ(family->GetValue(), QStringLiteral("\"Helvetica Neue\", Georgia, serif"));
             EXPECT_FALSE(family->valueShownBad());
         },
         QStringLiteral("h1 { font-family: \"Helvetica Neue\", Georgia, serif }"), 0},
        {"a whole number refuses a fraction, painted and said", QStringLiteral(".x { position: relative; z-index: -1 }"),
         5,
         [](QWidget *e) {
             auto *index = part<LengthEditor>(e, "ZIndexEditor");
             // The fraction is refused: the field keeps showing "2.5" painted bad and the status
             // bar names z-index, while the expected file holds only a whole number.
             typeOver(index->Value(), "2.5");
             EXPECT_TRUE(index->valueShownBad());
             EXPECT_EQ(index->Value()->text(), QStringLiteral("2.5"));
             EXPECT_TRUE(statusText().contains(QLatin1String("z-index"))) << statusText().toStdString();
         },
         QStringLiteral(".x { position: relative; z-index: -2 }"), 1},
        {"the side fields show the rule after \"all\" writes, and the next side keeps it",
         QStringLiteral("body { margin: 20px auto; }"), 4,
         [](QWidget *e) {
             QLineEdit *all = part<LengthEditor>(e, "MarginEditor")->Value();
             // Typing 2 into the "all" field writes "margin: 2em". Tab then moves the focus away,
             // which ends that Undo step, and the side fields show nothing.
             typeOver(all, "2");
             QTest::keyClick(all, Qt::Key_Tab);
             for (const char *side : {"MarginTopEditor", "MarginRightEditor", "MarginBottomEditor", "MarginLeftEditor"})
                 EXPECT_EQ(part<LengthEditor>(e, side)->GetValue(), QString()) << side;
             // Typing top 5 composes the shorthand from the sides: 5em 2em 2em, with left left out
             // as it equals right. That makes two Undo steps in all: the "all" change and this
             // one.
             typeOver(part<LengthEditor>(e, "MarginTopEditor")->Value(), "5");
         },
         QStringLiteral("body { margin: 5em 2em 2em; }"), 2},
        {"a shorthand composed from the sides leaves the side declarations",
         QStringLiteral(".t { margin: 0 0 1rem; margin-left: auto; }"), 4,
         [](QWidget *e) { typeOver(part<LengthEditor>(e, "MarginTopEditor")->Value(), "2"); },
         QStringLiteral(".t { margin: 2em 0 1rem auto; margin-left: auto; }"), 1},
        {"a list-style var() left over is the image the field shows",
         QStringLiteral("ul { list-style: square inside var(--marker) }"), 6,
         [this](QWidget *e) {
             // Asks the palette for list-style-type so that part of editor 6 is brought up before
             // its fields are looked up by object name.
             palette->EditProperty(QStringLiteral("list-style-type"));
             settle();
             auto *type = part<KeywordEditor>(e, "ListStyleTypeEditor");
             EXPECT_EQ(type->GetValue(), QStringLiteral("square"));
             choose(type->KeywordValue(), QStringLiteral("circle"));
         },
         QStringLiteral("ul { list-style: circle inside var(--marker) }"), 1},
        {"a list-style var() that may be any part: nothing written",
         QStringLiteral("ul { list-style: square var(--marker) }"), 6,
         [this](QWidget *e) {
             palette->EditProperty(QStringLiteral("list-style-type"));
             settle();
             // Nothing is written because "square" and the var() leave no telling which part the
             // var() stands for; the status bar names it instead.
             choose(part<KeywordEditor>(e, "ListStyleTypeEditor")->KeywordValue(), QStringLiteral("circle"));
             EXPECT_TRUE(statusText().contains(QLatin1String("var(--marker)"))) << statusText().toStdString();
         },
         QStringLiteral("ul { list-style: square var(--marker) }"), 0},
        {"list-style: inherit gives way to the part chosen", QStringLiteral("ul { list-style: inherit }"), 6,
         [this](QWidget *e) {
             // The position part is brought up the same way; choosing "inside" replaces "inherit",
             // as the expected text shows.
             palette->EditProperty(QStringLiteral("list-style-position"));
             settle();
             choose(part<KeywordEditor>(e, "ListStylePositionEditor")->KeywordValue(), QStringLiteral("inside"));
         },
         QStringLiteral("ul { list-style: inside }"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *editor = load(c.rule, c.editorNumber);
        ASSERT_NE(editor, nullptr);
        c.change(editor);
        settle();
        // Saved text first, then the Undo count, so the count also checks that saving does not end
        // or join the change's steps.
        EXPECT_EQ(savedText(), c.written);
        EXPECT_EQ(undoStepsBackTo(c.rule), c.undoSteps);
    }
}

TEST_F(ShorthandPartsInProgram, ASaveAFocusChangeOrAPauseEndsAnUndoStep)
{
    // Three stages are checked: a save ends a step, and a pause ends one too.
    const QString rule = QStringLiteral("p { color: red }");
    QWidget *editor = load(rule, 1);
    ASSERT_NE(editor, nullptr);
    QLineEdit *spacing = lengthFor(editor, "letter-spacing")->Value();
    typeOver(spacing, "1");
    settle();
    // Ctrl+S from inside the letter-spacing field saves. The value goes in with the field's
    // default unit, so "1" becomes "1em", and IsDirty turns false.
    pressSave();
    const QString first = window->GetText();
    EXPECT_TRUE(first.contains(QLatin1String("letter-spacing: 1em"))) << first.toStdString();
    EXPECT_FALSE(window->IsDirty()) << "Ctrl+S in the field saves";
    typeOver(spacing, "3");
    settle();
    pressSave();
    // After the second save the file holds 3em. Undo then takes 3em back to 1em and 1em back to
    // the rule, so each save closed one step.
    EXPECT_EQ(savedText(), QString(first).replace(QLatin1String("1em"), QLatin1String("3em")));
    window->Undo();
    EXPECT_EQ(window->GetText(), first);
    window->Undo();
    EXPECT_EQ(window->GetText(), rule);

    // A pause between keys ends the step too.
    editor = load(rule, 1);
    spacing = lengthFor(editor, "letter-spacing")->Value();
    typeOver(spacing, "1");
    settle();
    // A pause of 3.2 seconds between keys, which the test expects to end the step. The "2" after
    // it appends to "1" to give 12em, and one Undo goes back only to 1em.
    QTest::qWait(3200);
    QTest::keyClick(spacing, Qt::Key_2);
    settle();
    EXPECT_TRUE(window->GetText().contains(QLatin1String("letter-spacing: 12em"))) << window->GetText().toStdString();
    window->Undo();
    EXPECT_TRUE(window->GetText().contains(QLatin1String("letter-spacing: 1em"))) << window->GetText().toStdString();
}

TEST_F(ShorthandPartsInProgram, AListPanelBeingTypedInStaysThroughASave)
{
    // Editor 6 on a rule without list display. The window is left to settle so no refresh still
    // waiting can rebuild the panel in the middle of the test.
    ASSERT_NE(load(QStringLiteral("div { color: red }"), 6), nullptr);
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    palette->EditProperty(QStringLiteral("list-style-image"));
    settle();
    QWidget *editor = loadedEditor();
    // A QPointer becomes null if the field is destroyed when the editor is rebuilt, so the later
    // ASSERT_TRUE(field) catches a rebuild instead of using a dangling pointer.
    QPointer<QLineEdit> field = part<QComboBox>(part<QWidget>(editor, "ListStyleImageEditor"), "URLField")->lineEdit();
    ASSERT_TRUE(field->isVisible());
    // The first key writes list-style-image with the address "a" before the save and the refresh.
    typeOver(field, "a");
    settle();
    // The window's refreshes after typing and after the save run before the next key, as at a person's pace.
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    ASSERT_TRUE(field) << loadedEditor()->objectName().toStdString();
    pressSave();
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    // The refresh a save or an idle moment brings reads a rule whose display has no list panel.
    window->UpdatePropertiesEditor();
    settle();
    ASSERT_TRUE(field) << loadedEditor()->objectName().toStdString();
    EXPECT_TRUE(field->isVisible());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus may sit on the combo box that holds the line edit rather than on the field itself,
    // so an ancestor is accepted.
    EXPECT_TRUE(QApplication::focusWidget() == field || QApplication::focusWidget()->isAncestorOf(field));
    // The next key goes where the focus is, as a user's does.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Sent to the focused widget and not to the field, so the key only lands in the field if the
    // focus really stayed there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    EXPECT_EQ(savedText(), QStringLiteral("div { color: red; list-style-image: url(ab); }"));
}

TEST_F(ShorthandPartsInProgram, TheCurrentColoursAreColours)
{
    // Three rules give colours in three forms: one marked !important, one color-mix() over several
    // lines, and one inside a border shorthand.
    window->SetText(QStringLiteral("a { color: red !important }\nb { background-color: color-mix(\n    in srgb,\n"
                                   "    red 50%,\n    blue) }\nc { border: 1px solid green }\n"));
    // The caret goes to "1px", inside rule c, so the border editor reads that rule while the other
    // two only feed the list of current colours.
    caretAt(window->GetText().indexOf(QLatin1String("1px")));
    palette->ShowEditor(3);
    settle();
    auto *colour = part<ColorEditor>(part<QWidget>(loadedEditor(), "BorderAllEditor"), "BorderColorEditor");
    choose(colour->ColorMode(), QStringLiteral("Current"));
    QStringList offered;
    for (int i = 0; i < colour->ColorSelector()->count(); ++i)
        offered << colour->ColorSelector()->itemText(i);
    EXPECT_TRUE(offered.contains(QStringLiteral("red"))) << offered.join(u'|').toStdString();
    // The multi-line color-mix() is offered on one line with single blanks, and no entry carries
    // "!important" or a line break, as the loop below checks.
    EXPECT_TRUE(offered.contains(QStringLiteral("color-mix(in srgb, red 50%, blue)"))) << offered.join(u'|').toStdString();
    for (const QString &entry : offered)
        EXPECT_FALSE(entry.contains(QLatin1String("important")) || entry.contains(u'\n')) << entry.toStdString();
}

TEST_F(ShorthandPartsInProgram, AClickInTheAlphabeticalListLeavesTheKeysWithTheList)
{
    QWidget *editor = load(QStringLiteral("p { color: red }"), 0);
    ASSERT_NE(editor, nullptr);
    PropertySelector *chooser = palette->chooser();
    // Index 2 of the chooser's mode tabs is the one whose list the test then finds as
    // PropertySelectorAlphabetical.
    chooser->findChild<QTabBar *>(QStringLiteral("PropertySelectorMode"))->setCurrentIndex(2);
    settle();
    auto *list = chooser->findChild<QListWidget *>(QStringLiteral("PropertySelectorAlphabetical"));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem *> rows = list->findItems(QStringLiteral("background-color"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // Scrolling first puts the row inside the viewport, so the point from visualItemRect is on
    // screen and the click lands on it.
    list->scrollToItem(rows.first());
    const QPoint at = list->visualItemRect(rows.first()).center();
    // Item views take mouse input on their viewport, so the click goes there and not to the list
    // widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), list);
    // With the focus left on the list, the typed letters move its current row by type-to-find and
    // must write nothing into the rule.
    QTest::keyClicks(list, QStringLiteral("ma"));
    settle();
    EXPECT_EQ(window->GetText(), QStringLiteral("p { color: red }"));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_TRUE(list->currentItem()->text().startsWith(QLatin1String("ma"))) << list->currentItem()->text().toStdString();
    // Return chooses: the focus goes to the chosen property's field.
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_NE(QApplication::focusWidget(), list);
}

TEST_F(ShorthandPartsInProgram, TheEditorAndTheInfoPageFollowTheRowTheKeysReachInTheAlphabeticalList)
{
    QWidget *editor = load(QStringLiteral("p { color: red }"), 0);
    ASSERT_NE(editor, nullptr);
    // The Info dock is shown so its caption follows the property of the list's current row.
    GetMainForm()->dsMain()->setDockWindowVisible(QStringLiteral("dwInfo"), true);
    settle();
    PropertySelector *chooser = palette->chooser();
    chooser->findChild<QTabBar *>(QStringLiteral("PropertySelectorMode"))->setCurrentIndex(2);
    settle();
    auto *list = chooser->findChild<QListWidget *>(QStringLiteral("PropertySelectorAlphabetical"));
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem *> rows = list->findItems(QStringLiteral("color"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    list->scrollToItem(rows.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
    settle();
    // GetCurrentEditor fills `shown` through its argument; when it fails or there is no widget,
    // the name is empty and the comparisons below fail.
    const auto shownEditor = [this] {
        CategoryEditor *shown = nullptr;
        return palette->GetCurrentEditor(shown) && shown->asWidget() ? shown->asWidget()->objectName() : QString();
    };
    const auto infoTitle = [] {
        return GetMainForm()->dsMain()->dockWindowCaption(QStringLiteral("dwInfo"));
    };
    ASSERT_EQ(shownEditor(), QStringLiteral("TextStylePropertiesEditor"));
    EXPECT_EQ(infoTitle(), QStringLiteral("Info: color"));
    // Typed first letters and Down: the row reached is shown, and the keys stay with the list.
    const struct {
        const char *keys;
        const char *row;
        const char *editor;
    } steps[] = {
        {"margin-t", "margin-top", "MarginPaddingEditor"},
        {nullptr, "max-height", "PageLayoutPropertiesEditor"},
    };
    // A list's type-to-find starts over after a pause between keys; on a busy machine the keys of one word can come
    // further apart than the usual interval, which is not the pause a person makes.
    const int keyInterval = QApplication::keyboardInputInterval();
    // The wide interval keeps "margin-t" as one search. The scope guard puts the old interval back
    // even when an ASSERT leaves the test early.
    QApplication::setKeyboardInputInterval(60000);
    const auto restoreInterval = qScopeGuard([keyInterval] { QApplication::setKeyboardInputInterval(keyInterval); });
    for (const auto &step : steps) {
        SCOPED_TRACE(step.row);
        if (step.keys)
            QTest::keyClicks(list, QString::fromLatin1(step.keys));
        else
            QTest::keyClick(list, Qt::Key_Down);
        settle();
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), QLatin1String(step.row));
        EXPECT_EQ(shownEditor(), QLatin1String(step.editor));
        EXPECT_EQ(infoTitle(), QStringLiteral("Info: ") + QLatin1String(step.row));
        // After every step the focus stays on the list, so the next key still moves through the
        // list and never reaches a field.
        EXPECT_EQ(QApplication::focusWidget(), list);
    }
    // Moving through the list only shows editors and must leave the rule as it was loaded.
    EXPECT_EQ(window->GetText(), QStringLiteral("p { color: red }"));
}

} // namespace
