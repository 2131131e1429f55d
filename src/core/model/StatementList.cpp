#include "model/StatementList.h"

#include "model/CssTokens.h"
#include "model/TextUtils.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// First index at or after `from` that is not whitespace, or the length.
qsizetype skipWhitespace(const char16_t *s, qsizetype length, qsizetype from)
{
    while (from < length && isWhitespaceCode(QChar(s[from])))
        ++from;
    return from;
}

// Whether the text at i starts with `lower` (ASCII, lower case), comparing each character lower-cased, so a
// keyword matches in any letter case and a character's lower case never changes the length compared.
bool matchesLowered(const char16_t *s, qsizetype length, qsizetype i, QLatin1StringView lower)
{
    if (length - i < lower.size())
        return false;
    for (qsizetype k = 0; k < lower.size(); ++k) {
        if (QChar(s[i + k]).toLower().unicode() != char16_t(lower[k].unicode()))
            return false;
    }
    return true;
}

bool matches(const char16_t *s, qsizetype length, qsizetype i, QLatin1StringView literal)
{
    if (length - i < literal.size())
        return false;
    for (qsizetype k = 0; k < literal.size(); ++k) {
        if (s[i + k] != char16_t(literal[k].unicode()))
            return false;
    }
    return true;
}

// The characters at which a test of the splitter can begin.
constexpr auto startsATest = [] {
    std::array<bool, 128> table{};
    for (char c : {'@', '/', '*', ';', '{', '}', '"', '<', '-', '\'', '\\', '('})
        table[size_t(c)] = true;
    return table;
}();

// Inside a rule's block only its braces, the beginnings of its strings, comments, escapes and url( addresses,
// and the markup comment markers count.
constexpr auto startsARuleTest = [] {
    std::array<bool, 128> table{};
    for (char c : {'/', '{', '}', '"', '<', '>', '\'', '\\', '('})
        table[size_t(c)] = true;
    return table;
}();

// Whether a "(" at i follows "url" (declared here, defined with the rule text below).
bool urlBefore(const char16_t *s, qsizetype i);

// Whether the character at i of a rule's block can matter: a brace, or the beginning of a string, comment,
// escape or url( address (with `markers`, also "<!--", and the ">" that ends a "-->": "-" is common in names).
inline bool mattersInRule(const char16_t *s, qsizetype length, qsizetype i, bool markers)
{
    const char16_t c = s[i];
    if (c >= 128 || !startsARuleTest[c])
        return false;
    switch (c) {
    case u'>':
        return markers && i >= 2 && s[i - 1] == u'-' && s[i - 2] == u'-';
    case u'<':
        return markers;
    case u'/':
        return i + 1 < length && s[i + 1] == u'*';
    case u'(':
        return urlBefore(s, i);
    default:
        return true;
    }
}

bool containsMedia(QStringView text)
{
    return text.contains(QLatin1StringView("@media"), Qt::CaseInsensitive);
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameCode(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c >= 128;
}

enum class AtRule { None, Import, Media, Block, Other };

// What kind of at-rule begins at i (where s[i] is "@"). Block at-rules hold statements in their block; a vendor
// prefix ("@-webkit-keyframes") names the same at-rule.
AtRule atRuleAt(const char16_t *s, qsizetype length, qsizetype i)
{
    qsizetype nameStart = i + 1;
    if (nameStart >= length || !isNameCode(s[nameStart]))
        return AtRule::None;
    qsizetype nameEnd = nameStart;
    while (nameEnd < length && isNameCode(s[nameEnd]))
        ++nameEnd;
    auto is = [&](qsizetype from, QLatin1StringView name) {
        return nameEnd - from == name.size() && matchesLowered(s, length, from, name);
    };
    if (is(nameStart, QLatin1StringView("import")))
        return AtRule::Import;
    if (is(nameStart, QLatin1StringView("media")))
        return AtRule::Media;
    // "-vendor-name": the name after the prefix.
    qsizetype unprefixed = nameStart;
    if (s[nameStart] == u'-') {
        qsizetype k = nameStart + 1;
        while (k < nameEnd && isAsciiLetter(s[k]))
            ++k;
        if (k > nameStart + 1 && k < nameEnd && s[k] == u'-')
            unprefixed = k + 1;
    }
    static const QLatin1StringView blockNames[] = {
        QLatin1StringView("supports"), QLatin1StringView("keyframes"), QLatin1StringView("container"),
        QLatin1StringView("layer"), QLatin1StringView("document"), QLatin1StringView("font-feature-values"),
        QLatin1StringView("scope"), QLatin1StringView("starting-style"),
    };
    for (QLatin1StringView name : blockNames) {
        if (is(unprefixed, name))
            return AtRule::Block;
    }
    return AtRule::Other;
}

// Where the head of an at-rule that begins at i ends: at the "{" of its block or at its ";", read as tokens (so
// strings, comments' insides and url( addresses in the head hold neither). Nothing (what = 0) when a "}", a
// comment or a markup comment marker comes first, or the text ends: the statement is then cut as any other.
// `reach` is where the text this look read ends; it can lie past the statement.
struct HeadEnd {
    char16_t what = 0;
    qsizetype at = -1;
    qsizetype reach = 0;
};

HeadEnd atRuleHeadEnd(QStringView text, qsizetype i)
{
    CssTokenizer tokens(text, i);
    for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next()) {
        switch (token.type) {
        case CssTokenType::OpenCurly:
            return {u'{', token.start, token.end};
        case CssTokenType::Semicolon:
            return {u';', token.start, token.end};
        case CssTokenType::CloseCurly:
        case CssTokenType::CDO:
        case CssTokenType::CDC:
            return {0, -1, token.end};
        default:
            break;
        }
    }
    return {0, -1, text.size()};
}

