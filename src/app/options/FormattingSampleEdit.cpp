#include "options/FormattingSampleEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

SampleKey sampleKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return SampleKey::Enter;
    case Qt::Key_Space:
        return SampleKey::Space;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return SampleKey::Tab;
    case Qt::Key_Backspace:
        return SampleKey::Backspace;
    case Qt::Key_Delete:
        return SampleKey::Delete;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return SampleKey::Arrow;
    default:
        return SampleKey::Other;
    }
}

FormattingSampleEdit::FormattingSampleEdit(QWidget *parent) : SourceEditControl(parent)
{
    // A line break typed into the sample is stored in separators as it stands: the program's own, LF.
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    connect(this, &QsciScintilla::textChanged, this, &FormattingSampleEdit::textWasChanged);
}

void FormattingSampleEdit::setSample(const QString &text)
{
    m_loaded = text;
    m_accepted = text;
    setText(text);
    ClearUndoStack();
    setCaret(0, 0);
}

QString FormattingSampleEdit::sample()
{
    checkChange();
    return text();
}

qsizetype FormattingSampleEdit::caretOffset() const
{
    return lineStartOffset(caretLine()) + caretColumn();
}

void FormattingSampleEdit::selectionOffsets(qsizetype *start, qsizetype *end) const
{
    int column1 = 0, line1 = 0, column2 = 0, line2 = 0;
    selectionEnds(&column1, &line1, &column2, &line2);
    const qsizetype a = lineStartOffset(line1) + column1;
    const qsizetype b = lineStartOffset(line2) + column2;
    *start = std::min(a, b);
    *end = std::max(a, b);
}

void FormattingSampleEdit::keyPressEvent(QKeyEvent *event)
{
    qsizetype start = 0;
    qsizetype end = 0;
    if (hasSelection()) {
        selectionOffsets(&start, &end);
    } else {
        start = caretOffset();
        end = 0;
    }
    if (SampleKeyPasses(sampleKeyOf(event->key()), text(), start, end)) {
        SourceEditControl::keyPressEvent(event);
        return;
    }
    // A key the sample does not take goes on to the window (Escape cancels it, Ctrl+Tab changes the tab), except
    // Enter: the sample's own key must never press the window's OK button.
    if (sampleKeyOf(event->key()) == SampleKey::Enter)
        event->accept();
    else
        event->ignore();
}

void FormattingSampleEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Text being composed is not shown in the sample: it could only be taken back. Committed text goes in like
    // any other edit and is checked.
    event->accept();
    if (event->commitString().isEmpty())
        return;
    QInputMethodEvent committed;
    committed.setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
    SourceEditControl::inputMethodEvent(&committed);
}

void FormattingSampleEdit::textWasChanged()
{
    // The control reports each insertion and deletion while it is still making them, and must not be changed
    // from there; one user action (a paste over a selection, a drop that moves text) may be several of them.
    // The text is checked once the action is complete.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QTimer::singleShot(0, this, &FormattingSampleEdit::checkChange);
}

void FormattingSampleEdit::checkChange()
{
    m_checkQueued = false;
    const QString now = text();
    if (now == m_accepted)
        return;
    if (KeepsFormattingSample(m_loaded, now)) {
        m_accepted = now;
        return;
    }
    // Back to the last good text, with the caret where the change began. The undo history described the text
    // that is gone, so it goes too.
    qsizetype begin = 0;
    while (begin < now.size() && begin < m_accepted.size() && now[begin] == m_accepted[begin])
        ++begin;
    setText(m_accepted);
    ClearUndoStack();
    int column = 0;
    int line = 0;
    columnLine(bytePositionOfOffset(std::min(begin, m_accepted.size())), &column, &line);
    setCaret(column, line);
}
