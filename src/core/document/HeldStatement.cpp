#include "document/HeldStatement.h"

void HeldStatement::followEdit(qsizetype from, qsizetype removed, qsizetype added)
{
    if (!m_held || m_lost)
        return;
    removed = qMax<qsizetype>(removed, 0);
    added = qMax<qsizetype>(added, 0);
    if (removed > 0) {
        const qsizetype to = from + removed;
        if (to <= m_start)
            m_start -= removed;
        else if (from <= m_start)
            m_lost = true;   // the statement's first character went with the removal
        if (to <= m_inside)
            m_inside -= removed;
        else if (from < m_inside)
            m_inside = from;   // the place inside was removed: the edit's place is still inside
    }
    if (added > 0) {
        // Text put in where the statement begins comes before it; text put in at the inner place stays inside
        // with it (a value written where the caret stood).
        if (from <= m_start)
            m_start += added;
        if (from < m_inside || from <= m_start)
            m_inside += added;
    }
}
