#include "document/SourceEditControl.h"

#include "document/LexClass.h"
#include "document/Utf8Units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace {
// QScintilla's accessible text interface turns the caret's byte position into a character count by walking the
// text from its start on every caret move, whether or not anyone listens: in a big sheet every arrow key and
// keystroke pays for a walk over megabytes. While no assistive technology is active, the control is described
// by Qt's plain widget interface instead; with a screen reader running it gets QScintilla's full one.
QAccessibleInterface *plainControlAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("SourceEditControl") || QAccessible::isActive() || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

// UTF-16 code units of the UTF-8 sequence that starts with this byte.
inline int unitsOfLeadByte(unsigned char b)
{
    return b >= 0xF0 ? 2 : 1;
}
inline int bytesOfLeadByte(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC0)
        return 2;
    return 1; // a stray continuation byte counts on its own
}

} // namespace

SourceEditControl::SourceEditControl(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    // After QScintilla's own factory (installed by the base class), so this one is asked first.
    static const bool plainAccessibleInstalled = [] {
        QAccessible::installFactory(plainControlAccessible);
        return true;
    }();
    Q_UNUSED(plainAccessibleInstalled);
    // The line index in UTF-16 units keeps offset <-> position conversions cheap on large texts.
    sci(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
    sci(SCI_SETPASTECONVERTENDINGS, 1);
    // Big and minified sheets: the layout of every line on screen is kept while only the caret moves, and the
    // measured widths of short pieces of text (a sheet's names, numbers and punctuation repeat endlessly) are
    // reused instead of shaped again, which is what a single line of megabytes costs on every keystroke.
    sci(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    sci(SCI_SETPOSITIONCACHE, 1 << 16);
    sci(SCI_SETWRAPMODE, SC_WRAP_NONE);
    // Colouring beyond the screen happens between events, never while a key is handled, a while at a time and
    // only while the control is shown (see colourInBackground). The control's own idle colouring would colour
    // all the rest of the text in one go, hidden or not.
    sci(SCI_SETIDLESTYLING, SC_IDLESTYLING_NONE);
    m_backgroundColouring.setSingleShot(true);
    m_backgroundColouring.setInterval(0);
    connect(&m_backgroundColouring, &QTimer::timeout, this, &SourceEditControl::colourInBackground);
    // A paint colours what it shows; what is below it follows.
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, [this] {
        if (!m_backgroundColouring.isActive() && sci(SCI_GETENDSTYLED) < sci(SCI_GETLENGTH))
            m_backgroundColouring.start();
    });
    // Columns are counted from a mark kept through every edit, each announced before it happens.
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int, int, int, int, int, int) {
                if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))
                    keepMarkThroughEdit(position);
            });
    // QsciScintilla reports a caret move with the caret's column as the control counts it, walking the line from
    // its start: on a minified sheet every key would walk megabytes. The move is reported here in this control's
    // own columns (see caretColumn), which cost nothing on a line of one-byte characters. The control matches no
    // braces, the only other thing QsciScintilla did there.
    disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        const long position = sci(SCI_GETCURRENTPOS);
        if (position == m_reportedCaret)
            return;
        m_reportedCaret = position;
        int column = 0;
        int line = 0;
        columnLine(position, &column, &line);
        emit cursorPositionChanged(line, column);
    });
}

QString SourceEditControl::allText() const
{
    return textOfBytes(0, sci(SCI_GETLENGTH));
}

bool SourceEditControl::setAllText(const QString &text, const QByteArray &utf8)
{
    endTypingOverSelection();
    const bool readOnly = isReadOnly();
    if (readOnly)
        setReadOnly(false);
    // Stateless: a high surrogate half at the very end is a character that cannot be held, not one to wait for.
    // A text read from a UTF-8 file comes with the file's bytes, which are its UTF-8 already.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray bytes = utf8.isEmpty() ? encoder.encode(text) : utf8;
    // The text set has no history to go back to, so the control keeps no copy of it for an undo.
    const bool collecting = sci(SCI_GETUNDOCOLLECTION) != 0;
    sci(SCI_SETUNDOCOLLECTION, 0);
    // The old text goes first, then the buffers get room to grow: the control makes its buffers (the text and
    // its styles) exactly as big as the first text put in, and the first insertion that does not fit (the eighth
    // key typed, a paste, a Replace All that lengthens the text) copies both into new ones, megabytes each for a
    // big sheet, while the window waits.
    sci(SCI_DELETERANGE, 0, sci(SCI_GETLENGTH));
    sci(SCI_ALLOCATE, long(bytes.size() + bytes.size() / 6 + 64));
    sci(SCI_SETTARGETRANGE, 0, 0);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    sci(SCI_EMPTYUNDOBUFFER);
    sci(SCI_SETUNDOCOLLECTION, collecting ? 1 : 0);
    if (readOnly)
        setReadOnly(true);
    return !encoder.hasError();
}

