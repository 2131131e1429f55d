// After every write the fields of a category editor show the rule as it now stands, in the program as main()
// builds it: a value typed key by key into one field (with the pauses a person leaves between keys) reaches the
// text whole and in order, the field keeps the focus, its text and its caret, and every other field that shares
// a declaration with it shows what the rule now gives. One Undo takes the typed value back.

#include "../properties/ProgramFrameFixture.h"
#include "../document/WindowSettle.h"
#include "PublishedRuleControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/URLEditor.h"

namespace {

// A control inside the editor by the object names leading to it, outermost first.
QWidget *reach(QWidget *editor, const std::vector<const char *> &path)
{
    QWidget *at = editor;
    for (const char *name : path)
        at = part<QWidget>(at, name);
    return at;
}

// Where keys go in a control: a length's number box, a colour's hex box, an address's box; a check box itself.
QWidget *typingTarget(QWidget *control)
{
    if (auto *length = dynamic_cast<LengthEditor *>(control))
        return length->Value();
    if (auto *colour = dynamic_cast<ColorEditor *>(control))
        return colour->HexEditText();
    if (auto *address = dynamic_cast<URLEditor *>(control))
        return address->URLField();   // an editable list keeps the focus itself
    return control;
}

// What a field shows: a length as its number and unit, any other value editor its value.
QString shownIn(QWidget *control)
{
    if (auto *length = dynamic_cast<LengthEditor *>(control))
        return length->Value()->text().isEmpty() ? QString() : length->Value()->text() + length->Unit()->currentText();
    ValueEditor *editor = valueEditorOf(control);
    return editor ? editor->GetValue() : QStringLiteral("<not a value editor>");
}

struct Typed {
    const char *name;
    const char *rule;
    int editorNumber;
    // Run before typing (a tab selected, a colour's way of giving it chosen); none writes.
    std::function<void(QWidget *editor)> prepare;
    std::vector<const char *> field;
    const char *keys;
    const char *written;
    // Fields and what each must show once the keys are in.
    std::vector<std::pair<std::vector<const char *>, const char *>> shown;
};

class FieldsAfterAWriteInProgram : public ProgramFrameFixture
{
protected:
    QWidget *load(const QString &rule, int editorNumber) { return showEditorOnRule(rule, editorNumber); }

