#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "document/CSSEditorSrcView.h"
#include "document/CSSEditorTypeAhead.h"
#include "document/EditorHostCallbacks.h"
#include "document/SourceEditControl.h"
#include "document/TypeAheadPopup.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"

namespace {

class CountingHost : public EditorHostCallbacks
{
public:
    void DisableUpdates() override { ++disabled; }
    int disabled = 0;
};

// An editor with its type-ahead, shown, with settings of its own.
class TypeAheadEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        editor.resize(640, 480);
        editor.setHost(&host);
        editor.show();
        QApplication::setActiveWindow(&editor);
        editor.TextEditor()->setFocus();
    }
    void TearDown() override
    {
        if (typeAhead.popup())
            typeAhead.popup()->close();
        setSettingsFilePath(QString());
    }

    // The text with the caret at its end.
    void load(const QString &text)
    {
        editor.SetText(text);
        editor.SetSelection(text.size(), text.size());
    }
    std::string text() const { return editor.GetText().toStdString(); }
    QStringList shown() const
    {
        QStringList out;
        if (frmTypeAhead *p = typeAhead.popup()) {
            for (int i = 0; i < p->TypeAheadList()->count(); ++i)
                out << p->TypeAheadList()->item(i)->text();
        }
        return out;
    }
    bool popupVisible() const { return typeAhead.popup() && typeAhead.popup()->isVisible(); }
    void ctrlSpace() { QTest::keyClick(editor.TextEditor(), Qt::Key_Space, Qt::ControlModifier); }

    QTemporaryDir dir;
    CountingHost host;
    CSSEditorSrcView editor;
    CSSEditorTypeAhead typeAhead{&editor};
};

TEST_F(TypeAheadEditorTest, CtrlSpaceAfterBraceOffersPropertyNamesAndTabChooses)
{
    load(QStringLiteral("p {co"));
    ctrlSpace();
    ASSERT_TRUE(popupVisible());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("color"), QStringLiteral("content")}));
    EXPECT_EQ(host.disabled, 1);
    EXPECT_EQ(editor.TypeAheadReturnType, 19);
    QTest::keyClick(editor.TextEditor(), Qt::Key_Tab);
    EXPECT_EQ(text(), "p {\ncolor:");
    EXPECT_FALSE(popupVisible());
}

// On a line far longer than the piece read around the caret, the lists are those of a short line: for a value
// whose property is near, for one whose property lies further back than the piece (blanks between), and for a
// property name after a long run of blanks.
TEST_F(TypeAheadEditorTest, ListsInTheMiddleOfALongLineAreThoseOfAShortOne)
{
    QString rules;
    while (rules.size() < 40000)
        rules += QStringLiteral("a.b{margin:0 auto;padding:1px}");
    const QString blanks(6000, QLatin1Char(' '));
    for (const auto &[middle, expected] :
         {std::pair{QStringLiteral("p{color:re"), QStringList{QStringLiteral("red")}},
          std::pair{QStringLiteral("p{color:") + blanks + QStringLiteral("re"), QStringList{QStringLiteral("red")}},
          std::pair{QStringLiteral("p{") + blanks + QStringLiteral("co"),
                    QStringList{QStringLiteral("color"), QStringLiteral("content")}}}) {
        SCOPED_TRACE(middle.left(12).toStdString());
        editor.SetText(rules + middle + QStringLiteral(";}") + rules);
        const qsizetype caret = rules.size() + middle.size();
        editor.SetSelection(caret, caret);
        ctrlSpace();
        ASSERT_TRUE(popupVisible());
        EXPECT_EQ(shown(), expected);
        typeAhead.popup()->close();
    }
}

TEST_F(TypeAheadEditorTest, ValueChoiceReplacesTheWordAndAFollowingSemicolon)
{
    load(QStringLiteral("p {color:re"));
    editor.ReplaceText(QStringLiteral(";}"), 11, 11);
    editor.SetSelection(11, 11);
    ctrlSpace();
    ASSERT_TRUE(popupVisible());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("red")}));
    QTest::keyClick(editor.TextEditor(), Qt::Key_Return);
    EXPECT_EQ(text(), "p {color: red;\n}");
}