QString SourceEditControl::textOfBytes(long start, long end) const
{
    start = std::clamp(start, 0L, sci(SCI_GETLENGTH));
    end = std::clamp(end, start, sci(SCI_GETLENGTH));
    if (end <= start)
        return QString();
    const char *bytes = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, start, end - start));
    return QString::fromUtf8(bytes, end - start);
}

void SourceEditControl::replaceSelection(const QString &text)
{
    const QByteArray bytes = toBytes(text);
    const long start = sci(SCI_GETSELECTIONSTART);
    if (!bytes.contains('\0') && (!inLongLine(start) || sci(SCI_GETSELECTIONS) != 1)) {
        SendScintilla(SCI_REPLACESEL, uintptr_t(0), bytes.constData());
        return;
    }
    // The C-string call would stop at the NUL, and in a long line it places the caret before the text is
    // coloured: replace the selection as a target of known length, colour it, then place the caret.
    sci(SCI_SETTARGETRANGE, start, sci(SCI_GETSELECTIONEND));
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    colourEditedLongLine(start);
    sci(SCI_GOTOPOS, start + long(bytes.size()));
}

void SourceEditControl::reportEditsBeforehand()
{
    // QScintilla's accessibility hook turns the byte position of every finished insertion and deletion into a
    // character count by walking the text from its start: in a big sheet every keystroke would pay for a walk
    // over megabytes. Scintilla reports an edit when any of its bits is in the mask, so the bits of how it was
    // made go too; the reports before each edit stay. Changes of styles and line states are the lexer's own
    // doing, one report for every line it colours, and nothing here reads them.
    sci(SCI_SETMODEVENTMASK, SC_MODEVENTMASKALL
                                 & ~(SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_PERFORMED_USER | SC_PERFORMED_UNDO
                                     | SC_PERFORMED_REDO | SC_MULTISTEPUNDOREDO | SC_LASTSTEPINUNDOREDO
                                     | SC_MULTILINEUNDOREDO | SC_STARTACTION | SC_MOD_CHANGESTYLE
                                     | SC_MOD_CHANGELINESTATE));
}

long SourceEditControl::findByteBackward(long from, const char *bytes) const
{
    from = std::min(from, sci(SCI_GETLENGTH) - 1);
    long piece = 256;
    while (from >= 0) {
        const long start = std::max(0L, from + 1 - piece);
        const char *data = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, start, from + 1 - start));
        for (long p = from; p >= start; --p)
            if (data[p - start] != '\0' && std::strchr(bytes, data[p - start]))
                return p;
        from = start - 1;
        piece = std::min(piece * 4, 1L << 20);
    }
    return -1;
}

long SourceEditControl::findByteForward(long from, const char *bytes) const
{
    const long length = sci(SCI_GETLENGTH);
    from = std::max(from, 0L);
    long piece = 256;
    while (from < length) {
        const long end = std::min(length, from + piece);
        const char *data = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, from, end - from));
        for (long p = from; p < end; ++p)
            if (data[p - from] != '\0' && std::strchr(bytes, data[p - from]))
                return p;
        from = end;
        piece = std::min(piece * 4, 1L << 20);
    }
    return length;
}

int SourceEditControl::NumLines() const
{
    return int(sci(SCI_GETLINECOUNT));
}

QString SourceEditControl::GetLine(int line) const
{
    if (line < 0 || line >= NumLines())
        return QString();
    const long start = sci(SCI_POSITIONFROMLINE, line);
    const long end = sci(SCI_GETLINEENDPOSITION, line);
    if (end <= start)
        return QString();
    const char *bytes = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, start, end - start));
    return QString::fromUtf8(bytes, end - start);
}

