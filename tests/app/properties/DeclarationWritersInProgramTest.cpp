// Every writer of a property takes the one write path, in the program as main() builds it: the "Basic Properties"
// bar (bold, italic, alignment, font family and size), the text and background colour commands and the category
// editors all write into the declaration in effect of a property declared twice, keep its "!important", and
// make one step for Undo. The bar's fields follow the palette fields' rule: a typed value that would end its
// declaration or its rule is never written. Each change is saved and the file read back.

#include "ProgramFrameFixture.h"
#include "../document/WindowSettle.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

#include "properties/CategoryEditor.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "shell/CommandDispatch.h"

namespace {

class DeclarationWritersInProgram : public ProgramFrameFixture
{
protected:
    QWidget *showEditor(int number)
    {
        palette->ShowEditor(number);
        settle();
        return loadedEditor();
    }

    // Keys typed one by one into a combo of the bar, then Enter, as a user does.
    void typeIntoBar(const char *combo, const QString &keys)
    {
        QComboBox *box = frame->dsMain()->comboBox(QString::fromLatin1(combo));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), keys);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        settle();
    }

    void undoKey()
    {
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_Z, Qt::ControlModifier);
        settle();
    }

    QString savedText()
    {
        trigger("miFSave");
        QFile file(window->GetFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << window->GetFile().toStdString();
        return QString::fromUtf8(file.readAll());
    }
};

template <class T>
T *child(QWidget *in, const char *name)
{
    T *found = in ? in->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void chooseEntry(QComboBox *list, const char *text)
{
    ASSERT_NE(list, nullptr);
    const int index = list->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void typeOver(QLineEdit *field, const char *keys)
{
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(keys));
}

struct WriterCase {
    const char *writer;
    const char *rule;
    const char *written;
};

} // namespace

TEST_F(DeclarationWritersInProgram, EveryWriterChangesTheDeclarationInEffectAndKeepsItsMarker)
{
    frame->operations().ChooseColour = [](int &colour, QWidget *, const QString &) {
        colour = 0x00aa00;   // blue-green-red: #00aa00
        return true;
    };
    using Writer = std::function<void()>;
    const std::pair<WriterCase, Writer> cases[] = {
        {{"text colour, the earlier declaration marked", ".g { color: red !important; color: blue; }",
          ".g { color: #00aa00 !important; color: blue; }"},
         [this] { trigger("miColor"); }},
        {{"text colour, neither marked", ".g { color: red; color: blue; }", ".g { color: red; color: #00aa00; }"},
         [this] { trigger("miColor"); }},
        {{"background colour", ".g { background-color: red !important; background-color: blue }",
          ".g { background-color: #00aa00 !important; background-color: blue }"},
         [this] { trigger("miBackgroundColor"); }},
        {{"bold", ".g { font-weight: normal !important; font-weight: 300 }",
          ".g { font-weight: bold !important; font-weight: 300 }"},
         [this] { trigger("miFoBold"); }},
        {{"bold off", ".g { font-weight: 300; font-weight: bold }", ".g { font-weight: 300;\n}"},
         [this] { trigger("miFoBold"); }},
        {{"italic", ".g { font-style: normal; font-style: oblique !important }",
          ".g { font-style: normal; font-style: italic !important }"},
         [this] { trigger("miFoItalic"); }},
        {{"alignment", ".g { text-align: left !important; text-align: right }",
          ".g { text-align: center !important; text-align: right }"},
         [this] { trigger("miFoCenter"); }},
        {{"font family typed", ".g { font-family: Arial !important; font-family: serif }",
          ".g { font-family: Georgia !important; font-family: serif }"},
         [this] { typeIntoBar("cbBPFontFamily", QStringLiteral("Georgia")); }},
        {{"font size typed", ".g { font-size: 12px; font-size: 14px !important; }",
          ".g { font-size: 12px; font-size: 16px !important; }"},
         [this] { typeIntoBar("cbBPFontSize", QStringLiteral("16px")); }},
        {{"text style editor, colour typed", ".g { color: red !important; color: blue; }",
          ".g { color: #00aa00 !important; color: blue; }"},
         [this] {
             auto *colour = child<ColorEditor>(showEditor(0), "ColorEditor");
             chooseEntry(colour->ColorMode(), "# ");
             typeOver(colour->HexEditText(), "00aa00");
         }},
        {{"background editor, colour chosen", ".g { background-color: red; background-color: blue !important }",
          ".g { background-color: red; background-color: green !important }"},
         [this] {
             auto *colour = child<ColorEditor>(showEditor(2), "BackgroundColorEditor");
             chooseEntry(colour->ColorSelector(), "green");
         }},
        {{"margin editor", ".g { margin-top: 1px !important; margin-top: 2px }",
          ".g { margin-top: 5px !important; margin-top: 2px }"},
         [this] {
             typeOver(child<LengthEditor>(showEditor(4), "MarginTopEditor")->Value(), "5");
         }},
        {{"page layout editor", ".g { width: 10px; width: 20px }", ".g { width: 10px; width: 35px }"},
         [this] {
             typeOver(child<LengthEditor>(showEditor(5), "WidthEditor")->Value(), "35");
         }},
        {{"display editor", ".g { display: block !important; display: flex }",
          ".g { display: inline !important; display: flex }"},
         [this] {
             chooseEntry(child<KeywordEditor>(showEditor(6), "DisplayTypeEditor")->KeywordValue(), "inline");
         }},
    };
    for (const auto &[c, write] : cases) {
        SCOPED_TRACE(c.writer);
        const QString rule = QString::fromUtf8(c.rule);
        loadRule(rule);
        write();
        settle();
        EXPECT_EQ(window->GetText(), QString::fromUtf8(c.written));
        EXPECT_EQ(savedText(), QString::fromUtf8(c.written));
        undoKey();   // one change, one step
        EXPECT_EQ(window->GetText(), rule);
    }
}