    void run(const Typed &c)
    {
        SCOPED_TRACE(c.name);
        const QString rule = QString::fromUtf8(c.rule);
        QWidget *editor = load(rule, c.editorNumber);
        ASSERT_NE(editor, nullptr);
        if (c.prepare)
            c.prepare(editor);
        QWidget *control = reach(editor, c.field);
        QWidget *target = typingTarget(control);
        ASSERT_TRUE(target->isEnabled());
        target->setFocus();
        settle();
        QLineEdit *box = typedTextField(target);
        if (box)
            box->selectAll();
        const QString keys = QString::fromUtf8(c.keys);
        for (const QChar key : keys) {
            // Each key goes where the focus is, as a keyboard sends it, and the window's own refreshes run
            // before the next one.
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            ASSERT_TRUE(WaitUntilWindowSettles(window));
            QWidget *focus = QApplication::focusWidget();
            ASSERT_EQ(focus, target) << "the field lost the focus after " << key.toLatin1() << " to "
                                     << (focus ? focus->metaObject()->className() + std::string(" ")
                                                     + focus->objectName().toStdString()
                                               : std::string("nothing"));
        }
        EXPECT_EQ(window->GetText(), QString::fromUtf8(c.written));
        if (box) {
            EXPECT_EQ(box->text(), keys);
            EXPECT_EQ(box->cursorPosition(), keys.size());
        }
        for (const auto &[path, text] : c.shown) {
            EXPECT_EQ(shownIn(reach(editor, path)), QString::fromUtf8(text)) << path.back();
        }
        window->Undo();
        EXPECT_EQ(window->GetText(), rule);
    }
};

const auto selectTab = [](int index) {
    return [index](QWidget *editor) { part<QTabWidget>(editor, "BordersTab")->setCurrentIndex(index); };
};

TEST_F(FieldsAfterAWriteInProgram, BorderSidesShowTheRuleAfterAWrite)
{
    const Typed cases[] = {
        {"all four sides, then each side shows the width", ".b { border: 1px solid red; }", 3, nullptr,
         {"BorderAllEditor", "BorderWidthEditor"}, "12", ".b { border: 12px solid red; }",
         {{{"BorderTopEditor", "BorderWidthEditor"}, "12px"},
          {{"BorderRightEditor", "BorderWidthEditor"}, "12px"},
          {{"BorderBottomEditor", "BorderWidthEditor"}, "12px"},
          {{"BorderLeftEditor", "BorderWidthEditor"}, "12px"},
          {{"BorderTopEditor", "BorderStyleEditor"}, "solid"},
          {{"BorderLeftEditor", "BorderColorEditor"}, "red"}}},
        {"one side, on its own tab, then all four sides show the rule", ".b { border: 3px solid red; }", 3,
         selectTab(1), {"BorderTopEditor", "BorderWidthEditor"}, "5",
         ".b { border: 3px solid red; border-top: 5px red solid; }",
         {{{"BorderAllEditor", "BorderWidthEditor"}, "3px"},
          {{"BorderAllEditor", "BorderColorEditor"}, "red"},
          {{"BorderLeftEditor", "BorderWidthEditor"}, "3px"}}},
        {"a side of a longhand with a value per side", "p { border-style: solid; border-width: 1px 2px; }", 3,
         selectTab(4), {"BorderRightEditor", "BorderWidthEditor"}, "7",
         "p { border-style: solid; border-width: 1px 2px; border-right: 7px solid; }",
         {{{"BorderTopEditor", "BorderWidthEditor"}, "1px"},
          {{"BorderLeftEditor", "BorderWidthEditor"}, "2px"},
          {{"BorderBottomEditor", "BorderStyleEditor"}, "solid"}}},
    };
    for (const Typed &c : cases)
        run(c);
}

// A side shows what the rule's later declaration of each part gives it, its own or the one for every side, and
// a change goes where it takes effect: after a later declaration for every side.
TEST_F(FieldsAfterAWriteInProgram, BorderSideShowsAndWritesWhatTheLaterDeclarationGives)
{
    const Typed cases[] = {
        {"the side's shorthand before `border` moves after it", ".b { border-top: 1px dotted blue; border: 3px solid red; }",
         3, selectTab(1), {"BorderTopEditor", "BorderWidthEditor"}, "12",
         ".b { border: 3px solid red; border-top: 12px red solid; }",
         {{{"BorderTopEditor", "BorderColorEditor"}, "red"},
          {{"BorderTopEditor", "BorderStyleEditor"}, "solid"},
          {{"BorderAllEditor", "BorderWidthEditor"}, "3px"}}},
        {"the side's shorthand after `border` is changed where it stands",
         ".b { border: 3px solid red; border-top: 1px dotted blue; }", 3, selectTab(1),
         {"BorderTopEditor", "BorderWidthEditor"}, "5", ".b { border: 3px solid red; border-top: 5px dotted blue; }",
         {{{"BorderTopEditor", "BorderColorEditor"}, "blue"},
          {{"BorderTopEditor", "BorderStyleEditor"}, "dotted"},
          {{"BorderLeftEditor", "BorderWidthEditor"}, "3px"}}},
        {"one part given by a later longhand for every side goes in the side's longhand after it",
         ".b { border-top: 1px dotted blue; border-width: 3px; }", 3, selectTab(1),
         {"BorderTopEditor", "BorderWidthEditor"}, "5",
         ".b { border-top: 1px dotted blue; border-width: 3px; border-top-width: 5px; }",
         {{{"BorderTopEditor", "BorderColorEditor"}, "blue"},
          {{"BorderTopEditor", "BorderStyleEditor"}, "dotted"},
          {{"BorderLeftEditor", "BorderWidthEditor"}, "3px"}}},
    };
    for (const Typed &c : cases)
        run(c);
}

TEST_F(FieldsAfterAWriteInProgram, BorderSideMarkedOrLonghandBeforeAShorthand)
{
    const Typed cases[] = {
        {"the side's marked shorthand stays in effect before `border`",
         ".b { border-top: 1px dotted blue !important; border: 3px solid red; }", 3, selectTab(1),
         {"BorderTopEditor", "BorderWidthEditor"}, "5",
         ".b { border-top: 5px dotted blue !important; border: 3px solid red; }",
         {{{"BorderTopEditor", "BorderColorEditor"}, "blue"},
          {{"BorderLeftEditor", "BorderColorEditor"}, "red"}}},
        {"a marked `border` before the side's shorthand: the side's change is marked after it",
         ".b { border: 3px solid red !important; border-top: 1px dotted blue; }", 3, selectTab(1),
         {"BorderTopEditor", "BorderWidthEditor"}, "5",
         ".b { border: 3px solid red !important; border-top: 5px red solid !important; }",
         {{{"BorderTopEditor", "BorderColorEditor"}, "red"},
          {{"BorderTopEditor", "BorderStyleEditor"}, "solid"}}},
        {"the side's longhand before `border` moves after it", ".b { border-top-width: 1px; border: 3px solid red; }",
         3, selectTab(1), {"BorderTopEditor", "BorderWidthEditor"}, "5",
         ".b { border: 3px solid red; border-top-width: 5px; }",
         {{{"BorderTopEditor", "BorderColorEditor"}, "red"},
          {{"BorderTopEditor", "BorderStyleEditor"}, "solid"}}},
        {"the side's own shorthand resets its longhand before it", ".b { border-top-color: blue; border-top: 1px solid; }",
         3, selectTab(1), {"BorderTopEditor", "BorderWidthEditor"}, "5",
         ".b { border-top-color: blue; border-top: 5px solid; }",
         {{{"BorderTopEditor", "BorderColorEditor"}, ""},
          {{"BorderTopEditor", "BorderStyleEditor"}, "solid"}}},
    };
    for (const Typed &c : cases)
        run(c);
}

TEST_F(FieldsAfterAWriteInProgram, OutlineAndMarginsShowTheRuleAfterAWrite)
{
    const Typed cases[] = {
        {"the outline", "a { outline: 2px solid red; cursor: pointer; }", 9, nullptr,
         {"OutlineEditor", "OutlineWidthEditor"}, "14", "a { outline: 14px solid red; cursor: pointer; }",
         {{{"OutlineEditor", "OutlineColorEditor"}, "red"},
          {{"OutlineEditor", "OutlineStyleEditor"}, "solid"},
          {{"CursorEditor"}, "pointer"}}},
        {"the outline over a keyword that stood for every part", ".o { outline: inherit; }", 9, nullptr,
         {"OutlineEditor", "OutlineWidthEditor"}, "3", ".o { outline: 3em; }",
         {{{"OutlineEditor", "OutlineStyleEditor"}, ""}, {{"OutlineEditor", "OutlineColorEditor"}, ""}}},
        {"all margins, then the sides show none", "body { margin: 20px auto; }", 4, nullptr, {"MarginEditor"}, "2",
         "body { margin: 2em; }",
         {{{"MarginTopEditor"}, ""}, {{"MarginRightEditor"}, ""}, {{"PaddingEditor"}, ""}}},
    };
    for (const Typed &c : cases)
        run(c);
}

TEST_F(FieldsAfterAWriteInProgram, FontAndDecorationShowTheRuleAfterAWrite)
{
    const Typed cases[] = {
        {"the font size", "p { font: 12px/1.5 serif; }", 0, nullptr, {"FontSizeEditor"}, "14",
         "p { font: 14px/1.5 serif; }", {{{"FontFamilyEditor"}, "serif"}, {{"FontWeightEditor"}, ""}}},
        {"the line height inside font", "p { font: 12px/1.5 serif; letter-spacing: 1px; }", 1, nullptr,
         {"LineHeightEditor"}, "2", "p { font: 12px/2 serif; letter-spacing: 1px; }",
         {{{"LetterSpacingEditor"}, "1px"}}},
        {"a decoration ticked with the space bar", "a { text-decoration: underline; color: red; }", 0, nullptr,
         {"TextDecorationOverlineValue"}, " ", "a { text-decoration: underline overline; color: red; }",
         {{{"ColorEditor"}, "red"}, {{"TextDecorationEditor"}, "underline overline"}}},
    };
    for (const Typed &c : cases)
        run(c);
}

TEST_F(FieldsAfterAWriteInProgram, BackgroundAndListPartsShowTheRuleAfterAWrite)
{
    const auto hexColour = [](QWidget *e) {
        choose(part<ColorEditor>(e, "BackgroundColorEditor")->ColorMode(), "# ");
    };
    const Typed cases[] = {
        {"the background colour", ".h { background: url(a.png) no-repeat red; }", 2, hexColour,
         {"BackgroundColorEditor"}, "00f", ".h { background: url(a.png) no-repeat #00f; }",
         {{{"BackgroundImageEditor"}, "url(a.png)"}, {{"BackgroundRepeatEditor"}, "no-repeat"}}},
        {"a background colour over a keyword that stood for every part", ".h { background: inherit; }", 2,
         hexColour, {"BackgroundColorEditor"}, "00f", ".h { background: #00f; }",
         {{{"BackgroundImageEditor"}, ""}, {{"BackgroundRepeatEditor"}, ""}}},
        {"a list's image", "li { display: list-item; list-style: square inside; }", 6, nullptr,
         {"ListStyleImageEditor"}, "b", "li { display: list-item; list-style: square inside url(b); }",
         {{{"ListStyleTypeEditor"}, "square"}, {{"ListStylePositionEditor"}, "inside"}}},
        {"a list's image over a keyword that stood for every part",
         "li { display: list-item; list-style: inherit; }", 6, nullptr, {"ListStyleImageEditor"}, "b",
         "li { display: list-item; list-style: url(b); }",
         {{{"ListStyleTypeEditor"}, ""}, {{"ListStylePositionEditor"}, ""}}},
    };
    for (const Typed &c : cases)
        run(c);
}

TEST_F(FieldsAfterAWriteInProgram, EditorsKeepWhatTheyHoldBeyondTheRuleThroughAWrite)
{
    // A kind chosen with no pair yet stays chosen, and the pair's marks and the selected row stay after each write.
    QWidget *editor = load(QStringLiteral("q { color: red; }"), 12);
    ASSERT_NE(editor, nullptr);
    choose(part<KeywordEditor>(editor, "QuotesTypeSelector")->KeywordValue(), "list");
    settle();
    auto *opening = part<QLineEdit>(editor, "OpeningQuote");
    auto *closing = part<QLineEdit>(editor, "ClosingQuote");
    ASSERT_TRUE(opening->isEnabled());
    opening->setText(QStringLiteral("<"));
    closing->setText(QStringLiteral(">"));
    part<QPushButton>(editor, "Add")->click();
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    EXPECT_EQ(window->GetText(), QStringLiteral("q { color: red; quotes: \"<\" \">\"; }"));
    EXPECT_EQ(part<KeywordEditor>(editor, "QuotesTypeSelector")->GetValue(), QStringLiteral("list"));
    EXPECT_EQ(opening->text(), QStringLiteral("<"));
    auto *rows = part<QListWidget>(editor, "CurrentQuoteList");
    rows->setCurrentRow(0);
    opening->setText(QStringLiteral("["));
    part<QPushButton>(editor, "Change")->click();
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    EXPECT_EQ(window->GetText(), QStringLiteral("q { color: red; quotes: \"[\" \">\"; }"));
    EXPECT_EQ(rows->currentRow(), 0);
    EXPECT_EQ(opening->text(), QStringLiteral("["));
    EXPECT_TRUE(part<QPushButton>(editor, "Remove")->isEnabled());

    // A colour's way of giving it, chosen with no colour yet, stays while another field writes.
    editor = load(QStringLiteral("p { font-size: 12px; }"), 0);
    ASSERT_NE(editor, nullptr);
    auto *colour = part<ColorEditor>(editor, "ColorEditor");
    choose(colour->ColorMode(), "# ");
    QLineEdit *size = part<LengthEditor>(editor, "FontSizeEditor")->Value();
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("14"));
    settle();
    EXPECT_EQ(window->GetText(), QStringLiteral("p { font-size: 14px; }"));
    EXPECT_EQ(colour->ColorMode()->currentText(), QStringLiteral("# "));
}

} // namespace
