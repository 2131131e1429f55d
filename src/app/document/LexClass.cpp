#include "document/LexClass.h"

#include <Qsci/qsciscintilla.h>

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "document/Utf8Units.h"
#include "model/ColourValues.h"
#include "shell/TokenStyles.h"

namespace {
// Bytes that one UTF-16 code unit takes in UTF-8 (a surrogate pair takes four in all).
inline int utf8Bytes(char16_t u)
{
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    if (u >= 0xD800 && u <= 0xDFFF)
        return 2;
    return 3;
}

// A long line's scan may stop every this many bytes to be gone on with later.
constexpr long ResumeSpacing = 512;
// How far past what is coloured a piece of a long line reaches at least (idle colouring goes on in such pieces).
constexpr long PieceBytes = 16 * 1024;
// How far a piece of a long line coloured in the background reaches at most: the text a piece reads in reaches
// a look-ahead past it, and read to the line's end it would cost more than the piece's time.
constexpr long BackgroundPieceBytes = 256 * 1024;
// How far past the caret a long line is coloured when the caret is on it: the control measures a little past it.
constexpr long CaretMarginBytes = 16 * 1024;
// How many edited stretches of a long line are told apart (see m_editedRanges).
constexpr size_t MaxEditedRanges = 1 << 16;
// How far past the piece the scanner may look to decide where a token ends (a value's end, a string's).
constexpr long LookAheadBytes = 1024 * 1024;

// The control measures the text of a line run by run of one style, and keeps the widths it measured only for
// runs shorter than 30 bytes. A long line is laid out whole after every edit in it, so on a minified sheet every
// key would measure megabytes of text again. Runs of one style in a long line are therefore cut into pieces of
// at most this many bytes, at the places where a sheet's names and numbers begin, so that the same pieces come
// back again and again and their widths are found in the cache.
constexpr long MeasuredPieceBytes = 24;
// Pieces are not cut shorter than this (each piece costs the control a look-up): short names and numbers go
// together, as they come back together in a sheet.
constexpr long MinPieceBytes = 12;
// The most entries that cache is given (each a few dozen bytes once used).
constexpr long MaxPositionCacheEntries = 1L << 19;

inline bool startsPiece(char c)
{
    switch (c) {
    case ' ':
    case ',':
    case '.':
    case '#':
    case ':':
    case '>':
    case '+':
    case '~':
    case '(':
    case ')':
    case '[':
        return true;
    default:
        return false;
    }
}

// Cuts the runs of one style in `styles` (the styles of `bytes`, `count` of them) that are too long to be kept in
// the control's cache: the pieces alternate between the style and its twin, which looks the same.
void cutLongRuns(char *styles, const char *bytes, long count)
{
    for (long i = 0; i < count;) {
        const char style = styles[i];
        long end = i + 1;
        while (end < count && styles[end] == style)
            ++end;
        const char twin = char(LexClass::twinStyleForTokenType(LexClass::tokenTypeForStyle(uchar(style))));
        if (end - i > MeasuredPieceBytes && twin != style) {
            long pieceStart = i;
            bool inTwin = false;
            for (long p = i + 1; p < end; ++p) {
                const uchar b = uchar(bytes[p]);
                if ((b & 0xC0) == 0x80)
                    continue; // inside a character
                if ((startsPiece(char(b)) && p - pieceStart >= MinPieceBytes) || p - pieceStart >= MeasuredPieceBytes) {
                    if (inTwin)
                        std::fill(styles + pieceStart, styles + p, twin);
                    inTwin = !inTwin;
                    pieceStart = p;
                }
            }
            if (inTwin)
                std::fill(styles + pieceStart, styles + end, twin);
        }
        i = end;
    }
}
} // namespace

LexClass::LexClass(QObject *parent) : QsciLexerCustom(parent)
{
    readFollowingLines();
}

LexClass::LexClass(LexVocabulary vocabulary, QObject *parent)
    : QsciLexerCustom(parent), m_scanner(std::move(vocabulary))
{
    readFollowingLines();
}