int SourceEditControl::GetLineLength(int line) const
{
    if (line < 0 || line >= NumLines())
        return 0;
    // From the line index, not by counting the line's characters (a minified sheet's line is megabytes long):
    // the characters up to the next line's start, less the line break's, each one UTF-16 unit.
    const long breakBytes = (line + 1 < NumLines() ? sci(SCI_POSITIONFROMLINE, line + 1) : sci(SCI_GETLENGTH))
                            - sci(SCI_GETLINEENDPOSITION, line);
    return int(lineStartOffset(line + 1) - lineStartOffset(line) - breakBytes);
}

int SourceEditControl::GetTrueLineLength(int line) const
{
    if (line < 0 || line >= NumLines())
        return 0;
    return int(lineStartOffset(line + 1) - lineStartOffset(line));
}

bool SourceEditControl::asciiLine(int line) const
{
    // As many characters as bytes, line break included: every character is one byte.
    const int lines = NumLines();
    if (line < 0 || line >= lines)
        return false;
    const long bytes = (line + 1 < lines ? sci(SCI_POSITIONFROMLINE, line + 1) : sci(SCI_GETLENGTH))
                       - sci(SCI_POSITIONFROMLINE, line);
    // The character index answers for the line after the last one too (the text's length in characters).
    return sci(SCI_INDEXPOSITIONFROMLINE, line + 1, SC_LINECHARACTERINDEX_UTF16)
               - sci(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF16)
           == bytes;
}

qsizetype SourceEditControl::textLength() const
{
    // The character index answers for the line after the last one: the whole text's length, without counting the
    // characters of the last line (a minified sheet's one line is megabytes long).
    return sci(SCI_INDEXPOSITIONFROMLINE, NumLines(), SC_LINECHARACTERINDEX_UTF16);
}

qsizetype SourceEditControl::lineStartOffset(int line) const
{
    if (line <= 0)
        return 0;
    if (line >= NumLines())
        return textLength();
    return sci(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF16);
}

long SourceEditControl::bytePosition(int column, int line) const
{
    const int lines = NumLines();
    if (line >= lines)
        return sci(SCI_GETLENGTH);
    line = std::max(line, 0);
    const long start = sci(SCI_POSITIONFROMLINE, line);
    // The column may reach into the line break (an offset on the break characters), not past it.
    const long end = line == lines - 1 ? sci(SCI_GETLENGTH) : sci(SCI_POSITIONFROMLINE, line + 1);
    if (column <= 0 || end <= start)
        return start;
    if (asciiLine(line))
        return std::min(start + long(column), end);
    // Counted from the mark when it lies on the line before the column, else from the line's start.
    long from = start;
    int units = 0;
    if (m_mark.line == line && m_mark.byte >= start && m_mark.byte <= end && m_mark.column <= column) {
        from = m_mark.byte;
        units = m_mark.column;
    }
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(sci(SCI_GETRANGEPOINTER, from, end - from));
    long pos = 0;
    const long size = end - from;
    while (pos < size && units < column) {
        const int u = unitsOfLeadByte(bytes[pos]);
        if (units + u > column)
            break; // inside a surrogate pair: stay before the character
        units += u;
        pos += std::min<long>(bytesOfLeadByte(bytes[pos]), size - pos);
    }
    setMark(from + pos, line, units);
    return from + pos;
}

void SourceEditControl::columnLine(long position, int *column, int *line) const
{
    position = std::clamp(position, 0L, sci(SCI_GETLENGTH));
    const int l = int(sci(SCI_LINEFROMPOSITION, position));
    *line = l;
    const long start = sci(SCI_POSITIONFROMLINE, l);
    if (asciiLine(l)) {
        *column = int(position - start);
        return;
    }
    // Counting the characters walks the line (a minified sheet's line is megabytes long): from the mark when it
    // is on the line and nearer than the line's start.
    if (m_mark.line == l && m_mark.byte >= start && m_mark.byte <= position)
        *column = m_mark.column + int(unitsBetween(m_mark.byte, position));
    else if (m_mark.line == l && m_mark.byte > position && m_mark.byte - position < position - start)
        *column = m_mark.column - int(unitsBetween(position, m_mark.byte));
    else
        *column = int(unitsBetween(start, position));
    setMark(position, l, *column);
}

void SourceEditControl::setMark(long position, int line, int column) const
{
    // Only at a character's first byte.
    if ((sci(SCI_GETCHARAT, position) & 0xC0) == 0x80)
        return;
    // While an edit is announced (others convert positions as they hear of it), only where the edit leaves the
    // text before it as it is. The edit has happened once the text's length changed.
    if (m_announcedEditAt >= 0) {
        if (sci(SCI_GETLENGTH) != m_lengthBeforeEdit)
            m_announcedEditAt = -1;
        else if (position > m_announcedEditAt)
            return;
    }
    m_mark = {position, line, column};
}

