#pragma once

// The deferred work of one style sheet window: three flags and four one-shot timers that carry every change
// of the text into the statement list, the palettes and the live preview without doing that work on every
// keystroke. The class holds the flags and decides; its host owns the real timers and does the work.

enum class WindowTimer {
    CacheStatementsDelay,  // 300 ms after the last text change: re-split the statements
    SelectionChangedDelay, // 500 ms after the last caret move: palettes follow the caret
    IdleTimer,             // 1000 ms after the last key that asked for it: refresh palettes, live preview
    PreviewDelay,          // 1500 ms after the last edit (typed or from a palette): live preview
};

int windowTimerInterval(WindowTimer timer);

class WindowUpdateHost
{
public:
    virtual ~WindowUpdateHost() = default;
    // Restarting switches the timer off and on, so its whole interval counts from now.
    virtual void restartTimer(WindowTimer timer) = 0;
    virtual void stopTimer(WindowTimer timer) = 0;
    // Re-splits the statements; true when the views took up the caret's rule afresh with them (the caret is in
    // another rule than they held), so that they already show the text as it now stands.
    virtual bool cacheStatements() = 0;
    virtual void updateEditorsOnStyleSheetChange() = 0;
    virtual void updateSelectorsPalette() = 0;
    virtual void doLivePreview() = 0;
    // doLivePreview in a turn of the event loop of its own, after the work of this one (once, however often it
    // is asked for before then), so that the window answers between a palette refresh and the preview's
    // writing out the whole sheet. It previews the text as it is when it runs. It comes as PreviewDelay running
    // out (timerFired), which the host may run out at once for it; stopping or restarting that timer stops or
    // puts it off.
    virtual void queueLivePreview() = 0;
    virtual void selectionChangedEvent() = 0;
};

class WindowUpdateScheduler
{
public:
    explicit WindowUpdateScheduler(WindowUpdateHost &host) : m_host(host) {}

    bool needsUpdating() const { return m_needsUpdating; }
    bool selectorsNeedUpdating() const { return m_selectorsNeedUpdating; }
    bool needsPreviewing() const { return m_needsPreviewing; }

    // Setting either update flag to True restarts the idle timer; setting one to False stops it only when the
    // other is clear too, so cancelling one refresh never drops the other.
    void setNeedsUpdating(bool value);
    void setSelectorsNeedUpdating(bool value);
    void setNeedsPreviewing(bool value) { m_needsPreviewing = value; }

    // Reports from the editor. A text change also makes the live preview due after the pause in typing.
    void textChanged();
    void selectionChanged();
    void deleteKeyDown();
    void handleCutPasteClear();
    void undo();
    void disableUpdates();
    void enableUpdates();
    void resetIdleTimer();

    void updateOnIdle();
    void updateNow();
    void livePreview();
    void disableNextPreview();

    // A one-shot timer ran out: the host calls this after the timer has switched itself off.
    void timerFired(WindowTimer timer);

private:
    void stopIdleTimerUnlessPending();
    void refreshEditors(bool ruleShown);
    void previewNow();
    void restartPreviewDelay();

    WindowUpdateHost &m_host;
    bool m_needsUpdating = false;
    bool m_selectorsNeedUpdating = false;
    bool m_needsPreviewing = false;
    bool m_previewQueued = false;   // a refresh's preview waits for its turn (queueLivePreview)
};