void LexClass::readFollowingLines()
{
    // The scanner may read on past the line it scans (a nested rule's selector whose "{" stands lower down): the
    // text from the start of the next line, as far as it asks.
    m_scanner.setFollowingText([this](int maxChars) -> QString {
        if (!editor() || m_scanningLine < 0)
            return QString();
        const long length = send(QsciScintillaBase::SCI_GETLENGTH);
        const long from = send(QsciScintillaBase::SCI_POSITIONFROMLINE, m_scanningLine + 1);
        if (from < 0 || from >= length)
            return QString();
        // A UTF-16 unit takes at most three bytes; a character cut at the end is read as a replacement character,
        // which only the last place read can hold.
        const long bytes = std::min(length - from, long(maxChars) * 3);
        const char *text = reinterpret_cast<const char *>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, from, bytes));
        return text ? QString::fromUtf8(text, bytes).left(maxChars) : QString();
    });
}

LexClass::~LexClass() = default;

void LexClass::setTokenStyle(int tokenType, const TokenStyleValues &style, const QFont &font)
{
    const auto colour = [](int bgr) { return QColor(RedOf(bgr), GreenOf(bgr), BlueOf(bgr)); };
    QFont styled = font;
    styled.setBold(style.bold);
    styled.setItalic(style.italic);
    for (const int number : {styleForTokenType(tokenType), twinStyleForTokenType(tokenType)}) {
        setColor(style.textColor == -1 ? defaultColor() : colour(style.textColor), number);
        setPaper(style.backgroundColor == -1 ? defaultPaper() : colour(style.backgroundColor), number);
        setFont(styled, number);
    }
}

const char *LexClass::language() const
{
    return "CSS";
}

QString LexClass::description(int style) const
{
    switch (tokenTypeForStyle(style)) {
    case CssEndOfLine:
        return QStringLiteral("Default");
    case 2:
        return QStringLiteral("Unused");
    case CssComment:
        return QStringLiteral("Comment");
    case CssRulePunctuation:
        return QStringLiteral("Colon or semicolon");
    case CssProperty:
        return QStringLiteral("Property");
    case CssUnknownProperty:
        return QStringLiteral("Unrecognised property");
    case CssValue:
        return QStringLiteral("Value");
    case CssBrace:
        return QStringLiteral("Brace");
    case CssSelector:
        return QStringLiteral("Selector");
    case CssMedia:
        return QStringLiteral("@media");
    case CssImportant:
        return QStringLiteral("!important");
    case CssInvalidValue:
        return QStringLiteral("Invalid value");
    case CssHackChunk:
        return QStringLiteral("Hack");
    default:
        return QString();
    }
}

int LexClass::styleForTokenType(int tokenType)
{
    if (tokenType < 0)
        return 0;
    if (tokenType < 32)
        return tokenType;
    if (tokenType < 56)
        return tokenType + 8; // 40-63
    return std::min(tokenType + 40, 255); // past the twins at 64-95
}

int LexClass::twinStyleForTokenType(int tokenType)
{
    if (tokenType < 0 || tokenType >= 32)
        return styleForTokenType(tokenType);
    return tokenType + TwinStyleOffset;
}

int LexClass::tokenTypeForStyle(int style)
{
    if (style < 32)
        return style;
    if (style < 40)
        return -1; // Scintilla's own styles (default, line numbers, braces, ...)
    if (style < 64)
        return style - 8;
    if (style < 96)
        return style - TwinStyleOffset;
    return style - 40;
}

bool LexClass::ValidPropertyValue(const QString &propertyName, const QString &value)
{
    return LexValidPropertyValue(propertyName, value);
}

long LexClass::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return editor()->SendScintilla(message, wParam, lParam);
}

void LexClass::setEditor(QsciScintilla *newEditor)
{
    if (m_modifiedConnection)
        disconnect(m_modifiedConnection);
    QsciLexerCustom::setEditor(newEditor);
    m_lexedLines = 0;
    m_forceFrom = m_forceThrough = -1;
    m_announcedLine = -1;
    forgetResumePoints();
    if (newEditor) {
        m_modifiedConnection = connect(newEditor, &QsciScintillaBase::SCN_MODIFIED, this,
                                       [this](int position, int type, const char *text, int length,
                                              int linesAdded, int, int, int, int,
                                              int) { textModified(position, type, text, length, linesAdded); });
    }
}

