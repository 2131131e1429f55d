// The type-ahead in the program as main() builds it, typed into as a person types: keys go to the widget that
// has the keyboard focus, the sheet is saved with Ctrl+S and read back from disk.
//
// The pace is made without clocks: keys at a person's pace (200-350 ms apart) never let the one-second delay
// of the list run out, so they are sent one after another, each handled before the next; a pause waits until
// that delay has run out (or was stopped by the keys before it) and the window's own timers are done.
// The list opens only for a word being typed, or on Ctrl+Space; while it is open the keys it does not use go
// into the text, and the frame's shortcuts act.

#include "../properties/ProgramFrameFixture.h"

#include <QLineEdit>
#include <QListWidget>

#include "document/CSSEditorTypeAhead.h"
#include "document/TypeAheadPopup.h"

namespace {

constexpr int kWaitMs = 20000;

class TypeAheadInProgram : public ProgramFrameFixture
{
protected:
    QByteArray sheetText() const override { return "h1 {\n  font-size: 2em;\n}\n"; }

    void TearDown() override
    {
        if (frmTypeAhead *popup = window->typeAhead()->popup())
            popup->close();
        ProgramFrameFixture::TearDown();
    }

    QString sheetPath() const { return tempPath(QStringLiteral("sheet.css")); }

    // The text with the caret at its end, the keyboard in the sheet.
    void startWith(const QString &text)
    {
        if (frmTypeAhead *popup = shownPopup())
            popup->close();
        window->SetText(text);
        window->SetSelection(text.size(), text.size());
        QApplication::setActiveWindow(frame);
        control()->setFocus();
        pause();
    }
    // The text with the caret at its end, then Ctrl+Space in the sheet.
    void askAt(const QString &text)
    {
        startWith(text);
        press(Qt::Key_Space, Qt::ControlModifier);
    }

    // Where the window system sends a key: the widget that has the keyboard focus.
    QWidget *keyboard() const { return QApplication::focusWidget(); }
    // One key, as the window system delivers it; its events are handled before the next key.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = keyboard();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        QCoreApplication::processEvents();
    }
    // Characters at a person's pace; "\n" is the Return key.
    void type(const char *keys)
    {
        for (const char *c = keys; *c; ++c) {
            QWidget *target = keyboard();
            ASSERT_NE(target, nullptr) << "no widget has the keyboard before " << c;
            if (*c == '\n')
                QTest::keyClick(target, Qt::Key_Return);
            else
                QTest::keyClick(target, *c);
            QCoreApplication::processEvents();
        }
    }
    // The person stops typing for longer than the list's delay.
    void pause()
    {
        CSSEditorTypeAhead *typeAhead = window->typeAhead();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                                      WindowTimer::IdleTimer}) {
                    if (window->isTimerActive(t))
                        return false;
                }
                return !typeAhead->TypeAheadDelay()->isActive();
            },
            kWaitMs));
        settle();
    }
    void save()
    {
        press(Qt::Key_S, Qt::ControlModifier);
        settle();
    }
    QByteArray saved() const { return readFile(sheetPath()); }

    frmTypeAhead *shownPopup() const
    {
        frmTypeAhead *popup = window->typeAhead()->popup();
        return popup && popup->isVisible() ? popup : nullptr;
    }
    QStringList entries() const
    {
        QStringList out;
        if (frmTypeAhead *popup = shownPopup()) {
            for (int i = 0; i < popup->TypeAheadList()->count(); ++i)
                out << popup->TypeAheadList()->item(i)->text();
        }
        return out;
    }
    QString selectedEntry() const
    {
        frmTypeAhead *popup = shownPopup();
        QListWidgetItem *item = popup ? popup->TypeAheadList()->currentItem() : nullptr;
        return item ? item->text() : QString();
    }
};

} // namespace

TEST_F(TypeAheadInProgram, ANewRuleTypedWithPausesAfterReturnGoesInWhole)
{
    // Ctrl+End, Return, a rule typed at a person's pace with the pauses people make after Return.
    startWith(window->GetText());
    type("\n.card {\n");
    pause();
    EXPECT_EQ(shownPopup(), nullptr);
    type("  margin: 0;\n");
    pause();
    EXPECT_EQ(shownPopup(), nullptr);
    type("}");
    save();
    EXPECT_EQ(saved(), QByteArray("h1 {\n  font-size: 2em;\n}\n\n.card {\n  margin: 0;\n}"));
    EXPECT_EQ(keyboard(), control());
}

