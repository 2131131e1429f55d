#include "WindowFixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

#include "document/DiskFileWatch.h"
#include "document/FindReplaceDialog.h"

// The window's delays run on a busy machine as on an idle one, only later. So these tests never race a delay
// against a wall-clock window: what must happen is waited for until the window has nothing left to do (with a
// limit only a fault runs out), what must not happen is shown by the timer that would do it being off, or by
// running a pending timer's work at once and looking at what it did. Times are only ever checked as lower bounds
// (a refresh not before its delay has passed since the last restart), which a slow machine can only make longer.
class WindowUpdates : public WindowFixture
{
protected:
    void open(const QByteArray &css)
    {
        window->OpenStyleSheet(writeFile(QStringLiteral("u.css"), css));
        // Let the first caret report and the opening's refreshes and live preview pass, then start the clock.
        waitUntilIdle();
        log.clear();
    }
    // Opens the sheet, lets the caret settle at the offset, and types there.
    void typeAt(const QByteArray &css, qsizetype caret, const QString &keys)
    {
        open(css);
        caretTo(caret);
        waitUntilIdle();
        type(keys);
    }

    QTimer *timer(WindowTimer t) const
    {
        static const char *const names[] = {"CacheStatementsDelay", "SelectionChangedDelay", "IdleTimer",
                                            "PreviewDelay"};
        return window->findChild<QTimer *>(QLatin1String(names[int(t)]), Qt::FindDirectChildrenOnly);
    }
    // Nothing is left to come: the caret's place is taken in and every timer of the window has run out.
    bool idle() const
    {
        if (!caretReported())
            return false;
        for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                              WindowTimer::IdleTimer, WindowTimer::PreviewDelay}) {
            if (window->isTimerActive(t))
                return false;
        }
        return true;
    }
    void waitUntilIdle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return idle(); }, kWaitMs))
            << "the window never became idle; so far: " << log.names().join(u',').toStdString();
    }
    // A pending timer's work, done now as when its interval ends: what it does and leaves undone is seen without
    // waiting for it (and without another timer coming due in the meantime).
    void runOut(WindowTimer t)
    {
        QTimer *pending = timer(t);
        ASSERT_NE(pending, nullptr);
        ASSERT_TRUE(pending->isActive());
        pending->stop(); // a one-shot timer is off by the time it reports
        ASSERT_TRUE(QMetaObject::invokeMethod(pending, "timeout"));
    }
    // The earliest a timer runs out after it was (re)started: a coarse timer may come up to 5% early, and the two
    // readings of the clock it is measured between are whole milliseconds, each cut down (one more off).
    static qint64 earliest(WindowTimer t) { return windowTimerInterval(t) * 95 / 100 - 1; }
    qint64 now() const { return log.clock.elapsed(); }
};

TEST_F(WindowUpdates, CreationFollowsTheCaretOnce)
{
    waitUntilIdle();
    EXPECT_EQ(log.count(QStringLiteral("selectors.SelectStatement")), 1);
}

TEST_F(WindowUpdates, ValidValueRefreshesOnIdleInvalidOneNever)
{
    open("a {}\nb {}\nc {}\n");
    caretTo(3); // inside a's braces
    waitUntilIdle();
    log.clear();
    type(QStringLiteral("color: ree"));
    // No refresh is pending (the idle timer is off), and none comes once everything else has run out.
    EXPECT_FALSE(window->isTimerActive(WindowTimer::IdleTimer));
    waitUntilIdle();
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0) << log.names().join(u',').toStdString();

    log.clear();
    QTest::keyClick(control(), Qt::Key_Backspace); // Backspace schedules a refresh wherever it is typed
    type(QStringLiteral("d"));                       // "red" is a colour
    // The refresh waits for the pause in typing, and comes once.
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
    EXPECT_TRUE(window->isTimerActive(WindowTimer::IdleTimer));
    waitUntilIdle();
    ASSERT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    EXPECT_EQ(log.last(QStringLiteral("properties.SetProperties"))->argument, QStringLiteral("{color: red}"));
    EXPECT_GE(log.last(QStringLiteral("properties.SetProperties"))->at, earliest(WindowTimer::IdleTimer));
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
    waitUntilIdle();
    log.clear();
    type(QStringLiteral("color: red"));
    ASSERT_TRUE(window->NeedsUpdating());
    const qint64 lastKey = now();
    type(QStringLiteral("x")); // "redx" is no colour
    EXPECT_FALSE(window->NeedsUpdating());
    EXPECT_FALSE(window->isTimerActive(WindowTimer::IdleTimer));
    waitUntilIdle();
    // The refresh never came; the one preview is the typed text's after the pause, not the refresh's, which
    // would have come at the idle delay and taken the pause's place.
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0) << log.names().join(u',').toStdString();
    ASSERT_EQ(log.count(QStringLiteral("PreviewNow")), 1);
    EXPECT_GE(log.last(QStringLiteral("PreviewNow"))->at - lastKey, earliest(WindowTimer::PreviewDelay));
    EXPECT_FALSE(window->NeedsUpdating());
}

