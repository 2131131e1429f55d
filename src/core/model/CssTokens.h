#pragma once
// The one reading of CSS text. Every reader that needs to know where a string, a comment, an escape, an unquoted
// url( or a bracket begins and ends asks this tokenizer, so every tool agrees on where a rule, a declaration, a
// value's part or a selector ends. Tokens follow CSS Syntax Level 3 (the same tokens a browser reads), with two
// additions a text editor needs: comments are tokens of their own, and every token knows its offsets in the text.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

enum class CssTokenType : unsigned char {
    Whitespace,
    Comment,      // "/* ... */" (unclosed: to the end of the text)
    Ident,
    Function,     // "name(" (the "(" included)
    AtKeyword,    // "@name"
    Hash,         // "#name"
    String,       // "..." or '...' with its quotes (unclosed at the end of the text: to the end)
    BadString,    // a string cut by a line break (the line break not included)
    Url,          // an unquoted url( ... ) whole
    BadUrl,       // an unquoted url( ... ) holding a quote, "(" or a control character: to its ")"
    Number,
    Percentage,
    Dimension,
    Delim,        // one character that is nothing else: ".", "*", ">", "+", "~", "!", "&", "/", "\" ...
    Colon,
    Semicolon,
    Comma,
    OpenSquare,
    CloseSquare,
    OpenParen,
    CloseParen,
    OpenCurly,
    CloseCurly,
    CDO,          // "<!--"
    CDC,          // "-->"
    End,          // no more text
};

struct CssToken {
    CssTokenType type = CssTokenType::End;
    qsizetype start = 0;
    qsizetype end = 0;     // one past the token's last character
    char16_t delim = 0;    // the character of a Delim token
    bool idHash = false;   // a Hash token whose name would be an identifier (an id selector)
    bool unclosed = false; // a String token that the text ends in, its closing quote missing ("a\" included)

    qsizetype length() const { return end - start; }
    bool is(CssTokenType t) const { return type == t; }
    bool isDelim(char16_t c) const { return type == CssTokenType::Delim && delim == c; }
    // Opens a bracket that a CloseParen, CloseSquare or CloseCurly closes (a function's "(" included).
    bool opensBracket() const
    {
        return type == CssTokenType::Function || type == CssTokenType::OpenParen || type == CssTokenType::OpenSquare
               || type == CssTokenType::OpenCurly;
    }
    bool closesBracket() const
    {
        return type == CssTokenType::CloseParen || type == CssTokenType::CloseSquare
               || type == CssTokenType::CloseCurly;
    }
    // Whitespace or a comment: what separates and means nothing.
    bool isBlank() const { return type == CssTokenType::Whitespace || type == CssTokenType::Comment; }
};

// The tokenizer's character classes, for the readers that take apart what one token holds (a number and its unit,
// a name).
inline bool cssIsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
inline bool cssIsHexDigit(char16_t c)
{
    return cssIsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
// A NUL stands for U+FFFD, as the text is read after a browser's preprocessing: a name character.
inline bool cssIsNameStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80 || c == 0;
}
inline bool cssIsNameCode(char16_t c)
{
    return cssIsNameStart(c) || cssIsDigit(c) || c == u'-';
}
// Blank between tokens: space, tab and the line breaks (line feed, carriage return, form feed).
inline bool cssIsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Reads tokens one after another from `from`. Cheap to make and to copy; it allocates nothing. The text must
// outlive it.
class CssTokenizer {
public:
    explicit CssTokenizer(QStringView text, qsizetype from = 0);
    CssToken next();
    qsizetype position() const { return m_pos; }
    void setPosition(qsizetype position) { m_pos = position; }
    QStringView text() const { return m_text; }
    // Where the escape whose backslash stands at `at` ends (one past it, with the blank that ends a hexadecimal
    // escape); -1 when none begins there (no backslash, or one before a line break). A backslash at the very
    // end is an escape of its own.
    qsizetype escapeEnd(qsizetype at) const { return validEscape(at) ? consumeEscape(at + 1) : -1; }
    // Where the number of a Number, Percentage or Dimension token that begins at `start` ends: its unit or "%"
    // begins there.
    qsizetype numberEnd(qsizetype start) const;

private:
    CssToken consumeNumeric(qsizetype start);
    CssToken consumeIdentLike(qsizetype start);
    CssToken consumeUrl(qsizetype start);
    CssToken consumeString(qsizetype start, char16_t quote);
    qsizetype consumeName(qsizetype at) const;
    qsizetype consumeEscape(qsizetype at) const;   // `at` is just after the backslash
    bool validEscape(qsizetype at) const;          // a backslash at `at` begins an escape
    bool startsIdentifier(qsizetype at) const;
    bool startsNumber(qsizetype at) const;
    qsizetype newlineLength(qsizetype at) const;   // 2 for CR LF, 1 for another line break, 0 for none

    QStringView m_text;
    const char16_t *m_s = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
};

// The text a name or a string's inside stands for: every escape undone (a hexadecimal escape with the one blank
// that ends it becomes its character, an escaped line break disappears, any other escaped character stands for
// itself, a backslash at the very end is dropped); a NUL, and a code no character has, read as U+FFFD. The one
// decoder of CSS escapes.
QString cssUnescape(QStringView text);

// See CssTokenizer::escapeEnd.
qsizetype cssEscapeEnd(QStringView text, qsizetype at);

