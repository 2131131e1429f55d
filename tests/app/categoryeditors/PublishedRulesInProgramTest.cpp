// The category editors of the properties palette on rules as published style sheets write them, in the program
// as main() builds it: loading a rule writes nothing, and a change the user makes in one control rewrites the
// declaration that control edits and nothing else, in one step for Undo.

#include "TestNames.h"
#include "../properties/ProgramFrameFixture.h"
#include "PublishedRuleControls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <string_view>
#include <vector>

#include "document/DeclarationEditing.h"
#include "model/PropertyCodes.h"
#include "properties/CategoryEditor.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "shell/Preferences.h"

namespace {

// The editors the palette offers, by number.
QList<int> categoryEditorNumbers()
{
    QList<int> numbers;
    for (int n = 0; n <= 15; ++n) {
        if (hasCategoryEditor(n))
            numbers << n;
    }
    return numbers;
}

// The part of `before` that differs from `after`: [first, last).
std::pair<qsizetype, qsizetype> changedRange(const QString &before, const QString &after)
{
    qsizetype first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    qsizetype same = 0;
    while (same < before.size() - first && same < after.size() - first
           && before[before.size() - 1 - same] == after[after.size() - 1 - same])
        ++same;
    return {first, before.size() - same};
}

// Whether the rule changed only inside the declaration of `name` in effect, or by a new declaration before its
// closing brace when it has none.
bool changedOnlyDeclarationOf(const QString &rule, const QString &after, const QString &name)
{
    if (rule == after)
        return true;
    const auto [first, last] = changedRange(rule, after);
    const DeclarationLocation where = locateDeclaration(rule, CaretStatement{0, rule}, name);
    if (where.found)
        return first >= where.start && last <= where.end;
    qsizetype lastDeclarationEnd = where.closeBrace;
    while (lastDeclarationEnd > 0 && rule[lastDeclarationEnd - 1].isSpace())
        --lastDeclarationEnd;
    return first >= lastDeclarationEnd && last <= where.closeBrace;
}

class PublishedRulesInProgram : public ProgramFrameFixture
{
protected:
    // Puts the rule alone into the window, the caret inside its block, and loads editor n with it.
    QWidget *load(const QString &rule, int editorNumber) { return showEditorOnRule(rule, editorNumber); }

    // The value editors of the loaded editor the user can change and whose property the rule declares.
    template <class Editor>
    static QList<Editor *> declaredControls(QWidget *editor, const QString &rule)
    {
        QList<Editor *> found;
        for (Editor *control : editor->findChildren<Editor *>()) {
            const QString name = PropertyNumberToName(control->PropertyName());
            // A part of a compound editor writes its compound's declaration: the table's cases cover those.
            if (!name.isEmpty() && !valueEditorOf(control->parentWidget()) && control->isVisibleTo(editor)
                && control->isEnabled()
                && locateDeclaration(rule, CaretStatement{0, rule}, name).found)
                found << control;
        }
        return found;
    }

    // Runs one change on a freshly loaded rule and checks what it wrote: only the declaration of the control's
    // property, and one Undo takes it all back.
    template <class Editor>
    void checkEachChange(const QString &rule, int editorNumber, const std::function<bool(Editor *)> &change)
    {
        QWidget *editor = load(rule, editorNumber);
        ASSERT_NE(editor, nullptr);
        const qsizetype count = declaredControls<Editor>(editor, rule).size();
        for (qsizetype i = 0; i < count; ++i) {
            editor = load(rule, editorNumber);
            const QList<Editor *> controls = declaredControls<Editor>(editor, rule);
            if (i >= controls.size())
                break;
            Editor *control = controls[i];
            const QString name = PropertyNumberToName(control->PropertyName());
            SCOPED_TRACE(control->objectName().toStdString() + " (" + name.toStdString() + ")");
            if (!change(control))
                continue;
            settle();
            const QString written = window->GetText();
            EXPECT_TRUE(changedOnlyDeclarationOf(rule, written, name)) << written.toStdString();
            window->Undo();
            EXPECT_EQ(window->GetText(), rule);
        }
    }
};

// One published rule per test: each loads the rule into every editor, which takes a while under the sanitizers.
class EachPublishedRuleInProgram : public PublishedRulesInProgram,
                                   public ::testing::WithParamInterface<PublishedRule>
{
};

}  // namespace