TEST_F(TypeAheadEditorTest, ChoicesGoInInTheDocumentsLineBreaks)
{
    editor.SetText(QStringLiteral("a {}\r\np {co"));
    editor.SetSelection(11, 11);
    ctrlSpace();
    ASSERT_TRUE(popupVisible());
    QTest::keyClick(editor.TextEditor(), Qt::Key_Enter);
    EXPECT_EQ(text(), "a {}\r\np {\r\ncolor:");
}

TEST_F(TypeAheadEditorTest, OnlyEscapeClosesWithoutTouchingTheText)
{
    // The editor keeps the focus while the list is open: the keys the list does not use go into the text.
    const struct {
        Qt::Key key;
        const char *text;
        bool open;
    } cases[] = {
        {Qt::Key_Escape, "p {co", false},
        {Qt::Key_Backspace, "p {c", true},
        {Qt::Key_Period, "p {co.", false},
    };
    for (const auto &c : cases) {
        load(QStringLiteral("p {co"));
        ctrlSpace();
        ASSERT_TRUE(popupVisible()) << c.key;
        EXPECT_EQ(QApplication::focusWidget(), editor.TextEditor());
        QTest::keyClick(editor.TextEditor(), c.key);
        EXPECT_EQ(popupVisible(), c.open) << c.key;
        EXPECT_EQ(text(), c.text) << c.key;
        if (typeAhead.popup())
            typeAhead.popup()->close();
    }
}

TEST_F(TypeAheadEditorTest, DoubleClickChooses)
{
    load(QStringLiteral("p {"));
    ctrlSpace();
    ASSERT_TRUE(popupVisible());
    QListWidget *list = typeAhead.popup()->TypeAheadList();
    ASSERT_EQ(list->count(), 86);
    EXPECT_EQ(list->currentRow(), 0);
    const QList<QListWidgetItem *> brace = list->findItems(QStringLiteral("}"), Qt::MatchExactly);
    ASSERT_EQ(brace.size(), 1);
    emit list->itemDoubleClicked(brace.first());
    EXPECT_EQ(text(), "p {}");
}

TEST_F(TypeAheadEditorTest, TypingDrivesTheDelay)
{
    QTimer *delay = typeAhead.TypeAheadDelay();
    load(QStringLiteral("p "));
    QTest::keyClick(editor.TextEditor(), Qt::Key_BraceLeft, Qt::NoModifier);
    EXPECT_FALSE(delay->isActive());   // no word yet
    QTest::keyClicks(editor.TextEditor(), QStringLiteral("co"));
    EXPECT_TRUE(delay->isActive());
    QTest::keyClick(editor.TextEditor(), Qt::Key_Colon, Qt::NoModifier);
    EXPECT_FALSE(delay->isActive());
    EXPECT_EQ(text(), "p {co:");

    // The delay runs out: the list opens for what stands before the caret.
    EXPECT_EQ(delay->interval(), 1000);
    EXPECT_TRUE(delay->isSingleShot());
    delay->setInterval(20);
    load(QStringLiteral("p {"));
    QTest::keyClicks(editor.TextEditor(), QStringLiteral("marg"));
    ASSERT_TRUE(delay->isActive());
    // Shortened, the delay still runs out only from the event loop, which a busy machine turns slowly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupVisible(); }, 30000));
    EXPECT_TRUE(shown().startsWith(QStringLiteral("margin")));
}

TEST_F(TypeAheadEditorTest, SettingOffOnlyCtrlSpaceOpens)
{
    SaveTypeAhead(false);
    load(QStringLiteral("p "));
    QTest::keyClicks(editor.TextEditor(), QStringLiteral("{co"));
    EXPECT_FALSE(typeAhead.TypeAheadDelay()->isActive());
    EXPECT_EQ(text(), "p {co");
    ctrlSpace();
    EXPECT_TRUE(popupVisible());
    EXPECT_EQ(text(), "p {co");   // Ctrl+Space typed no blank
}

TEST_F(TypeAheadEditorTest, NoListWhereNothingFits)
{
    for (const char *t : {"p { zzz", "p {font: bold ita", "p {color :", "h1 "}) {
        load(QString::fromUtf8(t));
        ctrlSpace();
        EXPECT_FALSE(popupVisible()) << t;
    }
    EXPECT_EQ(host.disabled, 0);
}

} // namespace
