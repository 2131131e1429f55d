#include "document/WindowUpdateScheduler.h"

int windowTimerInterval(WindowTimer timer)
{
    switch (timer) {
    case WindowTimer::CacheStatementsDelay:
        return 300;
    case WindowTimer::SelectionChangedDelay:
        return 500;
    case WindowTimer::IdleTimer:
        return 1000;
    case WindowTimer::PreviewDelay:
        return 1500;
    }
    return 1000;
}

void WindowUpdateScheduler::setNeedsUpdating(bool value)
{
    m_needsUpdating = value;
    if (value)
        m_host.restartTimer(WindowTimer::IdleTimer);
    else
        stopIdleTimerUnlessPending();
}

void WindowUpdateScheduler::setSelectorsNeedUpdating(bool value)
{
    m_selectorsNeedUpdating = value;
    if (value)
        m_host.restartTimer(WindowTimer::IdleTimer);
    else
        stopIdleTimerUnlessPending();
}

void WindowUpdateScheduler::stopIdleTimerUnlessPending()
{
    // A key that leaves a half-typed value cancels the properties refresh it would show, but not the statement
    // list's refresh that an earlier key asked for: the list would otherwise keep missing what was typed.
    if (!m_needsUpdating && !m_selectorsNeedUpdating)
        m_host.stopTimer(WindowTimer::IdleTimer);
}

void WindowUpdateScheduler::textChanged()
{
    m_host.restartTimer(WindowTimer::CacheStatementsDelay);
    // Whatever the keys did to the palettes' refresh, the live preview shows the text once the typing pauses.
    restartPreviewDelay();
}

void WindowUpdateScheduler::selectionChanged()
{
    m_host.restartTimer(WindowTimer::SelectionChangedDelay);
}

void WindowUpdateScheduler::deleteKeyDown()
{
    setNeedsUpdating(true);
    disableUpdates();
    enableUpdates();
}

void WindowUpdateScheduler::handleCutPasteClear()
{
    setNeedsUpdating(true);
    updateNow();
}

void WindowUpdateScheduler::undo()
{
    // Refresh at once, and again (with a live preview) when the idle timer runs out.
    setNeedsUpdating(true);
    refreshEditors(m_host.cacheStatements());
}

void WindowUpdateScheduler::refreshEditors(bool ruleShown)
{
    // Views that have just taken up the caret's rule are not loaded with it a second time: a rule of a thousand
    // declarations takes a while to load.
    if (ruleShown)
        m_host.updateSelectorsPalette();
    else
        m_host.updateEditorsOnStyleSheetChange();
}

void WindowUpdateScheduler::disableUpdates()
{
    m_host.stopTimer(WindowTimer::IdleTimer);
}

void WindowUpdateScheduler::enableUpdates()
{
    resetIdleTimer();
}

void WindowUpdateScheduler::resetIdleTimer()
{
    m_host.restartTimer(WindowTimer::IdleTimer);
}

void WindowUpdateScheduler::previewNow()
{
    // This preview shows the text as it is now: a later one for the same text would only write the files again.
    // It comes right after the refresh that asked for it, in a turn of its own.
    m_host.stopTimer(WindowTimer::PreviewDelay);
    m_host.queueLivePreview();
    m_previewQueued = true;
}

void WindowUpdateScheduler::updateOnIdle()
{
    if (m_needsUpdating) {
        m_host.updateEditorsOnStyleSheetChange();
        previewNow();
    } else if (m_needsPreviewing) {
        previewNow();
    }
    if (m_selectorsNeedUpdating)
        m_host.updateSelectorsPalette();
    m_needsPreviewing = false;
    setNeedsUpdating(false);
    setSelectorsNeedUpdating(false);
}

void WindowUpdateScheduler::updateNow()
{
    const bool ruleShown = m_host.cacheStatements();
    if (m_needsUpdating) {
        refreshEditors(ruleShown);
        previewNow();
    } else if (m_needsPreviewing) {
        previewNow();
    }
    m_needsPreviewing = false;
    setNeedsUpdating(false);
}

void WindowUpdateScheduler::livePreview()
{
    restartPreviewDelay();
}

void WindowUpdateScheduler::restartPreviewDelay()
{
    // A preview still queued is put off with the rest: the one after the pause shows the text it would have.
    m_previewQueued = false;
    m_host.restartTimer(WindowTimer::PreviewDelay);
}

void WindowUpdateScheduler::disableNextPreview()
{
    // A drop-down list opened puts off the preview an edit made due, not the one a refresh has already asked
    // for and only waits for its turn: that refresh cleared the flags that would bring it back.
    if (!m_previewQueued)
        m_host.stopTimer(WindowTimer::PreviewDelay);
}

void WindowUpdateScheduler::timerFired(WindowTimer timer)
{
    switch (timer) {
    case WindowTimer::CacheStatementsDelay:
        m_host.stopTimer(timer);
        m_host.cacheStatements();
        break;
    case WindowTimer::SelectionChangedDelay:
        m_host.stopTimer(timer);
        m_host.selectionChangedEvent();
        break;
    case WindowTimer::IdleTimer:
        // Stopped by its own work, which clears the flags that started it.
        updateOnIdle();
        break;
    case WindowTimer::PreviewDelay:
        m_host.stopTimer(timer);
        m_previewQueued = false;
        m_host.doLivePreview();
        m_needsPreviewing = false;
        break;
    }
}
