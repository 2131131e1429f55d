#include <gtest/gtest.h>

#include <QStringList>

#include "document/WindowUpdateScheduler.h"

namespace {
// Records what the scheduler asks of its window, and which timers would be running.
class RecordingHost : public WindowUpdateHost
{
public:
    QStringList calls;
    bool running[4] = {false, false, false, false};
    bool ruleTakenUp = false;   // the re-split took the views into the caret's rule

    bool isRunning(WindowTimer t) const { return running[int(t)]; }
    void restartTimer(WindowTimer t) override { running[int(t)] = true; }
    void stopTimer(WindowTimer t) override { running[int(t)] = false; }
    bool cacheStatements() override
    {
        calls << QStringLiteral("cache");
        return ruleTakenUp;
    }
    void updateEditorsOnStyleSheetChange() override { calls << QStringLiteral("editors"); }
    void updateSelectorsPalette() override { calls << QStringLiteral("selectors"); }
    void doLivePreview() override { calls << QStringLiteral("preview"); }
    // As the window queues it: the preview's timer run out at once.
    void queueLivePreview() override
    {
        calls << QStringLiteral("queued-preview");
        running[int(WindowTimer::PreviewDelay)] = true;
    }
    void selectionChangedEvent() override { calls << QStringLiteral("selection"); }
};
} // namespace

TEST(WindowUpdateScheduler, ClearingOneFlagKeepsTheOthersRefreshPending)
{
    RecordingHost host;
    WindowUpdateScheduler s(host);
    s.setSelectorsNeedUpdating(true); // a key in a selector
    s.setNeedsUpdating(false);        // then a key that leaves a half-typed value
    EXPECT_TRUE(host.isRunning(WindowTimer::IdleTimer));
    s.timerFired(WindowTimer::IdleTimer);
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("selectors"));

    host.calls.clear();
    s.setNeedsUpdating(true);
    s.setNeedsUpdating(false);
    EXPECT_FALSE(host.isRunning(WindowTimer::IdleTimer)); // nothing else was pending
}

TEST(WindowUpdateScheduler, TypingMakesOneLivePreviewDueAfterThePause)
{
    RecordingHost host;
    WindowUpdateScheduler s(host);
    s.textChanged();
    s.setNeedsUpdating(false); // the key's analysis cancelled the palettes' refresh
    EXPECT_TRUE(host.isRunning(WindowTimer::PreviewDelay));
    s.timerFired(WindowTimer::PreviewDelay);
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("preview"));

    // An idle refresh that previews the text leaves no second preview of it pending: the pause's preview gives
    // way to the refresh's, which comes in the next turn.
    host.calls.clear();
    s.textChanged();
    s.setNeedsUpdating(true);
    s.timerFired(WindowTimer::IdleTimer);
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("editors queued-preview"));
    s.timerFired(WindowTimer::PreviewDelay);
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("editors queued-preview preview"));
    EXPECT_FALSE(host.isRunning(WindowTimer::PreviewDelay));
}

TEST(WindowUpdateScheduler, ARefreshsPreviewWaitingForItsTurnIsNotDroppedByADropDown)
{
    RecordingHost host;
    WindowUpdateScheduler s(host);
    s.setNeedsUpdating(true);
    s.timerFired(WindowTimer::IdleTimer);
    s.disableNextPreview(); // a value editor's list opened before the preview's turn came
    ASSERT_TRUE(host.isRunning(WindowTimer::PreviewDelay));
    s.timerFired(WindowTimer::PreviewDelay);
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("editors queued-preview preview"));

    // Once an edit put it off to the pause after it, the list drops it as any preview of a pause.
    host.calls.clear();
    s.setNeedsUpdating(true);
    s.timerFired(WindowTimer::IdleTimer);
    s.textChanged();
    s.disableNextPreview();
    EXPECT_FALSE(host.isRunning(WindowTimer::PreviewDelay));
}

