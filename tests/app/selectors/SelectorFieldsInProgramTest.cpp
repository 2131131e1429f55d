// What the statement dialogs write when the user types a selector text into one of their fields, in the program as
// main() starts it, read back from the saved file: a text that would end the rule or take in the rules after it
// keeps OK (and Enter) off with the reason beside it and the sheet unchanged; a name that CSS must escape is
// written escaped; the link state chosen takes the place of the selector's other link state.

#include "../shell/ProgramFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/SelectorType.h"
#include "model/qnStyleSheet.h"
#include "selectors/PickerDialogBase.h"
#include "selectors/StatementDialogTable.h"
#include "selectors/StatementEditorDialogBase.h"

namespace {

using programtest::ProgramFixture;

const char kSheet[] = "li {\n  color: red;\n}\n.y {\n  color: blue;\n}\n";

// One thing the user does in the dialog: a key sequence typed at the end of a text field (an editable list's
// field too), an item chosen in a list, or an entry clicked in the element picker ("picker").
struct Step {
    const char *control;
    const char *text;
};

struct FieldCase {
    const char *what;
    int newKind;              // the selector type whose New command opens the dialog; 0: Edit Selector on the first rule
    const char *sheet;        // the sheet the command runs on; nullptr for kSheet
    Step steps[4];
    bool ok;                  // OK may act
    const char *reason;       // a piece of the reason shown beside OK; "" when OK may act
    const char *written;      // the head the saved sheet holds for the dialog's rule
};

const FieldCase kCases[] = {
    // Typed after the preloaded "li" in the type selector dialog.
    {"type, bracket left open", 0, nullptr, {{"SelectorValue", ":not(.a"}}, false, "( is never closed", nullptr},
    {"type, a rule of its own", 0, nullptr, {{"SelectorValue", " } body { color: green; } p"}}, false, "\"}\"",
     nullptr},
    {"type, closed bracket", 0, nullptr, {{"SelectorValue", ":not(.a)"}}, true, "", "li:not(.a)"},
    // New rules, each dialog with the field the user types the selector part into.
    {"new type, braces", SelectorType::Type, nullptr, {{"SelectorValue", "li } body {x:y} p"}}, false, "\"}\"",
     nullptr},
    {"new type, quote left open", SelectorType::Type, nullptr, {{"SelectorValue", "li \"x"}}, false,
     "quote \" is never closed", nullptr},
    {"new type, comment left open", SelectorType::Type, nullptr, {{"SelectorValue", "li /* x"}}, false,
     "comment /* is never closed", nullptr},
    {"new type, trailing backslash", SelectorType::Type, nullptr, {{"SelectorValue", "li\\"}}, false, "run into",
     nullptr},
    {"new type, semicolon", SelectorType::Type, nullptr, {{"SelectorValue", "li;"}}, false, "\";\"", nullptr},
    {"new type, attribute left open", SelectorType::Type, nullptr, {{"SelectorValue", "li[href"}}, false,
     "[ is never closed", nullptr},
    {"new type, unknown pseudo-class", SelectorType::Type, nullptr, {{"SelectorValue", "li:hovr"}}, false,
     ":hovr is unknown", nullptr},
    {"new type, blanks only", SelectorType::Type, nullptr, {{"SelectorValue", "   "}}, false, "no selector", nullptr},
    {"new type, a list", SelectorType::Type, nullptr, {{"SelectorValue", "ol, ul"}}, true, "", "ol, ul"},
    // A comment is a blank wherever the tokens allow one, inside an attribute's brackets too.
    {"new type, a comment in an attribute's brackets", SelectorType::Type, nullptr,
     {{"SelectorValue", "a[/*x*/href]"}}, true, "", "a[/*x*/href]"},
    {"type, a comment before a combinator", 0, nullptr, {{"SelectorValue", " /* menu */ > a"}}, true, "",
     "li /* menu */ > a"},
    {"new first child", SelectorType::FirstChild, nullptr, {{"SelectorValue", " } body {"}}, false, "\"}\"", nullptr},
    {"new first child, element", SelectorType::FirstChild, nullptr, {{"SelectorValue", "ol li"}}, true, "",
     "ol li:first-child"},
    {"new typographical", SelectorType::Typographical, nullptr, {{"SelectorValue", "p {"}}, false, "\"{\"", nullptr},
    {"new generated content", SelectorType::GeneratedContent, nullptr, {{"SelectorValue", "p)"}}, false,
     ") closes nothing", nullptr},
    {"new dynamic", SelectorType::Dynamic, nullptr, {{"SelectorValue", "a:hover } p {"}}, false, "\"}\"", nullptr},
    {"new ID, element", SelectorType::ID, nullptr, {{"IDValue", "main"}, {"SelectorValue", " } body {"}}, false,
     "\"}\"", nullptr},
    {"new class, element", SelectorType::Class, nullptr, {{"ClassValue", "x"}, {"SelectorValue", "div;"}}, false,
     "\";\"", nullptr},
    // Names are written escaped: the brace is part of the class, never the end of the rule.
    {"new class, name", SelectorType::Class, nullptr, {{"ClassValue", "a}b"}}, true, "", ".a\\}b"},
    {"new link, class name", SelectorType::Link, nullptr, {{"LinkType", "class"}, {"AttributeValue", "x{y"}}, true,
     "", "a.x\\{y:link"},
    {"new attribute, value", SelectorType::Attribute, nullptr,
     {{"picker", "a"}, {"AttributeName", "title"}, {"AttributeType", "is set to the value"},
      {"AttributeValue", "x\"] } p {"}},
     true, "", "a[title=\"x\\\"] \\7d  p \\7b \"]"},
    {"new language", SelectorType::Language, nullptr, {{"picker", "p"}, {"LanguageEncoding", "french"}}, true, "",
     "p:lang(fr)"},
    // The link state chosen replaces the one the selector has; a dynamic state goes with it.
    {"link state, visited for link", 0, "a:link:hover {\n  color: red;\n}\n.y {\n  color: blue;\n}\n",
     {{"LinkState", ":visited"}}, true, "", "a:visited"},
    {"link state, link for visited", 0, "a:visited:hover {\n  color: red;\n}\n.y {\n  color: blue;\n}\n",
     {{"LinkState", ":link"}}, true, "", "a:link"},
    {"link state, active with link", 0, "a:link:hover {\n  color: red;\n}\n.y {\n  color: blue;\n}\n",
     {{"LinkState", ":active"}}, true, "", "a:link:active"},
};

class SelectorFieldsInProgram : public ProgramFixture
{
protected:
    static const char *newTool(int selectorType)
    {
        for (const NewStatementKind &kind : newStatementKinds()) {
            if (kind.selectorType == selectorType)
                return kind.menuTool;
        }
        return nullptr;
    }

