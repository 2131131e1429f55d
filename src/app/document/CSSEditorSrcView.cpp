#include "document/CSSEditorSrcView.h"

#include <QGuiApplication>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QVBoxLayout>

#include "document/CssLineScanner.h"
#include "document/EditorHostCallbacks.h"
#include "document/LexClass.h"
#include "document/SourceEditControl.h"
#include "shell/TextFiles.h"
#include "shell/TokenStyles.h"

namespace {
// Large replacements show at once instead of line by line. A control that cannot draw already is left as it is:
// that is its parent's doing (the document area switching its tabs while a sheet is written into), and a control
// stopped and "restored" to that state would be stopped for good, on its own account, and go on showing whatever
// was drawn where it stands (another sheet's text) after its parent draws again.
class PaintingStopped
{
public:
    explicit PaintingStopped(QWidget *w) : m_widget(w), m_stopped(w->updatesEnabled())
    {
        if (m_stopped)
            m_widget->setUpdatesEnabled(false);
    }
    ~PaintingStopped()
    {
        if (m_stopped)
            m_widget->setUpdatesEnabled(true);
    }
    PaintingStopped(const PaintingStopped &) = delete;
    PaintingStopped &operator=(const PaintingStopped &) = delete;

private:
    QWidget *m_widget;
    bool m_stopped;
};

class LoadingGuard
{
public:
    explicit LoadingGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~LoadingGuard() { m_flag = false; }
    LoadingGuard(const LoadingGuard &) = delete;
    LoadingGuard &operator=(const LoadingGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

class ChangeBatch
{
public:
    explicit ChangeBatch(CSSEditorSrcView *editor) : m_editor(editor) { m_editor->beginBatch(); }
    ~ChangeBatch() { m_editor->endBatch(); }
    ChangeBatch(const ChangeBatch &) = delete;
    ChangeBatch &operator=(const ChangeBatch &) = delete;

private:
    CSSEditorSrcView *m_editor;
};

namespace {
QFont editorFont()
{
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The token types that get the user's styles, in the order they are installed. Hack chunks (28) keep the
// control's own look.
constexpr int kStyledTokenTypes[] = {24, 19, 20, 17, 23, 21, 2, 6, 25, 26, 27};
} // namespace

CSSEditorSrcView::CSSEditorSrcView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_textEditor = new SourceEditControl(this);
    m_textEditor->setObjectName(QStringLiteral("TextEditor"));
    m_textEditor->setFont(editorFont());
    layout->addWidget(m_textEditor);

    // The control reports edits just before they happen (see SourceEditControl); the edits the editor makes
    // itself report again once they are done (ChangeBatch). The text's revision moves on at the report, and no
    // copy of the text is kept while an edit is being reported: it would be the text from before the edit.
    m_textEditor->reportEditsBeforehand();
    connect(m_textEditor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length, int, int, int, int, int, int) {
                if (!(type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE)))
                    return;
                // In characters, read while the text is still as it was.
                const qsizetype from = m_textEditor->offsetOfBytePosition(position);
                if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
                    const qsizetype added = text ? QString::fromUtf8(text, length).size() : length;
                    emit aboutToEdit(from, 0, added);
                } else {
                    emit aboutToEdit(from, m_textEditor->offsetOfBytePosition(position + length) - from, 0);
                }
                ++m_textRevision;
                m_lastEdit.before = QString();   // the text no longer follows from it by the one edit
                const bool wasReporting = m_reportingEdit;
                m_reportingEdit = true;
                TextChanged();
                m_reportingEdit = wasReporting;
            });
    connect(m_textEditor, &QsciScintilla::cursorPositionChanged, this, &CSSEditorSrcView::caretMoved);
    // A run of edits made in one go elsewhere (a Replace All) is one change to the window, as the editor's own.
    connect(m_textEditor, &SourceEditControl::editRunBegun, this, &CSSEditorSrcView::beginBatch);
    connect(m_textEditor, &SourceEditControl::editRunEnded, this, &CSSEditorSrcView::endBatch);
    // A change or an undo step begun from elsewhere ends keys typed over a selection first: they are a step of
    // their own.
    connect(this, &CSSEditorSrcView::aboutToChange, m_textEditor, &SourceEditControl::endTypingOverSelection);

    SetupColorCoding();
    // Nothing else is stored for the control, so its set-up is complete here.
    Initialized = true;
}

CSSEditorSrcView::~CSSEditorSrcView()
{
    // The control goes first, while this editor is still whole: the helpers that watch the control's events
    // (the type-ahead among them) reach the control through this editor.
    delete m_textEditor;
    m_textEditor = nullptr;
}