void SourceEditControl::keepMarkThroughEdit(long position)
{
    m_announcedEditAt = position;
    m_lengthBeforeEdit = sci(SCI_GETLENGTH);
    // The text before an edit stays as it was: a mark at or before the edit holds. One after it moves back to the
    // edit's position, counted while the text is still as it was, when that is on the same line and nearer than
    // the line's start: the edit's own position is asked for next, and counted from the line's start without a
    // mark. (A Replace All edits from the last place to the first, places that may lie far apart in a long line.)
    if (m_mark.byte < 0 || position >= m_mark.byte)
        return;
    if (sci(SCI_LINEFROMPOSITION, position) != m_mark.line
        || m_mark.byte - position > position - sci(SCI_POSITIONFROMLINE, m_mark.line)) {
        m_mark = ColumnMark();
        return;
    }
    m_mark.column -= int(unitsBetween(position, m_mark.byte));
    m_mark.byte = position;
}

qsizetype SourceEditControl::unitsBetween(long from, long to) const
{
    // Read on each side of the buffer's gap, so that reading moves no text (this runs while an edit is announced,
    // once for every place a Replace All changes).
    const long gap = sci(SCI_GETGAPPOSITION);
    qsizetype units = 0;
    for (const auto &[start, end] : {std::pair{from, std::min(to, gap)}, std::pair{std::max(from, gap), to}}) {
        if (end > start)
            units += utf16UnitsOfUtf8(
                reinterpret_cast<const unsigned char *>(sci(SCI_GETRANGEPOINTER, start, end - start)), end - start);
    }
    return units;
}

long SourceEditControl::bytePositionOfOffset(qsizetype offset) const
{
    if (offset <= 0)
        return 0;
    const int line = int(sci(SCI_LINEFROMINDEXPOSITION, offset, SC_LINECHARACTERINDEX_UTF16));
    return bytePosition(int(offset - lineStartOffset(line)), line);
}

qsizetype SourceEditControl::offsetOfBytePosition(long position) const
{
    int column = 0;
    int line = 0;
    columnLine(position, &column, &line);
    return lineStartOffset(line) + column;
}

bool SourceEditControl::inLongLine(long position) const
{
    const long line = sci(SCI_LINEFROMPOSITION, position);
    return sci(SCI_GETLINEENDPOSITION, line) - sci(SCI_POSITIONFROMLINE, line) >= LexClass::LongLineBytes;
}

void SourceEditControl::colourEditedLongLine(long from)
{
    // The control lays out an edited line in full wherever its caret is placed next and again when it is
    // painted. An edit leaves its text uncoloured until the paint, so in a long line (a minified sheet's line of
    // megabytes) the first layout is thrown away. Coloured here, right after the edit, as far as the colours
    // change or the view shows, the one layout serves both. A control not on screen is coloured when it is shown.
    if (!isVisible() || !inLongLine(from))
        return;
    // Asked for the whole text, the lexer goes on only as far as the colours change or the view shows: the
    // paint then finds nothing to colour, which would make the control check the whole line's layout again.
    sci(SCI_COLOURISE, from, -1);
}

void SourceEditControl::Insert(int column, int line, QStringView text)
{
    const QByteArray bytes = toBytes(text);
    // By length, not as a C string, so that a NUL character is inserted with what follows it.
    const long at = bytePosition(column, line);
    sci(SCI_SETTARGETRANGE, at, at);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    colourEditedLongLine(at);
}

void SourceEditControl::InsertOverwrite(int column1, int line1, int column2, int line2, QStringView text)
{
    long a = bytePosition(column1, line1);
    long b = bytePosition(column2, line2);
    if (a > b)
        std::swap(a, b);
    const QByteArray bytes = toBytes(text);
    sci(SCI_SETTARGETRANGE, a, b);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    colourEditedLongLine(a);
}

void SourceEditControl::Delete(int column1, int line1, int column2, int line2)
{
    long a = bytePosition(column1, line1);
    long b = bytePosition(column2, line2);
    if (a > b)
        std::swap(a, b);
    if (b > a) {
        sci(SCI_DELETERANGE, a, b - a);
        colourEditedLongLine(a);
    }
}

