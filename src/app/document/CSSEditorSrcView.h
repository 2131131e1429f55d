#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class EditorHostCallbacks;
class LexClass;
class SourceEditControl;

// The source editor of a style sheet window: one edit control with the CSS colouring, behind a small
// interface in character offsets (0-based QString indexes into GetText, line breaks included). Scintilla's
// byte positions never leave the control layer.
class CSSEditorSrcView : public QWidget
{
    Q_OBJECT
public:
    explicit CSSEditorSrcView(QWidget *parent = nullptr);
    ~CSSEditorSrcView() override;

    // The window that hears of changes; null for none. Not owned.
    void setHost(EditorHostCallbacks *host) { m_host = host; }
    EditorHostCallbacks *host() const { return m_host; }
    SourceEditControl *TextEditor() const { return m_textEditor; }
    LexClass *lexer() const { return m_lexer; }

    // ---- text
    // The whole text; asked again before the next change, the same copy comes back without reading the control.
    QString GetText() const;
    // The characters from start up to end (clamped to the text).
    QString textRange(qsizetype start, qsizetype end) const;
    // A number that changes with every change of the text.
    quint64 textRevision() const { return m_textRevision; }
    // Replaces the whole text without an undo step and without telling the host. The text's line-break
    // style (CRLF, CR or LF, by its first break) becomes the one every later insertion is converted to.
    // The copy of the whole text kept for GetText, taken out (the next GetText reads the control again).
    QString takeTextCopy();
    // `utf8`, when not empty, is the text's UTF-8 exactly (see SourceEditControl::setAllText).
    void SetText(const QString &text, const QByteArray &utf8 = {});
    // The characters from start up to end become text: an undoable edit reported to the host like typing.
    // start >= end inserts at start. Offsets on a line break count as the end of that line.
    // The text's line breaks are written in the document's style, unless `asWritten`.
    void ReplaceText(const QString &text, qsizetype start, qsizetype end, bool asWritten = false);
    // The whole text, its line breaks as given: a text made from the document's own (the formatted sheet) keeps
    // the line breaks of its comments and strings, whatever their style.
    void ReplaceAllText(const QString &text);
    // When the text is `previous` (that very string, as GetText gave it) with one replacement made through
    // ReplaceText since: where that replacement went. Asked once: the kept text is let go either way.
    struct Edit {
        qsizetype from = 0;
        qsizetype removed = 0;
        qsizetype added = 0;
    };
    std::optional<Edit> editSince(const QString &previous);
    // The selection becomes text; the caret ends after it.
    void SetSelectionText(const QString &text);
    QString GetSelectedText() const;
    // The line break inserted text is converted to.
    QString lineBreak() const;

    // ---- selection and positions
    // Where the selection begins, asked of the control each time (the caret when nothing is selected): every path
    // that moves the caret (typing, Undo, Redo, a drop, a write) is seen by the next question.
    qsizetype GetSelectionStart() const;
    // The caret itself (the moving end of a selection).
    qsizetype caretOffset() const;
    qsizetype GetSelectionLength() const;
    void SetSelection(qsizetype start, qsizetype end);
    // For the type-ahead: caret to offset, then count characters from there selected.
    void SetSelectionStart(qsizetype offset);
    void SetSelectionLength(qsizetype count);
    qsizetype XYToCharOffset(int column, int line) const;
    int CharOffsetToRow(qsizetype offset) const;
    int CharOffsetToColumn(qsizetype offset) const;

    // ---- clipboard and undo
    void Copy();
    void Cut();
    void Paste();
    void Clear();
    void SelectAll();
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    // The edits between the two calls are one undo step that merges with no edit before or after it; calls
    // nest. Without them the control merges consecutive insertions, as it does for typing.
    void BeginUndoStep();
    void EndUndoStep();

    // ---- tokens
    int GetTokenType(int column, int line) const;
    // The word around the character before offset, between token breaks (whitespace, ":", ",", ";", "{",
    // "}"), trimmed; empty when that character is a break, and at offset 0.
    QString GetTokenAtCharPosition(qsizetype offset) const;

    // ---- colouring
    // A new lexer with the user's token styles.
    void SetupColorCoding();
    void SetupTokenStyle(int tokenType);
    // After the token styles changed: a new lexer, and the whole text is coloured again.
    void UpdateColorCoding();
    // Accepted and ignored: the editor keeps the font it was set up with.
    void SetFont(const QString &fontName) { (void)fontName; }

    // Editor state (read by the window and the type-ahead). LastCaretX/LastCaretY: the caret where it was last
    // taken in (reported to the host, or taken up by the window's views).
    int LastCaretX = 0;
    int LastCaretY = 0;
    bool Initialized = false;
    bool Loading = false;
    // Set when the left button goes down on the text; a caret move finds it cleared, or clears it, once the
    // button is no longer held (its release may never reach the text).
    bool MouseDown = false;
    bool CtrlKeyDown = false;
    int TypeAheadReturnType = 0;

    // Passes a change of the text on to the host (not while SetText loads a text).
    void TextChanged();
    // Refreshes the menu state; the host's UpdateMenus ends it.
    void UpdateMenu();
    // Takes in where the caret is now, as a reported caret move does (after a drop, or a click whose release the
    // control kept for itself).
    void takeInCaret() { caretMoved(); }
    // The window's views have taken up the caret where it is now (after keys, a click in a list, a new text, a
    // write of its own): the control's report of that place is no move.
    void caretTakenUp();

signals:
    // Just before each change of the text, whoever made it (typing, Undo, Redo, a drop, a write): the characters
    // [from, from + removed) are about to be replaced by `added` characters (offsets into the text before it).
    void aboutToEdit(qsizetype from, qsizetype removed, qsizetype added);
    // Before the editor begins a change of its own (a paste, a cut, an undo, a replacement, an undo step begun),
    // ahead of anything the control records for it.
    void aboutToChange();

private:
    void caretMoved();
    QString toDocumentLineBreaks(const QString &text) const;
    void positionOf(qsizetype offset, int *column, int *line) const;
    // The characters from start up to end become `inserted`, as they are written. `after`, when given, is the
    // whole text the edit leaves (a Format's result), which the editor then keeps without building it again.
    void replaceStretch(QStringView inserted, qsizetype start, qsizetype end, const QString *after);
    // After an edit of the editor's own: the kept copy of the text becomes the patched one when the control
    // holds exactly that.
    bool takePatchedText(const QString &patched, qsizetype from, QStringView inserted, quint64 revisionBefore);

    friend class ChangeBatch;
    // Inside a batch (one replacement, one undo step, a run of the control's edits) the control's several change
    // notifications reach the host as one.
    void beginBatch();
    void endBatch();
    int m_batchDepth = 0;
    bool m_changedInBatch = false;

    SourceEditControl *m_textEditor = nullptr;
    LexClass *m_lexer = nullptr; // a child of this editor
    EditorHostCallbacks *m_host = nullptr;
    QString m_lineBreak = QStringLiteral("\n");
    quint64 m_textRevision = 0;
    mutable QString m_textCopy;   // GetText's answer at m_textCopyRevision
    mutable std::optional<quint64> m_textCopyRevision;
    // The last replacement made through ReplaceText, with the text it was made to.
    struct {
        QString before;
        quint64 revision = 0;
        qsizetype from = 0, removed = 0, added = 0;
    } m_lastEdit;
    bool m_reportingEdit = false;   // while the control reports an edit that has not happened yet
};