// A published rule in a test's name and messages: its source.
void PrintTo(const PublishedRule &rule, std::ostream *out)
{
    *out << rule.source;
}

namespace {

INSTANTIATE_TEST_SUITE_P(PublishedRules, EachPublishedRuleInProgram, ::testing::ValuesIn(kPublishedRules),
                         [](const auto &info) { return caseTestName(info.param.source, info.index); });

TEST_P(EachPublishedRuleInProgram, LoadingTheRuleWritesNothing)
{
    const QString rule = QString::fromUtf8(GetParam().text);
    for (const int n : categoryEditorNumbers()) {
        SCOPED_TRACE("editor " + std::to_string(n));
        ASSERT_NE(load(rule, n), nullptr);
        EXPECT_EQ(window->GetText(), rule);
    }
}

TEST_P(EachPublishedRuleInProgram, AChangeRewritesOnlyTheDeclarationOfItsControl)
{
    // A choice from a list: the first entry that differs from the one shown.
    const std::function<bool(KeywordEditor *)> chooseAnother = [](KeywordEditor *control) {
        QComboBox *list = control->KeywordValue();
        for (int i = 1; i < list->count(); ++i) {
            if (list->itemText(i) != list->currentText() && !list->itemText(i).isEmpty()) {
                list->setCurrentIndex(i);
                emit list->activated(i);
                return true;
            }
        }
        return false;
    };
    // A number typed over the one shown.
    const std::function<bool(LengthEditor *)> typeNumber = [](LengthEditor *control) {
        QLineEdit *box = control->Value();
        if (!box->isEnabled() || !box->isVisible())
            return false;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("7"));
        return true;
    };
    const QString rule = QString::fromUtf8(GetParam().text);
    for (const int n : categoryEditorNumbers()) {
        SCOPED_TRACE("editor " + std::to_string(n));
        checkEachChange<KeywordEditor>(rule, n, chooseAnother);
        checkEachChange<LengthEditor>(rule, n, typeNumber);
    }
}

// ---- the changes that used to damage real sheets, each with the text it must give ----

// Keys typed into a text field that has the focus, the caret at the end first or the text selected first.
void typeInto(QLineEdit *field, const QString &keys, bool replace)
{
    field->setFocus();
    if (replace)
        field->selectAll();
    else
        field->end(false);
    QTest::keyClicks(field, keys);
}

// Text pasted into a list's field with Ctrl+V at its caret (the end of the text, or over its selection).
void pasteInto(QComboBox *list, const char *text)
{
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    list->setFocus();
    if (!list->lineEdit()->hasSelectedText())
        list->lineEdit()->end(false);
    QTest::keyClick(list->lineEdit(), Qt::Key_V, Qt::ControlModifier);
}

struct ChangeCase {
    const char *name;
    const char *rule;
    int editorNumber;
    std::function<void(QWidget *editor)> change;
    const char *written;
    int undoSteps;   // the Undo presses that take the change back; -1: as many as it takes
};