// Every token of the text, in order (no End token).
std::vector<CssToken> tokenizeCss(QStringView text, qsizetype from = 0);

// The tokens of the text whose characters no reader may take for syntax, in order, each as next() reads it:
// strings (cut ones too), comments, url( tokens (bad ones too) and every token that holds a backslash (a name
// with an escape, a lone backslash). The same as picking them out of every token, only faster: the plain text between
// them (names, numbers, punctuation, blanks) is passed over several characters at a step.
std::vector<CssToken> cssVerbatimTokens(QStringView text);

// Where the string, comment, escaped name or unquoted url( that begins at `at` ends (one past it), as the
// tokenizer reads it; `at` itself when none begins there. For the scanners that walk a text character by
// character: a character at or after `at` and before the answer is inside that token, so no brace, ";" or ","
// there ends anything. `at` must be a token boundary, or a backslash inside a name (the name is read from it);
// "url(" counts only where no name character stands before it.
qsizetype cssOpaqueEnd(QStringView text, qsizetype at);

// The offset of the bracket that closes the one opening at `open` ("{", "(", "[" or a function name's "("; an
// offset inside a Function token counts as its "("), counted over tokens, so brackets inside strings, comments,
// escapes and url( tokens are no brackets. -1 when it is never closed. A stray closer of another kind inside is
// passed over, as a browser does.
qsizetype matchingBracket(QStringView text, qsizetype open);
// The same, reading on from `resumeAt` when that lies further on: a place at the bracket's own level, such as
// just after a block inside it, whose text is then not read again.
qsizetype matchingBracket(QStringView text, qsizetype open, qsizetype resumeAt);

// The "{" that opens the block of the rule or at-rule whose head is read from `from`: the first one outside strings,
// comments, escapes and brackets (a bracket of the head holds its braces: `@supports (--x:{}) {`); -1 when there
// is none, or when a bracket of the head is never closed.
qsizetype headBlockOpening(QStringView text, qsizetype from = 0);

// A piece of text by its offsets.
struct CssRange {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - start; }
    QStringView in(QStringView text) const { return text.sliced(start, end - start); }
    bool operator==(const CssRange &) const = default;
};

// The text cut at each top-level `separator` character (outside brackets, strings, comments, escapes and url(),
// e.g. ',' for a selector list or a value's comma list, ';' for declarations). Pieces are trimmed of blanks and
// comments at their ends; an empty piece stays (between two separators, or after a trailing one), so a caller can
// tell `p,` from `p`. An empty or blank text gives no piece.
std::vector<CssRange> splitTopLevel(QStringView text, char16_t separator);
QStringList splitTopLevelText(QStringView text, char16_t separator);

// The tokens that stand outside every bracket, in order. A bracket's opening token (a function's name with its
// "(" included) stands for the whole bracket: its `end` lies past the bracket that closes it (at the text's end
// when none does), and the tokens inside are not listed. For readers that cut a text at top-level characters
// of their own (blanks, ">", "+") and keep everything between the cuts as written.
std::vector<CssToken> topLevelTokens(QStringView text);

// Whether the value is a function that stands for a value decided later: var(), env(), calc() and the other
// math functions (min, max, clamp, ...), attr(). Case-insensitive; the text is one part.
bool isDeferredValueFunction(QStringView part);
// inherit, initial, unset, revert, revert-layer (case-insensitive, trimmed).
bool isCssWideKeyword(QStringView value);

// ---- selectors

// One simple part of a compound selector.
struct SelectorSimple {
    enum Kind : unsigned char { Type, Universal, Id, Class, Attribute, PseudoClass, PseudoElement, Nesting };
    Kind kind = Type;
    CssRange range;        // its text, with its "." "#" ":" "::" "[" "]"
    QString name;          // element, id, class, attribute or pseudo name, escapes resolved, without marks
    QString nameSpace;     // Type, Universal, Attribute: the namespace prefix before "|" ("*" any, "" none)
    bool hasNameSpace = false;
    QString matcher;       // Attribute: "=", "~=", "|=", "^=", "$=", "*=" or "" (presence only)
    QString value;         // Attribute: the value, unquoted and unescaped
    QString modifier;      // Attribute: "i" or "s" or ""
    CssRange argument;     // PseudoClass/PseudoElement written as a function: the text between its brackets
    bool isFunction = false;
};

struct CompoundSelector {
    CssRange range;
    std::vector<SelectorSimple> simples;
};

struct ComplexSelector {
    CssRange range;
    std::vector<CompoundSelector> compounds;
    // combinators[k] stands before compounds[k]: "" for the first compound (or ">" "+" "~" for a relative
    // selector's leading combinator), " " for a descendant, ">", "+", "~".
    QStringList combinators;
};

struct SelectorReading {
    std::vector<ComplexSelector> selectors;
    QString error;          // empty when the whole text is a valid selector list
    qsizetype errorAt = -1; // offset of the first token that does not fit
    bool ok() const { return error.isEmpty(); }
};

// Reads a selector list as a browser does. With `relative` each selector may begin with a combinator (a nested
// rule's `> img`, :has()'s argument). The arguments of :is(), :where(), :not(), :has(), :matches(), :host(),
// :host-context() and ::slotted() are read as selectors too; other functions need balanced brackets and some text.
// `&` (nesting) is a simple selector. Errors are short English reasons ("the bracket [ is never closed",
// "a selector is missing after ,").
SelectorReading readSelectorList(QStringView text, bool relative = false);
