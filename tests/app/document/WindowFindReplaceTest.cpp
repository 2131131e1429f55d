#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QLineEdit>

#include "document/FindReplaceDialog.h"
#include "document/SourceEditControl.h"
#include "document/TextSearch.h"

namespace {
struct FindReplaceFixture : ::testing::Test {
    void SetUp() override
    {
        editor.setUtf8(true);
        FindReplaceDialog::notFoundNotice = [](QWidget *, const QString &) { ++notices(); };
        notices() = 0;
    }
    static int &notices()
    {
        static int n = 0;
        return n;
    }
    void setText(const QString &text)
    {
        editor.setText(text);
        editor.setCursorPosition(0, 0);
    }
    QString selected() const { return editor.selectedText(); }
    SourceEditControl editor;
};
} // namespace

TEST_F(FindReplaceFixture, FindsForwardBackwardAndWraps)
{
    setText(QStringLiteral("a {color: red}\nb {COLOR: blue}\nc {color: green}"));
    EditorSearch s;
    s.text = QStringLiteral("color");
    ASSERT_TRUE(s.findNext(&editor));
    EXPECT_EQ(selected(), QStringLiteral("color"));
    ASSERT_TRUE(s.findNext(&editor)); // case ignored: COLOR
    EXPECT_EQ(selected(), QStringLiteral("COLOR"));
    s.matchCase = true;
    ASSERT_TRUE(s.findNext(&editor));
    EXPECT_EQ(editor.text().indexOf(QLatin1String("c {color")) + 3,
              editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
    // Wrapping round to the first one.
    ASSERT_TRUE(s.findNext(&editor));
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 3);
    // Backwards from the first match wraps to the last.
    s.forward = false;
    ASSERT_TRUE(s.findNext(&editor));
    EXPECT_EQ(editor.text().indexOf(QLatin1String("c {color")) + 3,
              editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
    s.wrap = false;
    s.forward = true;
    EXPECT_FALSE(s.findNext(&editor));
    EXPECT_EQ(selected(), QStringLiteral("color")); // the selection stays where it was
}

TEST_F(FindReplaceFixture, WholeWordAndNonAsciiText)
{
    setText(QStringLiteral("/* café */ p.colored {color: red} /* naïve color */"));
    EditorSearch s;
    s.text = QStringLiteral("color");
    s.wholeWord = true;
    ASSERT_TRUE(s.findNext(&editor));
    ASSERT_TRUE(s.findNext(&editor));
    EXPECT_EQ(selected(), QStringLiteral("color"));
    // The second whole word lies after the non-ASCII comment text.
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
              QStringLiteral("/* café */ p.colored {color: red} /* naïve ").toUtf8().size());
    s.text = QStringLiteral("naïve");
    ASSERT_TRUE(s.findNext(&editor));
    EXPECT_EQ(selected(), QStringLiteral("naïve"));
}

TEST_F(FindReplaceFixture, ReplaceAllIsOneUndoStepAndNeverLoops)
{
    setText(QStringLiteral("a{}\na{}\n"));
    EditorSearch s;
    s.text = QStringLiteral("a");
    s.replacement = QStringLiteral("aa");
    EXPECT_EQ(s.replaceAll(&editor), 2);
    EXPECT_EQ(editor.text(), QStringLiteral("aa{}\naa{}\n"));
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("a{}\na{}\n"));

    s.text = QStringLiteral("^");
    s.replacement = QStringLiteral("  ");
    s.regularExpression = true;
    // Every line that holds something; the end of the text after its last line break starts no line of its own.
    EXPECT_EQ(s.replaceAll(&editor), 2);
    EXPECT_EQ(editor.text(), QStringLiteral("  a{}\n  a{}\n"));
}

// Replace All changes only the stretches that hold matches, each at its place in the control's bytes: wide
// characters before, between and inside the stretches, matches close together and far apart, on one line and on
// several. The text between stretches far apart is never rewritten, so the caret in it stays on its character, and
// the whole replacement is one undo step.
TEST_F(FindReplaceFixture, ReplaceAllChangesEachStretchAtItsPlaceAsOneStep)
{
    const QString far = QString(QStringLiteral("x")).repeated(TextSearcher::StretchJoinGap + 10);
    const QString wide = QStringLiteral("\u00E9\u4E2D\U0001F600");
    const struct {
        const char *what;
        QString text;
    } cases[] = {
        {"close together on one line", QStringLiteral("a{color:red}") + wide + QStringLiteral("b{color:red}")},
        {"far apart on one line", wide + QStringLiteral("a{color:red}") + far + wide + QStringLiteral("b{color:red}")
                                      + far + QStringLiteral("c{color:red}") + wide},
        {"far apart on several lines", QStringLiteral("a{color:red}\n") + far + QStringLiteral("\n") + wide
                                           + QStringLiteral("b{color:red}\r\nc{color:red}")},
        {"wide characters in the matches", wide + QStringLiteral("red") + wide + far + QStringLiteral("red")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.text);
        // The caret in the last stretch of x's, or at the end.
        const qsizetype caretAt = c.text.lastIndexOf(QStringLiteral("xx"));
        const long caret = caretAt < 0 ? long(c.text.toUtf8().size()) : long(c.text.left(caretAt).toUtf8().size());
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, caret);
        EditorSearch s;
        s.text = QStringLiteral("red");
        s.replacement = QStringLiteral("bl\u00FCe");
        QString expected = c.text;
        expected.replace(QStringLiteral("red"), s.replacement);
        EXPECT_EQ(s.replaceAll(&editor), int(c.text.count(QStringLiteral("red"))));
        EXPECT_EQ(editor.text(), expected);
        if (caretAt >= 0) {
            const long moved = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
            EXPECT_EQ(moved, long(expected.left(expected.lastIndexOf(QStringLiteral("xx"))).toUtf8().size()));
        }
        editor.undo();
        EXPECT_EQ(editor.text(), c.text);
        EXPECT_FALSE(editor.isUndoAvailable());
    }
}

TEST_F(FindReplaceFixture, ReplaceReplacesOnlyASelectedMatch)
{
    setText(QStringLiteral("red red red"));
    EditorSearch s;
    s.text = QStringLiteral("red");
    s.replacement = QStringLiteral("blue");
    // Nothing selected: the first press only finds.
    ASSERT_TRUE(s.replaceNext(&editor));
    EXPECT_EQ(editor.text(), QStringLiteral("red red red"));
    ASSERT_TRUE(s.replaceNext(&editor));
    EXPECT_EQ(editor.text(), QStringLiteral("blue red red"));
    EXPECT_EQ(selected(), QStringLiteral("red"));
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 5);
}

TEST_F(FindReplaceFixture, DialogRemembersTheSearchForFindAgain)
{
    setText(QStringLiteral("p {} q {} p {}"));
    FindReplaceDialog dialog(&editor);
    dialog.showFind();
    dialog.findEdit()->setText(QStringLiteral("p"));
    EXPECT_TRUE(dialog.findNext());
    EXPECT_EQ(lastEditorSearch().text, QStringLiteral("p"));
    EXPECT_TRUE(lastEditorSearch().findNext(&editor));
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 10);
    dialog.findEdit()->setText(QStringLiteral("zzz"));
    EXPECT_FALSE(dialog.findNext());
    EXPECT_EQ(notices(), 1);
    lastEditorSearch() = EditorSearch();
}