    static void act(QDialog *dialog, const Step &step)
    {
        const QString name = QLatin1String(step.control);
        const QString text = QString::fromUtf8(step.text);
        if (name == QLatin1String("picker")) {
            auto *picking = qobject_cast<PickerDialogBase *>(dialog);
            ASSERT_NE(picking, nullptr);
            picking->picker()->SelectSelector(text);
            return;
        }
        QLineEdit *field = nullptr;
        if (auto *list = dialog->findChild<QComboBox *>(name)) {
            if (!list->isEditable()) {
                const int index = list->findText(text);
                ASSERT_GE(index, 0) << step.text;
                list->setCurrentIndex(index);
                return;
            }
            // An editable list's field is typed over, as a user types a name of their own.
            field = list->lineEdit();
            field->clear();
        } else {
            field = dialog->findChild<QLineEdit *>(name);
        }
        ASSERT_NE(field, nullptr) << step.control;
        ASSERT_TRUE(field->isEnabled()) << step.control;
        field->setFocus();
        field->end(false);
        QTest::keyClicks(field, text);
    }
};

TEST_F(SelectorFieldsInProgram, ATypedTextThatIsNoSelectorHoldsOKBackWithItsReason)
{
    const QString path = writeFile(QStringLiteral("sheet.css"), kSheet);
    start(path);
    ASSERT_NE(active(), nullptr);
    for (const FieldCase &c : kCases) {
        SCOPED_TRACE(c.what);
        const QString sheet = QString::fromUtf8(c.sheet ? c.sheet : kSheet);
        active()->SetText(sheet);
        active()->SetIsDirty(true);   // saved whatever happens, so the file shows what the window holds
        active()->SetSelection(1, 1);
        settle();
        bool answered = false;
        withModalDialog(
            [&](QDialog *dialog) {
                answered = true;
                auto *editor = qobject_cast<StatementEditorDialogBase *>(dialog);
                ASSERT_NE(editor, nullptr);
                for (const Step &step : c.steps) {
                    if (step.control)
                        act(dialog, step);
                }
                EXPECT_EQ(editor->okButton()->isEnabled(), c.ok) << editor->headProblem()->text().toStdString();
                const QString reason = editor->headProblem()->text();
                if (c.ok)
                    EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
                else
                    EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
                // Enter acts as OK only while OK may act; otherwise the dialog stays and is cancelled.
                QTest::keyClick(dialog, Qt::Key_Return);
                EXPECT_EQ(dialog->isVisible(), !c.ok);
                if (dialog->isVisible())
                    editor->cancelButton()->click();
            },
            [&] { trigger(c.newKind ? newTool(c.newKind) : "miSEdit"); });
        ASSERT_TRUE(answered);
        trigger("miFSave");
        const QString saved = QString::fromUtf8(readFile(path));
        qnStyleSheet reading;
        reading.setStyleSheetText(saved);
        reading.CacheStatements(saved);
        const QStringList selectors = reading.GetAllSelectorsAsText();
        qnStyleSheet before;
        before.setStyleSheetText(sheet);
        before.CacheStatements(sheet);
        QStringList expected = before.GetAllSelectorsAsText();
        if (!c.written) {
            EXPECT_EQ(saved, sheet);
        } else if (c.newKind) {
            expected.insert(1, QString::fromUtf8(c.written));
            EXPECT_EQ(selectors, expected);
        } else {
            expected[0] = QString::fromUtf8(c.written);
            EXPECT_EQ(selectors, expected);
        }
        // The rules after the dialog's are whole, whatever was typed.
        EXPECT_TRUE(saved.endsWith(QLatin1String(".y {\n  color: blue;\n}\n"))) << saved.toStdString();
    }
}

// A new rule and a group of rules made at the end of a sheet keep its final line break the last thing in the file;
// before a comment that follows the rule on its line, they leave no blank at the rule's line end.
TEST_F(SelectorFieldsInProgram, NewRulesKeepTheSheetsEnding)
{
    const QString path = writeFile(QStringLiteral("sheet.css"), kSheet);
    start(path);
    ASSERT_NE(active(), nullptr);
    const QString links = QStringLiteral("\n\na:link {} \n\na:visited {}\n\na:hover {}\n\na:active {}");
    const struct {
        const char *what;
        QString sheet;
        const char *caretBefore;
        bool group;   // All Link States; else a new type rule "p"
        QString saved;
    } cases[] = {
        {"a new rule after the last one", QString::fromUtf8(kSheet), "blue", false,
         QString::fromUtf8(kSheet) + QStringLiteral("\np {}\n")},
        {"a group after the last one", QString::fromUtf8(kSheet), "blue", true,
         QString::fromUtf8(kSheet) + links + QStringLiteral("\n")},
        {"a new rule before a trailing comment", QStringLiteral(".a { color: red } /* note */\n"), "red", false,
         QStringLiteral(".a { color: red }\n\np {}\n\n/* note */\n")},
        {"a group before a trailing comment", QStringLiteral(".a { color: red } /* note */\n"), "red", true,
         QStringLiteral(".a { color: red }") + links + QStringLiteral("\n\n/* note */\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        active()->SetText(c.sheet);
        active()->SetIsDirty(true);
        const qsizetype caret = c.sheet.indexOf(QLatin1String(c.caretBefore));
        active()->SetSelection(caret, caret);
        settle();
        if (c.group) {
            trigger("miAllLinkStates");
        } else {
            withModalDialog(
                [&](QDialog *dialog) {
                    auto *editor = qobject_cast<StatementEditorDialogBase *>(dialog);
                    ASSERT_NE(editor, nullptr);
                    act(dialog, {"SelectorValue", "p"});
                    editor->okButton()->click();
                },
                [&] { trigger(newTool(SelectorType::Type)); });
        }
        trigger("miFSave");
        EXPECT_EQ(QString::fromUtf8(readFile(path)), c.saved);
    }
}

} // namespace
