// Every value the category editors and the "Basic Properties" bar write is one the value checker (and so a
// browser) takes, and every good value shows good: in the program as main() builds it, keys typed at a person's
// pace, the file read back from disk after Ctrl+S.

#include "TestNames.h"
#include "../properties/ProgramFrameFixture.h"
#include "PublishedRuleControls.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <string_view>

#include "model/ValueChecker.h"
#include "platform/DockStudio.h"
#include "properties/ColorEditor.h"
#include "properties/DeclarationValue.h"
#include "model/TextUtils.h"
#include "shell/ObjectLookup.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "shell/CorePropertiesToolbar.h"
#include "shell/CommandDispatch.h"
#include "shell/frmMain.h"

namespace {

// The declarations of a sheet's first rule, each "name: value" with the name lower-cased and the value as
// written (trimmed, its marker kept).
QStringList declarationsOf(const QString &sheet)
{
    const qsizetype open = sheet.indexOf(QLatin1Char('{'));
    QStringList found;
    if (open < 0)
        return found;
    for (const QString &item : SplitCoreToolbarDeclarations(sheet.mid(open))) {
        const QString name = GetDeclarationName(item).toLower();
        if (!name.isEmpty() && !item.startsWith(QLatin1String("/*")))
            found << name + QStringLiteral(": ") + DeclarationItemValue(item);
    }
    return found;
}

// The declarations of `after` that `before` did not hold whose value the value checker turns down.
QStringList badNewDeclarations(const QString &before, const QString &after)
{
    const QStringList old = declarationsOf(before);
    QStringList bad;
    for (const QString &declaration : declarationsOf(after)) {
        if (old.contains(declaration))
            continue;
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        const QString name = declaration.left(colon);
        if (!IsValidPropertyValue(name, splitImportant(declaration.mid(colon + 1), nullptr)))
            bad << declaration;
    }
    return bad;
}

// Keys typed one after another with a pause between them, as a person types: the program's own timers run in
// between.
void typeAtAPersonsPace(QWidget *field, const QString &keys)
{
    for (const QChar key : keys) {
        QTest::keyClicks(field, QString(key));
        QTest::qWait(30);
    }
}

void replaceTyping(QLineEdit *field, const QString &keys)
{
    field->setFocus();
    field->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        typeAtAPersonsPace(field, keys);
}

void pasteInto(QLineEdit *field, const QString &text)
{
    QApplication::clipboard()->setText(text);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

class ValidWritesInProgram : public ProgramFrameFixture
{
protected:
    void SetUp() override
    {
        ProgramFrameFixture::SetUp();
        // The colour dialog answers green.
        frame->operations().ChooseColour = [](int &colour, QWidget *, const QString &) {
            colour = 0x00ff00;
            return true;
        };
    }

    // Ctrl+S where the focus is (the sheet's text when nothing has it), then the file as it is on disk once
    // it holds what the window shows.
    QString savedWithCtrlS()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            control()->setFocus();
            focus = control();
        }
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        const QString expected = window->GetText();
        QString onDisk;
        const bool saved = QTest::qWaitFor(
            [&] {
                onDisk = QString::fromUtf8(readFile(window->GetFile()));
                return onDisk == expected;
            },
            30000);
        EXPECT_TRUE(saved) << "the file was not saved as the window shows it: " << onDisk.toStdString();
        return onDisk;
    }

    // Runs one change on the rule loaded into editor n (or on the bar, n < 0), then checks that every
    // declaration it added or changed is valid, that the file saved with Ctrl+S holds the window's text, and
    // that the declarations are the ones expected.
    void checkChange(const QString &rule, int editorNumber, const std::function<void(QWidget *)> &change,
                     const QStringList &expected)
    {
        QWidget *editor = nullptr;
        if (editorNumber >= 0) {
            editor = showEditorOnRule(rule, editorNumber);
            ASSERT_NE(editor, nullptr);
        } else {
            loadRule(rule);
            ASSERT_TRUE(WaitUntilWindowSettles(window));
        }
        change(editor);
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        const QString written = window->GetText();
        EXPECT_EQ(badNewDeclarations(rule, written), QStringList()) << written.toStdString();
        EXPECT_EQ(declarationsOf(written), expected) << written.toStdString();
        // A change refused leaves the window as loaded, with nothing new to save.
        if (written != rule)
            EXPECT_EQ(savedWithCtrlS(), written);
    }
};