// Where "url(" stands just before the "(" at i, so an unquoted address may begin there.
bool urlBefore(const char16_t *s, qsizetype i)
{
    return i >= 3 && (s[i - 1] | 0x20) == u'l' && (s[i - 2] | 0x20) == u'r' && (s[i - 3] | 0x20) == u'u';
}

// The strings, comments, escapes and unquoted url( addresses inside a statement, followed as the scan passes
// them, so that only the braces, ";" and markers outside them count. Where one begins, the tokenizer says where
// it ends; the characters up to there are inside it.
struct RuleText {
    qsizetype nested = 0;       // rule blocks open inside the rule
    qsizetype opaqueEnd = 0;    // the characters before this index (from the last one begun) are inside one

    bool operator==(const RuleText &) const = default;

    // Whether the character at i stands outside the statement's strings, comments and escapes.
    bool live(qsizetype i) const { return i >= opaqueEnd; }
    bool idle(qsizetype i) const { return nested == 0 && opaqueEnd <= i; }

    // Takes in the character at i of `text` (s is its data). Only quotes, backslashes, "/" and "(" begin
    // anything.
    void step(QStringView text, const char16_t *s, qsizetype i)
    {
        if (i < opaqueEnd)
            return;
        const char16_t c = s[i];
        if (c == u'"' || c == u'\'' || c == u'\\' || (c == u'/' && i + 1 < text.size() && s[i + 1] == u'*'))
            opaqueEnd = cssOpaqueEnd(text, i);
        else if (c == u'(' && urlBefore(s, i))
            opaqueEnd = std::max(cssOpaqueEnd(text, i - 3), i + 1);
    }
};

} // namespace

bool isBlockAtRule(QStringView statement)
{
    const QStringView text = stripLeadingWhitespaceView(statement);
    if (text.isEmpty() || text[0] != u'@')
        return false;
    const AtRule kind = atRuleAt(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), 0);
    return kind == AtRule::Media || kind == AtRule::Block;
}

std::vector<std::pair<qsizetype, qsizetype>> nestedRuleRanges(QStringView text, qsizetype from, qsizetype to)
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (const CssRange &range : readRuleBlock(text, std::max<qsizetype>(from, 0), to).nested)
        ranges.emplace_back(range.start, range.end);
    return ranges;
}

namespace {

// The name of the at-rule a statement begins with, without its vendor prefix, lower-cased; "" for none.
QString atRuleName(QStringView statement)
{
    const QStringView text = stripLeadingWhitespaceView(statement);
    if (text.size() < 2 || text[0] != u'@')
        return QString();
    qsizetype end = 1;
    while (end < text.size() && isNameCode(text[end].unicode()))
        ++end;
    QString name = text.sliced(1, end - 1).toString().toLower();
    if (name.startsWith(u'-')) {
        const qsizetype dash = name.indexOf(u'-', 1);
        if (dash > 1 && dash + 1 < name.size())
            name = name.sliced(dash + 1);
    }
    return name;
}

// Blocks whose statements are no style rules: keyframe steps, font feature names.
bool holdsOnlyItsOwnStatements(const QString &name)
{
    return name == u"keyframes" || name == u"font-feature-values";
}

void appendNestedPieces(QStringView text, qsizetype from, qsizetype to, qsizetype parent,
                        std::vector<BlockPiece> &pieces)
{
    for (const auto &[start, close] : nestedRuleRanges(text, from, to)) {
        const QStringView piece = text.sliced(start, close - start);
        // Only rules and the condition blocks are items of their own; another at-rule's block (an unknown one,
        // a misplaced @font-face) stays part of the rule as written.
        if (piece.startsWith(u'@') && (!isBlockAtRule(piece) || holdsOnlyItsOwnStatements(atRuleName(piece))))
            continue;
        const qsizetype index = qsizetype(pieces.size());
        // Without the whitespace after it: a caret there is back among the declarations of the rule around it.
        pieces.push_back({start, close, parent, 0, 0, false, true});
        appendNestedPieces(text, start, close, index, pieces);
        pieces[size_t(index)].inner = qsizetype(pieces.size()) - 1 - index;
    }
}

} // namespace

std::vector<BlockPiece> nestedPieces(QStringView text, qsizetype from, qsizetype to)
{
    std::vector<BlockPiece> pieces;
    to = to < 0 ? text.size() : std::min(to, text.size());
    if (from < 0 || from >= to || stripLeadingWhitespaceView(text.sliced(from, to - from)).startsWith(u'@'))
        return pieces;
    appendNestedPieces(text, from, to, -1, pieces);
    return pieces;
}