TEST_F(WindowUpdates, SemicolonShowsAnInvalidValueButAddsNothingAfterAValidOne)
{
    open("a {}\nb {}\nc {}\n");
    caretTo(3);
    type(QStringLiteral("color: reed;"));
    EXPECT_TRUE(window->NeedsUpdating());
    waitUntilIdle();
    // The refresh's preview, and no second one for the pause in typing that it already showed.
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
    // The idle work, while the typed text's own preview is still to come after the pause.
    ASSERT_TRUE(window->isTimerActive(WindowTimer::PreviewDelay));
    runOut(WindowTimer::IdleTimer);
    EXPECT_EQ(log.count(QStringLiteral("selectors.UpdateSelectors")), 1);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
    EXPECT_TRUE(window->isTimerActive(WindowTimer::PreviewDelay));
}

// In a big sheet a key does not wait for the whole sheet to be split again; the keys are looked at once the split
// has caught up, and the palettes end up as in a small sheet. The same when the sheet is minified onto one line,
// where the editor makes text keys itself.
TEST_F(WindowUpdates, KeysInABigSheetRefreshThePalettesAsInASmallOne)
{
    for (const bool oneLine : {false, true}) {
        SCOPED_TRACE(oneLine ? "one line" : "a rule a line");
        QByteArray css;
        for (int i = 0; css.size() < 300 * 1024; ++i)
            css += "p.c" + QByteArray::number(i) + " { color: red; }" + (oneLine ? " " : "\n");
        const qsizetype rule = css.size();
        css += oneLine ? "a {} b {}\n" : "a {}\nb {}\n";
        open(css);
        caretTo(rule + 3); // inside a's braces
        waitUntilIdle();
        log.clear();
        type(QStringLiteral("color: blue"));
        waitUntilIdle();
        ASSERT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1) << log.names().join(u',').toStdString();
        EXPECT_EQ(log.last(QStringLiteral("properties.SetProperties"))->argument, QStringLiteral("{color: blue}"));
        log.clear();
        type(QStringLiteral("x")); // "bluex" is no colour: no refresh
        waitUntilIdle();
        EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0) << log.names().join(u',').toStdString();
        EXPECT_EQ(window->GetText().mid(rule),
                  oneLine ? QStringLiteral("a {color: bluex} b {}\n") : QStringLiteral("a {color: bluex}\nb {}\n"));
    }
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
    waitUntilIdle();
    log.clear();
    QApplication::clipboard()->setText(QStringLiteral("color: red"));
    window->Paste();
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(0), QStringLiteral("a {color: red}"));
    log.clear();
    window->Undo();
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(0), QStringLiteral("a {}"));
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    waitUntilIdle(); // and once more on idle, with the live preview
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 2);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 1);
}

// Megabytes pasted are drawn first and refresh the palettes a moment later, once; whatever reads the statements
// in between finds them split with the paste.
TEST_F(WindowUpdates, ABigPasteRefreshesThePalettesOnceItIsIn)
{
    open("a {}\nb {}\nc {}\n");
    caretTo(3);
    waitUntilIdle();
    log.clear();
    QString big = QStringLiteral("color: red; /*");
    while (big.size() < 300 * 1024)
        big += QStringLiteral(" a long note in a comment");
    big += QStringLiteral(" */");
    QApplication::clipboard()->setText(big);
    window->Paste();
    EXPECT_EQ(window->GetText(), QStringLiteral("a {") + big + QStringLiteral("}\nb {}\nc {}\n"));
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0) << "the paste waited for its refresh";
    EXPECT_EQ(window->sheetDocument()->statements().getNthStatementAsText(0),
              QStringLiteral("a {") + big + QStringLiteral("}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(QStringLiteral("properties.SetProperties")) > 0; }, kWaitMs));
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
    EXPECT_TRUE(log.last(QStringLiteral("properties.SetProperties"))->argument.startsWith(QStringLiteral("{color: red")))
        << log.last(QStringLiteral("properties.SetProperties"))->argument.left(40).toStdString();
    waitUntilIdle();
    log.clear();
    // Its Undo refreshes at once, as any Undo does.
    window->Undo();
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(0), QStringLiteral("a {}"));
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1);
}