// Keeps the record of coloured lines in step with edits. The edited line and any lines an edit adds, plus the
// line after them (whose predecessor's stored word an added or removed line break may have replaced), are
// scanned again whatever the state words say.
void LexClass::textModified(int position, int modificationType, const char *text, int length, int linesAdded)
{
    settleAnnouncedEdit();
    // Every edit is announced before it happens, whatever else is reported of it.
    if (modificationType & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
        const bool lineBreaks = text && length > 0
                                && (std::memchr(text, '\n', size_t(length)) || std::memchr(text, '\r', size_t(length)));
        moveResumePoints(position, length, 0, lineBreaks);
    } else if (modificationType & QsciScintillaBase::SC_MOD_BEFOREDELETE) {
        moveResumePoints(position, 0, length,
                         send(QsciScintillaBase::SCI_LINEFROMPOSITION, position + length)
                             != send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    }
    const int line = int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    if (modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)) {
        editFinished(line, linesAdded);
    } else if (modificationType & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE)) {
        // The control may report edits only before they happen (see SourceEditControl); the line of an edit's
        // start is the same before and after it.
        m_announcedLine = line;
        m_announcedLineCount = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    }
}

void LexClass::forgetResumePoints()
{
    m_resumePoints.clear();
    forgetEdits();
    m_resumeLine = -1;
    m_resumeLineDone = false;
}

void LexClass::moveResumePoints(long position, long inserted, long deleted, bool lineBreaks)
{
    if (m_resumeLine < 0)
        return;
    const int line = int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    if (line > m_resumeLine)
        return;
    if (lineBreaks) {
        // Lines come and go: the points are made again when the line is next scanned.
        forgetResumePoints();
        return;
    }
    // An edit in a line above leaves the line's text as it is; the state the line begins in is checked when it
    // is scanned next.
    if (line < m_resumeLine)
        return;
    // Noted, to be applied with the edits that follow it in the same direction.
    const long offset = position - send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    if (!m_pendingEdits.empty()) {
        const PendingEdit &last = m_pendingEdits.back();
        const bool after = offset >= last.offset + last.inserted;
        const bool before = offset + deleted <= last.offset;
        // Edits at one place (a deletion and an insertion that replace a match) go in a run either way; the first
        // edit elsewhere sets its direction.
        if (m_pendingDirection == 0 && after != before)
            m_pendingDirection = after ? 1 : -1;
        if (m_pendingDirection > 0 ? !after : m_pendingDirection < 0 ? !before : !(after && before)) {
            applyPendingEdits();
            m_pendingDirection = 0;
        }
    }
    m_pendingEdits.push_back({offset, inserted, deleted});
}

void LexClass::applyPendingEdits()
{
    if (m_pendingEdits.empty())
        return;
    // The edits at their places in the text as it was before all of them, in the order of the line.
    struct Edit {
        long from;
        long deleted;
        long inserted;
    };
    std::vector<Edit> edits;
    edits.reserve(m_pendingEdits.size());
    if (m_pendingDirection >= 0) {
        long moved = 0;
        for (const PendingEdit &e : m_pendingEdits) {
            edits.push_back({e.offset - moved, e.deleted, e.inserted});
            moved += e.inserted - e.deleted;
        }
    } else {
        for (auto e = m_pendingEdits.rbegin(); e != m_pendingEdits.rend(); ++e)
            edits.push_back({e->offset, e->deleted, e->inserted});
    }
    m_pendingEdits.clear();
    m_pendingDirection = 0;

    // Places in the old text, asked for in their order, moved to the new: -1 for a place inside deleted text, or
    // with `clamped` the start or end of what replaced it.
    struct Mover {
        const std::vector<Edit> &edits;
        size_t next = 0;
        long shift = 0; // what the edits before `next` added
        long place(long at, int clamped = 0)
        {
            while (next < edits.size() && edits[next].from + edits[next].deleted < at) {
                shift += edits[next].inserted - edits[next].deleted;
                ++next;
            }
            if (next < edits.size() && edits[next].from < at) {
                if (clamped == 0)
                    return -1;
                return edits[next].from + shift + (clamped > 0 ? edits[next].inserted : 0);
            }
            return at + shift;
        }
    };
    // The state after a ";" or a brace depends on nothing after it, so the points up to the first edit still hold.
    // Those after it move with the text; whether they hold again is known only when a scan reaches one of them.
    std::vector<ResumePoint> moved;
    const auto resumeFrom = std::upper_bound(m_resumePoints.begin(), m_resumePoints.end(), edits.front().from,
                                             [](long o, const ResumePoint &p) { return o < p.offset; });
    Mover resumeMover{edits};
    for (auto p = resumeFrom; p != m_resumePoints.end(); ++p) {
        const long at = resumeMover.place(p->offset);
        if (at >= 0)
            moved.push_back({at, std::move(p->resume)});
    }
    m_resumePoints.erase(resumeFrom, m_resumePoints.end());
    Mover movedMover{edits};
    for (ResumePoint &p : m_movedPoints) {
        const long at = movedMover.place(p.offset);
        if (at >= 0)
            moved.push_back({at, std::move(p.resume)});
    }
    m_movedPoints = std::move(moved);

    // The stretches edited before move with these edits, and join theirs where they meet.
    std::vector<std::pair<long, long>> ranges;
    ranges.reserve(m_editedRanges.size() + edits.size());
    Mover rangeMover{edits};
    for (const auto &[start, end] : m_editedRanges) {
        const long from = rangeMover.place(start, -1);
        ranges.push_back({from, std::max(from, rangeMover.place(end, 1))});
    }
    long shift = 0;
    for (const Edit &e : edits) {
        ranges.push_back({e.from + shift, e.from + shift + e.inserted});
        shift += e.inserted - e.deleted;
    }
    std::sort(ranges.begin(), ranges.end());
    m_editedRanges.clear();
    for (const auto &r : ranges) {
        if (!m_editedRanges.empty() && r.first <= m_editedRanges.back().second)
            m_editedRanges.back().second = std::max(m_editedRanges.back().second, r.second);
        else
            m_editedRanges.push_back(r);
    }
    // Edits beyond counting (a Replace All of a character) are held as one stretch.
    if (m_editedRanges.size() > MaxEditedRanges)
        m_editedRanges = {{m_editedRanges.front().first, m_editedRanges.back().second}};
}

