#include "document/LexClass.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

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
} // namespace

LexClass::LexClass(QObject *parent) : QsciLexerCustom(parent)
{
}

LexClass::LexClass(LexVocabulary vocabulary, QObject *parent)
    : QsciLexerCustom(parent), m_scanner(std::move(vocabulary))
{
}

LexClass::~LexClass() = default;

void LexClass::setTokenStyle(int tokenType, const TokenStyleValues &style, const QFont &font)
{
    const auto colour = [](int bgr) { return QColor(RedOf(bgr), GreenOf(bgr), BlueOf(bgr)); };
    const int number = styleForTokenType(tokenType);
    setColor(style.textColor == -1 ? defaultColor() : colour(style.textColor), number);
    setPaper(style.backgroundColor == -1 ? defaultPaper() : colour(style.backgroundColor), number);
    QFont styled = font;
    styled.setBold(style.bold);
    styled.setItalic(style.italic);
    setFont(styled, number);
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
    return std::min(tokenType + 8, 255);
}

int LexClass::tokenTypeForStyle(int style)
{
    if (style < 32)
        return style;
    if (style < 40)
        return -1; // Scintilla's own styles (default, line numbers, braces, ...)
    return style - 8;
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
    if (newEditor) {
        m_modifiedConnection = connect(newEditor, &QsciScintillaBase::SCN_MODIFIED, this,
                                       [this](int position, int type, const char *, int, int linesAdded, int, int,
                                              int, int, int) { textModified(position, type, linesAdded); });
    }
}

// Keeps the record of coloured lines in step with edits. The edited line and any lines an edit adds, plus the
// line after them (whose predecessor's stored word an added or removed line break may have replaced), are
// scanned again whatever the state words say.
void LexClass::textModified(int position, int modificationType, int linesAdded)
{
    settleAnnouncedEdit();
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

// Scans one line from the given start state, styles its bytes and answers the line's end state.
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
    const int endState = m_scanner.scanLine(text, startState, &m_tokens);
    ++m_linesScanned;

    m_styles.resize(allBytes);
    char *out = m_styles.data();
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
    send(QsciScintillaBase::SCI_SETSTYLINGEX, allBytes, reinterpret_cast<long>(m_styles.constData()));
    return endState;
}

void LexClass::styleText(int start, int end)
{
    if (!editor())
        return;
    settleAnnouncedEdit();
    const int lineCount = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    int line = int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    // The last line asked for is the one holding the last byte before end.
    // (At the end of the text that includes an empty last line, so every line gets its state word.)
    const int lastLine = end >= send(QsciScintillaBase::SCI_GETLENGTH)
                             ? lineCount - 1
                             : (end > start ? int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1)) : line);

    send(QsciScintillaBase::SCI_STARTSTYLING, send(QsciScintillaBase::SCI_POSITIONFROMLINE, line), 0);
    while (line < lineCount) {
        const int startState =
            line == 0 ? 0 : int(send(QsciScintillaBase::SCI_GETLINESTATE, line - 1)) & CssLexStateMask;
        const int state = scanOneLine(line, startState);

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
            if (line > lastLine) {
                // The next line was coloured from another state: from there on nothing counts as coloured.
                m_lexedLines = line;
                break;
            }
            continue;
        }
        if (line < m_lexedLines && (m_forceThrough < 0 || m_forceFrom >= m_lexedLines)) {
            // This line hands on the state the next one was coloured with, so the colours down to the end of
            // the coloured lines still hold: skip them.
            const int resume = m_lexedLines;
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
        if (line > lastLine)
            break;
    }
    m_lexedLines = std::max(m_lexedLines, std::min(line, lineCount));
}