TEST_F(TypeAheadInProgram, KeysTypedWhileTheListIsOpenGoIntoTheText)
{
    // A declaration typed after Return with a pause in the middle of its name: the list opens for "bor", and
    // the rest of the declaration goes in as typed; the ":" closes the list.
    const QString start = QStringLiteral("h1 {\n  margin: 0.67em 0;");
    startWith(start);
    type("\n");
    pause();
    EXPECT_EQ(shownPopup(), nullptr);
    type("bor");
    pause();
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(entries().contains(QStringLiteral("border-collapse")));
    EXPECT_EQ(keyboard(), control());
    type("der");
    ASSERT_NE(shownPopup(), nullptr);   // narrowed to "border"
    for (const QString &entry : entries())
        EXPECT_TRUE(entry.startsWith(QStringLiteral("border-"))) << entry.toStdString();
    type(":");
    EXPECT_EQ(shownPopup(), nullptr);
    type(" 1px solid red;\n}");
    save();
    EXPECT_EQ(saved(), QByteArray("h1 {\n  margin: 0.67em 0;\nborder: 1px solid red;\n}"));
}

TEST_F(TypeAheadInProgram, ShortcutsActWhileTheListIsOpen)
{
    startWith(QStringLiteral("h1 {\n  font-size: 2em;\n"));
    type("col");
    pause();
    ASSERT_NE(shownPopup(), nullptr);
    save();
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_EQ(saved(), QByteArray("h1 {\n  font-size: 2em;\ncol"));

    type("o");
    pause();
    ASSERT_NE(shownPopup(), nullptr);
    press(Qt::Key_Z, Qt::ControlModifier);   // Undo takes back the typing, not the list
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_FALSE(window->GetText().endsWith(QStringLiteral("colo")));
    EXPECT_EQ(keyboard(), control());
}