void LexClass::forgetEdits()
{
    m_movedPoints.clear();
    m_editedRanges.clear();
    m_pendingEdits.clear();
    m_pendingDirection = 0;
}

size_t LexClass::movedAfter(long offset) const
{
    return size_t(std::upper_bound(m_movedPoints.begin(), m_movedPoints.end(), offset,
                                   [](long o, const ResumePoint &p) { return o < p.offset; })
                  - m_movedPoints.begin());
}

void LexClass::settleAnnouncedEdit()
{
    if (m_announcedLine < 0 || !editor())
        return;
    const int line = m_announcedLine;
    m_announcedLine = -1;
    editFinished(line, int(send(QsciScintillaBase::SCI_GETLINECOUNT)) - m_announcedLineCount);
}

void LexClass::editFinished(int line, int linesAdded)
{
    if (line < m_lexedLines)
        m_lexedLines = std::max(line, m_lexedLines + linesAdded);
    // Lines below the edit move with it.
    if (m_forceThrough >= 0) {
        if (m_forceFrom > line)
            m_forceFrom = std::max(line, m_forceFrom + linesAdded);
        if (m_forceThrough > line)
            m_forceThrough = std::max(line, m_forceThrough + linesAdded);
    }
    const int last = linesAdded != 0 ? line + std::max(linesAdded, 0) + 1 : line;
    if (m_forceThrough < 0) {
        m_forceFrom = line;
        m_forceThrough = last;
    } else {
        m_forceFrom = std::min(m_forceFrom, line);
        m_forceThrough = std::max(m_forceThrough, last);
    }
    // Lines that were never coloured are scanned when reached anyway.
    m_forceThrough = std::min(m_forceThrough, m_lexedLines - 1);
    if (m_forceFrom > m_forceThrough)
        m_forceFrom = m_forceThrough = -1;
}

// Scans one line from the given start state; its styles wait with those of the lines before it.
int LexClass::scanOneLine(int line, int startState)
{
    const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long lineEnd = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    const long nextStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
    const long textBytes = lineEnd - lineStart;
    const long allBytes = std::max(nextStart - lineStart, textBytes);
    const char *bytes = reinterpret_cast<const char *>(
        send(QsciScintillaBase::SCI_GETRANGEPOINTER, lineStart, textBytes));
    const QString text = textBytes > 0 && bytes ? QString::fromUtf8(bytes, textBytes) : QString();

    m_tokens.clear();
    m_scanningLine = line;
    const int endState = m_scanner.scanLine(text, startState, &m_tokens);
    ++m_linesScanned;
    m_bytesScanned += textBytes;

    // Added to the styles of the lines before it: the control takes them in one piece (see handOverStyles).
    const qsizetype before = m_pendingStyles.size();
    m_pendingStyles.resize(before + allBytes);
    char *out = m_pendingStyles.data() + before;
    const bool ascii = text.size() == textBytes;
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    long at = 0;
    for (const CssLineToken &t : m_tokens) {
        if (t.length <= 0)
            continue;
        long n = t.length;
        if (!ascii) {
            n = 0;
            for (int i = t.column; i < t.column + t.length; ++i)
                n += utf8Bytes(units[i]);
        }
        std::fill_n(out + at, std::min(n, allBytes - at), char(styleForTokenType(t.kind)));
        at += n;
    }
    if (at < allBytes)
        std::fill_n(out + at, allBytes - at, char(styleForTokenType(CssEndOfLine)));
    if (m_pendingStyles.size() >= StyleBatchBytes)
        handOverStyles();
    return endState;
}