bool blockHoldsStyleRules(QStringView statement)
{
    return isBlockAtRule(statement) && !holdsOnlyItsOwnStatements(atRuleName(statement));
}

QString blankNestedRules(const QString &text, qsizetype from, qsizetype to)
{
    const auto ranges = nestedRuleRanges(text, from, to);
    if (ranges.empty())
        return text;
    QString out = text;
    QChar *d = out.data();
    for (const auto &[start, end] : ranges) {
        for (qsizetype k = start; k < end; ++k) {
            if (d[k] != u'\n' && d[k] != u'\r')
                d[k] = u' ';
        }
    }
    return out;
}

// The inner scan of a block: after the block's "{", each rule ends at the "}" that matches its "{" (as the
// splitter ends a rule; braces inside strings, comments, escapes and url( addresses count for nothing), each
// comment at its "*/" ("/*" inside a rule starts none, and one in a statement's head belongs to the statement),
// and a piece that is only a "}" (the block's own) is dropped; the markup comment markers play no part. Where an
// inner statement begins, an at-rule (an @import too) that ends at ";" before any block ends there, and a block
// at-rule runs to its matching "}", counted as the splitter counts a block's depth; its inner statements follow
// it.
std::vector<BlockPiece> scanBlock(QStringView block, qsizetype *header)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(block.utf16());
    const qsizetype length = block.size();
    // The block's own "{": the first one outside the head's strings, comments and escapes.
    // (A comment that mentions @media is taken for a block, and the splitter counted the braces in it as they
    // stand; its first "{" is taken as it stands too.)
    const qsizetype brace = stripLeadingWhitespaceView(block).startsWith(u"/*") ? block.indexOf(u'{')
                                                                               : blockOpeningBrace(block);
    const qsizetype first = skipWhitespace(s, length, brace + 1);   // brace == -1 starts at the beginning
    if (header)
        *header = first;
    std::vector<BlockPiece> pieces;

    // Matching braces, found once for the whole text when an inner block first needs one.
    std::vector<std::pair<qsizetype, qsizetype>> braces;   // (open, close or -1), by open
    bool bracesFound = false;
    auto matchingClose = [&](qsizetype open) -> qsizetype {
        if (!bracesFound) {
            bracesFound = true;
            std::vector<size_t> stack;
            RuleText opaque;
            for (qsizetype k = first; k < length; ++k) {
                const bool live = opaque.live(k);
                opaque.step(block, s, k);
                if (!live)
                    continue;
                if (s[k] == u'{') {
                    stack.push_back(braces.size());
                    braces.emplace_back(k, -1);
                } else if (s[k] == u'}' && !stack.empty()) {
                    braces[stack.back()].second = k;
                    stack.pop_back();
                }
            }
        }
        const auto it = std::lower_bound(braces.begin(), braces.end(), std::make_pair(open, qsizetype(-1)));
        return it != braces.end() && it->first == open ? it->second : -1;
    };

    struct Open {
        qsizetype piece;   // its index among the pieces
        qsizetype close;   // its closing brace
        qsizetype end;     // after that brace and its whitespace
    };
    std::vector<Open> open;   // the inner blocks that hold the scan, innermost last
    auto parent = [&] { return open.empty() ? qsizetype(-1) : open.back().piece; };
    auto add = [&](qsizetype start, qsizetype end) {
        // A block's own closing brace is no inner statement.
        if (trimWhitespaceView(block.sliced(start, end - start)) != u"}")
            pieces.push_back({start, end, parent(), 0, 0, false});
    };

    qsizetype pieceStart = first;
    bool comment = false;
    bool rule = false;
    bool nesting = false;           // the inner rule holds a rule or block of its own
    RuleText ruleText;              // inside a rule: its nested rules, strings and comments
    qsizetype headComment = -1;     // a comment in a statement's head, which belongs to the statement
    for (qsizetype i = first; i < length;) {
        if (!open.empty() && i == open.back().close) {
            // The inner block ends; a comment left open inside it ends with it.
            if (!comment)
                add(pieceStart, open.back().end);
            pieceStart = i = open.back().end;
            comment = rule = nesting = false;
            ruleText = RuleText{};
            headComment = -1;
            open.pop_back();
            continue;
        }
        if (rule && headComment < 0 && !comment) {
            // Inside an inner rule only its braces count, outside strings, comments and escapes.
            const qsizetype stop = open.empty() ? length : open.back().close;
            i = std::max(i, std::min(ruleText.opaqueEnd, stop));
            while (i < stop && !mattersInRule(s, length, i, false))
                ++i;
            if (i >= length)
                break;
            if (i == stop)
                continue;
        }
        const char16_t c = s[i];
        const char16_t next = i + 1 < length ? s[i + 1] : 0;
        if (headComment >= 0) {
            if (c == u'/' && i >= headComment + 3 && s[i - 1] == u'*')
                headComment = -1;
            ++i;
            continue;
        }
        if (c == u'@' && i == pieceStart && !comment && !rule) {
            const AtRule kind = atRuleAt(s, length, i);
            const HeadEnd head = kind == AtRule::None ? HeadEnd{} : atRuleHeadEnd(block, i);
            if (head.what == u'{' && (kind == AtRule::Media || kind == AtRule::Block)) {
                const qsizetype close = matchingClose(head.at);
                if (close > head.at && (open.empty() || close < open.back().close)) {
                    const qsizetype inner = skipWhitespace(s, length, head.at + 1);
                    pieces.push_back({i, skipWhitespace(s, length, close + 1), parent(), inner - i, 0, true});
                    open.push_back({qsizetype(pieces.size()) - 1, close, pieces.back().end});
                    pieceStart = i = inner;
                    continue;
                }
            } else if (head.what == u';' && kind != AtRule::Media) {
                const qsizetype end = skipWhitespace(s, length, head.at + 1);
                pieces.push_back({i, end, parent(), 0, 0, false});
                pieceStart = i = end;
                continue;
            }
        }
        if (c == u'/' && next == u'*' && !rule && !comment) {
            if (i <= pieceStart) {
                comment = true;
            } else if (ruleText.live(i)) {   // a comment in a statement's head belongs to the statement
                headComment = i;
                ++i;
                continue;
            }
        }
        if (comment) {
            if (c == u'*' && next == u'/') {
                const qsizetype end = skipWhitespace(s, length, i + 2);
                pieces.push_back({pieceStart, end, parent(), 0, 0, false});
                pieceStart = end;
                comment = false;
                ruleText = RuleText{};
            }
            ++i;
            continue;
        }
        const bool live = ruleText.live(i);
        if (c == u'{') {
            if (!rule) {
                rule = live;
            } else if (live) {
                ++ruleText.nested;
                nesting = true;
            }
        } else if (c == u'}') {
            if (!live) {
                // a brace inside a string, a comment or an escape ends nothing
            } else if (rule && ruleText.nested > 0) {
                --ruleText.nested;
            } else {
                const qsizetype end = skipWhitespace(s, length, i + 1);
                const qsizetype ruleIndex = qsizetype(pieces.size());
                add(pieceStart, end);
                if (nesting && qsizetype(pieces.size()) > ruleIndex) {
                    // The rules and condition blocks written in it follow it; their counts are made below.
                    for (BlockPiece piece : nestedPieces(block, pieceStart, end)) {
                        piece.parent = piece.parent < 0 ? ruleIndex : ruleIndex + 1 + piece.parent;
                        piece.inner = 0;
                        pieces.push_back(piece);
                    }
                }
                pieceStart = end;
                rule = nesting = false;
                ruleText = RuleText{};
            }
        }
        ruleText.step(block, s, i);
        ++i;
    }

    // How many pieces each inner block holds: children follow their block, so count from the back.
    for (qsizetype k = qsizetype(pieces.size()) - 1; k >= 0; --k) {
        if (pieces[size_t(k)].parent >= 0)
            pieces[size_t(pieces[size_t(k)].parent)].inner += 1 + pieces[size_t(k)].inner;
    }
    return pieces;
}

