// Rules whose strings, comments, escapes, unquoted addresses and functions hold "}", "{", ";", ",", "/", "\",
// "*/" and quotes, in the program as main() starts it: the statement list and the statements palette show each
// rule once, and every reader and writer works on the rule at the caret as a browser reads it — the declaration
// at the caret, Text Color, Background Color, the bar's buttons and its size box (typed into), Format, Remove and
// Duplicate. Each change is saved with Ctrl+S and the file read back.
//
// Published rules in the table (shortened where the address is long): uikit 3.25 (MIT licence, YOOtheme GmbH),
// Bootstrap 5.3 (MIT licence, The Bootstrap Authors), Semantic UI 2.5 (MIT licence, Semantic Org); the
// declaration forms' build directive after an address is written as Bootstrap 5.3's carousel and tabler 1.0
// (MIT licence, codecalm) write theirs.

#include "TestNames.h"
#include "../properties/ProgramFrameFixture.h"
#include "../selectors/TreeText.h"
#include "WindowSettle.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>

#include "model/qnStyleSheet.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/CommandDispatch.h"

namespace {

struct Hostile {
    const char *name;
    const char *rule;   // holds "color: red;" once, as its last declaration, after a blank
    const char *kept;   // the hostile text, which no command changes
    // The rule after Bold and after a size typed into the bar, where they write into the rule's font shorthand
    // (its other parts and blanks as written) instead of adding a declaration.
    const char *bold = nullptr;
    const char *sized = nullptr;
};

const Hostile hostileRules[] = {
    {"a brace in a string", ".s::after { content: \"}\"; color: red; }", "\"}\""},
    {"an opening brace in a string", ".s::before { content: \"{\"; color: red; }", "\"{\""},
    {"a semicolon, a comma and a slash in a string", ".s { content: \";,/\"; color: red; }", "\";,/\""},
    {"a comment's end in a string", ".s { content: \"*/\"; color: red; }", "\"*/\""},
    {"an escaped quote before a brace", ".s { content: \"\\\"}\"; color: red; }", "\"\\\"}\""},
    {"a brace in a single-quoted string", ".s { content: '}'; color: red; }", "'}'"},
    {"a backslash at a string's end", ".s { content: \"\\\\\"; color: red; }", "\"\\\\\""},
    {"a brace and a semicolon in a comment", ".k { text-align: left; /* x } y; */ color: red; }", "/* x } y; */"},
    {"escaped braces in the selector", ".u\\{x\\} { color: red; }", ".u\\{x\\}"},
    {"an escaped semicolon in a value", ".e { content: \\;\\}; color: red; }", "\\;\\}"},
    {"a semicolon and a brace in an unquoted address",
     ".d { background: url(data:image/gif;base64,R0lGOD}lhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7) repeat-x; "
     "color: red; }", "url(data:image/gif;base64,R0lGOD}lhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7)"},
    {"strings inside functions", ".f { content: attr(title) \"}\" counter(x, \";\"); color: red; }", "attr(title) \"}\" counter(x, \";\")"},
    {"uikit: a font with blanks around its slash",
     ".uk-code { font: 0.875rem / 1.5 Consolas, monaco, monospace; color: red; }", "0.875rem / 1.5 Consolas, monaco, monospace",
     ".uk-code { font: bold 0.875rem / 1.5 Consolas, monaco, monospace; color: red; }",
     ".uk-code { font: 16px / 1.5 Consolas, monaco, monospace; color: red; }"},
    {"bootstrap: a data address in a string",
     ".form-select { --bs-form-select-bg-img: url(\"data:image/svg+xml,%3csvg xmlns='http://www.w3.org/2000/svg' "
     "viewBox='0 0 16 16'%3e%3cpath fill='none' d='m2 5 6 6 6-6'/%3e%3c/svg%3e\"); color: red; }", "\"data:image/svg+xml,%3csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'%3e%3cpath fill='none' d='m2 5 6 6 6-6'/%3e%3c/svg%3e\""},
    {"semantic ui: a font address holding semicolons",
     ".ui.checkbox label:before { src: url(data:application/x-font-ttf;charset=utf-8;base64,AAEAAAALAIAAAwAw) "
     "format('truetype'); color: red; }", "url(data:application/x-font-ttf;charset=utf-8;base64,AAEAAAALAIAAAwAw)"},
};

const QString before = QStringLiteral("a{color:blue}\n");
const QString after = QStringLiteral("\nk{margin:0}\n");

QStringList statementsOf(const QString &text)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    return sheet.GetAllStatementsAsText();
}

