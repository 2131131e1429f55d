// One palette change is one step for Undo, in the program as main() builds it: Ctrl+Z in the sheet takes back
// exactly what the change wrote, however many declarations that was, and nothing of an earlier change or of
// the typing before it.

#include "ProgramFrameFixture.h"

#include <QComboBox>

#include <functional>

#include "properties/KeywordEditor.h"
#include "properties/TextStyleEditor.h"

namespace {

class UndoInProgram : public ProgramFrameFixture
{
protected:
    QByteArray sheetText() const override { return m_sheet; }

    TextStylePropertiesEditor *textStyle()
    {
        palette->ShowEditor(0);
        settle();
        return dynamic_cast<TextStylePropertiesEditor *>(loadedEditor());
    }

    // The user picks a keyword from one of the text style editor's lists.
    void choose(ValueEditor *editor, const QString &keyword)
    {
        auto *keywords = dynamic_cast<KeywordEditor *>(editor);
        ASSERT_NE(keywords, nullptr);
        QComboBox *list = keywords->KeywordValue();
        const int index = list->findText(keyword);
        ASSERT_GE(index, 0) << keyword.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }

    void undoKey()
    {
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_Z, Qt::ControlModifier);
        settle();
    }

    QByteArray m_sheet = "p { font-weight: normal; font-style: normal }\n";
};

struct UndoCase {
    const char *name;
    QByteArray sheet;
    bool shorthands;
    const char *written;   // the text after the change
};

} // namespace

TEST_F(UndoInProgram, OnePaletteChangeIsOneUndoStep)
{
    const UndoCase cases[] = {
        {"a longhand", "p { font-weight: normal; font-style: normal }\n", false,
         "p { font-weight: bold; font-style: normal }\n"},
        // The shorthand's first "normal" is its style, which a weight leaves as written.
        {"the font shorthand: a longhand removed and the shorthand rewritten",
         "p { font-size: 14px; font: normal 12px Arial }\n", true, "p {\nfont: normal bold 12px Arial }\n"},
        {"a new declaration", "p { font-style: normal }\n", false, "p { font-style: normal; font-weight: bold; }\n"},
    };
    for (const UndoCase &c : cases) {
        SCOPED_TRACE(c.name);
        SaveUseShorthands(c.shorthands);
        window->SetText(QString::fromUtf8(c.sheet));
        moveCaretTo(QStringLiteral("font"));
        TextStylePropertiesEditor *editor = textStyle();
        ASSERT_NE(editor, nullptr);
        choose(editor->FontWeightEditor(), QStringLiteral("bold"));
        const QString written = window->GetText();
        EXPECT_EQ(written, QString::fromUtf8(c.written));
        undoKey();
        EXPECT_EQ(window->GetText(), QString::fromUtf8(c.sheet));
        EXPECT_FALSE(control()->CanUndo());
    }
}

TEST_F(UndoInProgram, TwoPaletteChangesAreTwoStepsAndTypingStaysApart)
{
    // Each change adds a declaration right where the typing, or the change before it, ended: the edit control
    // would take such neighbouring insertions for one run of typing.
    window->SetText(QStringLiteral("p { color: red;}\n"));
    const QString original = window->GetText();

    control()->setFocus();
    const qsizetype brace = original.indexOf(QLatin1Char('}'));
    window->SetSelection(brace, brace);
    QTest::keyClicks(control(), QStringLiteral("/**/"));
    const QString typed = window->GetText();
    ASSERT_NE(typed, original);
    moveCaretTo(QStringLiteral("color"));
    TextStylePropertiesEditor *editor = textStyle();
    ASSERT_NE(editor, nullptr);
    choose(editor->FontWeightEditor(), QStringLiteral("bold"));
    const QString first = window->GetText();
    choose(editor->FontStyleEditor(), QStringLiteral("italic"));
    const QString second = window->GetText();
    ASSERT_NE(first, typed);
    ASSERT_NE(second, first);

    undoKey();
    EXPECT_EQ(window->GetText(), first);
    undoKey();
    EXPECT_EQ(window->GetText(), typed);
    undoKey();
    EXPECT_EQ(window->GetText(), original);
}

// Keys typed over a selection, at a person's pace with the window's timers running, are one step with the
// selection they replaced, as keys typed without one are; what ends the typing (another key, a click) ends the step.
TEST_F(UndoInProgram, TypingOverASelectionIsOneStep)
{
    const QString sheet = QStringLiteral("a{color:red}\n");
    const qsizetype red = sheet.indexOf(QLatin1String("red"));
    const auto typeSlowly = [this](const QString &text) {
        for (const QChar c : text) {
            QTest::keyClicks(control(), QString(c));
            QTest::qWait(200);
        }
    };
    const struct {
        const char *what;
        std::function<void()> after;   // what is done once "blue" is typed over "red"
        QStringList undone;            // the text after each Undo, until the sheet is back
    } cases[] = {
        {"nothing", [] {}, {QStringLiteral("a{color:red}\n")}},
        {"a caret move and more typing",
         [&] {
             QTest::keyClick(control(), Qt::Key_End);
             typeSlowly(QStringLiteral("x"));
         },
         {QStringLiteral("a{color:blue}\n"), QStringLiteral("a{color:red}\n")}},
        {"a click and more typing",
         [&] {
             QTest::mouseClick(control()->viewport(), Qt::LeftButton, Qt::NoModifier,
                               control()->pointOf(0, 0) + QPoint(1, control()->lineHeightPixels() / 2));
             typeSlowly(QStringLiteral("x"));
         },
         {QStringLiteral("a{color:blue}\n"), QStringLiteral("a{color:red}\n")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        window->SetText(sheet);
        control()->setFocus();
        window->SetSelection(red, red + 3);
        typeSlowly(QStringLiteral("blue"));
        ASSERT_EQ(window->GetText(), QStringLiteral("a{color:blue}\n"));
        c.after();
        for (const QString &expected : c.undone) {
            undoKey();
            EXPECT_EQ(window->GetText(), expected);
        }
        EXPECT_FALSE(control()->isUndoAvailable());
        // Redo gives the typed word back whole.
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_Y, Qt::ControlModifier);
        settle();
        EXPECT_EQ(window->GetText(), QStringLiteral("a{color:blue}\n"));
    }
}