// ---------------------------------------------------------------------------------------------------- text

QString CSSEditorSrcView::GetText() const
{
    // Reading the control converts the whole text; the window and its commands ask for it several times
    // between two changes.
    if (m_textCopyRevision != m_textRevision) {
        QString text = m_textEditor->allText();
        if (m_reportingEdit)
            return text;
        m_textCopy = std::move(text);
        m_textCopyRevision = m_textRevision;
    }
    return m_textCopy;
}

QString CSSEditorSrcView::textRange(qsizetype start, qsizetype end) const
{
    if (m_textCopyRevision == m_textRevision) {
        start = std::clamp<qsizetype>(start, 0, m_textCopy.size());
        return m_textCopy.mid(start, std::max<qsizetype>(end - start, 0));
    }
    const long from = m_textEditor->bytePositionOfOffset(std::max<qsizetype>(start, 0));
    const long to = m_textEditor->bytePositionOfOffset(std::min(end, m_textEditor->textLength()));
    return m_textEditor->textOfBytes(from, to);
}

QString CSSEditorSrcView::takeTextCopy()
{
    m_textCopyRevision.reset();
    return std::exchange(m_textCopy, QString());
}

void CSSEditorSrcView::SetText(const QString &text, const QByteArray &utf8)
{
    {
        PaintingStopped stop(m_textEditor);
        LoadingGuard loading(Loading);
        // The document keeps the line-break style it came with; the first break decides.
        const LineEnding ending = DetectLineEnding(text);
        m_lineBreak = LineBreakText(ending);
        m_textEditor->setEolMode(ending == LineEnding::CRLF ? QsciScintilla::EolWindows
                                 : ending == LineEnding::CR ? QsciScintilla::EolMac
                                                            : QsciScintilla::EolUnix);
        const bool held = m_textEditor->setAllText(text, utf8);
        m_textEditor->ClearUndoStack();
        // The text given is the control's text now: the first reader need not convert all of it back.
        if (held) {
            m_textCopy = text;
            m_textCopyRevision = m_textRevision;
        }
    }
    if (!text.isEmpty())
        SetSelection(0, 0);
}

QString CSSEditorSrcView::lineBreak() const
{
    return m_lineBreak;
}

QString CSSEditorSrcView::toDocumentLineBreaks(const QString &text) const
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (m_lineBreak != QLatin1String("\n"))
        out.replace(QLatin1Char('\n'), m_lineBreak);
    return out;
}

void CSSEditorSrcView::positionOf(qsizetype offset, int *column, int *line) const
{
    *line = CharOffsetToRow(offset);
    *column = int(offset - m_textEditor->lineStartOffset(*line));
}

void CSSEditorSrcView::ReplaceText(const QString &text, qsizetype start, qsizetype end, bool asWritten)
{
    if (asWritten)
        replaceStretch(text, start, end, nullptr);
    else
        replaceStretch(toDocumentLineBreaks(text), start, end, nullptr);
}

void CSSEditorSrcView::replaceStretch(QStringView inserted, qsizetype start, qsizetype end, const QString *after)
{
    int c1 = 0, l1 = 0, c2 = 0, l2 = 0;
    if (m_textEditor->textLength() > 0) {
        positionOf(std::max<qsizetype>(start, 0), &c1, &l1);
        positionOf(std::max<qsizetype>(end, 0), &c2, &l2);
        // A position on a line's break characters counts as the end of that line.
        c1 = std::min(c1, m_textEditor->GetLineLength(l1));
        c2 = std::min(c2, m_textEditor->GetLineLength(l2));
    }
    // With the whole text at hand, the text after the edit is that text with the same replacement: reading
    // it back from the control would convert all of it again.
    std::optional<QString> patched;
    qsizetype from = 0, to = 0;
    if (m_textCopyRevision == m_textRevision) {
        from = XYToCharOffset(c1, l1);
        to = start >= end || m_textCopy.isEmpty() ? from : XYToCharOffset(c2, l2);
        if (from >= 0 && to >= from && to <= m_textCopy.size()) {
            const qsizetype size = m_textCopy.size() - (to - from) + inserted.size();
            if (after && after->size() == size && from == start && to == std::max(start, end)) {
                // The text the caller has is that text: kept as it is, not copied.
                patched = *after;
            } else {
                // Made in one piece: a copy of the shared text that is then changed would be copied twice.
                const QStringView was(m_textCopy);
                patched.emplace();
                patched->reserve(size);
                patched->append(was.first(from)).append(inserted).append(was.sliced(to));
            }
        }
    }
    const quint64 before = m_textRevision;
    {
        ChangeBatch batch(this);
        PaintingStopped stop(m_textEditor);
        if (start >= end || m_textEditor->textLength() == 0)
            m_textEditor->Insert(c1, l1, inserted);
        else
            m_textEditor->InsertOverwrite(c1, l1, c2, l2, inserted);
        QString previous = patched ? m_textCopy : QString();
        if (patched && XYToCharOffset(c1, l1) == from && takePatchedText(*patched, from, inserted, before)) {
            m_lastEdit.before = std::move(previous);
            m_lastEdit.revision = m_textRevision;
            m_lastEdit.from = from;
            m_lastEdit.removed = to - from;
            m_lastEdit.added = inserted.size();
        }
    }
}