// The splitter's modes as the scan leaves one character for the next.
struct StatementList::ScanState {
    qsizetype depth = 0;
    qsizetype importEnd = -1;   // the ";" an at-rule ends at; -1: an import's next ";"
    qsizetype reach = 0;        // where the text read ahead of the scan so far ends
    bool importMode = false, mediaMode = false, commentMode = false, ruleMode = false;
    bool nesting = false;   // the rule the scan is in holds a rule or block of its own
    // The "/*" of a comment the scan is in that stands in a statement's head after its first characters (the
    // comment belongs to the statement); -1 when none.
    qsizetype headComment = -1;
    // The rule blocks nested in a rule, and whether the scan is in a string, a comment or an escape of a
    // statement (whose braces open and close nothing).
    RuleText rule;

    // Inside the head of an at-rule whose ";" was found by tokens (an @import's): nothing in its strings,
    // comments and brackets opens a comment or a block before that ";".
    bool insideAtRuleHead(qsizetype i) const { return importMode && importEnd >= 0 && i < importEnd; }

    // No mode on and nothing found ahead of position i that is still to come.
    bool plainAt(qsizetype i) const
    {
        return !importMode && !mediaMode && !commentMode && !ruleMode && !nesting && depth == 0 && importEnd < 0
               && reach <= i && headComment < 0 && rule.idle(i);
    }
};

// What a split after an edit compares with: the previous items, from the first one not yet passed, and how far
// the text after the edit has moved.
struct StatementList::Resync {
    const std::vector<Item> *previous = nullptr;
    mutable size_t next = 0;      // the first previous item that may still begin at or after the scan
    qsizetype unchanged = 0;      // where the text after the edit begins (in the new text)
    qsizetype delta = 0;          // how far that text has moved
};

