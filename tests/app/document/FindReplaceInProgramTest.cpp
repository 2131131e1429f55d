// The find and replace box, the context menu, Indent and the typing mode in the program as main() builds it: each
// search runs through the box's own fields and buttons on a sheet opened from disk, and the sheet is read back from
// the disk after Ctrl+S.

#include "../shell/ProgramFixture.h"
#include "../../TestNames.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "document/FindReplaceDialog.h"

namespace {

using namespace programtest;

// A long minified line, as every framework's .min.css is: 24,000 characters.
const QByteArray kLongLine = QByteArray("p{color:red}").repeated(2000) + "\n";

struct SearchCase {
    const char *name;
    QByteArray sheet;
    const char *find;
    const char *replaceWith;
    bool regularExpression;
    bool matchCase;
    bool wholeWord;
    enum Press { FindNext, ReplaceTwice, ReplaceAll } press;
    // What is selected after the press (Find Next), or the file after Ctrl+S (the replacements).
    QByteArray expected;
    // The box said the expression cannot be read.
    bool problem = false;
};

const SearchCase kSearches[] = {
    {"expression on a long line", kLongLine, "red.*", "", true, false, false, SearchCase::FindNext,
     kLongLine.mid(8, kLongLine.size() - 9)},
    {"replace all on a long line", kLongLine, "red", "blue", false, true, false, SearchCase::ReplaceAll,
     QByteArray("p{color:blue}").repeated(2000) + "\n"},
    {"a line break in the replacement takes the sheet's CRLF", "a { x: 1; y: 2 }\r\nb {}\r\n", "; ", ";\\n  ",
     true, false, false, SearchCase::ReplaceAll, "a { x: 1;\r\n  y: 2 }\r\nb {}\r\n"},
    {"a whole word ends only where a CSS name ends", "p { background-color: red; color: red }\n", "color",
     "colour", false, false, true, SearchCase::ReplaceAll, "p { background-color: red; colour: red }\n"},
    {"case-blind beyond ASCII", "/* CAFÉ */ p {}\n", "café", "", false, false, false, SearchCase::FindNext,
     "CAFÉ"},
    {"a single Replace of a match that looks past itself", "a { color: red; x: red; y: red }\n", "red(?=;)", "blue",
     true, true, false, SearchCase::ReplaceTwice, "a { color: blue; x: red; y: red }\n"},
    {"groups in the replacement", "a { color: red }\n", "(\\w+): (\\w+)", "\\2: \\1", true, true, false,
     SearchCase::ReplaceAll, "a { red: color }\n"},
    {"an invalid expression says so and changes nothing", "p { color: red }\n", "color: (re", "x", true, false,
     false, SearchCase::ReplaceAll, "p { color: red }\n", true},
};

class FindReplaceInProgram : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_previousNotFound = FindReplaceDialog::notFoundNotice;
        m_previousProblem = FindReplaceDialog::problemNotice;
        FindReplaceDialog::notFoundNotice = [](QWidget *, const QString &text) { notices() << text; };
        FindReplaceDialog::problemNotice = [](QWidget *, const QString &text) { notices() << text; };
        notices().clear();
        lastEditorSearch() = EditorSearch();
    }
    void TearDown() override
    {
        FindReplaceDialog::notFoundNotice = m_previousNotFound;
        FindReplaceDialog::problemNotice = m_previousProblem;
        lastEditorSearch() = EditorSearch();
        ProgramFixture::TearDown();
    }
    static QStringList &notices()
    {
        static QStringList list;
        return list;
    }

    SourceEditControl *open(const QByteArray &text)
    {
        sheet = writeFile(QStringLiteral("find.css"), text);
        start(sheet);
        SourceEditControl *editor = editorOf(active());
        editor->setFocus();
        settle();
        return editor;
    }
    FindReplaceDialog *box() const { return active()->findChild<FindReplaceDialog *>(); }
    void check(const char *name, bool on)
    {
        auto *option = box()->findChild<QCheckBox *>();
        for (QCheckBox *c : box()->findChildren<QCheckBox *>())
            if (c->text().remove(u'&') == QLatin1String(name))
                option = c;
        ASSERT_NE(option, nullptr) << name;
        option->setChecked(on);
    }
    void press(const char *caption)
    {
        QPushButton *button = nullptr;
        for (QPushButton *b : box()->findChildren<QPushButton *>())
            if (b->text().remove(u'&') == QLatin1String(caption))
                button = b;
        ASSERT_NE(button, nullptr) << caption;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << caption;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    QByteArray saved()
    {
        SourceEditControl *editor = editorOf(active());
        QApplication::setActiveWindow(program.get());
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        settle();
        return readFile(sheet);
    }

    QString sheet;

private:
    void (*m_previousNotFound)(QWidget *, const QString &) = nullptr;
    void (*m_previousProblem)(QWidget *, const QString &) = nullptr;
};

class EverySearch : public FindReplaceInProgram, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(EverySearch, RunsThroughTheBoxAndWritesOnlyWhatItMatched)
{
    const SearchCase &c = GetParam();
    SourceEditControl *editor = open(c.sheet);
    const bool replacing = c.press != SearchCase::FindNext;
    trigger(replacing ? "miEReplace" : "miEFind");
    ASSERT_NE(box(), nullptr);
    ASSERT_TRUE(box()->isVisible());
    box()->findEdit()->setText(QString::fromUtf8(c.find));
    if (replacing)
        box()->replaceEdit()->setText(QString::fromUtf8(c.replaceWith));
    check("Regular expression", c.regularExpression);
    check("Match case", c.matchCase);
    check("Match whole word only", c.wholeWord);