std::optional<CSSEditorSrcView::Edit> CSSEditorSrcView::editSince(const QString &previous)
{
    std::optional<Edit> edit;
    // The same characters, not only equal ones: the kept text is the one the edit was made to.
    if (m_lastEdit.revision == m_textRevision && !m_lastEdit.before.isNull()
        && m_lastEdit.before.constData() == previous.constData() && m_lastEdit.before.size() == previous.size())
        edit = Edit{m_lastEdit.from, m_lastEdit.removed, m_lastEdit.added};
    m_lastEdit.before = QString();
    return edit;
}

bool CSSEditorSrcView::takePatchedText(const QString &patched, qsizetype from, QStringView inserted,
                                       quint64 revisionBefore)
{
    if (m_textRevision == revisionBefore || m_textCopyRevision == m_textRevision)
        return false;
    // The control must hold the same: as many characters, and the same ones where the edit went in at both of its
    // ends (a position inside a character pair is moved by the control, and then they differ). In between it holds
    // what was put in, unless that held a character it cannot (half a surrogate pair); read back, a Format's
    // megabytes would be converted again.
    if (m_textEditor->textLength() != patched.size() || !inserted.isValidUtf16())
        return false;
    for (const qsizetype edge : {from, from + inserted.size()}) {
        const qsizetype a = std::max<qsizetype>(edge - 2, 0);
        const qsizetype b = std::min(edge + 2, patched.size());
        const long byteA = m_textEditor->bytePositionOfOffset(a);
        const long byteB = m_textEditor->bytePositionOfOffset(b);
        if (byteB < byteA || m_textEditor->textOfBytes(byteA, byteB) != QStringView(patched).sliced(a, b - a))
            return false;
    }
    m_textCopy = patched;
    m_textCopyRevision = m_textRevision;
    return true;
}