// The splitter walks the text once, keeping a few mode flags, and cuts a statement after each terminator together
// with the whitespace that follows it. Where a string, a comment inside a statement, an escape or an unquoted url(
// begins, the tokenizer says where it ends, and nothing inside it ends or opens anything:
//   - "@import" and "@media" (any case) switch their modes on wherever they stand outside rules and blocks,
//     comments and strings included; an import ends at the next ";", a media block at the "}" that brings its
//     brace depth back to 0.
//   - Where a statement begins, an at-rule whose block holds statements (@supports, @keyframes, ...) is a block
//     like @media, and any other at-rule (an @import too) whose ";" comes before a block ends at that ";".
//   - A comment ends at "*/"; "/*" inside a rule block or a media block starts none, and one that stands in a
//     statement's head after its first characters (`nav a /* menu */ {`) belongs to that statement.
//   - Outside those modes a rule ends at the "}" that matches its "{", so the rules nested in it (and an @media
//     written in it) stay inside it. "<!--" and "-->" each end a statement wherever they stand outside strings
//     and comments.
// Several terminators can meet at one character; a cut that would give an empty item gives none.
StatementList StatementList::split(const QString &text)
{
    StatementList list;
    list.m_text = text;
    list.m_end = text.size();
    list.m_split = true;
    // Typical sheets hold a statement per 60 to 120 characters.
    list.m_items.reserve(size_t(text.size() / 96 + 4));
    scan(text, 0, ScanState{}, list.m_items, 0, nullptr);
    return list;
}

