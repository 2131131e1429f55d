#pragma once

#include <QTest>

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"

// The window follows the caret and the text on timers of its own, and takes in a caret move only when its text
// control paints. On a busy machine either comes late, in the middle of a later step, and the palettes and the
// bar follow the caret again over what that step typed. A test that types into them first waits until the
// window has nothing left to do: the caret move taken in and every timer run out.
inline bool WaitUntilWindowSettles(const qnStyleSheetWindow *window)
{
    const auto pending = [window] {
        const SourceEditControl *control = window->CSSEditor()->TextEditor();
        if (window->CSSEditor()->LastCaretX != control->caretColumn()
            || window->CSSEditor()->LastCaretY != control->caretLine())
            return true;
        for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                              WindowTimer::IdleTimer, WindowTimer::PreviewDelay}) {
            if (window->isTimerActive(t))
                return true;
        }
        return false;
    };
    return QTest::qWaitFor([&] { return !pending(); }, 30000);
}

// Puts the caret at `offset` as a click puts it, taken in by the window as after a click, and waits until the
// window has settled.
inline bool ClickCaretTo(qnStyleSheetWindow *window, qsizetype offset)
{
    window->SetSelection(offset, offset);
    window->SelectionChangedEvent(offset);
    return WaitUntilWindowSettles(window);
}