void LexClass::handOverStyles()
{
    if (m_pendingStyles.isEmpty())
        return;
    send(QsciScintillaBase::SCI_SETSTYLINGEX, m_pendingStyles.size(),
         reinterpret_cast<long>(m_pendingStyles.constData()));
    m_pendingStyles.resize(0);
}

void LexClass::fitPositionCache(long lineBytes)
{
    // About one entry for every 16 bytes of the line, in powers of two: the pieces of a minified sheet repeat,
    // and a cache too small for the line's distinct pieces would forget them before the next key needs them.
    long entries = 1L << 16;
    while (entries < lineBytes / 16 && entries < MaxPositionCacheEntries)
        entries *= 2;
    if (entries > send(QsciScintillaBase::SCI_GETPOSITIONCACHE))
        send(QsciScintillaBase::SCI_SETPOSITIONCACHE, entries);
}

long LexClass::longLineHorizon(long lineStart, long firstUnstyled, long requested) const
{
    const long xOffset = send(QsciScintillaBase::SCI_GETXOFFSET);
    const long width = editor()->viewport() ? editor()->viewport()->width() : editor()->width();
    const long charWidth = std::max(
        1L, long(editor()->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_DEFAULT, "i")));
    // Columns count UTF-16 units, each at most three bytes.
    long shown = lineStart + ((xOffset + width) / charWidth + 2) * 3;
    // The control measures the line up to the caret and the selection's other end before it shows them (Go To
    // Line, a key, a paste): text measured before it is coloured is measured again when its colours come.
    const long lineEnd = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, send(QsciScintillaBase::SCI_LINEFROMPOSITION, lineStart));
    for (const long end : {send(QsciScintillaBase::SCI_GETCURRENTPOS), send(QsciScintillaBase::SCI_GETANCHOR)}) {
        if (end >= lineStart && end <= lineEnd)
            shown = std::max(shown, end + CaretMarginBytes);
    }
    return std::min(requested, std::max(shown, std::max(firstUnstyled, lineStart) + PieceBytes));
}

