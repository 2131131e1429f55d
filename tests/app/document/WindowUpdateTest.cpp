#include "WindowFixture.h"

#include <QSignalSpy>

// The timing tests allow generous slack: they check the order of things and that a timer's whole interval
// counts from the last restart, not exact milliseconds.
class WindowUpdates : public WindowFixture
{
protected:
    void open(const QByteArray &css)
    {
        window->OpenStyleSheet(writeFile(QStringLiteral("u.css"), css));
        // Let the first caret report and the opening's live preview pass, then start the clock.
        QTest::qWait(1700);
        log.clear();
    }
    // Opens the sheet, lets the caret settle at the offset, and types there.
    void typeAt(const QByteArray &css, qsizetype caret, const QString &keys)
    {
        open(css);
        caretTo(caret);
        QTest::qWait(700);
        type(keys);
    }
};

TEST_F(WindowUpdates, CreationFollowsTheCaretOnce)
{
    QTest::qWait(700);
    EXPECT_EQ(log.count(QStringLiteral("selectors.SelectStatement")), 1);
}

TEST_F(WindowUpdates, ValidValueRefreshesOnIdleInvalidOneNever)
{
    open("a {}\nb {}\nc {}\n");
    caretTo(3); // inside a's braces
    QTest::qWait(700);
    log.clear();
    type(QStringLiteral("color: ree"));
    QTest::qWait(1300);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0) << log.names().join(u',').toStdString();
    EXPECT_FALSE(window->isTimerActive(WindowTimer::IdleTimer));

    log.clear();
    QTest::keyClick(control(), Qt::Key_Backspace); // Backspace schedules a refresh wherever it is typed
    type(QStringLiteral("d"));                       // "red" is a colour
    QTest::qWait(600);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
    QTest::qWait(900);
    ASSERT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    EXPECT_EQ(log.last(QStringLiteral("properties.SetProperties"))->argument, QStringLiteral("{color: red}"));
    EXPECT_GE(log.last(QStringLiteral("properties.SetProperties"))->at, 950);
    // Idle work: palettes in their order (the statement list marks the caret's statement again), then the live
    // preview.
    EXPECT_EQ(log.names().mid(log.names().indexOf(QStringLiteral("properties.Enable"))).first(7),
              (QStringList{"properties.Enable", "properties.SetProperties", "core.Enable", "core.SetUp",
                           "selectors.UpdateSelectors", "selectors.SelectStatement", "PreviewNow"}));
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(0), QStringLiteral("a {color: red}"));
}

TEST_F(WindowUpdates, AnInvalidKeyCancelsAPendingRefresh)
{
    open("a {}\nb {}\nc {}\n");
    caretTo(3);
    type(QStringLiteral("color: red"));
    type(QStringLiteral("x")); // "redx" is no colour
    QTest::qWait(1300);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
    EXPECT_FALSE(window->NeedsUpdating());
}

TEST_F(WindowUpdates, SemicolonShowsAnInvalidValueButAddsNothingAfterAValidOne)
{
    open("a {}\nb {}\nc {}\n");
    caretTo(3);
    type(QStringLiteral("color: reed;"));
    EXPECT_TRUE(window->NeedsUpdating());
    QTest::qWait(1300);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 1);
    log.clear();
    type(QStringLiteral(" color: red"));
    EXPECT_TRUE(window->NeedsUpdating());
    type(QStringLiteral(";"));
    EXPECT_TRUE(window->NeedsUpdating()); // still the refresh the valid value asked for
}

TEST_F(WindowUpdates, KeysOutsideRulesOnlyRefreshTheStatementList)
{
    typeAt("/* note */\na {}\nb {}\n", 4, QStringLiteral("x"));
    EXPECT_TRUE(window->SelectorsNeedUpdating());
    EXPECT_FALSE(window->NeedsUpdating());
    log.clear();
    QTest::qWait(1300);
    EXPECT_EQ(log.count(QStringLiteral("selectors.UpdateSelectors")), 1);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
}

TEST_F(WindowUpdates, TypingInASelectorRefreshesBothPalettes)
{
    typeAt("a {}\nb {}\nc {}\n", 1, QStringLiteral("x"));
    EXPECT_TRUE(window->SelectorsNeedUpdating());
    EXPECT_TRUE(window->NeedsUpdating());
}

TEST_F(WindowUpdates, PasteAndUndoRefreshAtOnce)
{
    open("a {}\nb {}\nc {}\n");
    caretTo(3);
    QTest::qWait(700);
    log.clear();
    QApplication::clipboard()->setText(QStringLiteral("color: red"));
    window->Paste();
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(0), QStringLiteral("a {color: red}"));
    log.clear();
    window->Undo();
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(0), QStringLiteral("a {}"));
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    QTest::qWait(1300); // and once more on idle, with the live preview
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 2);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 1);
}

TEST_F(WindowUpdates, CaretIntoAnotherRuleReloadsTheProperties)
{
    open("a {\ncolor: red;\nmargin: 0}\nb {}\nc {}\n");
    caretTo(5); // in "color"
    QTest::qWait(700);
    log.clear();
    caretTo(18); // in "margin", the other declaration of the same rule
    QTest::qWait(700);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
    ASSERT_NE(log.last(QStringLiteral("properties.Select")), nullptr);
    EXPECT_EQ(log.last(QStringLiteral("properties.Select"))->argument, QStringLiteral("margin"));
    caretTo(28); // into b's selector
    QTest::qWait(700);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    EXPECT_EQ(window->LastSelectedStatement(), 2);
    EXPECT_EQ(log.count(QStringLiteral("PreviewCurrentRule")), 1);
    // In a rule but in no declaration: the support watcher shows the selector's support.
    ASSERT_NE(log.last(QStringLiteral("support")), nullptr);
    EXPECT_EQ(log.last(QStringLiteral("support"))->argument, QStringLiteral("5"));
}

TEST_F(WindowUpdates, PaletteEditsWithinTheDelayGiveOnePreview)
{
    open("a {}\n");
    for (int i = 0; i < 3; ++i) {
        window->SetNeedsPreviewing(true);
        window->LivePreview();
        QTest::qWait(400);
    }
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
    QTest::qWait(1400);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 1);
    EXPECT_FALSE(window->NeedsPreviewing());
}

TEST_F(WindowUpdates, NoPreviewFilesWithLivePreviewOff)
{
    env.livePreview = false;
    open("a {}\nb {}\n");
    caretTo(3);
    type(QStringLiteral("color: red"));
    QTest::qWait(1300);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
    EXPECT_EQ(log.count(QStringLiteral("PreviewCurrentRule")), 0);
    EXPECT_GE(log.count(QStringLiteral("properties.SetProperties")), 1);
}

TEST_F(WindowUpdates, TimersNeverFireAfterTheWindowIsGone)
{
    open("a {}\nb {}\n");
    caretTo(3);
    type(QStringLiteral("color: red"));
    window->LivePreview();
    QSignalSpy destroyed(window.get(), &QObject::destroyed);
    window.reset();
    EXPECT_EQ(destroyed.count(), 1);
    log.clear();
    QTest::qWait(1700);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
}
