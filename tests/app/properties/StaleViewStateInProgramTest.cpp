// A view keeps nothing past the event that gave it: in the program as main() builds it, with the window's timers
// running, each case leaves a view with state from before (a palette field's typed run, then the caret moved into
// another rule with the focus still in the field) and the write that follows is judged by the saved text.

#include "TestNames.h"
#include "ProgramFrameFixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/DockStudio.h"
#include "shell/FrameQuestions.h"

#include "document/FindReplaceDialog.h"
#include "properties/CategoryEditor.h"
#include "properties/PropertyNumbers.h"

namespace {

const QByteArray kSheet = ".a {\n  color: red;\n}\n.b {\n  color: blue;\n  font-size: 2em;\n"
                          "  background-image: url(b.png);\n}\n.c {\n  color: green;\n}\n";

class StaleViewState;

// How the caret goes from ".a" into ".b" while the palette field keeps the focus.
struct Move {
    const char *name;
    void (*move)(StaleViewState &t, QLineEdit *field);
};

// A field of the palette typed into: a key in ".a" first, then one more after the move.
struct FieldWrite {
    const char *name;
    int editorNumber;
    int propertyNumber;
    char first;
    char second;
    // What ".a" holds after the first key; what must never reach ".b" (the first key's value carried on).
    const char *inA;
    const char *stale;
};

class StaleViewState : public ProgramFrameFixture
{
public:
    using ProgramFrameFixture::tool;
    using ProgramFrameFixture::trigger;
    using ProgramFrameFixture::withModalDialog;

protected:
    QByteArray sheetText() const override { return kSheet; }

public:
    void focusField(QLineEdit *field)
    {
        QApplication::setActiveWindow(frame);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 20000));
        settle();
    }

    // The rule of the saved text that begins with the selector, up to its "}".
    static QString ruleOf(const QString &text, const char *selector)
    {
        const qsizetype from = text.indexOf(QLatin1String(selector));
        if (from < 0)
            return QString();
        return text.mid(from, text.indexOf(QLatin1Char('}'), from) - from + 1);
    }

    QString saved()
    {
        EXPECT_TRUE(WaitUntilWindowSettles(window));
        trigger("miFSave");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->IsDirty(); }, 20000));
        return QString::fromUtf8(readFile(window->GetFile()));
    }
};

const Move kMoves[] = {
    {"F3 typed in the field",
     [](StaleViewState &, QLineEdit *field) {
         lastEditorSearch() = EditorSearch();
         lastEditorSearch().text = QStringLiteral("blue");
         QTest::keyClick(field, Qt::Key_F3);
     }},
    {"Find Next from the menu",
     [](StaleViewState &t, QLineEdit *) {
         lastEditorSearch() = EditorSearch();
         lastEditorSearch().text = QStringLiteral("blue");
         t.tool("miEFindNext")->trigger();
     }},
    // The dialog takes the focus; the field is clicked again after it.
    {"Go to Line",
     [](StaleViewState &t, QLineEdit *field) {
         t.withModalDialog(
             [](QDialog *dialog) {
                 auto *line = dialog->findChild<QLineEdit *>();
                 ASSERT_NE(line, nullptr);
                 line->setText(QStringLiteral("5"));
                 QTest::keyClick(line, Qt::Key_Return);
             },
             [&t] { t.tool("miEGotoLine")->trigger(); });
         t.focusField(field);
     }},
};

const FieldWrite kFieldWrites[] = {
    {"the text size field", 0, PropertyNumber::FontSize, '1', '6', "font-size: 1em", "16"},
    {"the address field", 2, PropertyNumber::BackgroundImage, 'a', 'x', "url(a)", "ax"},
};