    switch (c.press) {
    case SearchCase::FindNext:
        press("Find Next");
        EXPECT_EQ(editor->selectedText().toUtf8(), c.expected);
        break;
    case SearchCase::ReplaceTwice:
        press("Replace");   // the first press finds
        press("Replace");   // the second replaces what the first selected
        EXPECT_EQ(saved(), c.expected);
        break;
    case SearchCase::ReplaceAll:
        press("Replace All");
        EXPECT_EQ(saved(), c.expected);
        break;
    }
    if (c.problem) {
        ASSERT_EQ(notices().size(), 1);
        EXPECT_TRUE(notices().first().contains(QStringLiteral("not a valid regular expression")))
            << notices().first().toStdString();
        EXPECT_TRUE(notices().first().contains(QStringLiteral("at character"))) << notices().first().toStdString();
    } else {
        EXPECT_TRUE(notices().isEmpty()) << notices().join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FindReplaceInProgram, EverySearch, ::testing::ValuesIn(kSearches),
                         [](const ::testing::TestParamInfo<SearchCase> &info) {
                             return caseTestName(info.param.name, info.index);
                         });

TEST_F(FindReplaceInProgram, CtrlSSavesWhileTheBoxHasTheFocus)
{
    SourceEditControl *editor = open("p { color: red }\n");
    QTest::keyClicks(editor, QStringLiteral("a{}"));
    settle();
    trigger("miEFind");
    ASSERT_NE(box(), nullptr);
    QApplication::setActiveWindow(box());
    box()->findEdit()->setFocus();
    settle();
    QTest::keyClick(box()->findEdit(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(readFile(sheet), QByteArray("a{}p { color: red }\n"));
    // The key went to the sheet, not into the field.
    EXPECT_EQ(box()->findEdit()->text(), QString());
}

TEST_F(FindReplaceInProgram, ARightClickOutsideTheSelectionMovesTheCaretThere)
{
    const QByteArray text = ".a { color: red; }\n.b { margin: 0; }\n.c { padding: 0; }\n";
    SourceEditControl *editor = open(text);
    editor->setCursorPosition(0, 6);  // in .a
    settle();
    const long padding = text.indexOf("padding") + 2;
    const QPoint at(int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, padding)),
                    int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, padding)) + 2);
    QTest::mousePress(editor->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &menuEvent);
    QTest::mouseRelease(editor->viewport(), Qt::RightButton, Qt::NoModifier, at);
    settle();

    auto *menu = active()->findChild<QMenu *>(QStringLiteral("mnuCSSPopUp"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QAction *editProperty = nullptr;
    QAction *remove = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->objectName() == QLatin1String("mnuCSSPopupEditProperty"))
            editProperty = a;
        if (a->objectName() == QLatin1String("mnuCSSPopupRemoveStatement"))
            remove = a;
    }
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(editProperty, nullptr);
    EXPECT_TRUE(editProperty->isVisible()) << "the property under the pointer is offered";
    menu->hide();
    remove->trigger();
    settle();
    EXPECT_EQ(saved(), QByteArray(".a { color: red; }\n.b { margin: 0; }\n"));
}

TEST_F(FindReplaceInProgram, ARightClickInsideTheSelectionKeepsIt)
{
    const QByteArray text = ".a { color: red; }\n";
    SourceEditControl *editor = open(text);
    editor->setSelection(0, 5, 0, 15);  // "color: red"
    settle();
    const long inside = 8;
    const QPoint at(int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, inside)),
                    int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, inside)) + 2);
    QTest::mousePress(editor->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(editor->viewport(), Qt::RightButton, Qt::NoModifier, at);
    settle();
    EXPECT_EQ(editor->selectedText(), QStringLiteral("color: red"));
}

TEST_F(FindReplaceInProgram, IndentAddsWhatTheSheetAlreadyUses)
{
    SourceEditControl *editor = open("@media print {\n  p {\n    color: red;\n    margin: 0;\n  }\n}\n");
    editor->setSelection(2, 0, 3, 5);
    trigger("miEIndent");
    EXPECT_EQ(saved(), QByteArray("@media print {\n  p {\n      color: red;\n      margin: 0;\n  }\n}\n"));
    editor->setSelection(2, 0, 3, 5);
    trigger("miEOutdent");
    EXPECT_EQ(saved(), QByteArray("@media print {\n  p {\n    color: red;\n    margin: 0;\n  }\n}\n"));
}

TEST_F(FindReplaceInProgram, TheStatusBarSaysWhetherTypingOverwrites)
{
    SourceEditControl *editor = open("p { color: red }\n");
    QTest::keyClick(editor, Qt::Key_End);
    settle();
    EXPECT_EQ(program->statusBarText(QStringLiteral("TypingMode")), QStringLiteral("INS"));
    QTest::keyClick(editor, Qt::Key_Insert);
    settle();
    EXPECT_EQ(program->statusBarText(QStringLiteral("TypingMode")), QStringLiteral("OVR"));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Q);
    settle();
    EXPECT_EQ(saved(), QByteArray("q { color: red }\n"));
    QTest::keyClick(editor, Qt::Key_Insert);
    settle();
    EXPECT_EQ(program->statusBarText(QStringLiteral("TypingMode")), QStringLiteral("INS"));
}

} // namespace
