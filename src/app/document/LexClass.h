#pragma once

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <vector>

#include "document/CssLineScanner.h"

struct TokenStyleValues;

// The CSS colouring lexer of the source editor. It colours line by line with the core scanner and keeps each
// line's end state in the control's per-line state word, so colouring can start at any line. After an edit it
// re-scans from the changed line only until a line hands on the same state it did before; the lines below
// keep their colours. A very long line (a minified sheet is one line of megabytes) is coloured in pieces: as far
// as the view shows it, the rest in idle time, and after an edit from the last place before it where the scan
// can go on (kept as the line is scanned), never again from the line's start.
class LexClass : public QsciLexerCustom
{
    Q_OBJECT
public:
    explicit LexClass(QObject *parent = nullptr);
    // For tests and sample texts: a lexer with its own vocabulary.
    LexClass(LexVocabulary vocabulary, QObject *parent);
    ~LexClass() override;

    const char *language() const override;
    QString description(int style) const override;
    void setEditor(QsciScintilla *editor) override;
    void styleText(int start, int end) override;

    // Token types map to Scintilla style numbers through this table: types below 32 keep their number,
    // larger ones move past Scintilla's reserved styles 32-39 and past the twin styles.
    static int styleForTokenType(int tokenType);
    static int tokenTypeForStyle(int style);
    // Each type below 32 also has a twin style that looks exactly like it (TwinStyleOffset above it). Long lines
    // alternate the two inside a long run of one type, so the control measures the run in short pieces.
    static constexpr int TwinStyleOffset = 64;
    static int twinStyleForTokenType(int tokenType);

    // The look of one token type: the style's colours (-1 keeps the control's own) and its bold and italic over
    // the given font.
    void setTokenStyle(int tokenType, const TokenStyleValues &style, const QFont &font);

    // How values are judged while colouring: the program-wide value test.
    static bool ValidPropertyValue(const QString &propertyName, const QString &value);

    // Lines scanned since the lexer was made or the count was reset (to show how far an edit re-colours).
    qint64 linesScanned() const { return m_linesScanned; }
    void resetLinesScanned() { m_linesScanned = 0; }
    // Bytes scanned likewise, pieces of long lines included.
    qint64 bytesScanned() const { return m_bytesScanned; }

    // Lines of at least this many bytes are coloured in pieces.
    static constexpr long LongLineBytes = 32 * 1024;

    // Colours on from the first byte not coloured yet for about `budgetMs` of work, then stops between two
    // lines or two tokens: what the control does between events while it is shown, so no piece of it holds the
    // window up. A long line is gone on with from within, a piece of at most a few hundred kilobytes at a time
    // (each reads a look-ahead past it) for as long as the time allows; the control measures the line only as far
    // as it is coloured, so a piece costs it little. False when
    // nothing is left to colour.
    bool colourAhead(int budgetMs);
    // How long one piece of that work takes at most.
    static constexpr int BackgroundSliceMs = 10;

private:
    void readFollowingLines();
    void styleNeeded(int position);
    void textModified(int position, int modificationType, const char *text, int length, int linesAdded);
    // The record kept in step with one finished edit at `line` that added (or, negative, removed) lines.
    void editFinished(int line, int linesAdded);
    // An edit announced before it happened is finished by the time anything else happens: its line count is
    // known then.
    void settleAnnouncedEdit();
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    // Scans one line from the given start state and adds its styles to those waiting to be handed over; the
    // line's end state.
    int scanOneLine(int line, int startState);
    // Hands the styles waiting to the control, from where it was told styling goes on. The control notes a change
    // of styles and lays out again what they touch once per call: lines are handed over many at a time.
    void handOverStyles();
    // How many bytes of styles at most wait to be handed over (more would only hold memory).
    static constexpr qsizetype StyleBatchBytes = 256 * 1024;
    // Colours a long line from its start (startState) or from the last resume point at or before the first byte
    // not coloured yet, at least as far as `until` (a byte position). The line's end state, or -1 when the
    // colouring stopped before the line's end.
    int scanLongLinePart(int line, int startState, long until, long firstUnstyled);
    // The byte position of a long line up to which colouring is worth doing now: what the view shows of it and
    // a little past the caret on it, or a piece more than is coloured.
    long longLineHorizon(long lineStart, long firstUnstyled, long requested) const;
    // An edit at the byte position that inserts or deletes so many bytes: the resume points after it move with
    // the text and hold again only once a scan finds the same state at one of them (see m_movedPoints).
    void moveResumePoints(long position, long inserted, long deleted, bool lineBreaks);
    void forgetResumePoints();
    // Lets the control keep the measured widths of the pieces of a line this many bytes long.
    void fitPositionCache(long lineBytes);