int LexClass::scanLongLinePart(int line, int startState, long until, long firstUnstyled)
{
    const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long lineBytes = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line) - lineStart;
    const long allBytes = std::max(send(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1) - lineStart, lineBytes);
    if (m_resumeLine != line || m_resumeStartState != startState) {
        forgetResumePoints();
        m_resumeLine = line;
        m_resumeStartState = startState;
    }
    applyPendingEdits();
    // From the last resume point before the first byte not coloured; the points after it are noted again as the
    // scan passes them.
    const long unstyled = std::clamp(firstUnstyled - lineStart, 0L, lineBytes);
    const auto after = std::upper_bound(m_resumePoints.begin(), m_resumePoints.end(), unstyled,
                                        [](long o, const ResumePoint &p) { return o < p.offset; });
    long from = 0;
    CssLineScanner::Resume resume;
    const bool resuming = after != m_resumePoints.begin();
    if (resuming) {
        from = std::prev(after)->offset;
        resume = std::prev(after)->resume;
    }
    m_resumePoints.erase(after, m_resumePoints.end());

    const long target = std::clamp(until - lineStart, from + 1, lineBytes);
    long windowEnd = std::min(lineBytes, target + LookAheadBytes);
    const long readable = std::min(lineBytes, windowEnd + 4) - from;
    const char *bytes =
        reinterpret_cast<const char *>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, lineStart + from, readable));
    // A piece that ends before the line does ends between two characters.
    while (windowEnd < lineBytes && windowEnd > from && (uchar(bytes[windowEnd - from]) & 0xC0) == 0x80)
        --windowEnd;
    const bool wholeRest = windowEnd == lineBytes;
    // Read into the buffer the earlier pieces were read into: a piece of a long line is megabytes, and memory
    // fresh from the system costs more to write the first time than the scan of the piece does.
    m_text.resize(bytes ? windowEnd - from : 0);
    if (bytes) {
        QStringDecoder toUnits(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QChar *written = toUnits.appendToBuffer(m_text.data(), QByteArrayView(bytes, windowEnd - from));
        m_text.truncate(written - m_text.constData());
    }
    const QStringView text = m_text;
    m_scanningLine = line;
    if (resuming)
        m_scanner.ResumeLineScan(text, resume);
    else
        m_scanner.BeginLineScan(text, startState);
    ++m_linesScanned;

    const bool ascii = text.size() == windowEnd - from;
    const char16_t *units = reinterpret_cast<const char16_t *>(text.data());
    m_styles.resize(0);
    long at = from;
    // Where the styles in m_styles begin.
    long stylesFrom = from;
    long lastPoint = from;
    int endState = -1;
    // The points that an edit moved are passed one after the other; reaching one with the same state as before
    // the edit means the text up to the next edited stretch keeps its colours, and the rest of the line does
    // when no stretch is left.
    size_t nextMoved = 0;
    bool converged = false;
    unsigned backgroundTokens = 0;
    // Hands the styles gathered to the control.
    const auto styleGathered = [&] {
        m_bytesScanned += at - stylesFrom;
        if (bytes)
            cutLongRuns(m_styles.data(), bytes + (stylesFrom - from),
                        std::min<long>(m_styles.size(), windowEnd - stylesFrom));
        send(QsciScintillaBase::SCI_STARTSTYLING, lineStart + stylesFrom, 0);
        send(QsciScintillaBase::SCI_SETSTYLINGEX, m_styles.size(), reinterpret_cast<long>(m_styles.constData()));
        m_styles.resize(0);
    };
    // Growing the cache costs tens of milliseconds the first time: a control on screen does it in the background,
    // not in the piece it colours for a paint, and before the piece it colours then, whose time it takes.
    if (m_background)
        fitPositionCache(lineBytes);
    for (;;) {
        const CssLineToken t = m_scanner.ScanToken();
        if (t.kind == CssEndOfLine) {
            if (wholeRest) {
                endState = m_scanner.state();
                m_styles.append(allBytes - at, char(styleForTokenType(CssEndOfLine)));
                at = allBytes;
            }
            break;
        }
        // A token that reaches the end of the piece may go on past it: it is coloured from a longer piece.
        if (!wholeRest && t.column + t.length >= text.size() && at > from)
            break;
        long n = t.length;
        if (!ascii) {
            n = 0;
            for (int i = t.column; i < t.column + t.length; ++i)
                n += utf8Bytes(units[i]);
        }
        m_styles.append(n, char(styleForTokenType(t.kind)));
        at += n;
        const char16_t first = units[t.column];
        if ((t.kind == CssBrace || (t.kind == CssRulePunctuation && first == u';')) && at - lastPoint >= ResumeSpacing
            && m_scanner.atResumePoint()) {
            m_resumePoints.push_back({at, m_scanner.resumePoint()});
            lastPoint = at;
        }
        if (m_resumeLineDone) {
            while (nextMoved < m_movedPoints.size() && m_movedPoints[nextMoved].offset < at)
                ++nextMoved;
            const bool atMoved = nextMoved < m_movedPoints.size() && m_movedPoints[nextMoved].offset == at;
            const auto edited = atMoved ? editedRangeFrom(at) : m_editedRanges.end();
            const long editedFrom = edited == m_editedRanges.end() ? -1 : edited->first;
            if (atMoved && (edited == m_editedRanges.end() || editedFrom >= at) && m_scanner.atResumePoint()
                && m_scanner.resumePoint() == m_movedPoints[nextMoved].resume) {
                if (edited == m_editedRanges.end()) {
                    converged = true;
                    break;
                }
                // The text from here to the next edited stretch is as it was: the scan goes on from the last
                // moved point before that stretch, whose state holds again, and so do the points passed over.
                const size_t skipTo = movedAfter(editedFrom) - 1;
                const long to = m_movedPoints[skipTo].offset;
                if (to > at) {
                    if (!m_resumePoints.empty() && m_resumePoints.back().offset == at)
                        ++nextMoved; // noted again by this scan
                    for (size_t k = nextMoved; k <= skipTo; ++k)
                        m_resumePoints.push_back({m_movedPoints[k].offset, m_movedPoints[k].resume});
                    nextMoved = skipTo + 1;
                    lastPoint = to;
                    styleGathered();
                    const long skipped = at;
                    at = stylesFrom = to;
                    if (at >= target)
                        break;
                    const qsizetype passed =
                        ascii ? qsizetype(to - skipped)
                              : utf16UnitsOfUtf8(reinterpret_cast<const unsigned char *>(bytes) + (skipped - from),
                                                 to - skipped);
                    m_scanner.JumpTo(int(t.column + t.length + passed), m_movedPoints[skipTo].resume);
                    continue;
                }
            }
        }
        if (at >= target && at < lineBytes)
            break;
        // In the background the line is coloured for a while, not to a place: stopped between two tokens
        // (the clock is read every so many of them).
        if (m_background && at > unstyled && at < lineBytes && (++backgroundTokens & 127) == 0
            && m_backgroundDeadline.hasExpired())
            break;
    }
    if (!m_background && !editor()->isVisible())
        fitPositionCache(lineBytes);
    styleGathered();
    if (converged) {
        // The points from here on hold again, and so does the end state stored for the line when it was last
        // coloured to its end.
        if (!m_resumePoints.empty() && m_resumePoints.back().offset == at)
            ++nextMoved; // noted again by this scan
        for (size_t k = nextMoved; k < m_movedPoints.size(); ++k)
            m_resumePoints.push_back({m_movedPoints[k].offset, std::move(m_movedPoints[k].resume)});
        forgetEdits();
        send(QsciScintillaBase::SCI_STARTSTYLING, lineStart + allBytes, 0);
        return int(send(QsciScintillaBase::SCI_GETLINESTATE, line)) & (CssLexStateMask | CssLookedAhead);
    }
    // The moved points passed were passed in another state (or noted again): they no longer hold. The stretches
    // passed are coloured anew.
    m_movedPoints.erase(m_movedPoints.begin(), m_movedPoints.begin() + long(movedAfter(at)));
    m_editedRanges.erase(m_editedRanges.begin(), editedRangeFrom(at));
    // The colours after where this scan stopped were made from the states of an earlier scan, which this one may
    // not have had there: no later scan takes them as they stand without going on past this place.
    if (endState < 0 && (m_editedRanges.empty() || m_editedRanges.front().first > at))
        m_editedRanges.insert(m_editedRanges.begin(), {at, at});
    if (endState >= 0) {
        m_resumeLineDone = true;
        forgetEdits();
    }
    return endState;
}