TEST(WindowUpdateScheduler, IdleWorkRunsOnceAndClearsEverything)
{
    const struct {
        bool needsUpdating, selectorsNeedUpdating, needsPreviewing;
        const char *expected;
    } cases[] = {
        {true, false, false, "editors queued-preview"},
        {true, true, true, "editors queued-preview selectors"},
        {false, false, true, "queued-preview"},
        {false, true, false, "selectors"},
        {false, false, false, ""},
    };
    for (const auto &c : cases) {
        RecordingHost host;
        WindowUpdateScheduler s(host);
        s.setNeedsUpdating(c.needsUpdating);
        s.setSelectorsNeedUpdating(c.selectorsNeedUpdating);
        s.setNeedsPreviewing(c.needsPreviewing);
        s.timerFired(WindowTimer::IdleTimer);
        EXPECT_EQ(host.calls.join(u' '), QLatin1String(c.expected));
        EXPECT_FALSE(s.needsUpdating() || s.selectorsNeedUpdating() || s.needsPreviewing());
        EXPECT_FALSE(host.isRunning(WindowTimer::IdleTimer));
    }
}

TEST(WindowUpdateScheduler, ImmediateUpdateKeepsTheSelectorsFlag)
{
    RecordingHost host;
    WindowUpdateScheduler s(host);
    s.setSelectorsNeedUpdating(true);
    s.handleCutPasteClear();
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("cache editors queued-preview"));
    EXPECT_FALSE(s.needsUpdating());
    EXPECT_TRUE(s.selectorsNeedUpdating());
}

TEST(WindowUpdateScheduler, UndoRefreshesNowAndAgainOnIdle)
{
    RecordingHost host;
    WindowUpdateScheduler s(host);
    s.undo();
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("cache editors"));
    EXPECT_TRUE(host.isRunning(WindowTimer::IdleTimer));
    EXPECT_TRUE(s.needsUpdating());
}

// A refresh at once whose re-split took the views into the caret's rule loads them with it once, not twice; the
// statement list is still brought up to date.
TEST(WindowUpdateScheduler, ViewsTakenIntoTheCaretsRuleByTheResplitAreNotLoadedAgain)
{
    struct Case {
        const char *what;
        void (WindowUpdateScheduler::*refresh)();
        bool ruleTakenUp;
        const char *expected;
    };
    const Case cases[] = {
        {"undo, same rule", &WindowUpdateScheduler::undo, false, "cache editors"},
        {"undo, another rule", &WindowUpdateScheduler::undo, true, "cache selectors"},
        {"paste, same rule", &WindowUpdateScheduler::handleCutPasteClear, false, "cache editors queued-preview"},
        {"paste, another rule", &WindowUpdateScheduler::handleCutPasteClear, true, "cache selectors queued-preview"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost host;
        host.ruleTakenUp = c.ruleTakenUp;
        WindowUpdateScheduler s(host);
        (s.*c.refresh)();
        EXPECT_EQ(host.calls.join(u' '), QLatin1String(c.expected));
    }
}

TEST(WindowUpdateScheduler, OneShotTimersSwitchThemselvesOff)
{
    RecordingHost host;
    WindowUpdateScheduler s(host);
    s.textChanged();
    s.selectionChanged();
    s.setNeedsPreviewing(true);
    s.livePreview();
    EXPECT_TRUE(host.isRunning(WindowTimer::CacheStatementsDelay));
    EXPECT_TRUE(host.isRunning(WindowTimer::SelectionChangedDelay));
    EXPECT_TRUE(host.isRunning(WindowTimer::PreviewDelay));
    s.timerFired(WindowTimer::CacheStatementsDelay);
    s.timerFired(WindowTimer::SelectionChangedDelay);
    s.timerFired(WindowTimer::PreviewDelay);
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("cache selection preview"));
    EXPECT_FALSE(host.isRunning(WindowTimer::CacheStatementsDelay));
    EXPECT_FALSE(host.isRunning(WindowTimer::SelectionChangedDelay));
    EXPECT_FALSE(host.isRunning(WindowTimer::PreviewDelay));
    EXPECT_FALSE(s.needsPreviewing());
}

TEST(WindowUpdateScheduler, DroppedPreviewIsHonouredByTheNextIdleUpdate)
{
    RecordingHost host;
    WindowUpdateScheduler s(host);
    s.setNeedsPreviewing(true);
    s.livePreview();
    s.disableNextPreview();
    EXPECT_FALSE(host.isRunning(WindowTimer::PreviewDelay));
    s.deleteKeyDown(); // any key that starts the idle timer
    EXPECT_TRUE(host.isRunning(WindowTimer::IdleTimer));
    s.timerFired(WindowTimer::IdleTimer);
    EXPECT_EQ(host.calls.join(u' '), QLatin1String("editors queued-preview"));
}