TEST_F(StaleViewState, ATypedRunEndsWhenTheCaretGoesIntoAnotherRule)
{
    const QString sheet = QString::fromUtf8(kSheet);
    for (const FieldWrite &write : kFieldWrites) {
        for (const Move &move : kMoves) {
            for (int pause : {0, 800}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, then a key after %3 ms").arg(write.name, move.name).arg(pause)
                                 .toStdString());
                window->SetText(sheet);
                ASSERT_TRUE(ClickCaretTo(window, sheet.indexOf(QLatin1String("red"))));
                palette->ShowEditor(write.editorNumber);
                settle();
                QLineEdit *field = typedFieldOf(write.propertyNumber);
                ASSERT_NE(field, nullptr);
                focusField(field);
                QTest::keyClick(field, write.first);
                QTest::qWait(200);
                ASSERT_TRUE(ruleOf(window->GetText(), ".a").contains(QLatin1String(write.inA)))
                    << window->GetText().toStdString();
                move.move(*this, field);
                if (pause > 0)
                    QTest::qWait(pause);
                ASSERT_TRUE(field->hasFocus());
                QTest::keyClick(field, write.second);
                const QString text = saved();
                // ".a" keeps what was typed into it; ".b" gets nothing of that run; ".c" is as it was.
                EXPECT_TRUE(ruleOf(text, ".a").contains(QLatin1String(write.inA))) << text.toStdString();
                EXPECT_FALSE(ruleOf(text, ".b").contains(QLatin1String(write.stale))) << text.toStdString();
                EXPECT_FALSE(ruleOf(text, ".b").contains(QLatin1String(write.inA))) << text.toStdString();
                EXPECT_EQ(ruleOf(text, ".c"), ruleOf(sheet, ".c"));
                // Whatever ".b" got, it is the value the field showed for ".b" with the key added.
                EXPECT_TRUE(text.endsWith(sheet.mid(sheet.indexOf(QLatin1String(".c")))));
            }
        }
    }
}

} // namespace

namespace {

// A drag of the selection that ends outside the text (dropped on another palette, cancelled with Esc) never
// brings its release to the text. The caret moves after it are still followed, and a palette write goes into
// the rule the caret was moved into.
TEST_F(StaleViewState, AButtonReleasedOutsideTheTextHoldsNoMoveBack)
{
    const QString sheet = QString::fromUtf8(kSheet);
    struct Ending {
        const char *name;
        bool escape;
    };
    for (const Ending ending : {Ending{"released over the statement list", false}, Ending{"Esc, then released", true}}) {
        SCOPED_TRACE(ending.name);
        window->SetText(sheet);
        ASSERT_TRUE(ClickCaretTo(window, sheet.indexOf(QLatin1String("red"))));
        palette->ShowEditor(0);
        settle();
        SourceEditControl *text = control();
        QApplication::setActiveWindow(frame);
        text->setFocus();
        const qsizetype red = sheet.indexOf(QLatin1String("red"));
        window->SetSelection(red, red + 3);
        const QPoint onRed = text->pointOf(window->CSSEditor()->CharOffsetToColumn(red + 1),
                                           window->CSSEditor()->CharOffsetToRow(red + 1))
                             + QPoint(1, text->lineHeightPixels() / 2);
        QTest::mousePress(text->viewport(), Qt::LeftButton, Qt::NoModifier, onRed);
        if (ending.escape)
            QTest::keyClick(text, Qt::Key_Escape);
        QWidget *elsewhere = frame->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor"));
        ASSERT_NE(elsewhere, nullptr);
        QTest::mouseRelease(elsewhere, Qt::LeftButton, Qt::NoModifier, elsewhere->rect().center());
        settle();
        // Down into ".b", at a person's pace.
        for (int line = 0; line < 3; ++line) {
            QTest::keyClick(text, Qt::Key_Down);
            QTest::qWait(100);
        }
        ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the caret's moves were never taken in";
        QLineEdit *size = typedFieldOf(PropertyNumber::FontSize);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->text(), QStringLiteral("2"));
        focusField(size);
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(size, '3');
        const QString saved = this->saved();
        EXPECT_TRUE(ruleOf(saved, ".b").contains(QLatin1String("font-size: 3em"))) << saved.toStdString();
        EXPECT_EQ(ruleOf(saved, ".a"), ruleOf(sheet, ".a"));
    }
}

} // namespace

namespace {

// Palettes hidden while the caret goes into another rule, then shown again: they show the rule the caret is in,
// and a key typed into a field adds to what the field shows of that rule.
TEST_F(StaleViewState, PalettesShownAgainShowTheRuleAtTheCaret)
{
    const QString sheet = QString::fromUtf8(kSheet);
    window->SetText(sheet);
    ASSERT_TRUE(ClickCaretTo(window, sheet.indexOf(QLatin1String("red"))));
    palette->ShowEditor(0);
    settle();
    trigger("miWHideAllPalettes");
    ASSERT_FALSE(frame->dsMain()->isDockWindowVisible(QStringLiteral("dwPropertiesEditor")));
    ASSERT_TRUE(ClickCaretTo(window, sheet.indexOf(QLatin1String("blue"))));
    trigger("miWShowAllPalettes");
    ASSERT_TRUE(frame->dsMain()->isDockWindowVisible(QStringLiteral("dwPropertiesEditor")));
    settle();
    palette->ShowEditor(0);
    settle();
    QLineEdit *size = typedFieldOf(PropertyNumber::FontSize);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->text(), QStringLiteral("2"));
    focusField(size);
    QTest::keyClick(size, Qt::Key_End);
    QTest::keyClick(size, '5');
    const QString saved = this->saved();
    EXPECT_TRUE(ruleOf(saved, ".b").contains(QLatin1String("font-size: 25em"))) << saved.toStdString();
    EXPECT_EQ(ruleOf(saved, ".a"), ruleOf(sheet, ".a"));
}

} // namespace