TEST_F(PublishedRulesInProgram, ChangesKeepWhatTheEditorDidNotChange)
{
    const ChangeCase cases[] = {
        {"a pasted address cannot end its declaration", "p { background-image: url(a.png) }", 2,
         [](QWidget *e) { pasteInto(part<QComboBox>(part<QWidget>(e, "BackgroundImageEditor"), "URLField"), ";bc"); },
         "p { background-image: url(\"a.png;bc\") }", 1},
        {"a pasted address cannot end its rule", "p { background-image: url(a.png) }", 2,
         [](QWidget *e) {
             QComboBox *field = part<QComboBox>(part<QWidget>(e, "BackgroundImageEditor"), "URLField");
             field->lineEdit()->selectAll();
             pasteInto(field, "b.png); } p { color: red");
         },
         "p { background-image: url(\"b.png); \\7d  p \\7b  color: red\") }", 1},
        // The URL editor reads its address where a browser ends the url(): a ")" in its string or after a
        // backslash ends nothing, and a change of another part leaves the address as written.
        {"an address holding \")\" in its string", "p { background: url(\"a)b.png\") no-repeat }", 2,
         [](QWidget *e) {
             EXPECT_EQ(part<QComboBox>(part<QWidget>(e, "BackgroundImageEditor"), "URLField")->currentText(),
                       QStringLiteral("a)b.png"));
             choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), "repeat-x");
         },
         "p { background: url(\"a)b.png\") repeat-x }", 1},
        {"layers: the shown layer's address, every layer kept",
         "p { background-image: url(c.png), url(\"a)b.png\"); background-repeat: no-repeat }", 2,
         [](QWidget *e) {
             EXPECT_EQ(part<QComboBox>(part<QWidget>(e, "BackgroundImageEditor"), "URLField")->currentText(),
                       QStringLiteral("a)b.png"));
             choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), "repeat-x");
         },
         "p { background-image: url(c.png), url(\"a)b.png\"); background-repeat: repeat-x }", 1},
        {"an unquoted address with escapes", "p { background-image: url(a\\)b\\ c.png) }", 2,
         [](QWidget *e) {
             QComboBox *field = part<QComboBox>(part<QWidget>(e, "BackgroundImageEditor"), "URLField");
             EXPECT_EQ(field->currentText(), QStringLiteral("a)b c.png"));
             typeInto(field->lineEdit(), "x", false);
         },
         "p { background-image: url(\"a)b c.pngx\") }", 1},
        {"the declaration in effect: an earlier marked one", "p { page-break-before: always !important; "
                                                              "page-break-before: left }",
         10, [](QWidget *e) { choose(part<KeywordEditor>(e, "PageBreakBeforeEditor")->KeywordValue(), "right"); },
         "p { page-break-before: right !important; page-break-before: left }", 1},
        {"the declaration in effect: the last one", ".row { display: -webkit-box; display: -ms-flexbox; "
                                                    "display: flex }",
         6, [](QWidget *e) { choose(part<KeywordEditor>(e, "DisplayTypeEditor")->KeywordValue(), "block"); },
         ".row { display: -webkit-box; display: -ms-flexbox; display: block }", 1},
        {"a unit the lists lack stays", "p { margin: 1rem 0; color: gray }", 4,
         [](QWidget *e) { typeInto(part<LengthEditor>(e, "MarginTopEditor")->Value(), "2", true); },
         "p { margin: 2rem 0 1rem; color: gray }", 1},
        {"an outline style the list lacks stays", "a:focus { outline: 5px auto -webkit-focus-ring-color }", 9,
         [](QWidget *e) { typeInto(part<LengthEditor>(e, "OutlineWidthEditor")->Value(), "4", true); },
         "a:focus { outline: 4px auto -webkit-focus-ring-color }", 1},
        {"a var() colour stays", "div { border-bottom: 1px solid var(--c, #ccc) }", 3,
         [](QWidget *e) {
             typeInto(part<LengthEditor>(part<QWidget>(e, "BorderBottomEditor"), "BorderWidthEditor")->Value(), "2",
                      true);
         },
         "div { border-bottom: 2px solid var(--c, #ccc) }", 1},
        {"longhands with a value per side stay", "p { border-width: thin thick; border-color: red green }", 3,
         [](QWidget *e) {
             choose(part<KeywordEditor>(part<QWidget>(e, "BorderAllEditor"), "BorderStyleEditor")->KeywordValue(),
                    "solid");
         },
         "p { border-width: thin thick; border-color: red green; border-style: solid; }", 1},
        {"choosing how to give a colour writes nothing", "p { color: inherit }", 0,
         [](QWidget *e) { choose(part<ColorEditor>(e, "ColorEditor")->ColorMode(), "# "); }, "p { color: inherit }",
         0},
        {"typed colour digits are one step", "p { color: red }", 0,
         [](QWidget *e) {
             auto *colour = part<ColorEditor>(e, "ColorEditor");
             choose(colour->ColorMode(), "# ");
             typeInto(colour->HexEditText(), "ff0000", true);
         },
         "p { color: #ff0000 }", 1},
        {"display's empty entry removes the declaration", "p { display: inline; color: red }", 6,
         [](QWidget *e) { choose(part<KeywordEditor>(e, "DisplayTypeEditor")->KeywordValue(), ""); },
         "p {\ncolor: red }", 1},
        {"a bare zero keeps its lack of a unit", "p { padding: 0 1em }", 4,
         [](QWidget *e) { typeInto(part<LengthEditor>(e, "PaddingLeftEditor")->Value(), "2", true); },
         "p { padding: 0 1em 0 2em }", 1},
        {"a side deleted and typed again gives the rule back", ".c { margin: 0 auto }", 4,
         [](QWidget *e) {
             QLineEdit *top = part<LengthEditor>(e, "MarginTopEditor")->Value();
             typeInto(top, "", true);
             QTest::keyClick(top, Qt::Key_Delete);
             QTest::keyClicks(top, "0");
         },
         ".c { margin: 0 auto }", 0},
        {"a keyword chosen after transparent", ".btn { background-color: transparent }", 2,
         [](QWidget *e) {
             auto *colour = part<ColorEditor>(e, "BackgroundColorEditor");
             EXPECT_EQ(colour->GetValue(), "transparent");
             EXPECT_FALSE(colour->valueShownBad());
             choose(colour->ColorMode(), "Keywords");
             choose(colour->ColorSelector(), "red");
             EXPECT_FALSE(colour->valueShownBad());
         },
         ".btn { background-color: red }", 1},
        {"an attribute name that would end the rule is refused", "q:before { content: \"a\" }", 14,
         [](QWidget *e) {
             part<QTabWidget>(e, "ContentTabStrip")->setCurrentIndex(1);
             auto *attribute = part<QLineEdit>(e, "AttributeContent");
             typeInto(attribute, "x) } body { display: none; } q:before { content: attr(y", true);
             EXPECT_FALSE(part<QPushButton>(e, "Add")->isEnabled());
             typeInto(attribute, "data-x", true);
             part<QPushButton>(e, "Add")->click();
         },
         "q:before { content: \"a\" attr(data-x) }", 1},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString rule = QString::fromUtf8(c.rule);
        QWidget *editor = load(rule, c.editorNumber);
        ASSERT_NE(editor, nullptr);
        c.change(editor);
        settle();
        EXPECT_EQ(window->GetText(), QString::fromUtf8(c.written));
        for (int step = 0; step < c.undoSteps; ++step)
            window->Undo();
        for (int step = 0; c.undoSteps < 0 && step < 64 && window->GetText() != rule; ++step)
            window->Undo();
        EXPECT_EQ(window->GetText(), rule);
    }
}