bool SourceEditControl::CanUndo() const
{
    return sci(SCI_CANUNDO) != 0;
}

bool SourceEditControl::CanRedo() const
{
    return sci(SCI_CANREDO) != 0;
}

void SourceEditControl::Undo()
{
    undo();
}

void SourceEditControl::Redo()
{
    redo();
}

void SourceEditControl::ClearUndoStack()
{
    sci(SCI_EMPTYUNDOBUFFER);
}

bool SourceEditControl::hasSelection() const
{
    return sci(SCI_GETSELECTIONEMPTY) == 0;
}

void SourceEditControl::selectionEnds(int *column1, int *line1, int *column2, int *line2) const
{
    columnLine(sci(SCI_GETANCHOR), column1, line1);
    columnLine(sci(SCI_GETCURRENTPOS), column2, line2);
}

qsizetype SourceEditControl::selectionUnits() const
{
    const long anchor = sci(SCI_GETANCHOR);
    const long caret = sci(SCI_GETCURRENTPOS);
    return unitsBetween(std::min(anchor, caret), std::max(anchor, caret));
}

int SourceEditControl::caretColumn() const
{
    int column = 0;
    int line = 0;
    columnLine(sci(SCI_GETCURRENTPOS), &column, &line);
    return column;
}

int SourceEditControl::caretLine() const
{
    return int(sci(SCI_LINEFROMPOSITION, sci(SCI_GETCURRENTPOS)));
}

void SourceEditControl::setCaret(int column, int line)
{
    sci(SCI_GOTOPOS, bytePosition(column, line));
}

void SourceEditControl::selectRange(int column1, int line1, int column2, int line2)
{
    sci(SCI_SETSEL, bytePosition(column1, line1), bytePosition(column2, line2));
}

void SourceEditControl::forSelectedLines(void (QsciScintilla::*change)(int line))
{
    int c1 = 0, l1 = 0, c2 = 0, l2 = 0;
    selectionEnds(&c1, &l1, &c2, &l2);
    beginUndoAction();
    for (int line = std::min(l1, l2); line <= std::max(l1, l2); ++line)
        (this->*change)(line);
    endUndoAction();
}

void SourceEditControl::indentSelectedLines()
{
    forSelectedLines(&QsciScintilla::indent);
}

void SourceEditControl::outdentSelectedLines()
{
    forSelectedLines(&QsciScintilla::unindent);
}

int SourceEditControl::tokenTypeAt(int column, int line)
{
    const long pos = bytePosition(column, line);
    // A long line is coloured a piece at a time.
    const long lineEnd = sci(SCI_POSITIONFROMLINE, sci(SCI_LINEFROMPOSITION, pos) + 1);
    for (long styled = sci(SCI_GETENDSTYLED); styled <= pos;) {
        sci(SCI_COLOURISE, styled, lineEnd);
        const long now = sci(SCI_GETENDSTYLED);
        if (now <= styled)
            break;
        styled = now;
    }
    const int type = LexClass::tokenTypeForStyle(int(sci(SCI_GETSTYLEAT, pos)));
    return type < 0 ? CssEndOfLine : type;
}

QPoint SourceEditControl::pointOf(int column, int line) const
{
    const long pos = bytePosition(column, line);
    return QPoint(int(sci(SCI_POINTXFROMPOSITION, 0, pos)), int(sci(SCI_POINTYFROMPOSITION, 0, pos)));
}

int SourceEditControl::characterWidth() const
{
    return int(SendScintilla(SCI_TEXTWIDTH, uintptr_t(STYLE_DEFAULT), "W"));
}

int SourceEditControl::lineHeightPixels() const
{
    return int(sci(SCI_TEXTHEIGHT, 0));
}

int SourceEditControl::lineState(int line) const
{
    return int(sci(SCI_GETLINESTATE, line));
}

void SourceEditControl::setLineState(int line, int word)
{
    sci(SCI_SETLINESTATE, line, word);
}

void SourceEditControl::endTypingOverSelection()
{
    if (!m_typingOverSelection)
        return;
    m_typingOverSelection = false;
    endUndoAction();
}

void SourceEditControl::mousePressEvent(QMouseEvent *event)
{
    endTypingOverSelection();
    QsciScintilla::mousePressEvent(event);
}

void SourceEditControl::focusOutEvent(QFocusEvent *event)
{
    endTypingOverSelection();
    QsciScintilla::focusOutEvent(event);
}

