#pragma once

#include <QtGlobal>

// The statement a view shows (the properties palette, the core-properties toolbar, the current-rule preview),
// held from the moment the view took it up and followed through every later edit of the text, so a change made
// in the view goes into that statement however the caret has moved since (an Undo, a drop, a write that put the
// caret elsewhere). It is held by two places: where the statement begins and a place inside it (the caret when
// it was taken up). The statement model tells, at write time, which statement the inner place lies in now; the
// statement is still the one held when that statement begins where the held one does now.
class HeldStatement
{
public:
    // Takes up the statement that begins at `start` and holds `inside` (the caret, as the views took it up).
    void hold(qsizetype start, qsizetype inside)
    {
        m_held = true;
        m_lost = false;
        m_start = start;
        m_inside = inside;
    }
    void release() { m_held = false; }

    // Follows an edit: the characters [from, from + removed) are replaced by `added` characters.
    void followEdit(qsizetype from, qsizetype removed, qsizetype added);

    // Whether a statement is held at all (the views took one up).
    bool isHeld() const { return m_held; }
    // Held, but an edit took away where it begins: it cannot be found any more.
    bool isLost() const { return m_held && m_lost; }
    qsizetype start() const { return m_start; }
    qsizetype inside() const { return m_inside; }
    // Whether the statement the model now gives for `inside()` is the held one (begins where it does).
    bool isStatementStartingAt(qsizetype statementStart) const
    {
        return m_held && !m_lost && statementStart == m_start;
    }

private:
    bool m_held = false;
    bool m_lost = false;
    qsizetype m_start = 0;
    qsizetype m_inside = 0;
};