qsizetype StatementList::scan(const QString &text, qsizetype from, const ScanState &initial, std::vector<Item> &out,
                              qsizetype base, const Resync *resync)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype length = text.size();

    qsizetype start = from;
    qsizetype statementAt = skipWhitespace(s, length, from);   // where the current statement's text begins
    ScanState m = initial;
    qsizetype markerEnd = -1;   // the ">" of the last "-->" found in a rule's block
    bool entryPlain = false;   // the scan reached `start` with every mode off

    // Cuts the current statement at `end` and its following whitespace; false when that gives no text.
    auto close = [&](qsizetype end) {
        const qsizetype next = skipWhitespace(s, length, end);
        if (next <= start)
            return false;
        addTopLevel(out, start, next - start, entryPlain);
        start = statementAt = next;
        if (!m.ruleMode)
            m.rule = RuleText{};   // a string left open in a head ends with its statement
        entryPlain = false;   // until the scan reaches the new start; a cut made before then leaves it so
        return true;
    };

    for (qsizetype i = from; i < length; ++i) {
        if (i == start) {
            entryPlain = m.plainAt(i);
            // After an edit: from here on the text is the previous one, moved; a previous statement that began
            // here in the same plain state is split as it was, and so is everything after it.
            if (resync && entryPlain && i >= resync->unchanged) {
                const std::vector<Item> &previous = *resync->previous;
                const qsizetype was = i - resync->delta;
                size_t &k = resync->next;
                while (k < previous.size() && (previous[k].parent >= 0 || previous[k].start < was))
                    ++k;
                if (k < previous.size() && previous[k].start == was && previous[k].settled)
                    return qsizetype(k);
            }
        }
        // Most of a sheet is rule blocks and the blocks of at-rules: nothing inside their strings and comments
        // counts there, and only a few characters outside them can (in a rule, also the markup comment markers).
        // The statement's start lies behind the scan there, so passing over characters misses no start.
        const bool inRule = m.ruleMode && !m.mediaMode && !m.commentMode && !m.importMode;
        const bool inBlock = m.mediaMode && m.depth > 0 && !m.commentMode && !m.importMode;
        if (inRule || inBlock) {
            i = std::max(i, m.rule.opaqueEnd);
            while (i < length && (i == markerEnd || !mattersInRule(s, length, i, inRule)))
                ++i;
            if (i >= length)
                break;
            if (s[i] == u'>') {
                markerEnd = i;   // taken once: the scan goes back to the "-->" it ends
                i -= 2;
            }
        }
        const char16_t c = s[i];
        const char16_t next = i + 1 < length ? s[i + 1] : 0;
        // Every test below starts at one of these few characters; the rest of the text is passed over quickly.
        if (!inRule && !inBlock && (c >= 128 || !startsATest[c]))
            continue;
        // The character stands outside the statement's strings, comments and escapes (`live`: inside a rule's
        // block).
        const bool free = m.rule.live(i);
        const bool live = m.ruleMode && free;
        if (c == u'@') {
            if (i == statementAt && !m.importMode && !m.mediaMode && !m.commentMode && !m.ruleMode) {
                const AtRule kind = atRuleAt(s, length, i);
                if (kind == AtRule::Block || kind == AtRule::Other || kind == AtRule::Import) {
                    const HeadEnd head = atRuleHeadEnd(text, i);
                    m.reach = std::max(m.reach, head.reach);
                    if (head.what == u'{' && kind == AtRule::Block) {
                        m.mediaMode = true;   // its depth is counted from its "{" on, as for @media
                    } else if (head.what == u';') {
                        m.importMode = true;
                        m.importEnd = head.at;
                    }
                }
            }
            // A mention of @import or @media outside rules and blocks switches its mode on, in comments and strings
            // too. Inside a rule nothing but its matching "}" ends it: an @media written in its block is a rule
            // nested in it, whose braces the rule counts, and a mention in its strings or comments is text; nor
            // does an @import mention end a block.
            if (matchesLowered(s, length, i, QLatin1StringView("@import")) && !m.ruleMode
                && !(m.mediaMode && m.depth > 0))
                m.importMode = true;
            if (matchesLowered(s, length, i, QLatin1StringView("@media")) && !m.ruleMode && !m.insideAtRuleHead(i))
                m.mediaMode = true;
        }
        if (m.headComment >= 0) {
            // A comment inside a statement's head (`nav a /* main menu */ {`) belongs to the statement: nothing in
            // it ends or opens anything.
            if (c == u'/' && i >= m.headComment + 3 && s[i - 1] == u'*')
                m.headComment = -1;
            continue;
        }
        if (c == u'/' && next == u'*' && !m.ruleMode && !m.mediaMode && !m.commentMode && !m.insideAtRuleHead(i)) {
            if (i <= statementAt || m.importMode)
                m.commentMode = true;
            else if (m.rule.live(i))   // not inside a string of the head (`a[href="/*"]`)
                m.headComment = i;
            if (m.headComment >= 0)
                continue;
        }
        if (m.commentMode && c == u'*' && next == u'/') {
            close(i + 2);
            m.commentMode = false;
        }
        if (m.importMode && c == u';' && i >= m.importEnd) {
            close(i + 1);
            m.importMode = false;
            m.importEnd = -1;
        }
        if (m.mediaMode && free) {
            if (c == u'{') {
                ++m.depth;
            } else if (c == u'}') {
                --m.depth;
                if (m.depth == 0) {
                    if (close(i + 1))
                        addBlockCopies(text, out, base, base + qsizetype(out.size()) - 1);
                    m.mediaMode = false;
                    m.rule = RuleText{};
                }
            }
        }
        // Runs also right after a media block closed at this "}"; the cut then gives no second item.
        if (!m.mediaMode && !m.commentMode && !m.importMode) {
            switch (c) {
            case u'{':
                if (!m.ruleMode) {
                    if (m.rule.live(i))   // not a brace inside a string of the head, nor an escaped one
                        m.ruleMode = true;
                } else if (live) {
                    ++m.rule.nested;   // a rule nested in this one: the rule ends at the "}" matching its own "{"
                    m.nesting = true;
                }
                break;
            case u'}':
                if (!free)
                    break;   // inside a string, a comment or an escape
                if (m.ruleMode && m.rule.nested > 0) {
                    --m.rule.nested;   // a nested rule ends; its parent goes on
                } else {
                    if (close(i + 1) && m.nesting)
                        addNestedItems(text, out, base, base + qsizetype(out.size()) - 1);
                    m.ruleMode = m.nesting = false;
                    m.rule = RuleText{};
                }
                break;
            case u'<':
                if (free && matches(s, length, i, QLatin1StringView("<!--")))
                    close(i + 4);
                break;
            case u'-':
                if (free && matches(s, length, i, QLatin1StringView("-->")))
                    close(i + 3);
                break;
            default:
                break;
            }
        }
        // The strings, escapes and url( addresses of a statement's head and block; the comments of its block.
        if (!m.commentMode && !m.importMode)
            m.rule.step(text, s, i);
    }

    // The unterminated rest (a rule, a comment, an @import, or text after the last terminator).
    if (start < length && !IsAllWhitespace(QStringView(text).sliced(start))) {
        addTopLevel(out, start, length - start, entryPlain);
        // A rule left open still holds what is written in it.
        if (m.ruleMode && m.nesting && !m.mediaMode && !m.commentMode && !m.importMode)
            addNestedItems(text, out, base, base + qsizetype(out.size()) - 1);
    }
    return -1;
}

