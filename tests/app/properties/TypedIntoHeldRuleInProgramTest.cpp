// A value typed into a field of the properties palette, at a person's pace with the window's own timers running,
// goes into the rule the palette shows, and into nothing else: in the program as main() builds it, on sheets of
// every shape (one-line and multi-line rules, minified text, CRLF line breaks, the rule last in a block of rules,
// a comment after the rule, rules and condition blocks nested in a rule), the file read back from disk after a
// save. Each key after the first takes the write of the key before it back so the typed value is one step for
// Undo; that step moves the caret, and the keys that follow must still reach the same rule.

#include "TestNames.h"
#include "ProgramFrameFixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "model/PropertyCodes.h"
#include "properties/CategoryEditor.h"
#include "shell/Preferences.h"

namespace {

struct TypedCase {
    const char *description;
    // The sheet; "|" marks the caret, as a click puts it.
    const char *sheet;
    // The rule the caret is in: the only text the typing may change.
    const char *rule;
    int editorNumber;
    int propertyNumber;
    // The field typed into inside the value editor of that property: its object name, or "" for the first one
    // that takes text.
    const char *field;
    const char *keys;
    // What the rule holds afterwards, somewhere in it.
    const char *written;
    bool shorthands = false;
    // A button of the editor clicked after the keys (a string typed, then Add), or "".
    const char *then = "";
};

const TypedCase kTypedCases[] = {
    {"one-line rules, letter-spacing", ".b { letter-spacing: |0; }\n.c { color: blue; }\n",
     ".b { letter-spacing: 0; }", 1, 1005, "", "12.5", "12.5"},
    {"multi-line rules, the declaration last, colour",
     ".b {\n  margin: 0;\n  color: #3|33333;\n}\n.c {\n  color: blue;\n}\n", ".b {\n  margin: 0;\n  color: #333333;\n}", 0,
     1004, "HexEditText", "884400", "884400"},
    {"the rule first, text size", "p { font-size: 1|2px; }\nh1 { font-size: 2em; }\nh2 { font-size: 3em; }\n",
     "p { font-size: 12px; }", 0, 1001, "", "14.75", "14.75"},
    {"the rule last, letter-spacing", ".a { letter-spacing: 1px; }\n.b { letter-spacing: |0; }",
     ".b { letter-spacing: 0; }", 1, 1005, "", "12.5", "12.5"},
    {"minified, padding all", ".a{padding:1px}.b{padding:|0}.next{padding:var(--space-1)}", ".b{padding:0}", 4, 1024, "",
     "12345.75", "12345.75"},
    {"CRLF line breaks, text size", ".b {\r\n  font-size: |1rem;\r\n}\r\n.c {\r\n  font-size: 2rem;\r\n}\r\n",
     ".b {\r\n  font-size: 1rem;\r\n}", 0, 1001, "", "1.25", "1.25"},
    {"the rule last in media, padding all",
     "@media (min-width: 520px) {\n  .xs { padding: |0; }\n}\n.sm { padding: var(--space-1); }\n",
     ".xs { padding: 0; }", 4, 1024, "", "12345.75", "12345.75"},
    {"the rule last in supports, letter-spacing",
     "@supports (display: grid) {\n  .a { margin: 0; }\n  .b { letter-spacing: |0; }\n}\n.c { letter-spacing: 1px; }\n",
     ".b { letter-spacing: 0; }", 1, 1005, "", "3.5", "3.5"},
    {"the rule last in layer, background colour",
     "@layer base {\n  .b { background-color: #f|f0000; }\n}\n.c { background-color: blue; }\n",
     ".b { background-color: #ff0000; }", 2, 1015, "HexEditText", "abc", "abc"},
    {"a comment after the rule, letter-spacing", ".b { letter-spacing: |0; }\n/* note */\n.c { letter-spacing: 1px; }\n",
     ".b { letter-spacing: 0; }", 1, 1005, "", "12.5", "12.5"},
    {"an address", ".b { background-image: url(a|.png); }\n.c { background-image: none; }\n",
     ".b { background-image: url(a.png); }", 2, 1003, "", "img/b.png", "b.png"},
    {"shorthands, background colour",
     ".b1 {\n  background: url(a.png) no|-repeat;\n}\n.b2 {\n  background: var(--bg);\n}\n",
     ".b1 {\n  background: url(a.png) no-repeat;\n}", 2, 1015, "HexEditText", "abc", "abc", true},
    {"a font shorthand, text size", ".b { font: bold 1rem/1.5 Ari|al, sans-serif; }\n.c { font: 12px serif; }\n",
     ".b { font: bold 1rem/1.5 Arial, sans-serif; }", 0, 1001, "", "1.25", "1.25rem/1.5"},
    {"margin all, the rule between two", ".a { margin: 1px; }\n.b {\n  margin: |0;\n}\n.c { margin: 2px; }\n",
     ".b {\n  margin: 0;\n}", 4, 1019, "", "7.5", "7.5"},
    {"border", ".b { border: 1px sol|id red; }\n.c { border: 2px dotted blue; }\n", ".b { border: 1px solid red; }", 3,
     1052, "", "4", "4"},
    {"outline", ".b { outline: 1px sol|id red; }\n.c { outline: 2px dotted blue; }\n", ".b { outline: 1px solid red; }", 9,
     1073, "", "3", "3"},
    {"a nested rule, letter-spacing",
     ".nav {\n  letter-spacing: 1px;\n  & a {\n    letter-spacing: |0;\n  }\n}\n.c { letter-spacing: 2px; }\n",
     "& a {\n    letter-spacing: 0;\n  }", 1, 1005, "", "12.5", "12.5"},
    {"a nested media block, width", ".card {\n  width: 10px;\n  @media print {\n    width: |20px;\n  }\n}\n.d { width: 1px; }\n",
     "@media print {\n    width: 20px;\n  }", 5, 1034, "", "40.5", "40.5"},
    {"the rule before a nested one, width", ".card {\n  width: |10px;\n  & .x {\n    width: 20px;\n  }\n}\n",
     ".card {\n  width: 10px;", 5, 1034, "", "40.5", "40.5"},
    {"generated content, a string added", ".b::before { content: \"a|\"; }\n.c::before { content: \"z\"; }\n",
     ".b::before { content: \"a\"; }", 14, 1106, "StringContent", "xy", "\"xy\"", false, "Add"},
};

class TypedIntoHeldRuleInProgram : public ProgramFrameFixture, public ::testing::WithParamInterface<TypedCase>
{
protected:
    QByteArray sheetText() const override
    {
        return QString::fromUtf8(GetParam().sheet).remove(QLatin1Char('|')).toUtf8();
    }
    void SetUp() override
    {
        SaveUseShorthands(GetParam().shorthands);
        ProgramFrameFixture::SetUp();
    }
    void TearDown() override
    {
        ProgramFrameFixture::TearDown();
        SaveUseShorthands(false);
    }