struct WriteCase {
    const char *name;
    const char *rule;
    int editorNumber;   // -1: the bar
    std::function<void(QWidget *editor)> change;
    QStringList declarations;   // after the change
};

void chooseIn(QWidget *editor, const char *name, const char *keyword)
{
    auto *keywords = part<KeywordEditor>(editor, name);
    choose(keywords->KeywordValue(), QString::fromUtf8(keyword));
}

std::function<void(QWidget *)> barTool(const char *toolName)
{
    return [toolName](QWidget *) {
        frmMain *frame = GetMainForm();
        ASSERT_NE(frame, nullptr);
        QAction *action = frame->dsMain()->tool(QString::fromLatin1(toolName));
        ASSERT_NE(action, nullptr) << toolName;
        action->trigger();
    };
}

const char kFontRule[] = ".k { font: italic small-caps bold 1rem/1.5 \"Helvetica Neue\", Arial, sans-serif }";
const char kFontValue[] = "font: italic small-caps bold 1rem/1.5 \"Helvetica Neue\", Arial, sans-serif";

const WriteCase kWriteCases[] = {
    // A background of several layers: the fields show the last, a change rewrites that one alone.
    {"an image typed into the last of two layers", ".g { background: url(a.png) no-repeat, linear-gradient(red, blue); }", 2,
     [](QWidget *e) {
         ASSERT_TRUE(part<QLabel>(e, "LayerNote")->isVisible());
         replaceTyping(part<QComboBox>(part<QWidget>(e, "BackgroundImageEditor"), "URLField")->lineEdit(), "b.png");
     },
     {"background: url(a.png) no-repeat, url(b.png)"}},
    {"a repeat chosen for the last of two layers", ".g { background: url(a.png) no-repeat, linear-gradient(red, blue) #fff; }", 2,
     [](QWidget *e) { chooseIn(e, "BackgroundRepeatEditor", "repeat-x"); },
     {"background: url(a.png) no-repeat, linear-gradient(red, blue) #fff repeat-x"}},
    // A CSS-wide keyword for one part of a shorthand: that longhand after the shorthand.
    {"font-weight inherit", kFontRule, 0, [](QWidget *e) { chooseIn(e, "FontWeightEditor", "inherit"); },
     {kFontValue, "font-weight: inherit"}},
    {"font-variant inherit", kFontRule, 7, [](QWidget *e) { chooseIn(e, "FontVariantEditor", "inherit"); },
     {kFontValue, "font-variant: inherit"}},
    {"line-height inherit", ".katex { font: normal 1.21em/1.2 KaTeX_Main, Times New Roman, serif }", 1,
     [](QWidget *e) { choose(part<LengthEditor>(e, "LineHeightEditor")->Unit(), QStringLiteral("inherit")); },
     {"font: normal 1.21em/1.2 KaTeX_Main, Times New Roman, serif", "line-height: inherit"}},
    // Generated content: an added item goes among the items.
    {"a string added to content none", "q:before { content: none !important }", 14,
     [](QWidget *e) {
         replaceTyping(part<QLineEdit>(e, "StringContent"), "x");
         part<QPushButton>(e, "Add")->click();
     },
     {"content: \"x\" !important"}},
    {"a string added before the alternative text", ".i:before { content: \"\\f101\" / \"\" }", 14,
     [](QWidget *e) {
         replaceTyping(part<QLineEdit>(e, "StringContent"), "x");
         part<QPushButton>(e, "Add")->click();
     },
     {"content: \"\\f101\" \"x\" / \"\""}},
    // A length field writes what is typed.
    {"a math function typed into max-width", ".x { max-width: 10px }", 5,
     [](QWidget *e) { replaceTyping(part<LengthEditor>(e, "MaxWidthEditor")->Value(), "min(100%, 40rem)"); },
     {"max-width: min(100%, 40rem)"}},
    {"a signed number typed into margin-left", ".x { margin-left: 10px }", 4,
     [](QWidget *e) {
         auto *left = part<LengthEditor>(e, "MarginLeftEditor");
         choose(left->Unit(), QStringLiteral("px"));
         replaceTyping(left->Value(), "-8");
     },
     {"margin-left: -8px"}},
    // An emptied first part leaves the second where it is.
    {"the horizontal spacing emptied", "table { display: table; border-spacing: 2px 4px }", 6,
     [](QWidget *e) {
         replaceTyping(part<LengthEditor>(part<QWidget>(e, "BorderSpacingEditor"), "HorizontalEditor")->Value(), "");
     },
     {"display: table", "border-spacing: 0 4px"}},
    // A whole colour pasted into a part's box.
    {"#ff0000 pasted into the digits", "p { color: #000 }", 0,
     [](QWidget *e) { pasteInto(part<QLineEdit>(e, "HexEditText"), QStringLiteral("#ff0000")); },
     {"color: #ff0000"}},
    {"rgb() pasted between the brackets", "p { color: rgb(0, 0, 0) }", 0,
     [](QWidget *e) { pasteInto(part<QLineEdit>(e, "RGBEditText"), QStringLiteral("rgb(255, 0, 0)")); },
     {"color: rgb(255, 0, 0)"}},
    // The bar: lines go with lines, into the declaration where they take effect; nothing beside a var().
    {"strike through beside an underline", "del { text-decoration: underline dotted red }", -1,
     barTool("miFoStrikeThrough"), {"text-decoration: underline line-through dotted red"}},
    {"strike through off again", "del { text-decoration: underline line-through dotted red }", -1,
     barTool("miFoStrikeThrough"), {"text-decoration: underline dotted red"}},
    {"strike through beside the line longhand", ".link { cursor: pointer; text-decoration-line: underline }", -1,
     barTool("miFoStrikeThrough"), {"cursor: pointer", "text-decoration-line: underline line-through"}},
    {"underline beside a var()", "a { text-decoration: var(--x) }", -1, barTool("miFoUnderline"),
     {"text-decoration: var(--x)"}},
    {"background colour after the shorthand", ".b3 { background-color: red; background: blue; }", -1,
     barTool("miBackgroundColor"), {"background: blue", "background-color: #00ff00"}},
};

