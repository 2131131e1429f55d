#include "document/EditControlTextStore.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"

EditControlTextStore::EditControlTextStore(CSSEditorSrcView *editor) : m_editor(editor)
{
    connect(editor, &CSSEditorSrcView::aboutToEdit, this, [this](qsizetype from, qsizetype removed, qsizetype added) {
        // An edit from outside the document's steps (a command of the editor's own, a drop) ends the open step
        // before it is recorded, so it is a step of its own.
        if (m_depth == 0)
            closeOpenStep();
        reportChange({from, removed, added});
    });
    // A change the editor begins itself is a step of its own: the open step ends before the control records it.
    connect(editor, &CSSEditorSrcView::aboutToChange, this, [this] {
        if (m_depth == 0)
            closeOpenStep();
    });
    // The control tells its save point reached or left in the middle of the edit that did it: the document looks
    // again then, and once the edit is over (a new text read in is made the saved one after it is in).
    for (auto notice : {&QsciScintillaBase::SCN_SAVEPOINTREACHED, &QsciScintillaBase::SCN_SAVEPOINTLEFT}) {
        connect(editor->TextEditor(), notice, this, [this] {
            reportSavePointMoved();
            QTimer::singleShot(0, this, [this] { reportSavePointMoved(); });
        });
    }
    watchControl();
    // The focus moving anywhere ends a run of writes from one field (a write's own focus moves happen inside its
    // step).
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (m_depth == 0)
            closeOpenStep();
    });
}

EditControlTextStore::~EditControlTextStore()
{
    if (m_editor && m_open)
        m_editor->EndUndoStep();
}

void EditControlTextStore::watchControl()
{
    if (!m_editor)
        return;
    // Installed again, the filter goes before the others: it sees the key before anything acts on it.
    SourceEditControl *control = m_editor->TextEditor();
    control->installEventFilter(this);
    control->viewport()->installEventFilter(this);
}

QString EditControlTextStore::text() const
{
    return m_editor ? m_editor->GetText() : QString();
}

qsizetype EditControlTextStore::length() const
{
    // Counted by the control, without reading the whole text out of it (a caret move asks for this).
    if (!m_editor)
        return 0;
    return m_editor->TextEditor()->textLength();
}

QString EditControlTextStore::textIn(qsizetype from, qsizetype to) const
{
    if (!m_editor || to <= from)
        return QString();
    const SourceEditControl *control = m_editor->TextEditor();
    return control->textOfBytes(control->bytePositionOfOffset(from), control->bytePositionOfOffset(to));
}

void EditControlTextStore::closeOpenStep()
{
    if (m_open && m_depth == 0 && m_editor) {
        m_open = false;
        m_editor->EndUndoStep();
    }
    if (m_depth == 0)
        m_joinable = false;
}

void EditControlTextStore::beginStep(bool joinPrevious)
{
    if (m_depth++ > 0 || !m_editor)
        return;
    if (joinPrevious && canJoinPrevious())
        return;   // the open step goes on
    --m_depth;
    closeOpenStep();
    ++m_depth;
    m_editor->BeginUndoStep();
    m_open = true;
}

void EditControlTextStore::endStep()
{
    if (m_depth == 0)
        return;
    // The control's step stays open for a join; it is closed before anything else can reach the text.
    if (--m_depth == 0)
        m_joinable = m_open;
}

void EditControlTextStore::replace(const TextEdit &edit, bool joinPrevious)
{
    if (!m_editor)
        return;
    beginStep(joinPrevious);
    m_editor->ReplaceText(edit.text, edit.start, edit.end, true);
    endStep();
}

bool EditControlTextStore::canUndo() const
{
    return m_editor && m_editor->CanUndo();
}

bool EditControlTextStore::canRedo() const
{
    return m_editor && m_editor->CanRedo();
}

void EditControlTextStore::undo()
{
    closeOpenStep();
    if (m_editor)
        m_editor->Undo();
}

void EditControlTextStore::redo()
{
    closeOpenStep();
    if (m_editor)
        m_editor->Redo();
}

void EditControlTextStore::setSavePoint()
{
    closeOpenStep();
    if (m_editor) {
        m_editor->TextEditor()->endTypingOverSelection();
        m_editor->TextEditor()->sci(QsciScintillaBase::SCI_SETSAVEPOINT);
    }
}

bool EditControlTextStore::atSavePoint() const
{
    return !m_editor || !m_editor->TextEditor()->isModified();
}

void EditControlTextStore::reset(const QString &text)
{
    closeOpenStep();
    if (m_editor)
        m_editor->SetText(text);
}

bool EditControlTextStore::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::FocusIn:
        closeOpenStep();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

std::optional<TextSelection> EditControlTextStore::selection() const
{
    if (!m_editor)
        return std::nullopt;
    const SourceEditControl *control = m_editor->TextEditor();
    return TextSelection{control->offsetOfBytePosition(control->sci(QsciScintillaBase::SCI_GETANCHOR)),
                         m_editor->caretOffset()};
}

void EditControlTextStore::setSelection(const TextSelection &selection)
{
    if (m_editor)
        m_editor->SetSelection(selection.anchor, selection.caret);
}

QString EditControlTextStore::lineBreak() const
{
    return m_editor ? m_editor->lineBreak() : TextStore::lineBreak();
}

std::optional<TextChange> EditControlTextStore::changeSince(const QString &earlier)
{
    if (!m_editor)
        return std::nullopt;
    const auto edit = m_editor->editSince(earlier);
    if (!edit)
        return std::nullopt;
    return TextChange{edit->from, edit->removed, edit->added};
}
