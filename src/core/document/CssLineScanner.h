#pragma once

#include <QString>
#include <QStringView>

#include <functional>

#include <vector>

#include "document/LexVocabulary.h"

// The kinds of token the CSS colouring lexer produces; the number is also the key of the token's style.
enum CssTokenKind : int {
    CssEndOfLine = 0,
    CssComment = 6,
    CssRulePunctuation = 17, // ":" or ";" inside a declaration block
    CssProperty = 19,
    CssUnknownProperty = 20,
    CssValue = 21,
    CssBrace = 23,
    CssSelector = 24,
    CssMedia = 25,
    CssImportant = 26,
    CssInvalidValue = 27,
    CssHackChunk = 28, // a quote-backslash piece of a value, taken through the next ";"
};

// The lexer's state bits, carried from one line to the next in the line's state word. Bits 0-7 of a stored
// word are not the lexer's: it keeps whatever it finds there.
enum CssLexState : int {
    CssInComment = 0x100,
    CssInRule = 0x200,
    CssExpectingProperty = 0x400,
    CssInMedia = 0x800,
    CssInMediaRule = 0x1000,
    // The head of an at-rule whose block holds rules (@media, @supports, @layer, ...) outside a declaration
    // block: its "{" opens a block of rules, inside which selectors are selectors, as at the top level.
    CssInAtRuleHead = 0x2000,
    // A string goes on past the line's end (its line break escaped with a backslash); with CssInSingleQuotes its
    // quote is "'", else '"'. The next line begins inside it.
    CssInString = 0x4000,
    CssInSingleQuotes = 0x8000,
    // Declaration blocks open inside the innermost one (nested rules), beyond the one CssInRule stands for.
    CssNestedRules = 0xF0000,
    // An unquoted url( goes on past the line's end: the next line begins inside its address.
    CssInUrl = 0x100000,
    // A value goes on past the line's end inside this many brackets ("(", "[" or a custom property's "{", at most
    // 3): the next line begins inside them, where no ";" or "}" ends the value or the block.
    CssValueBrackets = 0x600000,
    // Which of those brackets are braces (a custom property's `--x: {` block), the outermost in the lowest bit: a
    // "}" closes one of them, and nothing else does.
    CssValueBraces = 0x3800000,
    // The head of an at-rule that opens a block of feature values inside @font-feature-values (@styleset, ...),
    // and that block: its names are feature names, its values integers.
    CssInFeatureHead = 0x8000000,
    CssInFeatureBlock = 0x10000000,
    // Not handed on to the next line: the scan of this line read the lines after it (a nested rule's selector
    // whose "{" stands on a later line), so an edit below it may change its colours.
    CssLookedAhead = 0x4000000,
};
constexpr int CssNestedRulesShift = 16;
constexpr int CssValueBracketsShift = 21;
constexpr int CssValueBracesShift = 23;
constexpr int CssLexStateMask = 0x1F00 | CssInAtRuleHead | CssInString | CssInSingleQuotes | CssNestedRules | CssInUrl
                                | CssValueBrackets | CssValueBraces | CssInFeatureHead | CssInFeatureBlock;

struct CssLineToken {
    int kind = CssEndOfLine;
    int column = 0; // 0-based, in UTF-16 code units of the line
    int length = 0;
    friend bool operator==(const CssLineToken &, const CssLineToken &) = default;
};

// Cuts one line of CSS (without its line break) into coloured tokens, starting from the state the previous
// line ended in. Every token but the end-of-line token covers at least one character, so a scan always ends.
// The name of the last property scanned is remembered across lines (a value on the line after its property
// is judged against it); it is not part of the line state. A value is judged as a whole, whatever chunks the
// line is cut into; a value that goes on past the end of its line is judged as a beginning, and the part of it on
// later lines is not judged.
class CssLineScanner
{
public:
    // Without a vocabulary the program-wide property and value tests are used.
    CssLineScanner();
    explicit CssLineScanner(LexVocabulary vocabulary);

    // The text after the line being scanned (from the start of the next line), at most `maxChars` of it; less at
    // the end of the text. Where a line ends before it tells a nested rule's selector from a declaration (`a:hover`
    // with its "{" on the next line, a selector list over lines), the scanner reads on in it, and marks the line's
    // end state with CssLookedAhead. Without it each line is read alone.
    using FollowingText = std::function<QString(int maxChars)>;
    void setFollowingText(FollowingText following) { m_following = std::move(following); }

    // Starts a line. startState is the word stored for the previous line (0 for the first); bits 0-7 are
    // ignored. The line must stay alive until its scan ends.
    void BeginLineScan(QStringView line, int startState);