void SourceEditControl::inputMethodEvent(QInputMethodEvent *event)
{
    endTypingOverSelection();
    QsciScintilla::inputMethodEvent(event);
}

void SourceEditControl::keyPressEvent(QKeyEvent *event)
{
    // A character typed as text: no Ctrl, Alt or Meta, and nothing the control takes as a command (Return, Tab,
    // Backspace and their like type control characters).
    const QString typed = event->text();
    const bool typing = !typed.isEmpty() && typed.front().isPrint()
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typing)
        endTypingOverSelection();
    else if (!m_typingOverSelection && !isReadOnly() && sci(SCI_GETSELECTIONEMPTY) == 0) {
        beginUndoAction();
        m_typingOverSelection = true;
    }
    if (typeIntoLongLine(event)) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

bool SourceEditControl::typeIntoLongLine(QKeyEvent *event)
{
    // The control places the caret of a key it makes before the new text is coloured (see colourEditedLongLine).
    // Here the key is made, coloured, and only then is the caret brought into view. Only the plain case is
    // taken: one empty selection, insert mode, a text key without Ctrl, Alt or Meta, Backspace not at the line's
    // start or in its indentation, Delete not at its end.
    if (isReadOnly() || sci(SCI_GETSELECTIONS) != 1 || sci(SCI_GETSELECTIONEMPTY) == 0 || sci(SCI_GETOVERTYPE) != 0
        || sci(SCI_AUTOCACTIVE) != 0)
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const long caret = sci(SCI_GETCURRENTPOS);
    if (!inLongLine(caret))
        return false;
    const long line = sci(SCI_LINEFROMPOSITION, caret);
    const long lineStart = sci(SCI_POSITIONFROMLINE, line);
    long from = caret;
    if (event->key() == Qt::Key_Delete) {
        // At the line's end Delete joins two lines.
        const long to = sci(SCI_POSITIONAFTER, caret);
        if (caret >= sci(SCI_GETLINEENDPOSITION, line) || to <= caret)
            return false;
        sci(SCI_DELETERANGE, caret, to - caret);
    } else if (event->key() == Qt::Key_Backspace) {
        // A Backspace in the indentation may unindent; at the line's start it joins two lines.
        const int first = int(sci(SCI_GETCHARAT, lineStart));
        if (caret <= lineStart || first == ' ' || first == '\t')
            return false;
        from = sci(SCI_POSITIONBEFORE, caret);
        sci(SCI_DELETERANGE, from, caret - from);
    } else {
        const QString text = event->text();
        if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab
            || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return false;
        // What the control itself would not type (a character outside the BMP among them) is left to it.
        for (const QChar c : text)
            if (!c.isPrint())
                return false;
        const QByteArray bytes = toBytes(text);
        SendScintilla(SCI_ADDTEXT, uintptr_t(bytes.size()), bytes.constData());
        // What the control tells of a typed character.
        for (const uint c : text.toUcs4())
            emit SCN_CHARADDED(int(c));
    }
    // Colour what the key changed, then place the caret.
    colourEditedLongLine(from);
    sci(SCI_SCROLLCARET);
    sci(SCI_CHOOSECARETX);
    // The caret stays lit while keys come, as it does when the control types them: setting its blink period
    // anew lights it and restarts the blinking.
    const long period = sci(SCI_GETCARETPERIOD);
    if (period > 0) {
        sci(SCI_SETCARETPERIOD, period + 1);
        sci(SCI_SETCARETPERIOD, period);
    }
    return true;
}

void SourceEditControl::colourInBackground()
{
    auto *lex = qobject_cast<LexClass *>(lexer());
    if (!lex || !isVisible())
        return;
    if (lex->colourAhead(LexClass::BackgroundSliceMs))
        m_backgroundColouring.start();
}

void SourceEditControl::showEvent(QShowEvent *event)
{
    QsciScintilla::showEvent(event);
    m_backgroundColouring.start();
}

void SourceEditControl::hideEvent(QHideEvent *event)
{
    // A hidden control colours nothing: a tab left for another costs nothing.
    m_backgroundColouring.stop();
    QsciScintilla::hideEvent(event);
}

SourceEditControl::EditRun::EditRun(SourceEditControl &control) : m_control(control)
{
    emit m_control.editRunBegun();
    m_control.beginUndoAction();
}

SourceEditControl::EditRun::~EditRun()
{
    m_control.endUndoAction();
    emit m_control.editRunEnded();
}