// The published rules that used to lose data, each change typed key by key into the field a user would use, and
// the whole text compared with what it must be after the change; one Undo takes the change back.
TEST_F(PublishedRulesInProgram, PublishedRulesKeepTheirDataThroughEachEditor)
{
    const QString overlay = QString::fromUtf8(kJqueryUiProgressbarOverlay);
    const QString select = QString::fromUtf8(kPrimerFormSelect);
    const QString card = ruleOf("foundation .card");
    const QString grid = ruleOf("foundation .grid-container");
    const QString svg = select.mid(select.indexOf(QLatin1String("data:image/svg")));
    const QString svgAddress = svg.left(svg.indexOf(QLatin1Char('"')));
    struct Case {
        const char *name;
        QString rule;
        int editorNumber;
        std::function<void(QWidget *editor)> change;
        QString written;
    };
    const auto borderColour = [](QWidget *e, const char *tab) {
        return part<ColorEditor>(part<QWidget>(e, tab), "BorderColorEditor");
    };
    const Case cases[] = {
        {"a data: address stays whole when another part changes", overlay, 2,
         [](QWidget *e) { choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), "no-repeat"); },
         QString(overlay).replace(QLatin1String("\"); height"), QLatin1String("\") no-repeat; height"))},
        {"a key typed at the end of a data: address", select, 2,
         [](QWidget *e) {
             QLineEdit *field = part<QComboBox>(part<QWidget>(e, "BackgroundImageEditor"), "URLField")->lineEdit();
             typeInto(field, "x", false);
         },
         QString(select)
             .replace(svgAddress, svgAddress + QLatin1Char('x'))},
        {"a hex colour typed over the one read", card, 3,
         [&](QWidget *e) { typeInto(borderColour(e, "BorderAllEditor")->HexEditText(), "cacaca", true); },
         QString(card).replace(QLatin1String("#e6e6e6"), QLatin1String("#cacaca"))},
        {"a hex colour typed where the rule gives none", ruleOf("primer .btn"), 3,
         [&](QWidget *e) {
             ColorEditor *colour = borderColour(e, "BorderAllEditor");
             choose(colour->ColorMode(), "# ");
             typeInto(colour->HexEditText(), "ccc", true);
         },
         ruleOf("primer .btn").replace(QLatin1String("border:1px solid;"), QLatin1String("border:1px solid #ccc;"))},
        {"an rgba() outline colour shown and replaced", ruleOf("primer .btn:focus"), 9,
         [](QWidget *e) {
             ColorEditor *colour = part<ColorEditor>(e, "OutlineColorEditor");
             EXPECT_EQ(colour->GetValue(), QStringLiteral("rgba(0,0,0,0)"));
             choose(colour->ColorMode(), "# ");
             typeInto(colour->HexEditText(), "fff", true);
         },
         QStringLiteral(".btn:focus{outline:solid 1px #fff;box-shadow:none}")},
        {"a number typed over a bare 0 gets the unit list's unit", ruleOf("foundation .breadcrumbs"), 4,
         [](QWidget *e) { typeInto(part<LengthEditor>(e, "MarginTopEditor")->Value(), "2", true); },
         QStringLiteral(".breadcrumbs {\n  margin: 2em 0 1rem 0;\n  list-style: none; }")},
        {"a clip side typed over a bare 0", ruleOf("font awesome 4 .sr-only"), 8,
         [](QWidget *e) { typeInto(part<LengthEditor>(part<QWidget>(e, "ClipEditor"), "TopEditor")->Value(), "1", true); },
         ruleOf("font awesome 4 .sr-only").replace(QLatin1String("rect(0, 0, 0, 0)"), QLatin1String("rect(1em, 0, 0, 0)"))},
        {"text-decoration keeps its style", ruleOf("primer abbr[title]"), 0,
         [](QWidget *e) { part<QCheckBox>(e, "TextDecorationOverlineValue")->click(); },
         QStringLiteral("abbr[title]{border-bottom:none;text-decoration:underline;"
                        "text-decoration:underline overline dotted}")},
        {"a unit chosen after auto, then a number: rewritten where it stands", grid, 4,
         [](QWidget *e) {
             auto *right = part<LengthEditor>(e, "MarginRightEditor");
             choose(right->Unit(), "px");
             typeInto(right->Value(), "10", true);
         },
         QString(grid).replace(QLatin1String("margin-right: auto;"), QLatin1String("margin-right: 10px;"))},
        {"an added declaration takes the rule's indentation", grid, 5,
         [](QWidget *e) { typeInto(part<LengthEditor>(e, "MinWidthEditor")->Value(), "5", true); },
         QString(grid).replace(QLatin1String("margin-left: auto; }"),
                               QLatin1String("margin-left: auto;\n  min-width: 5em; }"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *editor = load(c.rule, c.editorNumber);
        ASSERT_NE(editor, nullptr);
        c.change(editor);
        settle();
        EXPECT_EQ(window->GetText(), c.written);
        window->Undo();
        EXPECT_EQ(window->GetText(), c.rule);
    }
}

TEST_F(PublishedRulesInProgram, FieldsShowWhatTheRuleWrites)
{
    // The whole address, a gradient whole, and today's colour functions as written.
    QWidget *editor = load(QString::fromUtf8(kPrimerFormSelect), 2);
    ASSERT_NE(editor, nullptr);
    const QString field = part<QComboBox>(part<QWidget>(editor, "BackgroundImageEditor"), "URLField")->currentText();
    EXPECT_TRUE(field.startsWith(QLatin1String("data:image/svg+xml;base64,PHN2"))) << field.toStdString();
    EXPECT_TRUE(field.endsWith(QLatin1String("L3N2Zz4="))) << field.toStdString();
    editor = load(QStringLiteral(".x { background: linear-gradient(to right, rgba(255,255,255,0), #fff) hsl(0 0% 50%) }"),
                  2);
    EXPECT_EQ(part<QComboBox>(part<QWidget>(editor, "BackgroundImageEditor"), "URLField")->currentText(),
              QStringLiteral("linear-gradient(to right, rgba(255,255,255,0), #fff)"));
    EXPECT_EQ(part<ColorEditor>(editor, "BackgroundColorEditor")->GetValue(), QStringLiteral("hsl(0 0% 50%)"));
    editor = load(QStringLiteral("div { border: 1px solid var(--line) }"), 3);
    EXPECT_EQ(part<ColorEditor>(part<QWidget>(editor, "BorderAllEditor"), "BorderColorEditor")->GetValue(),
              QStringLiteral("var(--line)"));

    // A name that cannot be written is refused and painted so.
    editor = load(QStringLiteral("q:before { content: \"a\" }"), 14);
    part<QTabWidget>(editor, "ContentTabStrip")->setCurrentIndex(1);
    auto *attribute = part<QLineEdit>(editor, "AttributeContent");
    typeInto(attribute, "data-a;b", true);
    EXPECT_FALSE(part<QPushButton>(editor, "Add")->isEnabled());
    EXPECT_EQ(attribute->palette().color(QPalette::Text), QColor(255, 0, 0));

    // Typing a size on a rule without a position leaves the offsets off.
    editor = load(QStringLiteral(".x { max-width: 10px }"), 5);
    typeInto(part<LengthEditor>(editor, "MaxWidthEditor")->Value(), "20", true);
    settle();
    EXPECT_EQ(window->GetText(), QStringLiteral(".x { max-width: 20px }"));
    for (const char *offset : {"TopEditor", "LeftEditor", "BottomEditor", "RightEditor"})
        EXPECT_FALSE(part<LengthEditor>(editor, offset)->Value()->isEnabled()) << offset;
}

TEST_F(PublishedRulesInProgram, AnAddressTypedKeyByKeyFollowsTheFieldAndIsOneStep)
{
    // Each key is its own write, as a user types; the sheet must hold the field's address after every one of
    // them, including the keys after one that had to be quoted.
    struct Typed {
        const char *name;
        const char *keys;
        bool replace;
        std::vector<const char *> writtenAfterEachKey;
    };
    const Typed cases[] = {
        {"keys after a character that needs quotes", ";bc", false,
         {"p { background-image: url(\"a.png;\") }", "p { background-image: url(\"a.png;b\") }",
          "p { background-image: url(\"a.png;bc\") }"}},
        {"plain keys", "/x", false,
         {"p { background-image: url(a.png/) }", "p { background-image: url(a.png/x) }"}},
        {"a blank, then a plain key", " b", false,
         {"p { background-image: url(a.png) }", "p { background-image: url(\"a.png b\") }"}},
        {"keys that would end the rule", "b);}", true,
         {"p { background-image: url(b) }", "p { background-image: url(\"b)\") }",
          "p { background-image: url(\"b);\") }", "p { background-image: url(\"b);\\7d \") }"}},
    };
    const QString rule = QStringLiteral("p { background-image: url(a.png) }");
    // A pause after a key lets the window's own refreshes run before the next key.
    const auto pause = [this] {
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return !window->isTimerActive(WindowTimer::CacheStatementsDelay)
                       && !window->isTimerActive(WindowTimer::SelectionChangedDelay)
                       && !window->isTimerActive(WindowTimer::IdleTimer);
            },
            30000))
            << "the window's timers never ran out";
    };
    std::vector<std::pair<const Typed *, bool>> runs;
    for (const bool pausing : {false, true}) {
        for (const Typed &c : cases)
            runs.emplace_back(&c, pausing);
    }
    for (const auto &[typedCase, pausing] : runs) {
        const Typed &c = *typedCase;
        SCOPED_TRACE(std::string(c.name) + (pausing ? ", pausing after each key" : ""));
        QWidget *editor = load(rule, 2);
        ASSERT_NE(editor, nullptr);
        QComboBox *list = part<QComboBox>(part<QWidget>(editor, "BackgroundImageEditor"), "URLField");
        QLineEdit *field = list->lineEdit();
        field->setFocus();
        settle();
        if (c.replace)
            field->selectAll();
        else
            field->end(false);
        const QString keys = QString::fromUtf8(c.keys);
        ASSERT_EQ(size_t(keys.size()), c.writtenAfterEachKey.size());
        QString typed = c.replace ? QString() : QStringLiteral("a.png");
        for (qsizetype i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE("after key " + std::to_string(i + 1));
            QTest::keyClick(field, keys[i].toLatin1());
            settle();
            if (pausing)
                pause();
            typed += keys[i];
            EXPECT_EQ(list->currentText(), typed);
            EXPECT_EQ(window->GetText(), QString::fromUtf8(c.writtenAfterEachKey[i]));
        }
        window->Undo();
        EXPECT_EQ(window->GetText(), rule);
    }
}