    // Where a scan can stop and later go on: the state between two tokens, outside every string, comment and
    // value still being judged, so that nothing after it changes it.
    struct Resume {
        int state = 0;
        QString propertyName;
        bool valueAhead = false;
        bool operator==(const Resume &) const = default;
    };
    // Whether the scan column is such a place (the start of a line always is).
    bool atResumePoint();
    Resume resumePoint() const;
    // Goes on scanning a line from a resume point. `rest` is the line's text from the point's column on (to the
    // line's end, or further than anything scanned will look); columns of the tokens count from its start.
    void ResumeLineScan(QStringView rest, const Resume &from);
    // Goes on scanning the same text from a resume point further on in it, at `column`: the text between was
    // scanned before and is as it was. What the scan found out about the text's strings and comments holds.
    void JumpTo(int column, const Resume &to);
    // The next token; kind 0 (length 0) once the line is used up.
    CssLineToken ScanToken();
    int GetLineIndex() const { return m_column; }
    void SetLineIndex(int column) { m_column = column; }
    // The state at the scan column (lexer bits only).
    int state() const { return m_state; }

    // A whole line: appends its tokens (ending with the end-of-line token) and answers the end state.
    int scanLine(QStringView line, int startState, std::vector<CssLineToken> *tokens);

    const QString &rememberedPropertyName() const { return m_propertyName; }

    // Whitespace is tab, line feed, form feed, carriage return and space.
    static bool isWhitespace(QChar ch)
    {
        const char16_t u = ch.unicode();
        return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f';
    }
    // Token breaks end a word: whitespace and ":", ",", ";", "{", "}".
    static bool isTokenBreak(QChar ch)
    {
        const char16_t u = ch.unicode();
        return isWhitespace(ch) || u == ':' || u == ',' || u == ';' || u == '{' || u == '}';
    }
    static QStringView trimWhitespace(QStringView text);

private:
    void startLine(QStringView line, int startState, bool lineStart);
    bool insideString(int column);
    int nextOpening(int from) const;
    int chunkEnd(int column);
    int valueExtentEnd(int column, bool *endsOnLine, int *openBrackets, unsigned *openBraces) const;
    int priorityExtentEnd(int column, bool *endsOnLine) const;
    int nestedRulePreludeEnd(int column);
    int preludeEndAhead(int column);
    int headBracketsEnd(int column) const;
    bool atStatementStart(int column) const;
    void judgeValueFrom(int column);
    void noteLineEnd();

    LexVocabulary m_vocabulary;
    QStringView m_line;
    int m_column = 0;
    int m_state = 0;
    QString m_propertyName;
    QString m_valueKey;   // the value being judged, kept to reuse its storage
    // Value chunks before this column of the line share the verdict m_verdictKind (one value, judged once).
    int m_verdictEnd = -1;
    int m_verdictKind = CssValue;
    // A property's colon was scanned and its value has not begun yet (it may begin on a later line).
    bool m_valueAhead = false;
    // The brackets the line began inside (a value of the line before went on inside them), until the value they
    // belong to is judged; and the brackets the last value judged on the line is still inside at the line's end.
    int m_carriedBrackets = 0;
    int m_openBrackets = 0;
    // Which of them are a custom property's braces (bit k: the k-th from the outermost).
    unsigned m_carriedBraces = 0;
    unsigned m_openBraces = 0;
    FollowingText m_following;
    bool m_lookedAhead = false;
    // The strings of the line found so far, [start, end) with the quotes, in order, and the column up to which
    // the line was searched for them (comments passed over). Kept for the line, so no token allocates.
    std::vector<std::pair<int, int>> m_strings;
    int m_stringsSearched = 0;
    int m_nextOpening = -1;      // where the next string or comment may begin, at or after the searched part
    size_t m_stringCursor = 0;   // where the last look-up in m_strings ended
    // The last declaration of the line walked to its end in property position: [from, stop) holds no quote,
    // comment, escape, address, "!" or square bracket, and no parenthesis before firstBracket; stop is its ";"
    // or "}" outside parentheses.
    struct PlainDeclaration {
        int from = -1;
        int stop = -2;
        int firstBracket = -1;
    };
    PlainDeclaration m_plainDeclaration;
    bool m_lineStartsInComment = false;
    // Whether the line holds a quote at all (most lines hold none): -1 until asked.
    int m_lineHasQuote = -1;
    // Column 0 is the line's own start (not a resume point within it).
    bool m_atLineStart = true;
    // The line begins inside a string or url( of the line before: where it ends on this line.
    int m_continuedEnd = 0;
    // What the line began inside: '"', '\'', 'u' (an address) or 0, and whether it was still open at the end.
    char16_t m_continuedKind = 0;
    bool m_continuedOpen = false;
};