    // The field of the loaded editor that the case types into.
    QLineEdit *field() const
    {
        // A field named by the case is found in the whole editor: it may stand beside the value editors (the
        // string the content editor adds).
        CategoryEditor *editor = nullptr;
        if (*GetParam().field && palette->GetCurrentEditor(editor))
            return editor->asWidget()->findChild<QLineEdit *>(QString::fromLatin1(GetParam().field));
        return typedFieldOf(GetParam().propertyNumber);
    }
};

TEST_P(TypedIntoHeldRuleInProgram, OnlyTheRuleAtTheCaretChanges)
{
    const TypedCase &c = GetParam();
    const QString sheet = QString::fromUtf8(sheetText());
    const QString rule = QString::fromUtf8(c.rule);
    const qsizetype ruleStart = sheet.indexOf(rule);
    ASSERT_GE(ruleStart, 0);
    const qsizetype ruleEnd = ruleStart + rule.size();

    ASSERT_TRUE(ClickCaretTo(window, QString::fromUtf8(c.sheet).indexOf(QLatin1Char('|'))));
    palette->ShowEditor(c.editorNumber);
    settle();
    QLineEdit *typed = field();
    ASSERT_NE(typed, nullptr);
    QApplication::setActiveWindow(frame);
    typed->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([typed] { return typed->hasFocus(); }, 20000));
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    // A person's pace: the window's timers (the re-split after 300 ms among them) run between the keys.
    for (const char *key = c.keys; *key; ++key) {
        QTest::keyClick(typed, *key);
        QTest::qWait(200);
    }
    if (*c.then) {
        CategoryEditor *editor = nullptr;
        ASSERT_TRUE(palette->GetCurrentEditor(editor));
        auto *button = editor->asWidget()->findChild<QAbstractButton *>(QString::fromLatin1(c.then));
        ASSERT_NE(button, nullptr) << c.then;
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 20000));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    trigger("miFSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsDirty(); }, 20000));

    const QString after = QString::fromUtf8(readFile(window->GetFile()));
    // Everything before the rule and after it is as it was, byte for byte.
    EXPECT_TRUE(after.startsWith(sheet.left(ruleStart))) << after.toStdString();
    EXPECT_TRUE(after.endsWith(sheet.mid(ruleEnd))) << after.toStdString();
    ASSERT_GE(after.size(), ruleStart + (sheet.size() - ruleEnd));
    const QString writtenRule = after.mid(ruleStart, after.size() - ruleStart - (sheet.size() - ruleEnd));
    EXPECT_TRUE(writtenRule.contains(QString::fromUtf8(c.written))) << writtenRule.toStdString();
    // No half-typed number was left behind, nor a second declaration of the property.
    EXPECT_FALSE(writtenRule.contains(QStringLiteral(".rem")) || writtenRule.contains(QStringLiteral(".em"))
                 || writtenRule.contains(QStringLiteral(".px")))
        << writtenRule.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, TypedIntoHeldRuleInProgram, ::testing::ValuesIn(kTypedCases),
                         [](const ::testing::TestParamInfo<TypedCase> &info) {
                             return caseTestName(info.param.description, info.index);
                         });

} // namespace