TEST_F(DeclarationWritersInProgram, TheBarsFieldsNeverWriteAValueThatEndsItsDeclaration)
{
    const QString rule = QStringLiteral("p { font-family: Arial; font-size: 12px }");
    const struct {
        const char *combo;
        const char *typed;
    } cases[] = {
        {"cbBPFontFamily", "Arial; } body { display: none"},
        {"cbBPFontSize", "12px; } body { display: none"},
        {"cbBPFontFamily", "Arial } body {"},
        {"cbBPFontSize", "var(--s"},
        {"cbBPFontFamily", "\"Open Sans"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.combo) + ": " + c.typed);
        loadRule(rule);
        const QString saved = savedText();
        typeIntoBar(c.combo, QString::fromUtf8(c.typed));
        EXPECT_EQ(window->GetText(), rule);
        EXPECT_EQ(savedText(), saved);
        // The field keeps what was typed and shows it as bad.
        QComboBox *box = frame->dsMain()->comboBox(QString::fromLatin1(c.combo));
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.typed));
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
    }
    // A sound value typed afterwards is written, and the field is drawn as usual again.
    typeIntoBar("cbBPFontFamily", QStringLiteral("Georgia, serif"));
    EXPECT_EQ(window->GetText(), QStringLiteral("p { font-family: Georgia, serif; font-size: 12px }"));
    EXPECT_NE(frame->dsMain()->comboBox(QStringLiteral("cbBPFontFamily"))->palette().color(QPalette::Text),
              QColor(255, 0, 0));
}

// A rule that holds nested rules (CSS nesting) owns only the declarations outside them: every writer changes the
// rule's own declaration or adds one among its own, before its first nested rule, and the nested rules keep
// theirs. The palette lists the rule's own declarations only.
TEST_F(DeclarationWritersInProgram, WritersOfARuleWithNestedRulesLeaveTheNestedRulesAlone)
{
    frame->operations().ChooseColour = [](int &colour, QWidget *, const QString &) {
        colour = 0x00aa00;
        return true;
    };
    const QString nested = QStringLiteral("  & a { color: red; font-weight: 300; margin-top: 1px }\n"
                                          "  &:hover { color: green; content: \"}\" }\n");
    const QString rule = QStringLiteral(".nav {\n  color: blue;\n") + nested + QStringLiteral("}\n");
    using Writer = std::function<void()>;
    const std::pair<WriterCase, Writer> cases[] = {
        {{"text colour", nullptr, "  color: #00aa00;\n"}, [this] { trigger("miColor"); }},
        {{"bold on the bar", nullptr, "  color: blue;\n  font-weight: bold;\n"}, [this] { trigger("miFoBold"); }},
        {{"text style editor, colour typed", nullptr, "  color: #00aa00;\n"},
         [this] {
             auto *colour = child<ColorEditor>(showEditor(0), "ColorEditor");
             chooseEntry(colour->ColorMode(), "# ");
             typeOver(colour->HexEditText(), "00aa00");
         }},
        // The editor reads no length of its own (the nested rule's 1px is not the rule's): its own unit goes in.
        {{"margin editor", nullptr, "  color: blue;\n  margin-top: 5em;\n"},
         [this] { typeOver(child<LengthEditor>(showEditor(4), "MarginTopEditor")->Value(), "5"); }},
    };
    for (const auto &[c, write] : cases) {
        SCOPED_TRACE(c.writer);
        loadRule(rule);
        QStringList listed;
        for (int row = 0; row < palette->chooser()->currentList()->count(); ++row)
            listed << palette->chooser()->currentList()->item(row)->text();
        EXPECT_EQ(listed, QStringList{QStringLiteral("color")});
        write();
        settle();
        const QString written = QStringLiteral(".nav {\n") + QString::fromUtf8(c.written) + nested + QStringLiteral("}\n");
        EXPECT_EQ(window->GetText(), written);
        EXPECT_EQ(savedText(), written);
        undoKey();
        EXPECT_EQ(window->GetText(), rule);
    }
}