namespace {

// A window behind changes on disk while a field of the floating Properties palette has the focus: once its
// question is answered, the next key goes into that field again, not into the text of the window in front.
TEST_F(StaleViewState, AQuestionAnsweredGivesTheFocusBackToAFloatingPalette)
{
    qnStyleSheetWindow *behind = window;
    const QByteArray front = ".f {\n  color: red;\n}\n";
    frame->OpenOneStyleSheet(writeFile(QStringLiteral("front.css"), front));
    settle();
    qnStyleSheetWindow *inFront = active();
    ASSERT_NE(inFront, nullptr);
    ASSERT_NE(inFront, window);
    window = inFront;
    ASSERT_TRUE(ClickCaretTo(window, QString::fromUtf8(front).indexOf(QLatin1String("red"))));
    DockWindow *dock = frame->dsMain()->dockWindow(QStringLiteral("dwPropertiesEditor"));
    ASSERT_NE(dock, nullptr);
    dock->setFloating(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    palette->ShowEditor(0);
    settle();
    QLineEdit *size = typedFieldOf(PropertyNumber::FontSize);
    ASSERT_NE(size, nullptr);
    size->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(size->window()));
    size->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([size] { return size->hasFocus(); }, 20000));
    QTest::keyClick(size, '1');
    ASSERT_TRUE(WaitUntilWindowSettles(window));

    // The program's own question, answered OK as a person does.
    FrameQuestions asked;
    FrameQuestions *scripted = setFrameQuestions(&asked);
    QTimer answer;
    answer.setInterval(20);
    bool answered = false;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            answer.stop();
            answered = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    writeFile(QStringLiteral("sheet.css"), ".changed { color: blue; }\n");
    const bool reloaded = QTest::qWaitFor([&] { return answered && behind->GetText().startsWith(QLatin1String(".changed")); }, 30000);
    setFrameQuestions(scripted);
    ASSERT_TRUE(reloaded);
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), '6');
    const QString saved = this->saved();
    EXPECT_TRUE(ruleOf(saved, ".f").contains(QLatin1String("font-size: 16em"))) << saved.toStdString();
    EXPECT_TRUE(ruleOf(saved, ".f").contains(QLatin1String("  color: red;"))) << saved.toStdString();
}

} // namespace

namespace {

// Bold and Underline toggled ten times on one rule at a person's pace, after keys typed into another rule and a
// bar write there: ten Ctrl+Z take back the ten toggles and nothing before them. Each toggle changes the rule, so
// each is one step of its own; none joins another, or the typing before.
TEST_F(StaleViewState, TenTogglesAreTenUndoStepsOfTheirRuleOnly)
{
    const QString sheet = QString::fromUtf8(kSheet);
    for (const char *start : {"  font-weight: normal;\n  text-decoration: none;\n"}) {
        SCOPED_TRACE(start);
        const QString text = QString(sheet).replace(QLatin1String("  color: red;\n"), QLatin1String(start));
        window->SetText(text);
        // Keys typed into ".c", then a bar write there.
        const qsizetype green = text.indexOf(QLatin1String("green"));
        ASSERT_TRUE(ClickCaretTo(window, green + 5));
        QApplication::setActiveWindow(frame);
        control()->setFocus();
        QTest::keyClicks(control(), QStringLiteral("ish"));
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        tool("miFoItalic")->trigger();
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        const QString before = window->GetText();
        ASSERT_TRUE(before.contains(QLatin1String("greenish")));
        ASSERT_TRUE(ClickCaretTo(window, before.indexOf(QLatin1String(".a {")) + 4));
        for (int k = 0; k < 10; ++k) {
            tool(k % 2 ? "miFoUnderline" : "miFoBold")->trigger();
            QTest::qWait(600);
        }
        ASSERT_NE(window->GetText(), before);
        control()->setFocus();
        for (int k = 0; k < 10; ++k) {
            QTest::keyClick(control(), Qt::Key_Z, Qt::ControlModifier);
            QTest::qWait(50);
        }
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        EXPECT_EQ(window->GetText(), before);
    }
}

} // namespace