// A big sheet changed all over at once is drawn first; the palettes catch up a moment later, loaded once with the
// rule where the change left the caret, and whatever reads the statements in between finds them split with the
// change. Replace All, its Undo and Redo, Format and a short paste alike.
TEST_F(WindowUpdates, ABigSheetChangedAllOverRefreshesThePalettesOnceAMomentLater)
{
    QByteArray css = "a {color: red}\n";
    for (int i = 0; css.size() < 300 * 1024; ++i)
        css += "r" + QByteArray::number(i) + "{margin:0}\n";
    open(css);
    lastEditorSearch() = EditorSearch();
    window->FindAgain(); // no search yet: the find box opens
    auto *box = window->findChild<FindReplaceDialog *>();
    ASSERT_NE(box, nullptr);
    box->showReplace();
    box->findEdit()->setText(QStringLiteral("margin"));
    box->replaceEdit()->setText(QStringLiteral("padding"));
    auto *catchUp = window->findChild<QTimer *>(QStringLiteral("BigChangeUpdate"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(catchUp, nullptr);
    // Replace All from the box, the keyboard there: the caret moves with the text before it.
    box->activateWindow();
    box->findEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box->findEdit(); }, kWaitMs));
    caretTo(window->GetText().indexOf(QLatin1String("r9{")) + 4);
    waitUntilIdle();
    log.clear();

    struct Case {
        const char *name;
        std::function<void()> change;
        const char *ruleShown;   // how the declarations the palette loads begin
    };
    const Case cases[] = {
        {"Replace All", [&] { EXPECT_GT(box->replaceAll(), 10000); }, "{padding:0"},
        {"its Undo", [&] { window->Undo(); }, "{margin:0"},
        {"its Redo", [&] { window->Redo(); }, "{padding:0"},
        {"Format", [&] { window->FormatStyleSheetText(); }, "{"},
        {"a short paste", [&] {
             QApplication::clipboard()->setText(QStringLiteral("/* p */"));
             window->Paste();
         }, "{"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = window->GetText();
        c.change();
        const QString text = window->GetText();
        EXPECT_NE(text, before);
        EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0) << "the palettes waited for the change";
        const qsizetype second = text.indexOf(QLatin1String("r0"));
        EXPECT_EQ(window->sheetDocument()->statements().getNthStatementAsText(1),
                  text.mid(second, text.indexOf(u'}', second) + 1 - second));
        // Caught up: the palettes loaded, nothing more to come of the change (Undo's refresh on idle aside).
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return log.count(QStringLiteral("properties.SetProperties")) > 0 && !catchUp->isActive(); }, kWaitMs));
        EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1) << log.names().join(u',').toStdString();
        EXPECT_TRUE(log.last(QStringLiteral("properties.SetProperties"))->argument.startsWith(QLatin1String(c.ruleShown)))
            << log.last(QStringLiteral("properties.SetProperties"))->argument.left(40).toStdString();
        waitUntilIdle();
        log.clear();
    }
    EXPECT_TRUE(window->GetText().contains(QLatin1String("r0 {")));   // formatted
    lastEditorSearch() = EditorSearch();
}