    // Whether colouring in the background has used up its time (never outside it).
    bool backgroundTimeUp() const { return m_background && m_backgroundDeadline.hasExpired(); }

    CssLineScanner m_scanner;
    // The line the scanner is scanning, whose following lines it may read.
    int m_scanningLine = -1;
    // Set while colourAhead works: colouring stops once the deadline has passed.
    bool m_background = false;
    QDeadlineTimer m_backgroundDeadline;
    // Lines [0, m_lexedLines) have been coloured and each was scanned with the state its predecessor stores.
    int m_lexedLines = 0;
    // Edited lines that must be scanned again whatever the state words say: [m_forceFrom, m_forceThrough],
    // both -1 when there are none.
    int m_forceFrom = -1;
    int m_forceThrough = -1;
    qint64 m_linesScanned = 0;
    qint64 m_bytesScanned = 0;
    // Where the scan of a long line can go on: byte offsets into the line, ascending, each with the scanner's
    // state there; valid for the line m_resumeLine scanned from the start state m_resumeStartState.
    struct ResumePoint {
        long offset = 0;
        CssLineScanner::Resume resume;
    };
    std::vector<ResumePoint> m_resumePoints;
    // The points after the edits made since the line was last scanned past them, moved with the text: when a scan
    // reaches one in the state it holds, the rest of the line is coloured as before the edits and need not be
    // scanned again (m_resumeLineDone: the line had been coloured to its end).
    std::vector<ResumePoint> m_movedPoints;
    // The first moved point past the offset.
    size_t movedAfter(long offset) const;
    bool m_resumeLineDone = false;
    // The stretches of that line edited since it was last scanned past them, as byte offsets [start, end) in its
    // text as it is now, in order and apart: between two of them the text is as it was, so a scan that reaches a
    // moved point there in the point's own state keeps the old colours up to the next stretch.
    std::vector<std::pair<long, long>> m_editedRanges;
    // The first of m_editedRanges that lies at or after the offset, the one that ends there passed over: end()
    // when none is left; one that begins before the offset (the offset is inside it) when the scan is still in it.
    std::vector<std::pair<long, long>>::const_iterator editedRangeFrom(long offset) const;
    // Edits of the line not yet applied to the points and stretches, each at its byte offset at the time it was
    // made: a run of edits each after the one before (an undone Replace All) or each before it (a Replace All) is
    // applied in one pass over the points when they are next needed, not edit by edit.
    struct PendingEdit {
        long offset = 0;
        long inserted = 0;
        long deleted = 0;
    };
    std::vector<PendingEdit> m_pendingEdits;
    // 1: each after the one before; -1: each before it; 0: not known yet (at one place so far).
    int m_pendingDirection = 0;
    void applyPendingEdits();
    // The moved points, the edited stretches and the pending edits are done with: the line is coloured as its
    // text is.
    void forgetEdits();
    int m_resumeLine = -1;
    int m_resumeStartState = 0;
    std::vector<CssLineToken> m_tokens;
    QByteArray m_styles;
    // The styles of the short lines scanned but not yet handed to the control.
    QByteArray m_pendingStyles;
    // The piece of a long line being scanned, as UTF-16; kept between scans so that its memory is reused.
    QString m_text;
    QMetaObject::Connection m_modifiedConnection;
    // The edit last announced (its line, and the line count before it); line -1 when none is waiting.
    int m_announcedLine = -1;
    int m_announcedLineCount = 0;
};