std::vector<std::pair<long, long>>::const_iterator LexClass::editedRangeFrom(long offset) const
{
    return std::lower_bound(m_editedRanges.begin(), m_editedRanges.end(), offset,
                            [](const std::pair<long, long> &r, long o) {
                                return r.second < o || (r.second == o && r.first < o);
                            });
}

void LexClass::styleText(int start, int end)
{
    if (!editor())
        return;
    settleAnnouncedEdit();
    // Colouring is asked for from the start of the line that holds the first byte not coloured; a long line is
    // gone on with from within.
    const long firstUnstyled = std::max<long>(start, send(QsciScintillaBase::SCI_GETENDSTYLED));
    const int lineCount = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    int line = int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    // The line asked for is coloured whatever else happens (the lines above it that are coloured again first take
    // no time of its own).
    const int askedLine = line;
    // A line whose colours the lines after it decided (a nested rule's selector with its "{" further down) is
    // coloured again with them. Long lines are left as they are: they are coloured from within.
    while (line > 0 && (send(QsciScintillaBase::SCI_GETLINESTATE, line - 1) & CssLookedAhead)
           && send(QsciScintillaBase::SCI_LINELENGTH, line - 1) < LongLineBytes)
        --line;
    // The last line asked for is the one holding the last byte before end.
    // (At the end of the text that includes an empty last line, so every line gets its state word.)
    const int lastLine = end >= send(QsciScintillaBase::SCI_GETLENGTH)
                             ? lineCount - 1
                             : (end > start ? int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1)) : line);

    // In the background colouring stops between two lines once its time is up, unless all that is left is the
    // empty last line: it has no byte to leave uncoloured, so nothing would bring the colouring back to give it its
    // state word.
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    const auto timeUpBefore = [&](int next) {
        return backgroundTimeUp() && send(QsciScintillaBase::SCI_POSITIONFROMLINE, next) < length;
    };
    send(QsciScintillaBase::SCI_STARTSTYLING, send(QsciScintillaBase::SCI_POSITIONFROMLINE, line), 0);
    // The styles of the lines scanned are handed over however the colouring ends.
    struct HandOver {
        LexClass *lexer;
        ~HandOver() { lexer->handOverStyles(); }
    } handOver{this};
    while (line < lineCount) {
        const int startState =
            line == 0 ? 0 : int(send(QsciScintillaBase::SCI_GETLINESTATE, line - 1)) & CssLexStateMask;
        const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        int state = 0;
        if (send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line) - lineStart >= LongLineBytes) {
            // A control on screen colours a long line as far as the view shows it, and the rest of it in the
            // background for a while at a time (see colourAhead); one that is not (a page printed from a window
            // never shown) gets what it asks for at once. The control asks for a long line's colours to its end
            // before it lays the line out; it measures only what it shows of it, and the rest as it is coloured,
            // so a piece coloured later costs it little.
            long until = end;
            if (m_background)
                until = std::min(until, std::max(firstUnstyled, lineStart) + BackgroundPieceBytes);
            else if (editor()->isVisible())
                until = longLineHorizon(lineStart, firstUnstyled, end);
            // A long line's styles go to the control from where its scan begins.
            handOverStyles();
            state = scanLongLinePart(line, startState, until, firstUnstyled);
            if (state < 0) {
                // Coloured as far as is worth it now; the rest of the line, and the lines after it, later.
                m_lexedLines = std::min(m_lexedLines, line);
                return;
            }
        } else {
            state = scanOneLine(line, startState);
        }

        const int stored = int(send(QsciScintillaBase::SCI_GETLINESTATE, line));
        const int word = state | (stored & 0xFF);
        const bool changed = word != stored;
        if (changed)
            send(QsciScintillaBase::SCI_SETLINESTATE, line, word);
        // Colouring runs down from at or above every edit, so the forced lines up to here are done.
        if (m_forceThrough >= 0 && line >= m_forceFrom) {
            m_forceFrom = line + 1;
            if (m_forceFrom > m_forceThrough)
                m_forceFrom = m_forceThrough = -1;
        }
        ++line;

        if (changed) {
            if (line > askedLine && (line > lastLine || timeUpBefore(line))) {
                // The next line was coloured from another state: from there on nothing counts as coloured.
                m_lexedLines = line;
                break;
            }
            continue;
        }
        if (line > askedLine && line < m_lexedLines && (m_forceThrough < 0 || m_forceFrom >= m_lexedLines)) {
            // This line hands on the state the next one was coloured with, so the colours down to the end of
            // the coloured lines still hold: skip them.
            const int resume = m_lexedLines;
            handOverStyles();
            if (resume > lastLine || resume >= lineCount) {
                send(QsciScintillaBase::SCI_STARTSTYLING,
                     resume >= lineCount ? send(QsciScintillaBase::SCI_GETLENGTH)
                                         : send(QsciScintillaBase::SCI_POSITIONFROMLINE, resume),
                     0);
                return;
            }
            line = resume;
            send(QsciScintillaBase::SCI_STARTSTYLING, send(QsciScintillaBase::SCI_POSITIONFROMLINE, line), 0);
            continue;
        }
        m_lexedLines = std::max(m_lexedLines, line);
        if (line > askedLine && (line > lastLine || timeUpBefore(line)))
            break;
    }
    m_lexedLines = std::max(m_lexedLines, std::min(line, lineCount));
}

bool LexClass::colourAhead(int budgetMs)
{
    if (!editor())
        return false;
    settleAnnouncedEdit();
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    const long styled = send(QsciScintillaBase::SCI_GETENDSTYLED);
    if (styled >= length)
        return false;
    m_background = true;
    m_backgroundDeadline = QDeadlineTimer(budgetMs);
    // A long line is gone on with a piece at a time until the time is up.
    long now = styled;
    for (long before = styled; before < length; before = now) {
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, before);
        styleText(int(send(QsciScintillaBase::SCI_POSITIONFROMLINE, line)), int(length));
        now = send(QsciScintillaBase::SCI_GETENDSTYLED);
        if (now <= before || m_backgroundDeadline.hasExpired())
            break;
    }
    m_background = false;
    return now > styled && now < length;
}