class HostileTextsInProgram : public ProgramFrameFixture
{
protected:
    void SetUp() override
    {
        ProgramFrameFixture::SetUp();
        frame->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
        frame->operations().ChooseColour = [](int &colour, QWidget *, const QString &) {
            colour = 0x00aa00;   // blue-green-red: #00aa00
            return true;
        };
        settle();
    }

    qnSelectorPalette *statementsPalette() const
    {
        return qobject_cast<qnSelectorPalette *>(frame->FindEditor(QStringLiteral("qnSelectorPalette")));
    }

    // The sheet with the rule between two plain ones, pasted over the whole text as a user does (Ctrl+A, Ctrl+V),
    // the caret then just after the rule's "{ ".
    void loadSheetAround(const QString &rule)
    {
        const QString sheet = before + rule + after;
        QApplication::clipboard()->setText(sheet);
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(window->GetText(), sheet);
        caretAt(before.size() + rule.indexOf(QStringLiteral(" { ")) + 3);
        ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
    }

    QString savedText()
    {
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_S, Qt::ControlModifier);
        settle();
        return QString::fromUtf8(readFile(window->GetFile()));
    }

    // Keys typed one by one into a box of the bar, then Enter, as a user does.
    void typeIntoBar(const char *combo, const QString &keys)
    {
        QComboBox *box = frame->dsMain()->comboBox(QString::fromLatin1(combo));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), keys);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        settle();
    }

};

// One hostile rule per test, so a slow machine (or the sanitizers) never runs the whole table against one limit.
class EachHostileText : public HostileTextsInProgram, public ::testing::WithParamInterface<Hostile>
{
};

