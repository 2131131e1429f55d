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
        m_host.stopTimer(WindowTimer::IdleTimer);
}

void WindowUpdateScheduler::setSelectorsNeedUpdating(bool value)
{
    m_selectorsNeedUpdating = value;
    if (value)
        m_host.restartTimer(WindowTimer::IdleTimer);
    else
        m_host.stopTimer(WindowTimer::IdleTimer);
}

void WindowUpdateScheduler::textChanged()
{
    m_host.restartTimer(WindowTimer::CacheStatementsDelay);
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
    m_host.cacheStatements();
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

void WindowUpdateScheduler::updateOnIdle()
{
    if (m_needsUpdating) {
        m_host.updateEditorsOnStyleSheetChange();
        m_host.doLivePreview();
    } else if (m_needsPreviewing) {
        m_host.doLivePreview();
    }
    if (m_selectorsNeedUpdating)
        m_host.updateSelectorsPalette();
    m_needsPreviewing = false;
    setNeedsUpdating(false);
    setSelectorsNeedUpdating(false);
}

void WindowUpdateScheduler::updateNow()
{
    m_host.cacheStatements();
    if (m_needsUpdating) {
        m_host.updateEditorsOnStyleSheetChange();
        m_host.doLivePreview();
    } else if (m_needsPreviewing) {
        m_host.doLivePreview();
    }
    m_needsPreviewing = false;
    setNeedsUpdating(false);
}

void WindowUpdateScheduler::livePreview()
{
    m_host.restartTimer(WindowTimer::PreviewDelay);
}

void WindowUpdateScheduler::disableNextPreview()
{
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
        m_host.doLivePreview();
        m_needsPreviewing = false;
        break;
    }
}