TEST_F(PublishedRulesInProgram, EditorsShowWhatTheRuleApplies)
{
    // The declaration in effect is shown, and two blanks between content strings give an empty row.
    QWidget *editor = load(QStringLiteral("p { color: red !important; color: blue }"), 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(part<ColorEditor>(editor, "ColorEditor")->GetValue(), QStringLiteral("red"));
    editor = load(QStringLiteral("q:before { content: \"a\"  \"b\" }"), 14);
    ASSERT_NE(editor, nullptr);
    auto *rows = part<QListWidget>(editor, "CurrentContentList");
    ASSERT_EQ(rows->count(), 3);
    EXPECT_EQ(rows->item(1)->text(), QString());
}

// Paste is offered as soon as the clipboard holds text, whoever put it there, without the caret moving first
// (Select All puts the caret at the end, where Ctrl+End leaves it), and no longer once it holds none.
TEST_F(PublishedRulesInProgram, PasteIsOfferedAsSoonAsTheClipboardHoldsText)
{
    QApplication::clipboard()->clear();
    loadRule(QStringLiteral("p { color: red }"));
    control()->setFocus();
    settle();
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    EXPECT_FALSE(tool("miEPaste")->isEnabled());
    trigger("miESelectAll");
    trigger("miECopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("p { color: red }"));
    EXPECT_TRUE(tool("miEPaste")->isEnabled()) << "after Copy";
    QApplication::clipboard()->clear();
    settle();
    EXPECT_FALSE(tool("miEPaste")->isEnabled()) << "after the clipboard was emptied";
    trigger("miECut");
    EXPECT_EQ(window->GetText(), QString());
    EXPECT_TRUE(tool("miEPaste")->isEnabled()) << "after Cut";
    trigger("miEPaste");
    EXPECT_EQ(window->GetText(), QStringLiteral("p { color: red }"));
    QApplication::clipboard()->setText(QStringLiteral("q {}"));   // as another program would
    settle();
    EXPECT_TRUE(tool("miEPaste")->isEnabled()) << "after another program copied";
}

TEST_F(PublishedRulesInProgram, TheFramesClipboardToolsReachAFocusedField)
{
    QWidget *editor = load(QStringLiteral("p { background-image: url(a.png) }"), 2);
    ASSERT_NE(editor, nullptr);
    QLineEdit *field = part<QComboBox>(part<QWidget>(editor, "BackgroundImageEditor"), "URLField")->lineEdit();
    QApplication::clipboard()->setText(QStringLiteral("b.png"));
    field->setFocus();
    settle();
    field->deselect();
    settle();
    EXPECT_FALSE(tool("miECopy")->isEnabled());
    EXPECT_TRUE(tool("miEPaste")->isEnabled());
    field->selectAll();
    settle();
    EXPECT_TRUE(tool("miECut")->isEnabled());
    EXPECT_TRUE(tool("miECopy")->isEnabled());
    trigger("miECopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a.png"));
}

} // namespace