TEST_F(TypeAheadInProgram, KeysTheListDoesNotUseGoIntoTheText)
{
    struct Case {
        const char *name;
        Qt::Key key;
        const char *text;   // the sheet's end afterwards
        bool listOpen;      // the list still open after the key
    };
    const Case cases[] = {
        {"Backspace erases and widens", Qt::Key_Backspace, "h1 {\nco", true},
        {"a period goes in and closes", Qt::Key_Period, "h1 {\ncol.", false},
        {"a blank goes in and closes", Qt::Key_Space, "h1 {\ncol ", false},
        {"a letter narrows", Qt::Key_O, "h1 {\ncolo", true},
        {"a letter that fits nothing closes", Qt::Key_Q, "h1 {\ncolq", false},
        {"Escape only closes", Qt::Key_Escape, "h1 {\ncol", false},
        {"Down moves in the list", Qt::Key_Down, "h1 {\ncol", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startWith(QStringLiteral("h1 {\n"));
        type("col");
        pause();
        ASSERT_NE(shownPopup(), nullptr);
        press(c.key);
        EXPECT_EQ(window->GetText(), QString::fromLatin1(c.text));
        EXPECT_EQ(shownPopup() != nullptr, c.listOpen);
        EXPECT_EQ(keyboard(), control());
    }
    // Backspace widened the list to the shorter word; Down chose the next entry.
    startWith(QStringLiteral("h1 {\n"));
    type("co");
    pause();
    ASSERT_EQ(entries(), (QStringList{QStringLiteral("color"), QStringLiteral("content")}));
    press(Qt::Key_Down);
    EXPECT_EQ(selectedEntry(), QStringLiteral("content"));
    press(Qt::Key_Tab);
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 {\ncontent:"));
}

TEST_F(TypeAheadInProgram, AfterAChoiceTheNextPropertyGetsItsList)
{
    startWith(QStringLiteral("h1 {\n"));
    type("text-al");
    pause();
    ASSERT_EQ(entries(), QStringList{QStringLiteral("text-align")});
    press(Qt::Key_Return);
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 {\ntext-align:"));
    // A blank and a pause bring nothing: no word is being typed.
    type(" ");
    pause();
    EXPECT_EQ(shownPopup(), nullptr);
    type("c");
    pause();
    ASSERT_EQ(selectedEntry(), QStringLiteral("center"));
    press(Qt::Key_Return);
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 {\ntext-align: center;\n"));

    // The next property, on the line the choice began: its list after a pause, as after typing by hand.
    type("co");
    pause();
    ASSERT_EQ(entries(), (QStringList{QStringLiteral("color"), QStringLiteral("content")}));
    press(Qt::Key_Return);
    type("r");
    pause();
    ASSERT_EQ(selectedEntry(), QStringLiteral("red"));
    press(Qt::Key_Return);
    // And on Ctrl+Space with no word yet.
    press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(entries().contains(QStringLiteral("}")));
    press(Qt::Key_Escape);
    type("}");
    save();
    EXPECT_EQ(saved(), QByteArray("h1 {\ntext-align: center;\ncolor: red;\n}"));
}

TEST_F(TypeAheadInProgram, AChoiceReplacesOnlyTheWordAndKeepsTheIndentationTyped)
{
    startWith(window->GetText());
    type("\np {\n");
    type("    col");
    pause();
    ASSERT_EQ(entries(), QStringList{QStringLiteral("color")});
    press(Qt::Key_Return);
    type(" red;\n  fo");
    pause();
    ASSERT_FALSE(entries().isEmpty());
    press(Qt::Key_Down);
    const QString chosen = selectedEntry();
    ASSERT_TRUE(chosen.startsWith(QLatin1String("fo")));
    press(Qt::Key_Return);
    type(" x;\n}");
    save();
    EXPECT_EQ(QString::fromUtf8(saved()),
              QStringLiteral("h1 {\n  font-size: 2em;\n}\n\np {\n    color: red;\n  %1: x;\n}").arg(chosen));
}

TEST_F(TypeAheadInProgram, CtrlSpaceAfterABlankOffersTheListAndWritesTheChoice)
{
    askAt(QStringLiteral("h1 { col"));
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("color")});
    // One entry, one row.
    EXPECT_LT(shownPopup()->height(), 2 * shownPopup()->TypeAheadList()->sizeHintForRow(0) + 8);
    press(Qt::Key_Return);
    // The blank typed after the brace stays: only the word is replaced.
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 { color:"));

    askAt(QStringLiteral("h1 { color: "));
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(entries().contains(QStringLiteral("red")));
    const int red = int(entries().indexOf(QStringLiteral("red")));
    shownPopup()->TypeAheadList()->setCurrentRow(red);
    press(Qt::Key_Tab);
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 { color: red;\n"));

    // The choice is one step for Undo.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 { color: "));
}

TEST_F(TypeAheadInProgram, TheListIsAsWideAsItsLongestEntry)
{
    // Every property name: a long list that scrolls, with long names in it.
    askAt(QStringLiteral("p { "));
    ASSERT_NE(shownPopup(), nullptr);
    QListWidget *list = shownPopup()->TypeAheadList();
    ASSERT_TRUE(entries().contains(QStringLiteral("background-attachment")));
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
}

// Alt with a letter that opens no menu is no typing: nothing goes into the sheet, and the keys around it do.
TEST_F(TypeAheadInProgram, AltWithALetterThatOpensNoMenuTypesNothing)
{
    startWith(QStringLiteral("h1 {\n"));
    type("co");
    for (Qt::Key letter : {Qt::Key_V, Qt::Key_K, Qt::Key_J})
        press(letter, Qt::AltModifier);
    type("lor: red;");
    save();
    EXPECT_EQ(saved(), QByteArray("h1 {\ncolor: red;"));
}

// The words of a comment or a string are the author's own: no list opens there, after a pause or on Ctrl+Space,
// and Return is a line break.
TEST_F(TypeAheadInProgram, NoListOpensInsideACommentOrAString)
{
    const struct {
        const char *name;
        const char *start;
        const char *typed;
        const char *saved;
    } cases[] = {
        {"a comment", "h1 {\n  font-size: 2em;\n}\n", "/* Brand color: bl", "h1 {\n  font-size: 2em;\n}\n/* Brand color: bl\n"},
        {"a comment in a rule", "h1 {\n", "/* Brand color: bl", "h1 {\n/* Brand color: bl\n"},
        {"a string", "h1 {\n  content: \"", "color: bl", "h1 {\n  content: \"color: bl\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startWith(QString::fromUtf8(c.start));
        type(c.typed);
        pause();
        EXPECT_EQ(shownPopup(), nullptr);
        press(Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(shownPopup(), nullptr);
        type("\n");
        save();
        EXPECT_EQ(saved(), QByteArray(c.saved));
    }
    // Once the comment is closed, the list is back for a word being typed.
    startWith(QStringLiteral("h1 {\n  /* Brand */ color: bl"));
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_NE(shownPopup(), nullptr);
}

// The tutorial's first lesson, done as its text says: "fo" and a pause list the properties; Return takes
// font-family with its colon; a blank and a pause list nothing; the first letter of a value and a pause, or
// Ctrl+Space, list the values.
TEST_F(TypeAheadInProgram, TheFirstLessonWorksAsTheTutorialSays)
{
    startWith(QStringLiteral("body {\n  "));
    type("fo");
    pause();
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(entries().contains(QStringLiteral("font-family")));
    while (shownPopup() && selectedEntry() != QStringLiteral("font-family"))
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(window->GetText().endsWith(QStringLiteral("font-family:"))) << window->GetText().toStdString();
    type(" ");
    pause();
    EXPECT_EQ(shownPopup(), nullptr);
    type("s");
    pause();
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(entries().contains(QStringLiteral("serif")));
    press(Qt::Key_Escape);
    press(Qt::Key_Backspace);
    EXPECT_EQ(shownPopup(), nullptr);
    press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(entries().contains(QStringLiteral("serif")));
}

namespace {

// The list waits for keys in the text, at the word it was opened for: it closes as soon as that can no longer
// be (the keyboard taken elsewhere, the caret moved off the word, the sheet's tab sent to the back), and no list
// opens later over a word the keyboard has left.
TEST_F(TypeAheadInProgram, TheListClosesWhenTheKeyboardOrTheCaretLeavesItsWord)
{
    enum class Leave { ToPalette, CaretMoved, OtherTab };
    const std::pair<Leave, const char *> leaves[] = {
        {Leave::ToPalette, "a field of the Properties palette takes the keyboard"},
        {Leave::CaretMoved, "the caret moved off the word by a command"},
        {Leave::OtherTab, "another sheet's tab brought to the front"},
    };
    const QString text = QStringLiteral("h1 {\n  font-size: 2em;\n  co");
    qnStyleSheetWindow *sheet = window;
    for (const auto &[leave, name] : leaves) {
        SCOPED_TRACE(name);
        for (bool open : {true, false}) {
            SCOPED_TRACE(open ? "the list open" : "the list about to open after the pause");
            if (active() != sheet)
                toFront(sheet);
            startWith(text);
            if (open) {
                press(Qt::Key_Space, Qt::ControlModifier);
                ASSERT_NE(shownPopup(), nullptr);
            } else {
                type("l");
                ASSERT_TRUE(window->typeAhead()->TypeAheadDelay()->isActive());
            }
            switch (leave) {
            case Leave::ToPalette: {
                QLineEdit *field = nullptr;
                for (QLineEdit *edit : palette->findChildren<QLineEdit *>()) {
                    if (!field && edit->isVisible() && edit->isEnabled())
                        field = edit;
                }
                ASSERT_NE(field, nullptr);
                field->setFocus(Qt::MouseFocusReason);
                ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, kWaitMs));
                break;
            }
            case Leave::CaretMoved:
                window->SetSelection(text.indexOf(QLatin1String("font")), text.indexOf(QLatin1String("font")));
                break;
            case Leave::OtherTab:
                frame->OpenOneStyleSheet(writeFile(QStringLiteral("other.css"), "p {}\n"));
                break;
            }
            settle();
            QTest::qWait(1200);
            EXPECT_EQ(shownPopup(), nullptr);
            if (frmTypeAhead *popup = window->typeAhead()->popup())
                EXPECT_FALSE(popup->isVisible());
        }
    }
}

} // namespace