// A hostile case in a test's messages: its name.
void PrintTo(const Hostile &hostile, std::ostream *out)
{
    *out << hostile.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(HostileTexts, EachHostileText, ::testing::ValuesIn(hostileRules),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(EachHostileText, TheRuleAtTheCaretIsOneStatementForEveryReader)
{
    const Hostile &h = GetParam();
    const QString rule = QString::fromUtf8(h.rule);
    loadSheetAround(rule);
    const QStringList three{QStringLiteral("a{color:blue}"), rule, QStringLiteral("k{margin:0}")};
    EXPECT_EQ(window->styleSheet().GetAllStatementsAsText(), three);
    EXPECT_TRUE(QTest::qWaitFor([&] { return statementsPalette()->SelectorList()->model()->rowCount() == 3; }, 5000))
        << TreeText(statementsPalette()->SelectorList());
    // The bar reads the rule at the caret: its tools are enabled there.
    EXPECT_TRUE(tool("miColor")->isEnabled());
    EXPECT_TRUE(tool("miFoBold")->isEnabled());
    // The declaration at the caret, which the key handling reads: "color: red" whole, in "red".
    caretAt(before.size() + rule.indexOf(QStringLiteral("color: red;")) + 8);
    EXPECT_EQ(window->GetCurrentPropertyNameFromText(), QStringLiteral("color"));
    EXPECT_EQ(window->GetCurrentPropertyValueFromText(), QStringLiteral("red"));
}

// The declaration at the caret, read at every key from the start of the statement at the caret, ends where a
// browser ends it: not at a ";" inside a string.
TEST_F(HostileTextsInProgram, TheDeclarationAtTheCaretEndsWhereABrowserEndsIt)
{
    const QString rule = QStringLiteral("a { content: \"x;y\"; color: red }");
    loadSheetAround(rule);
    caretAt(before.size() + rule.indexOf(u';') + 1);   // just after the ";" inside the string
    EXPECT_EQ(window->GetCurrentPropertyNameFromText(), QStringLiteral("content"));
    EXPECT_EQ(window->GetCurrentPropertyValueFromText(), QStringLiteral("\"x;y\""));
    // A key typed there, as a user types it.
    control()->setFocus();
    QTest::keyClicks(control(), QStringLiteral("z"));
    EXPECT_EQ(window->GetCurrentPropertyNameFromText(), QStringLiteral("content"));
    EXPECT_EQ(window->GetCurrentPropertyValueFromText(), QStringLiteral("\"x;zy\""));
    ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
    const QString typed = QStringLiteral("a { content: \"x;zy\"; color: red }");
    caretAt(before.size() + typed.indexOf(QStringLiteral("red")) + 2);
    EXPECT_EQ(window->GetCurrentPropertyNameFromText(), QStringLiteral("color"));
    EXPECT_EQ(window->GetCurrentPropertyValueFromText(), QStringLiteral("red"));
    EXPECT_EQ(savedText().toStdString(), (before + typed + after).toStdString());
}

TEST_P(EachHostileText, EveryWriterWritesInsideTheRuleAtTheCaret)
{
    // Each writer acts and answers what "color: red;" becomes.
    using Writer = std::function<QString()>;
    auto tool = [this](const char *name, const char *written) -> Writer {
        return [this, name, written] {
            trigger(name);
            return QString::fromUtf8(written);
        };
    };
    const struct {
        const char *writer;
        Writer write;
        const char *Hostile::*intoShorthand = nullptr;
    } writers[] = {
        {"Text Color", tool("miColor", "color: #00aa00;")},
        {"Background Color", tool("miBackgroundColor", "color: red; background-color: #00aa00;")},
        {"Bold", tool("miFoBold", "color: red; font-weight: bold;"), &Hostile::bold},
        {"Underline", tool("miFoUnderline", "color: red; text-decoration: underline;")},
        {"Center", tool("miFoCenter", "color: red; text-align: center;")},
        // The same size each time: a size typed again in another rule is written there too.
        {"the size box, typed into",
         [this] {
             typeIntoBar("cbBPFontSize", QStringLiteral("16px"));
             return QStringLiteral("color: red; font-size: 16px;");
         },
         &Hostile::sized},
    };
    const QString rule = QString::fromUtf8(GetParam().rule);
    for (const auto &w : writers) {
        SCOPED_TRACE(w.writer);
        // "Center" on a rule that already aligns its text changes that declaration instead.
        if (rule.contains(QLatin1String("text-align")) && std::string(w.writer) == "Center")
            continue;
        loadSheetAround(rule);
        const QString written = w.write();
        settle();
        QString expected = before + rule + after;
        expected.replace(QStringLiteral("color: red;"), written);
        if (w.intoShorthand && GetParam().*w.intoShorthand)
            expected = before + QString::fromUtf8(GetParam().*w.intoShorthand) + after;
        EXPECT_EQ(savedText().toStdString(), expected.toStdString());
    }
}

TEST_P(EachHostileText, RemoveDuplicateAndFormatTakeTheWholeRule)
{
    const Hostile &h = GetParam();
    const QString rule = QString::fromUtf8(h.rule);
    const QString a = QStringLiteral("a{color:blue}");
    const QString k = QStringLiteral("k{margin:0}");

    loadSheetAround(rule);
    trigger("miSRemove");
    EXPECT_EQ(statementsOf(savedText()), (QStringList{a, k}));

    loadSheetAround(rule);
    trigger("miSDuplicate");
    EXPECT_EQ(statementsOf(savedText()), (QStringList{a, rule, rule, k}));

    // Format lays the rule out as one rule; the text of its strings, comments and addresses stays as it is.
    loadSheetAround(rule);
    trigger("miEFormatStyleSheet");
    const QString formatted = savedText();
    const QStringList statements = statementsOf(formatted);
    ASSERT_EQ(statements.size(), 3) << formatted.toStdString();
    EXPECT_TRUE(statements[1].startsWith(rule.left(rule.indexOf(QStringLiteral(" { "))) + QStringLiteral(" {")))
        << statements[1].toStdString();
    EXPECT_TRUE(statements[1].endsWith(u'}')) << statements[1].toStdString();
    EXPECT_TRUE(statements[1].contains(QString::fromUtf8(h.kept))) << statements[1].toStdString();
}

// The statements a user types, key by key, are split as they stand on screen.
TEST_F(HostileTextsInProgram, TypedRulesAreSplitWhereTheirBracesMatch)
{
    window->SetText(QString());
    control()->setFocus();
    const QString typed = QStringLiteral(".s::after { content: \"}\"; color: red; }\n.k { /* } */ margin: 0; }\n");
    for (const QChar c : typed) {
        if (c == u'\n')
            QTest::keyClick(control(), Qt::Key_Return);
        else
            QTest::keyClicks(control(), QString(c));
    }
    ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
    const QString text = window->GetText();
    EXPECT_EQ(statementsOf(text).size(), 2) << text.toStdString();
    EXPECT_EQ(window->styleSheet().GetAllStatementsAsText(), statementsOf(text));
}

namespace {
// A sheet whose line breaks are mixed, as materialize.css has them.
class MixedLineBreaksInProgram : public ProgramFrameFixture
{
protected:
    QByteArray sheetText() const override { return "/*a*/\r\n/* x\n y\r z */\na{b:c}\n.s{content:\"p\\\r\nq\"}\n"; }
};
} // namespace

TEST_F(MixedLineBreaksInProgram, FormatChangesNoLineBreakInsideACommentOrAString)
{
    trigger("miEFormatStyleSheet");
    control()->setFocus();
    QTest::keyClick(control(), Qt::Key_S, Qt::ControlModifier);
    settle();
    const QByteArray saved = readFile(window->GetFile());
    EXPECT_TRUE(saved.contains("/* x\n y\r z */")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"p\\\r\nq\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("a {b:c}")) << saved.toStdString();
}

// A comment holding "}" and ";" between two declarations of a property: the bar shows and changes the one in
// effect, the later one marked "!important".
TEST_F(HostileTextsInProgram, TheBarWorksOnTheDeclarationInEffectPastACommentHoldingABrace)
{
    const QString rule = QStringLiteral(".b {\n  font-weight: 400;\n  /* note; with } brace */\n"
                                        "  font-weight: bold !important;\n  text-align: left;\n}");
    loadSheetAround(rule);
    EXPECT_TRUE(tool("miFoBold")->isChecked());
    EXPECT_TRUE(tool("miFoLeft")->isChecked());
    trigger("miFoBold");
    // Bold is on: the declaration in effect goes, and the blanks around the gap become one property separator.
    QString expected = rule;
    expected.replace(QStringLiteral("*/\n  font-weight: bold !important;\n  text-align"), QStringLiteral("*/\ntext-align"));
    EXPECT_EQ(savedText().toStdString(), (before + expected + after).toStdString());

    loadSheetAround(rule);
    trigger("miColor");
    expected = rule;
    expected.replace(QStringLiteral("text-align: left;"), QStringLiteral("text-align: left;\n  color: #00aa00;"));
    EXPECT_EQ(savedText().toStdString(), (before + expected + after).toStdString());
}

namespace {

// A declaration read as tokens: comments around its value and after its marker, a blank before its colon, a rule
// still being typed, braces in a custom property. Each writer replaces the value's tokens only.
struct DeclarationForm {
    const char *name;
    const char *sheet;    // the whole sheet; the caret goes just after its first "{"
    const char *writer;   // see EachDeclarationForm::write
    const char *saved;    // the file read back after Ctrl+S
    // The weight the text style editor shows for the rule before the write, when the case checks it: the value
    // without its comments, painted good.
    const char *weightShown = nullptr;
};

const char *const kCommentsSheet =
    "p {\n  color: red !important /* keep */;\n  font-weight: bold /* was 400 */;\n}\np { color: blue }\n";
const char *const kDirectiveSheet = ".carousel-control-prev-icon {\n"
                                    "  background-image: url(\"prev.svg\") /*rtl:url(\"next.svg\")*/;\n}\n";
const char *const kDirectiveShorthand = ".carousel-control-prev-icon {\n"
                                        "  background: url(\"prev.svg\") /*rtl:url(\"next.svg\")*/;\n}\n";

const DeclarationForm declarationForms[] = {
    {"comments kept by Text Color", kCommentsSheet, "Text Color",
     "p {\n  color: #00aa00 !important /* keep */;\n  font-weight: bold /* was 400 */;\n}\np { color: blue }\n"},
    {"comments kept by Bold", kCommentsSheet, "Bold",
     "p {\n  color: red !important /* keep */;\n}\np { color: blue }\n"},
    {"comments kept by the text style field", kCommentsSheet, "text colour field",
     "p {\n  color: #00aa00 !important /* keep */;\n  font-weight: bold /* was 400 */;\n}\np { color: blue }\n", "bold"},
    {"a comment kept by the weight field", kCommentsSheet, "weight normal",
     "p {\n  color: red !important /* keep */;\n  font-weight: normal /* was 400 */;\n}\np { color: blue }\n", "bold"},
    {"the weight emptied after a comment", kCommentsSheet, "weight emptied",
     "p {\n  color: red !important /* keep */;\n}\np { color: blue }\n"},
    {"a comment before the marker kept by Background Color",
     ".c {\n  background-color: red /* brand */ !important;\n}\n", "Background Color",
     ".c {\n  background-color: #00aa00 /* brand */ !important;\n}\n"},
    {"a build directive kept beside the background colour", kDirectiveSheet, "background colour field",
     ".carousel-control-prev-icon {\n  background-image: url(\"prev.svg\") /*rtl:url(\"next.svg\")*/;\n"
     "  background-color: #00aa00;\n}\n"},
    {"a build directive kept in the shorthand", kDirectiveShorthand, "background colour field",
     ".carousel-control-prev-icon {\n  background: url(\"prev.svg\") #00aa00 /*rtl:url(\"next.svg\")*/;\n}\n"},
    {"a blank before the colon, Text Color", "p {\n  color : red !important;\n}\n", "Text Color",
     "p {\n  color : #00aa00 !important;\n}\n"},
    {"a blank before the colon, Ctrl+B", "p {\n  font-weight : bold;\n}\n", "Ctrl+B", "p {\n}\n"},
    {"a blank before the colon, Background Color", "p {\n  background-color : red;\n}\n", "Background Color",
     "p {\n  background-color : #00aa00;\n}\n"},
    // A rule whose "}" is not typed yet runs on to the end of the text: it is written into as it stands, a new
    // declaration going at the end of the text.
    {"a rule being typed, Bold", "p { color: red; font-weight: bold", "Bold", "p { color: red;"},
    {"a rule being typed, Italic", "p { color: red; font-weight: bold", "Italic",
     "p { color: red; font-weight: bold; font-style: italic;"},
    {"a rule being typed, Text Color", "p { color: red; font-weight: bold", "Text Color",
     "p { color: #00aa00; font-weight: bold"},
    {"braces in a custom property, Text Color", ".e { --v: {a;b}; color: green }\n", "Text Color",
     ".e { --v: {a;b}; color: #00aa00 }\n"},
    {"a semicolon in a function, Bold", "a{--x:fn(a; b)}\n", "Bold", "a{--x:fn(a; b);\nfont-weight: bold;}\n"},
};

class EachDeclarationForm : public HostileTextsInProgram, public ::testing::WithParamInterface<DeclarationForm>
{
protected:
    void loadSheet(const QString &sheet)
    {
        QApplication::clipboard()->setText(sheet);
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(window->GetText(), sheet);
        caretAt(sheet.indexOf(u'{') + 1);
        ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
    }

    QWidget *showEditor(int number)
    {
        palette->ShowEditor(number);
        settle();
        return loadedEditor();
    }

    // #00aa00 typed into a colour field of category editor n, as a user types it.
    void typeColour(int editorNumber, const char *field)
    {
        QWidget *editor = showEditor(editorNumber);
        auto *colour = editor ? editor->findChild<ColorEditor *>(QString::fromLatin1(field)) : nullptr;
        ASSERT_NE(colour, nullptr) << field;
        const int hex = colour->ColorMode()->findText(QStringLiteral("# "));
        ASSERT_GE(hex, 0);
        colour->ColorMode()->setCurrentIndex(hex);
        emit colour->ColorMode()->activated(hex);
        colour->HexEditText()->setFocus();
        colour->HexEditText()->selectAll();
        QTest::keyClicks(colour->HexEditText(), QStringLiteral("00aa00"));
    }

    void write(const std::string &writer)
    {
        if (writer == "Text Color") {
            trigger("miColor");
        } else if (writer == "Background Color") {
            trigger("miBackgroundColor");
        } else if (writer == "Bold") {
            trigger("miFoBold");
        } else if (writer == "Italic") {
            trigger("miFoItalic");
        } else if (writer == "Ctrl+B") {
            control()->setFocus();
            QTest::keyClick(control(), Qt::Key_B, Qt::ControlModifier);
        } else if (writer == "text colour field") {
            typeColour(0, "ColorEditor");
        } else if (writer == "weight normal" || writer == "weight emptied") {
            QWidget *editor = showEditor(0);
            auto *weight = editor ? editor->findChild<KeywordEditor *>(QStringLiteral("FontWeightEditor")) : nullptr;
            ASSERT_NE(weight, nullptr);
            QComboBox *list = weight->KeywordValue();
            const int entry = list->findText(writer == "weight normal" ? QStringLiteral("normal") : QString());
            ASSERT_GE(entry, 0);
            list->setCurrentIndex(entry);
            emit list->activated(entry);
        } else if (writer == "background colour field") {
            typeColour(2, "BackgroundColorEditor");
        } else {
            FAIL() << "no such writer: " << writer;
        }
        settle();
    }
};

void PrintTo(const DeclarationForm &form, std::ostream *out)
{
    *out << form.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(HostileTexts, EachDeclarationForm, ::testing::ValuesIn(declarationForms),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(EachDeclarationForm, TheWriterReplacesTheValuesTokensOnly)
{
    const DeclarationForm &form = GetParam();
    loadSheet(QString::fromUtf8(form.sheet));
    // What the bar shows is what its buttons act on: Bold is pressed wherever a click on it takes the weight off
    // (where nothing is written, it shows the rule as it stands).
    const std::string writer = form.writer;
    if ((writer == "Bold" || writer == "Ctrl+B") && std::string(form.saved) != form.sheet)
        EXPECT_EQ(tool("miFoBold")->isChecked(), !QString::fromUtf8(form.saved).contains(u"font-weight"));
    if (form.weightShown) {
        QWidget *editor = ProgramFrameFixture::showEditor(0);
        auto *weight = editor ? editor->findChild<KeywordEditor *>(QStringLiteral("FontWeightEditor")) : nullptr;
        ASSERT_NE(weight, nullptr);
        EXPECT_EQ(weight->GetValue().toStdString(), std::string(form.weightShown));
        EXPECT_FALSE(weight->valueShownBad());
    }
    write(writer);
    EXPECT_EQ(savedText().toStdString(), std::string(form.saved));
}
