/*
 * Provides the shared parts of a style sheet window: tag bookkeeping in the window activation
 * list, the undo-step guard, and the plain-text placeholder window. DocumentUndoStep calls
 * BeginUndoStep when built and EndUndoStep when destroyed, so a command's edits form one undo step
 * on every exit path. The placeholder wraps a QPlainTextEdit, forwards the editing operations to
 * it and reports each change of its modified flag through NotifyStateChanged.
 */
#include "shell/StyleSheetDocument.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"

DocumentUndoStep::DocumentUndoStep(StyleSheetDocument *document) : m_document(document)
{
    if (!m_document)
        return;
    m_widget = m_document->asWidget();
    // A document that is no widget cannot be watched for deletion, so only a watched one can later
    // be found gone.
    m_watched = !m_widget.isNull();
    m_document->BeginUndoStep();
}

DocumentUndoStep::~DocumentUndoStep()
{
    // A window closed by the command itself has no step left to end.
    if (m_document && (!m_watched || m_widget))
        m_document->EndUndoStep();
}

StyleSheetDocument::~StyleSheetDocument()
{
    // A window that goes leaves the activation list, whoever closed it.
    if (!m_tag.isEmpty())
        GetWindowActivationList().remove(m_tag);
}

QWidget *StyleSheetDocument::asWidget()
{
    // A cross-cast from the interface to QWidget: it succeeds for classes that also derive from
    // QWidget, such as PlaceholderStyleSheetDocument, and gives nullptr for any that do not.
    return dynamic_cast<QWidget *>(this);
}

QString StyleSheetDocument::caption()
{
    const QWidget *widget = asWidget();
    return widget ? widget->windowTitle() : QString();
}

void StyleSheetDocument::SetDockStudioWindow(DocumentPane *pane)
{
    m_pane = pane;
}

void StyleSheetDocument::StyleSheetWindowActivated()
{
    // An untagged window adds nothing, so the list never gains an empty tag.
    if (!m_tag.isEmpty())
        GetWindowActivationList().moveToFront(m_tag);
}

void StyleSheetDocument::StyleSheetWindowClosed()
{
    GetWindowActivationList().remove(m_tag);
}

// ---- PlaceholderStyleSheetDocument --------------------------------------------------------------

PlaceholderStyleSheetDocument::PlaceholderStyleSheetDocument(QWidget *parent)
    : QWidget(parent), m_editor(new QPlainTextEdit(this))
{
    // FindLoadedForm compares objectName exactly, so a search for qnStyleSheetWindow finds the
    // placeholder.
    setObjectName(QStringLiteral("qnStyleSheetWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    m_editor->setFont(font);
    // Focus given to the window passes on to the editor.
    setFocusProxy(m_editor);
    connect(m_editor->document(), &QTextDocument::modificationChanged, this, [this] { NotifyStateChanged(); });
}

PlaceholderStyleSheetDocument::~PlaceholderStyleSheetDocument() = default;

void PlaceholderStyleSheetDocument::SetText(const QString &text)
{
    m_editor->setPlainText(text);
    // setPlainText also clears the editor's undo history; resetting the flag afterwards makes
    // freshly set text count as unchanged.
    m_editor->document()->setModified(false);
}

QString PlaceholderStyleSheetDocument::GetText()
{
    return m_editor->toPlainText();
}

bool PlaceholderStyleSheetDocument::IsDirty()
{
    return m_editor->document()->isModified();
}

void PlaceholderStyleSheetDocument::SetIsDirty(bool dirty)
{
    m_editor->document()->setModified(dirty);
}

void PlaceholderStyleSheetDocument::Cut()
{
    m_editor->cut();
}

void PlaceholderStyleSheetDocument::Copy()
{
    m_editor->copy();
}

void PlaceholderStyleSheetDocument::Paste()
{
    m_editor->paste();
}

void PlaceholderStyleSheetDocument::SelectAll()
{
    m_editor->selectAll();
}

void PlaceholderStyleSheetDocument::PutTextAsChange(const QString &text)
{
    // Replacing the whole text through a cursor, unlike setPlainText, keeps the undo history, so
    // the replacement is one step the user can undo.
    QTextCursor cursor(m_editor->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    m_editor->document()->setModified(true);
}

void PlaceholderStyleSheetDocument::Undo()
{
    m_editor->undo();
}

void PlaceholderStyleSheetDocument::Redo()
{
    m_editor->redo();
}

void PlaceholderStyleSheetDocument::SetEditorFocus()
{
    m_editor->setFocus();
}