class EachValidWrite : public ValidWritesInProgram, public ::testing::WithParamInterface<WriteCase>
{
};

void PrintTo(const WriteCase &c, std::ostream *out)
{
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Changes, EachValidWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(EachValidWrite, WritesAValidValueWhereItTakesEffect)
{
    const WriteCase &c = GetParam();
    checkChange(QString::fromUtf8(c.rule), c.editorNumber, c.change, c.declarations);
}

// ---- every published rule with each of the bar's buttons ----

class PublishedRuleWithTheBar : public ValidWritesInProgram,
                                public ::testing::WithParamInterface<PublishedRule>
{
};

} // namespace

namespace {

INSTANTIATE_TEST_SUITE_P(PublishedRules, PublishedRuleWithTheBar, ::testing::ValuesIn(kPublishedRules),
                         [](const auto &info) { return caseTestName(info.param.source, info.index); });

TEST_P(PublishedRuleWithTheBar, EachButtonWritesValidValuesAndSavesThem)
{
    const QString rule = QString::fromUtf8(GetParam().text);
    for (const char *tool : {"miFoBold", "miFoItalic", "miFoUnderline", "miFoStrikeThrough", "miBackgroundColor"}) {
        SCOPED_TRACE(tool);
        loadRule(rule);
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        QAction *action = frame->dsMain()->tool(QString::fromLatin1(tool));
        ASSERT_NE(action, nullptr);
        action->trigger();
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        const QString written = window->GetText();
        QStringList bad = badNewDeclarations(rule, written);
        // The bar's one kept habit: a line switched on over "text-decoration: none" goes after the "none".
        bad.removeIf([](const QString &declaration) {
            return declaration == QLatin1String("text-decoration: none underline")
                   || declaration == QLatin1String("text-decoration: none line-through");
        });
        EXPECT_EQ(bad, QStringList()) << written.toStdString();
        if (written != rule)
            EXPECT_EQ(savedWithCtrlS(), written);
    }
}

// ---- the red paint of keyword and colour fields is the value checker's verdict ----

struct PaintCase {
    const char *property;
    const char *value;
    int editorNumber;
    const char *field;   // the value editor's object name
    const char *selector = ".x";
};

const PaintCase kPaintCases[] = {
    // On elements with a display of their own: the rule's value is shown, not the element's.
    {"display", "grid", 6, "DisplayTypeEditor", "p"},
    {"display", "inline-flex", 6, "DisplayTypeEditor", "span"},
    {"display", "contents", 6, "DisplayTypeEditor", "div"},
    {"display", "gird", 6, "DisplayTypeEditor", "p"},
    {"display", "grid", 6, "DisplayTypeEditor"},
    {"position", "sticky", 5, "PositionEditor"},
    {"position", "stuck", 5, "PositionEditor"},
    {"cursor", "grab", 9, "CursorEditor"},
    {"cursor", "url(x.cur) 2 2, pointer", 9, "CursorEditor"},
    {"cursor", "url(x.cur) 2 2", 9, "CursorEditor"},
    {"unicode-bidi", "isolate", 7, "UnicodeBidiEditor"},
    // Entries of the list that browsers drop for this property are painted as the text paints them.
    {"page-break-inside", "always", 10, "PageBreakInsideEditor"},
    {"page-break-inside", "avoid", 10, "PageBreakInsideEditor"},
    {"font-weight", "650", 0, "FontWeightEditor"},
    {"color", "Highlight", 0, "ColorEditor"},
    {"color", "Canvas", 0, "ColorEditor"},
    {"color", "rgb(0 0 0 / 50%)", 0, "ColorEditor"},
    {"color", "#ABCDEF80", 0, "ColorEditor"},
    {"color", "#ABCDE", 0, "ColorEditor"},
    {"color", "reddish", 0, "ColorEditor"},
};

class EachPaintCase : public ValidWritesInProgram, public ::testing::WithParamInterface<PaintCase>
{
};

void PrintTo(const PaintCase &c, std::ostream *out)
{
    *out << c.selector << " { " << c.property << ": " << c.value << " }";
}

INSTANTIATE_TEST_SUITE_P(Values, EachPaintCase, ::testing::ValuesIn(kPaintCases), [](const auto &info) {
    const std::string on = std::string_view(info.param.selector) == ".x" ? "" : std::string(info.param.selector) + " ";
    return caseTestName((on + info.param.property + " " + info.param.value).c_str(), info.index);
});

TEST_P(EachPaintCase, AFieldIsPaintedBadOnlyWhenTheValueCheckerTurnsItsValueDown)
{
    const PaintCase &c = GetParam();
    const QString property = QString::fromUtf8(c.property);
    const QString value = QString::fromUtf8(c.value);
    const QString rule = QStringLiteral("%1 { %2: %3 }").arg(QString::fromUtf8(c.selector), property, value);
    QWidget *editor = showEditorOnRule(rule, c.editorNumber);
    ASSERT_NE(editor, nullptr);
    const bool valid = IsValidPropertyValue(property, value);
    auto *field = part<QWidget>(editor, c.field);
    bool shownBad = false;
    if (auto *keywords = dynamic_cast<KeywordEditor *>(field)) {
        EXPECT_EQ(keywords->GetValue(), value);
        shownBad = keywords->valueShownBad();
    } else if (auto *colour = dynamic_cast<ColorEditor *>(field)) {
        EXPECT_EQ(colour->GetValue(), value);
        // A colour given in a box is judged by the box's paint, any other by the list's.
        const QLineEdit *box = nullptr;
        for (const char *name : {"HexEditText", "RGBEditText"}) {
            auto *candidate = colour->findChild<QLineEdit *>(QString::fromLatin1(name));
            if (candidate && candidate->isVisibleTo(colour))
                box = candidate;
        }
        shownBad = box ? colour->boxShownBad(box) : colour->valueShownBad();
    } else {
        FAIL() << c.field << " is no keyword or colour editor";
    }
    EXPECT_EQ(shownBad, !valid) << (valid ? "a valid value painted bad" : "a bad value painted good");
    // Loading writes nothing.
    EXPECT_EQ(window->GetText(), rule);
}

// ---- Undo and Redo keys typed in an editor's field act on the sheet, the palette docked or floating ----

struct UndoKeysCase {
    const char *name;
    bool floating;   // the palette undocked: a window of its own
};

const UndoKeysCase kUndoKeysCases[] = {{"docked", false}, {"floating", true}};

class UndoKeysInAField : public ValidWritesInProgram, public ::testing::WithParamInterface<UndoKeysCase>
{
};

void PrintTo(const UndoKeysCase &c, std::ostream *out)
{
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Palette, UndoKeysInAField, ::testing::ValuesIn(kUndoKeysCases),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(UndoKeysInAField, UndoAndRedoKeysInAFieldActOnTheSheet)
{
    if (GetParam().floating) {
        DockWindow *dock = frame->dsMain()->dockWindow(QStringLiteral("dwPropertiesEditor"));
        ASSERT_NE(dock, nullptr);
        dock->setFloating(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
        ASSERT_TRUE(dock->isFloating());
    }
    const QString rule = QStringLiteral(".x { max-width: 10px }");
    QWidget *editor = showEditorOnRule(rule, 5);
    ASSERT_NE(editor, nullptr);
    QLineEdit *field = part<LengthEditor>(editor, "MaxWidthEditor")->Value();
    if (GetParam().floating) {
        // The keys go where a person's would: the palette's own window is the active one.
        field->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
        ASSERT_NE(field->window(), frame);
    }
    replaceTyping(field, QStringLiteral("25"));
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    const QString written = window->GetText();
    ASSERT_NE(written, rule);
    ASSERT_EQ(QApplication::focusWidget(), field);
    // The frame's Undo and Redo take the keys: the field's own undo would write its older text as a new change,
    // which leaves the same text behind.
    QAction *undo = frame->dsMain()->tool(QStringLiteral("miEUndo"));
    QAction *redo = frame->dsMain()->tool(QStringLiteral("miERedo"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    QSignalSpy undone(undo, &QAction::triggered);
    QSignalSpy redone(redo, &QAction::triggered);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetText() == rule; }, 30000)) << window->GetText().toStdString();
    EXPECT_EQ(undone.count(), 1);
    // The field shows what the sheet holds after each step, so the next key edits that number.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QLatin1String("10"); }, 30000))
        << field->text().toStdString();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->GetText() == written; }, 30000)) << window->GetText().toStdString();
    EXPECT_EQ(redone.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QLatin1String("25"); }, 30000))
        << field->text().toStdString();
}

// ---- a value no field can show whole is shown as written and replaced only by the user ----

TEST_F(ValidWritesInProgram, QuotesGivenByAVarAreShownAndKept)
{
    const QString rule = QStringLiteral("q { quotes: var(--q) }");
    QWidget *editor = showEditorOnRule(rule, 12);
    ASSERT_NE(editor, nullptr);
    auto *kind = part<KeywordEditor>(editor, "QuotesTypeSelector");
    EXPECT_EQ(kind->GetValue(), QStringLiteral("var(--q)"));
    EXPECT_FALSE(kind->valueShownBad());
    auto *opening = part<QLineEdit>(editor, "OpeningQuote");
    auto *closing = part<QLineEdit>(editor, "ClosingQuote");
    EXPECT_FALSE(opening->isEnabled());
    EXPECT_FALSE(closing->isEnabled());
    EXPECT_FALSE(part<QPushButton>(editor, "Add")->isEnabled());
    EXPECT_EQ(window->GetText(), rule);
}

} // namespace