void CSSEditorSrcView::ReplaceAllText(const QString &text)
{
    // Only the stretch that differs is replaced: the caret before it stays, and Undo puts the caret where the
    // change was rather than at the end of the text. Neither end of it splits a line break pair or a surrogate
    // pair, which the control keeps whole.
    const QString current = GetText();
    const qsizetype shorter = std::min(current.size(), text.size());
    qsizetype head = 0;
    while (head < shorter && current[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && current[current.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const auto splits = [](const QString &s, qsizetype at) {
        return at > 0 && at < s.size()
               && ((s[at - 1] == u'\r' && s[at] == u'\n') || (s[at - 1].isHighSurrogate() && s[at].isLowSurrogate()));
    };
    while (head > 0 && (splits(current, head) || splits(text, head)))
        --head;
    while (tail > 0 && (splits(current, current.size() - tail) || splits(text, text.size() - tail)))
        --tail;
    if (head == current.size() && head == text.size())
        return;
    replaceStretch(QStringView(text).sliced(head, text.size() - tail - head), head, current.size() - tail, &text);
}

void CSSEditorSrcView::SetSelectionText(const QString &text)
{
    ChangeBatch batch(this);
    PaintingStopped stop(m_textEditor);
    m_textEditor->replaceSelection(toDocumentLineBreaks(text));
}

QString CSSEditorSrcView::GetSelectedText() const
{
    // The control's own selection, whichever way it was made (the recorded start follows the caret, which
    // may be the selection's far end).
    if (!m_textEditor->hasSelection())
        return QString();
    return m_textEditor->textOfBytes(m_textEditor->sci(QsciScintillaBase::SCI_GETSELECTIONSTART),
                                     m_textEditor->sci(QsciScintillaBase::SCI_GETSELECTIONEND));
}

// ---------------------------------------------------------------------------------------------- positions

qsizetype CSSEditorSrcView::GetSelectionStart() const
{
    const long bytes = std::min(m_textEditor->sci(QsciScintillaBase::SCI_GETSELECTIONSTART),
                                m_textEditor->sci(QsciScintillaBase::SCI_GETSELECTIONEND));
    return m_textEditor->offsetOfBytePosition(bytes);
}

qsizetype CSSEditorSrcView::caretOffset() const
{
    return m_textEditor->offsetOfBytePosition(m_textEditor->sci(QsciScintillaBase::SCI_GETCURRENTPOS));
}

qsizetype CSSEditorSrcView::GetSelectionLength() const
{
    if (!m_textEditor->hasSelection())
        return 0;
    return m_textEditor->selectionUnits();
}

void CSSEditorSrcView::SetSelection(qsizetype start, qsizetype end)
{
    int c1 = 0, l1 = 0, c2 = 0, l2 = 0;
    positionOf(start, &c1, &l1);
    positionOf(end, &c2, &l2);
    m_textEditor->setCaret(c1, l1);
    m_textEditor->selectRange(c1, l1, c2, l2);
    UpdateMenu();
}

void CSSEditorSrcView::SetSelectionStart(qsizetype offset)
{
    int c = 0, l = 0;
    positionOf(offset, &c, &l);
    m_textEditor->setCaret(c, l);
}

void CSSEditorSrcView::SetSelectionLength(qsizetype count)
{
    int c1 = 0, l1 = 0, c2 = 0, l2 = 0;
    const qsizetype start = GetSelectionStart();
    positionOf(start, &c1, &l1);
    positionOf(start + std::max<qsizetype>(count, 0), &c2, &l2);
    m_textEditor->selectRange(c1, l1, c2, l2);
}

qsizetype CSSEditorSrcView::XYToCharOffset(int column, int line) const
{
    return m_textEditor->lineStartOffset(line) + column;
}

int CSSEditorSrcView::CharOffsetToRow(qsizetype offset) const
{
    if (offset <= 0)
        return 0;
    if (offset >= m_textEditor->textLength())
        return m_textEditor->NumLines() - 1;
    return int(m_textEditor->sci(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, offset,
                                 QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16));
}

int CSSEditorSrcView::CharOffsetToColumn(qsizetype offset) const
{
    return int(offset - XYToCharOffset(0, CharOffsetToRow(offset)));
}

// ------------------------------------------------------------------------------------- clipboard and undo

void CSSEditorSrcView::Copy()
{
    m_textEditor->copy();
}

void CSSEditorSrcView::Cut()
{
    {
        ChangeBatch batch(this);
        m_textEditor->cut();
    }
    if (m_host)
        m_host->HandleCutPasteClear(QApplication::clipboard()->text());
}

void CSSEditorSrcView::Paste()
{
    const QString text = QApplication::clipboard()->text();
    {
        ChangeBatch batch(this);
        m_textEditor->paste();
    }
    if (m_host)
        m_host->HandleCutPasteClear(text);
}

void CSSEditorSrcView::Clear()
{
    const QString taken = GetSelectedText();
    {
        ChangeBatch batch(this);
        m_textEditor->removeSelectedText();
    }
    if (m_host)
        m_host->HandleCutPasteClear(taken);
}

void CSSEditorSrcView::SelectAll()
{
    SetSelection(0, m_textEditor->textLength());
}

bool CSSEditorSrcView::CanUndo() const
{
    return m_textEditor->CanUndo();
}

bool CSSEditorSrcView::CanRedo() const
{
    return m_textEditor->CanRedo();
}

void CSSEditorSrcView::BeginUndoStep()
{
    emit aboutToChange();
    m_textEditor->beginUndoAction();
}

void CSSEditorSrcView::EndUndoStep()
{
    m_textEditor->endUndoAction();
}

void CSSEditorSrcView::Undo()
{
    if (!m_textEditor->CanUndo())
        return;
    // A step that replaced text (a Format, a Comment Out, a write) would leave the caret after the last text it
    // put back, as far as the end of the text: it goes to where the undone change begins.
    bool removes = false, inserts = false;
    qsizetype first = -1;
    const QMetaObject::Connection watch = connect(
        this, &CSSEditorSrcView::aboutToEdit, this, [&](qsizetype from, qsizetype removed, qsizetype added) {
            removes = removes || removed > 0;
            inserts = inserts || added > 0;
            first = first < 0 ? from : std::min(first, from);
        });
    {
        ChangeBatch batch(this);
        m_textEditor->Undo();
    }
    disconnect(watch);
    if (removes && inserts)
        SetSelection(first, first);
    if (m_host)
        m_host->Undo();
}

void CSSEditorSrcView::Redo()
{
    if (!m_textEditor->CanRedo())
        return;
    {
        ChangeBatch batch(this);
        m_textEditor->Redo();
    }
    if (m_host)
        m_host->NeedsUpdating(true);
}

// ------------------------------------------------------------------------------------------------- tokens

int CSSEditorSrcView::GetTokenType(int column, int line) const
{
    return m_textEditor->tokenTypeAt(column, line);
}

QString CSSEditorSrcView::GetTokenAtCharPosition(qsizetype offset) const
{
    offset = std::min(offset, m_textEditor->textLength());
    if (offset <= 0)
        return QString();
    // Token breaks include every line break, so the token lies within the line of its character.
    const qsizetype c = offset - 1;
    const int line = CharOffsetToRow(c);
    const QString text = m_textEditor->GetLine(line);
    const qsizetype column = c - m_textEditor->lineStartOffset(line);
    if (column < 0 || column >= text.size() || CssLineScanner::isTokenBreak(text[column]))
        return QString();
    qsizetype end = column;
    while (end < text.size() && !CssLineScanner::isTokenBreak(text[end]))
        ++end;
    qsizetype start = column;
    while (start > 0 && !CssLineScanner::isTokenBreak(text[start - 1]))
        --start;
    return CssLineScanner::trimWhitespace(QStringView(text).mid(start, end - start)).toString();
}

// ----------------------------------------------------------------------------------------------- colouring

void CSSEditorSrcView::SetupColorCoding()
{
    LexClass *old = m_lexer;
    auto *lexer = new LexClass(this);
    const QFont font = editorFont();
    lexer->setDefaultFont(font);
    lexer->setFont(font, -1);
    m_textEditor->setLexer(lexer);
    m_lexer = lexer;
    delete old;
    for (int type : kStyledTokenTypes)
        SetupTokenStyle(type);
}

void CSSEditorSrcView::SetupTokenStyle(int tokenType)
{
    TokenStyleValues v;
    if (!m_lexer || !readTokenStyle(GetTokenStyle(tokenType), &v))
        return;
    m_lexer->setTokenStyle(tokenType, v, editorFont());
}

void CSSEditorSrcView::UpdateColorCoding()
{
    SetupColorCoding();
    // Everything counts as uncoloured again; what is shown is coloured at the next paint, the rest when it
    // comes into view.
    m_textEditor->sci(QsciScintillaBase::SCI_STARTSTYLING, 0, 0);
    m_textEditor->viewport()->update();
}

// ----------------------------------------------------------------------------------------- notifications

void CSSEditorSrcView::beginBatch()
{
    if (m_batchDepth++ == 0)
        emit aboutToChange();
}

void CSSEditorSrcView::endBatch()
{
    if (--m_batchDepth == 0 && m_changedInBatch) {
        m_changedInBatch = false;
        TextChanged();
    }
}

void CSSEditorSrcView::TextChanged()
{
    if (Loading)
        return;
    if (m_batchDepth > 0) {
        m_changedInBatch = true;
        return;
    }
    if (m_host)
        m_host->TextChanged();
    UpdateMenu();
}

void CSSEditorSrcView::UpdateMenu()
{
    // The frame's Edit tools follow once the frame offers them; the host hears of every refresh.
    if (m_host)
        m_host->UpdateMenus();
}

void CSSEditorSrcView::caretTakenUp()
{
    LastCaretX = m_textEditor->caretColumn();
    LastCaretY = m_textEditor->caretLine();
}

// Takes in a caret move: the host hears of every move of the caret, along a line as much as to another one (a
// find that goes on to the next rule of a minified line, an arrow key, a click further along). The host decides
// whether the move takes its views to another rule. A place the window has taken up already (where its own
// write put the caret) is no move.
void CSSEditorSrcView::caretMoved()
{
    if (!Initialized || Loading)
        return;
    UpdateMenu();
    const int column = m_textEditor->caretColumn();
    const int line = m_textEditor->caretLine();
    if (column == LastCaretX && line == LastCaretY)
        return;
    // Moves are held back while the left button is down on the text (a drag selecting); the button is asked of
    // the system, not only of the flag: a drag of the selection that ends outside the text (dropped on another
    // window, cancelled with Esc) never brings its release here, and a flag only that release cleared would hold
    // every later move back for good.
    if (MouseDown && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        return;
    MouseDown = false;
    LastCaretX = column;
    LastCaretY = line;
    if (m_host)
        m_host->SelectionChanged();
}