// A big file opened is drawn first: its statements and the palettes follow a moment later, loaded once with the
// rule at the caret, and whatever reads the statements in between finds them split from the text read.
TEST_F(WindowUpdates, ABigFileReadIsDrawnFirstAndItsPalettesLoadOnceAMomentLater)
{
    QByteArray css = ".first {color: red}\n";
    for (int i = 0; css.size() < 300 * 1024; ++i)
        css += "r" + QByteArray::number(i) + "{margin:0}\n";
    // Read by opening it, or again after another program changed it (the caret's rule then reads otherwise).
    const QByteArray rewritten = ".first {color: blue}\n" + css.mid(css.indexOf('\n') + 1);
    struct Case {
        const char *name;
        std::function<void()> read;
        QByteArray text;
        const char *ruleLoaded;
    };
    const Case cases[] = {
        {"opened", [&] { window->OpenStyleSheet(writeFile(QStringLiteral("big.css"), css)); }, css, "{color: red}"},
        {"reloaded",
         [&] {
             writeFile(QStringLiteral("big.css"), rewritten);
             env.reloadChangedAnswer = true;
             window->findChild<DiskFileWatch *>()->check();
         },
         rewritten, "{color: blue}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        waitUntilIdle();
        log.clear();
        c.read();
        EXPECT_EQ(window->GetText(), QString::fromLatin1(c.text));
        EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0) << "the palettes loaded as the file was set";
        EXPECT_EQ(log.count(QStringLiteral("selectors.UpdateSelectors")), 0);
        EXPECT_EQ(window->sheetDocument()->statements().getNthStatementAsText(1), QStringLiteral("r0{margin:0}"));
        auto *catchUp = window->findChild<QTimer *>(QStringLiteral("BigChangeUpdate"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(catchUp, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return log.count(QStringLiteral("properties.SetProperties")) > 0 && !catchUp->isActive(); },
            kWaitMs));
        waitUntilIdle();
        EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 1) << log.names().join(u',').toStdString();
        EXPECT_EQ(log.last(QStringLiteral("properties.SetProperties"))->argument, QString::fromLatin1(c.ruleLoaded));
        EXPECT_GE(log.count(QStringLiteral("selectors.UpdateSelectors")), 1);
        EXPECT_EQ(window->LastSelectedStatement(), 1);
    }
}

TEST_F(WindowUpdates, CaretIntoAnotherRuleReloadsTheProperties)
{
    open("a {\ncolor: red;\nmargin: 0}\nb {}\nc {}\n");
    caretTo(5); // in "color"
    waitUntilIdle();
    log.clear();
    caretTo(18); // in "margin", the other declaration of the same rule
    waitUntilIdle();
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
    ASSERT_NE(log.last(QStringLiteral("properties.Select")), nullptr);
    EXPECT_EQ(log.last(QStringLiteral("properties.Select"))->argument, QStringLiteral("margin"));
    caretTo(28); // into b's selector
    waitUntilIdle();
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
    qint64 lastEdit = 0;
    for (int i = 0; i < 3; ++i) {
        // Time passes between the edits without the event loop running, so the delay cannot run out in between
        // however slow the machine is.
        if (i > 0)
            QTest::qSleep(400);
        lastEdit = now();
        window->SetNeedsPreviewing(true);
        window->LivePreview();
    }
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
    waitUntilIdle();
    ASSERT_EQ(log.count(QStringLiteral("PreviewNow")), 1);
    // Counted from the last edit: counted from the first, the delay would have ended 800 ms sooner.
    EXPECT_GE(log.last(QStringLiteral("PreviewNow"))->at - lastEdit, earliest(WindowTimer::PreviewDelay));
    EXPECT_FALSE(window->NeedsPreviewing());
}

TEST_F(WindowUpdates, NoPreviewFilesWithLivePreviewOff)
{
    env.livePreview = false;
    open("a {}\nb {}\n");
    caretTo(3);
    type(QStringLiteral("color: red"));
    waitUntilIdle();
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
    QList<QPointer<QTimer>> timers;
    for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                          WindowTimer::IdleTimer, WindowTimer::PreviewDelay})
        timers << QPointer<QTimer>(timer(t));
    ASSERT_TRUE(window->isTimerActive(WindowTimer::PreviewDelay));
    QSignalSpy destroyed(window.get(), &QObject::destroyed);
    window.reset();
    EXPECT_EQ(destroyed.count(), 1);
    // The timers went with the window, so none can fire later; the wait outlasts the longest delay all the same.
    for (const QPointer<QTimer> &t : timers)
        EXPECT_TRUE(t.isNull());
    log.clear();
    QTest::qWait(1700);
    EXPECT_EQ(log.count(QStringLiteral("PreviewNow")), 0);
    EXPECT_EQ(log.count(QStringLiteral("properties.SetProperties")), 0);
}
