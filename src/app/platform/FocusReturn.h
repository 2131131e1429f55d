#pragma once

#include <QPointer>
#include <QWidget>

// Puts the keyboard focus back where it was before a modal question, once the question is answered. A box that
// closes hands the focus to the window it was opened over: for a field of a floating palette (a window of its
// own) that is the frame, and the next key would go into the text at its old caret.
class FocusReturn
{
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QPointer<QWidget> m_focus;
};

// Starts following the focus, so that a question that comes while the program is not the active one (a file
// changed by another program) still knows where the focus was. Called once the program has windows.
void watchFocusForQuestions();
