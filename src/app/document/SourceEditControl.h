#pragma once

#include <Qsci/qsciscintilla.h>

#include <QPoint>
#include <QTimer>

// The edit control under the source editor: a QsciScintilla in UTF-8 mode that speaks (column, line)
// positions in characters (UTF-16 code units of the line, as QString counts them), both 0-based, column
// first. Scintilla itself counts bytes; every conversion between the two happens here.
class SourceEditControl : public QsciScintilla
{
    Q_OBJECT
public:
    explicit SourceEditControl(QWidget *parent = nullptr);

    // ---- the text buffer
    // The whole text, and setting it without an undo step. Unlike QsciScintilla's text() and setText(), these
    // keep NUL characters and what follows them (Scintilla holds them; only its C-string calls stop there).
    QString allText() const;
    // Answers whether the control now holds that very text: not when a character of it cannot be held (a lone
    // surrogate half goes in as a replacement character). `utf8`, when not empty, is the text's UTF-8 exactly
    // (a UTF-8 file's bytes as read), put in as it is.
    bool setAllText(const QString &text, const QByteArray &utf8 = {});
    // The text between two byte positions, NUL characters included.
    QString textOfBytes(long start, long end) const;
    // The selection replaced by the text, as one undoable edit; the caret ends after it.
    void replaceSelection(const QString &text);
    // From now on edits are reported only just before they happen (SC_MOD_BEFOREINSERT, SC_MOD_BEFOREDELETE),
    // and QsciScintilla::textChanged no longer comes: for the document editor of big sheets, where reports of
    // finished edits cost a walk over the whole text. The lexer copes with both kinds of report.
    void reportEditsBeforehand();

    // The byte position of the nearest byte that is one of `bytes` (ASCII only), searching back from `from`
    // inclusive (-1 when there is none) or forward from `from` inclusive (the text's length when none). They read
    // the buffer in growing pieces, so a nearby answer costs little however long the text is.
    long findByteBackward(long from, const char *bytes) const;
    long findByteForward(long from, const char *bytes) const;

    int NumLines() const;
    // A line's text without its line break; empty past the last line.
    QString GetLine(int line) const;
    // Characters of a line without its break, and with it.
    int GetLineLength(int line) const;
    int GetTrueLineLength(int line) const;
    // Characters in the whole text.
    qsizetype textLength() const;
    // The character offset of a line's first character; past the last line, the text's length.
    qsizetype lineStartOffset(int line) const;

    // Edits, each one undoable step. A position past its line's end is taken as the line's end; a line past
    // the last as the end of the text.
    void Insert(int column, int line, QStringView text);
    void InsertOverwrite(int column1, int line1, int column2, int line2, QStringView text);
    void Delete(int column1, int line1, int column2, int line2);

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    void ClearUndoStack();

    // ---- caret and selection
    bool hasSelection() const;
    // The selection's two ends in the control's order: where it was started (anchor), then the caret.
    void selectionEnds(int *column1, int *line1, int *column2, int *line2) const;
    // UTF-16 code units the main selection holds, counted over the selection alone (no column is looked up, so
    // asking after every edit of a Replace All in a long line costs only the selection's length).
    qsizetype selectionUnits() const;
    int caretColumn() const;
    int caretLine() const;
    void setCaret(int column, int line);
    // Selects from the first position to the second; the caret ends at the second.
    void selectRange(int column1, int line1, int column2, int line2);

    // Indent or outdent the lines the selection touches (the caret's line without a selection).
    void indentSelectedLines();
    void outdentSelectedLines();

    // ---- tokens and geometry
    // The token type of the character at a position (its style), colouring up to there first when needed.
    int tokenTypeAt(int column, int line);
    // The top-left client pixel of a position.
    QPoint pointOf(int column, int line) const;
    int characterWidth() const;
    int lineHeightPixels() const;

    // ---- the lexer's per-line state word
    int lineState(int line) const;
    void setLineState(int line, int word);

    // ---- byte positions <-> characters
    // The byte position of a (column, line) position.
    long bytePosition(int column, int line) const;
    // The (column, line) position of a byte position.
    void columnLine(long position, int *column, int *line) const;
    // Character offset <-> byte position.
    long bytePositionOfOffset(qsizetype offset) const;
    qsizetype offsetOfBytePosition(long position) const;

    // Whether every character of the line (its break included) is one byte: then columns are byte counts.
    bool asciiLine(int line) const;

    // The UTF-8 form Scintilla stores.
    static QByteArray toBytes(QStringView text) { return text.toUtf8(); }

    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return SendScintilla(message, wParam, lParam);
    }

    // Whether colouring beyond what is shown is still to be done while the control is shown.
    bool colouringInBackground() const { return m_backgroundColouring.isActive(); }

    // Keys typed over a selection are one undo step with the selection they replaced: the control would make the
    // first key and the selection one step and the keys after it another, so a step is opened before that first
    // key and stays open while the user goes on typing there. Anything else (another key, a click, the focus
    // going, a change or an undo from elsewhere, a save) ends it first, here.
    void endTypingOverSelection();

    // Many edits made in one go, as one undo step (a Replace All): whoever watches the control hears where the
    // run of edits begins and ends (editRunBegun, editRunEnded), and may take them in as one change.
    class EditRun
    {
    public:
        explicit EditRun(SourceEditControl &control);
        ~EditRun();
        EditRun(const EditRun &) = delete;
        EditRun &operator=(const EditRun &) = delete;

    private:
        SourceEditControl &m_control;
    };

signals:
    void editRunBegun();
    void editRunEnded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_typingOverSelection = false;   // the step opened for keys typed over a selection is open
    // A text key, Backspace or Delete in a long line, handled so that the control lays the line out once for it
    // (see keyPressEvent); false, and nothing done, for any other key or place.
    bool typeIntoLongLine(QKeyEvent *event);
    // Whether the byte position is on a line the lexer colours in pieces (a minified sheet's line).
    bool inLongLine(long position) const;
    // After an edit at the byte position: a long line on screen is coloured at once (see the definition).
    void colourEditedLongLine(long from);
    // A byte position at a character's start with its line and column: columns in a line of wide characters are
    // counted from the nearest such mark, not from the line's start (a minified sheet's line is megabytes long).
    // Every conversion leaves it where it ended; it holds through edits after it (see keepMarkThroughEdit).
    struct ColumnMark {
        long byte = -1;
        int line = -1;
        int column = 0;
    };
    mutable ColumnMark m_mark;
    // The edit last announced and the text's length before it: -1 once it has happened.
    mutable long m_announcedEditAt = -1;
    long m_lengthBeforeEdit = 0;
    void setMark(long position, int line, int column) const;
    // UTF-16 code units of the characters from one byte position up to another, both at a character's start.
    qsizetype unitsBetween(long from, long to) const;
    // Called just before an edit (an insertion or a deletion) at the byte position.
    void keepMarkThroughEdit(long position);
    // The caret's byte position last reported by cursorPositionChanged.
    long m_reportedCaret = -1;
    // Colours the text below what is shown a piece at a time, each piece short, as long as the control is
    // shown; started after every paint that leaves text uncoloured.
    void colourInBackground();
    QTimer m_backgroundColouring;
    // One undo step that changes every line the selection touches.
    void forSelectedLines(void (QsciScintilla::*change)(int line));
};