namespace {

// How many characters two texts share at their start.
qsizetype sharedPrefix(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    constexpr qsizetype chunk = 1024;
    qsizetype i = 0;
    while (i + chunk <= n && std::memcmp(a.utf16() + i, b.utf16() + i, chunk * sizeof(char16_t)) == 0)
        i += chunk;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// How many characters two texts share at their end, at most `limit`.
qsizetype sharedSuffix(QStringView a, QStringView b, qsizetype limit)
{
    constexpr qsizetype chunk = 1024;
    const char16_t *ea = a.utf16() + a.size();
    const char16_t *eb = b.utf16() + b.size();
    qsizetype i = 0;
    while (i + chunk <= limit && std::memcmp(ea - i - chunk, eb - i - chunk, chunk * sizeof(char16_t)) == 0)
        i += chunk;
    while (i < limit && ea[-i - 1] == eb[-i - 1])
        ++i;
    return i;
}

} // namespace

StatementList StatementList::resplit(StatementList previous, const QString &text)
{
    if (!previous.m_split)
        return split(text);
    const QString &before = previous.m_text;
    if (before.constData() == text.constData() && before.size() == text.size())
        return resplit(std::move(previous), text, 0, 0, 0);
    const qsizetype prefix = sharedPrefix(before, text);
    const qsizetype suffix = sharedSuffix(before, text, std::min(before.size(), text.size()) - prefix);
    return resplit(std::move(previous), text, prefix, before.size() - prefix - suffix, text.size() - prefix - suffix);
}

StatementList StatementList::resplit(StatementList previous, const QString &text, qsizetype from, qsizetype removed,
                                     qsizetype added)
{
    if (!previous.m_split || from < 0 || removed < 0 || added < 0 || from + removed > previous.m_text.size()
        || previous.m_text.size() - removed + added != text.size())
        return split(text);
    StatementList list = std::move(previous);
    list.m_text = text;
    list.m_end = text.size();
    if (removed == 0 && added == 0)
        return list;
    std::vector<Item> &items = list.m_items;

    // Split again from a statement that the splitter reached in its plain state and that begins far enough before
    // the edit that nothing read for the statements before it lies in the edit: the tests look a few characters
    // ahead, and a cut reads the whitespace after its terminator up to the next statement. What an at-rule's head
    // or an escaped string reads further ahead keeps the statements it reaches out of the plain state.
    constexpr qsizetype lookBehind = 16;
    const qsizetype from0 = std::max<qsizetype>(from - lookBehind, 0);
    auto after = std::upper_bound(items.begin(), items.end(), from0,
                                  [](qsizetype p, const Item &it) { return p < it.start; });
    qsizetype restart = after == items.begin() ? 0 : qsizetype(after - items.begin()) - 1;
    while (restart > 0 && items[size_t(restart)].parent >= 0)
        restart = items[size_t(restart)].parent;
    while (restart > 0 && !items[size_t(restart)].settled) {
        --restart;
        while (restart > 0 && items[size_t(restart)].parent >= 0)
            restart = items[size_t(restart)].parent;
    }

    Resync resync;
    resync.previous = &items;
    resync.next = size_t(restart);
    resync.unchanged = from + added;
    resync.delta = added - removed;
    std::vector<Item> fresh;
    const qsizetype scanFrom = restart == 0 ? 0 : items[size_t(restart)].start;
    const qsizetype inStep = scan(text, scanFrom, ScanState{}, fresh, restart, &resync);

    // The previous items from where the split fell in step, moved with the text and renumbered.
    const qsizetype kept = inStep < 0 ? qsizetype(items.size()) : inStep;
    const qsizetype renumber = restart + qsizetype(fresh.size()) - kept;
    for (size_t k = size_t(kept); k < items.size(); ++k) {
        Item &it = items[k];
        it.offset += resync.delta;
        it.start += resync.delta;
        it.end += resync.delta;
        if (it.parent >= 0)
            it.parent += renumber;
    }
    const qsizetype common = std::min(kept - restart, qsizetype(fresh.size()));
    std::copy(fresh.begin(), fresh.begin() + common, items.begin() + restart);
    if (kept - restart > common)
        items.erase(items.begin() + restart + common, items.begin() + kept);
    else
        items.insert(items.begin() + kept, fresh.begin() + common, fresh.end());
    return list;
}

StatementList StatementList::fromItems(const QStringList &items)
{
    StatementList list;
    list.m_text = items.join(QString());
    qsizetype offset = 0;   // in the stored text
    qsizetype place = 0;    // in the style sheet text the top-level items make up
    for (qsizetype i = 0; i < items.size();) {
        const QString &itemText = items[i];
        addTopLevel(list.m_items, offset, itemText.size());
        const qsizetype blockIndex = list.count() - 1;
        Item &top = list.m_items.back();
        top.start = place;
        top.end = place + itemText.size();
        offset += itemText.size();
        place += itemText.size();
        ++i;
        if (!containsMedia(itemText) && !isBlockAtRule(itemText))
            continue;
        // Copies are given, not found in the text: count what the block holds, take that many items as its
        // copies, and place each where the block's own scan finds it.
        qsizetype header = 0;
        std::vector<BlockPiece> pieces = scanBlock(itemText, &header);
        const qsizetype copies = std::min(qsizetype(pieces.size()), items.size() - i);
        pieces.resize(size_t(copies));
        for (BlockPiece &piece : pieces)
            piece.inner = 0;
        for (qsizetype k = copies - 1; k >= 0; --k) {
            if (pieces[size_t(k)].parent >= 0)
                pieces[size_t(pieces[size_t(k)].parent)].inner += 1 + pieces[size_t(k)].inner;
        }
        top.kind = Kind::MediaBlock;
        top.block = true;
        top.header = header;
        top.braceless = !itemText.contains(u'{');
        top.copies = copies;
        const qsizetype blockStart = top.start;   // `top` does not survive the appends below
        for (qsizetype k = 0; k < copies; ++k, ++i) {
            const BlockPiece &piece = pieces[size_t(k)];
            Item copy;
            copy.offset = offset;
            copy.length = items[i].size();
            copy.start = blockStart + piece.start;
            copy.end = blockStart + piece.end;
            copy.kind = piece.nested ? Kind::Nested : Kind::MediaCopy;
            copy.nested = piece.nested;
            copy.parent = piece.parent < 0 ? blockIndex : blockIndex + 1 + piece.parent;
            copy.block = piece.block;
            copy.header = piece.header;
            copy.copies = piece.inner;
            list.m_items.push_back(copy);
            offset += copy.length;
        }
    }
    list.m_end = place;
    return list;
}

// `ruleIndex` is an index in the whole list, whose item `base` is the first of `items`; the rule is the last item.
void StatementList::addNestedItems(const QString &text, std::vector<Item> &items, qsizetype base, qsizetype ruleIndex)
{
    const Item &rule = items[size_t(ruleIndex - base)];
    const std::vector<BlockPiece> pieces = nestedPieces(text, rule.offset, rule.offset + rule.length);
    for (const BlockPiece &piece : pieces) {
        Item it;
        it.offset = it.start = piece.start;
        it.length = piece.end - piece.start;
        it.end = piece.end;
        it.kind = Kind::Nested;
        it.nested = true;
        it.parent = piece.parent < 0 ? ruleIndex : ruleIndex + 1 + piece.parent;
        it.copies = piece.inner;
        items.push_back(it);
    }
    items[size_t(ruleIndex - base)].copies = qsizetype(pieces.size());
}

void StatementList::addTopLevel(std::vector<Item> &items, qsizetype offset, qsizetype length, bool settled)
{
    Item item;
    item.offset = item.start = offset;
    item.length = length;
    item.end = offset + length;
    item.settled = settled;
    items.push_back(item);
}

// `blockIndex` and the parents are indexes in the whole list, whose item `base` is the first of `items`.
void StatementList::addBlockCopies(const QString &text, std::vector<Item> &items, qsizetype base,
                                   qsizetype blockIndex)
{
    const Item &blockItem = items[size_t(blockIndex - base)];
    const qsizetype blockOffset = blockItem.offset;
    const QStringView blockText = QStringView(text).sliced(blockOffset, blockItem.length);
    qsizetype header = 0;
    const std::vector<BlockPiece> pieces = scanBlock(blockText, &header);
    for (const BlockPiece &piece : pieces) {
        Item copy;
        copy.offset = copy.start = blockOffset + piece.start;
        copy.length = piece.end - piece.start;
        copy.end = blockOffset + piece.end;
        copy.kind = piece.nested ? Kind::Nested : Kind::MediaCopy;
        copy.nested = piece.nested;
        copy.parent = piece.parent < 0 ? blockIndex : blockIndex + 1 + piece.parent;
        copy.block = piece.block;
        copy.header = piece.header;
        copy.copies = piece.inner;
        items.push_back(copy);
    }
    Item &block = items[size_t(blockIndex - base)];
    block.kind = Kind::MediaBlock;
    block.block = true;
    block.header = header;
    block.copies = qsizetype(pieces.size());
    block.braceless = !blockText.contains(u'{');
}

QStringView StatementList::text(qsizetype index) const
{
    if (index < 0 || index >= count())
        return {};
    const Item &it = m_items[size_t(index)];
    return QStringView(m_text).sliced(it.offset, it.length);
}

QStringList StatementList::toStringList() const
{
    QStringList out;
    out.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        out.append(text(i).toString());
    return out;
}

// A position belongs to the innermost item whose own text holds it: a block's header, its closing brace and the
// whitespace after it, and any text inside it that no inner statement takes (a comment left open) belong to the
// block itself. Items come in text order (a block before its copies), so the last item that begins at or before
// the position is the innermost candidate, and its enclosing blocks are the others.
StatementList::Hit StatementList::find(qsizetype position) const
{
    if (m_items.empty())
        return {};
    // A caret after the last character stands with that character: after a sheet's closing block it is in
    // the block, as on the block's "}" and the blanks after it. A rule nested in an open rule is left behind
    // there, as everywhere after its "}".
    const qsizetype at = std::min(position, m_end - 1);
    const auto after = std::upper_bound(m_items.begin(), m_items.end(), at,
                                        [](qsizetype p, const Item &it) { return p < it.start; });
    if (after == m_items.begin())
        return {1, 1};   // before the text: the first statement, as the running sum from its start gives
    qsizetype index = qsizetype(after - m_items.begin()) - 1;
    while (index >= 0
           && (m_items[size_t(index)].end <= at || (m_items[size_t(index)].nested && m_items[size_t(index)].end <= position)))
        index = m_items[size_t(index)].parent;
    if (index < 0)
        return {count(), 0};
    return {index + 1, index == 0 ? 1 : m_items[size_t(index)].start};
}

qsizetype StatementList::nthStart(qsizetype index) const
{
    if (index < 0 || index >= count())
        return 0;
    return m_items[size_t(index)].start;
}

qsizetype StatementList::memoryBytes() const
{
    return qsizetype(m_items.capacity() * sizeof(Item));
}

qsizetype blockOpeningBrace(QStringView statement)
{
    CssTokenizer tokens(statement);
    for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next()) {
        if (token.type == CssTokenType::OpenCurly)
            return token.start;
    }
    return -1;
}
