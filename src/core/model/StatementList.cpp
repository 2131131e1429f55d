#include "model/StatementList.h"

#include "model/CharSearch.h"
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

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Unknown: an at-rule this program does not know (`@foo`, and `@media\ print`, whose name is "media print"); its
// block is one of statements where it holds a rule or an at-rule, else it is a statement of its own.
enum class AtRule { None, Import, Media, Block, Other, Unknown };

// The name of the at-keyword that begins at i (where s[i] is "@"), as CSS reads it: escapes undone (`@\6d edia`
// is @media), lower-cased, without a vendor prefix ("@-webkit-keyframes" names @keyframes). "" when no
// at-keyword begins there.
QString atKeywordName(QStringView text, qsizetype i)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype length = text.size();
    qsizetype nameEnd = i + 1;
    while (nameEnd < length && cssIsNameCode(s[nameEnd]))
        ++nameEnd;
    QString name;
    if (nameEnd < length && s[nameEnd] == u'\\') {
        // An escape in the name: the tokenizer reads where the name ends, and the one decoder undoes it.
        const CssToken token = CssTokenizer(text, i).next();
        if (token.type != CssTokenType::AtKeyword)
            return QString();
        name = cssUnescape(text.sliced(i + 1, token.end - i - 1)).toLower();
    } else {
        if (nameEnd == i + 1)
            return QString();
        name = text.sliced(i + 1, nameEnd - i - 1).toString().toLower();
    }
    if (name.startsWith(u'-')) {
        qsizetype k = 1;
        while (k < name.size() && isAsciiLetter(name[k].unicode()))
            ++k;
        if (k > 1 && k + 1 < name.size() && name[k] == u'-')
            name = name.sliced(k + 1);
    }
    return name;
}

// What kind of at-rule the name (lower-cased, without a vendor prefix) names. Block at-rules hold statements in
// their block; the others the program knows hold declarations, descriptors or nothing.
AtRule atRuleOfName(QStringView name)
{
    if (name.isEmpty())
        return AtRule::None;
    if (name == u"import")
        return AtRule::Import;
    if (name == u"media")
        return AtRule::Media;
    static const QLatin1StringView blockNames[] = {
        QLatin1StringView("supports"), QLatin1StringView("keyframes"), QLatin1StringView("container"),
        QLatin1StringView("layer"), QLatin1StringView("document"), QLatin1StringView("font-feature-values"),
        QLatin1StringView("scope"), QLatin1StringView("starting-style"),
    };
    for (QLatin1StringView block : blockNames) {
        if (name == block)
            return AtRule::Block;
    }
    static const QLatin1StringView otherNames[] = {
        QLatin1StringView("page"), QLatin1StringView("font-face"), QLatin1StringView("charset"),
        QLatin1StringView("namespace"), QLatin1StringView("property"), QLatin1StringView("counter-style"),
    };
    for (QLatin1StringView other : otherNames) {
        if (name == other)
            return AtRule::Other;
    }
    return AtRule::Unknown;
}

// What kind of at-rule begins at i (where s[i] is "@").
AtRule atRuleAt(QStringView text, qsizetype i)
{
    return atRuleOfName(atKeywordName(text, i));
}

// Where "url(" stands just before the "(" at i, so an unquoted address may begin there.
bool urlBefore(const char16_t *s, qsizetype i)
{
    return i >= 3 && (s[i - 1] | 0x20) == u'l' && (s[i - 2] | 0x20) == u'r' && (s[i - 3] | 0x20) == u'u';
}

// The next of the characters that can matter while a statement is read, at or after i: its braces and ";", and
// the first characters of its strings, comments, escapes, url( addresses and brackets. Everything else is passed
// over eight characters at a step.
inline qsizetype nextThatMatters(const char16_t *s, qsizetype i, qsizetype length)
{
    return CharSearch::findFirstOf<u'{', u'}', u';', u'"', u'\'', u'\\', u'/', u'(', u'['>(s, i, length);
}

// Where the name that holds the character at i begins, read back from i over name characters (not before `from`,
// where the statement begins): an at-keyword's "@" and a hash's "#" belong to it, the "--" of a "<!--" does not.
qsizetype nameStartBefore(const char16_t *s, qsizetype i, qsizetype from)
{
    qsizetype n = i;
    while (n > from && cssIsNameCode(s[n - 1]))
        --n;
    if (n > from && (s[n - 1] == u'@' || s[n - 1] == u'#'))
        --n;
    else if (n >= from + 2 && s[n - 1] == u'!' && s[n - 2] == u'<' && s[n] == u'-' && s[n + 1] == u'-') {
        // Unless its "<" is escaped (an odd run of backslashes before it).
        qsizetype backslashes = 0;
        while (n - 3 - backslashes >= from && s[n - 3 - backslashes] == u'\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            n += 2;
    }
    return n;
}

// Just past the string, comment, escape, unquoted url( address or bracket that begins at i (s[i] is one of the
// characters above other than a brace or ";"), as the tokenizer reads it; i + 1 when none begins there. The statement being
// read begins at `from`; `nameEnd` is where the last name read for an escape in it ends.
inline qsizetype pastOpaque(QStringView text, const char16_t *s, qsizetype i, qsizetype from, qsizetype &nameEnd)
{
    switch (s[i]) {
    case u'"':
    case u'\'':
        return std::max(cssOpaqueEnd(text, i), i + 1);
    case u'\\': {
        // An escape inside a name: the name is read from its first character, so an escaped "url(" (`u\rl(`)
        // is the address it stands for.
        // The tokens from where the name begins, up to the one that holds the escape: an "@" or a "#" that starts
        // no name of its own is a token apart (`@0\}` is "@" and the dimension `0\}`).
        CssTokenizer tokens(text, nameStartBefore(s, i, from));
        CssToken token = tokens.next();
        while (token.end <= i && token.end > token.start)
            token = tokens.next();
        nameEnd = std::max(token.end, i + 1);
        // A function's name (`x\9 (`): its "(" opens a bracket.
        if (token.type == CssTokenType::Function) {
            const qsizetype close = matchingBracket(text, token.end - 1);
            return close < 0 ? text.size() : close + 1;
        }
        return nameEnd;
    }
    case u'/':
        return i + 1 < text.size() && s[i + 1] == u'*' ? cssOpaqueEnd(text, i) : i + 1;
    case u'(': {
        // "url" that is a name of its own (not the end of a longer name, an at-keyword or a hash).
        if (urlBefore(s, i) && nameStartBefore(s, i - 3, from) == i - 3 && nameEnd <= i - 3) {
            const CssToken token = CssTokenizer(text, i - 3).next();
            if (token.type == CssTokenType::Url || token.type == CssTokenType::BadUrl)
                return token.end;
        }
        [[fallthrough]];
    }
    case u'[': {
        // A bracket is a block of its own: no brace or ";" inside it ends anything, up to the closer the tokens
        // match to it; one never closed takes the rest of the text. Most brackets hold nothing but names and
        // numbers (`rgba(0,0,0,.5)`, `[type=text]`): their closer is the first character that could matter.
        const qsizetype first = CharSearch::findFirstOf<u')', u']', u'(', u'[', u'{', u'}', u'"', u'\'', u'\\', u'/'>(
            s, i + 1, text.size());
        if (first < text.size() && s[first] == (s[i] == u'(' ? u')' : u']'))
            return first + 1;
        const qsizetype close = matchingBracket(text, i);
        return close < 0 ? text.size() : close + 1;
    }
    default:
        return i + 1;
    }
}

// The "}" that closes the block whose "{" stands just before `from`, counting the blocks inside it; -1 when the
// text ends first. `nesting` is set when a "{" of its own stands inside it.
qsizetype blockClose(QStringView text, const char16_t *s, qsizetype from, bool &nesting)
{
    const qsizetype length = text.size();
    qsizetype depth = 1;
    qsizetype nameEnd = -1;
    for (qsizetype i = from; (i = nextThatMatters(s, i, length)) < length;) {
        const char16_t c = s[i];
        if (c == u'{') {
            ++depth;
            nesting = true;
            ++i;
        } else if (c == u'}') {
            if (--depth == 0)
                return i;
            ++i;
        } else if (c == u';') {
            ++i;
        } else {
            i = pastOpaque(text, s, i, from, nameEnd);
        }
    }
    return -1;
}

// How one statement reads from its first character, as CSS reads it: a comment runs to the first "*/" after its
// "/*"; an at-rule (an at-keyword where the statement begins) ends at its ";" or its block's "}"; a rule ends at
// the "}" that matches its "{"; "<!--" and "-->" where a top-level statement begins are statements of their own;
// at the top level a stray "}" before any block ends the statement with it. Inside a block, a "}" before any block
// is the block's own and ends the statement before it, and what meets it or a ";" before a "{" (an at-rule
// aside) is a declaration. Braces and ";" inside strings, comments, escapes, url( addresses and brackets count
// for nothing.
struct StatementReading {
    qsizetype end = 0;        // one past its last character; the text's length when it runs on to there
    qsizetype brace = -1;     // the "{" that opens its block
    AtRule kind = AtRule::None;
    bool closed = false;      // it ends at its own terminator: a comment's "*/", an at-rule's ";", its block's "}"
    bool nesting = false;     // its block holds a block of its own
    bool ranOut = false;      // the text ends before anything ends it
    // Inside a block: a declaration (no at-rule, ended by a ";" or by the "}" of the block around before any
    // "{"), which is no statement of the block.
    bool declaration = false;

    bool isBlockWithStatements() const
    {
        return closed && brace >= 0 && (kind == AtRule::Media || kind == AtRule::Block);
    }
};

bool blockHoldsStatement(QStringView text, qsizetype open, qsizetype close);

StatementReading readStatement(QStringView text, const char16_t *s, qsizetype at, bool topLevel)
{
    const qsizetype length = text.size();
    StatementReading r;
    r.end = length;
    r.ranOut = true;
    const char16_t c = s[at];
    if (c == u'/' && at + 1 < length && s[at + 1] == u'*') {
        r.end = cssOpaqueEnd(text, at);
        r.closed = r.end - at >= 4 && s[r.end - 2] == u'*' && s[r.end - 1] == u'/';
        r.ranOut = !r.closed;
        return r;
    }
    r.ranOut = false;
    if (topLevel && (matches(s, length, at, QLatin1StringView("<!--")) || matches(s, length, at, QLatin1StringView("-->")))) {
        r.end = at + (c == u'<' ? 4 : 3);
        r.closed = true;
        return r;
    }
    if (c == u'}') {
        r.end = at + 1;
        return r;
    }
    bool atRule = false;
    qsizetype nameEnd = -1;
    if (c == u'@') {
        atRule = CssTokenizer(text, at).next().type == CssTokenType::AtKeyword;
        if (atRule)
            r.kind = atRuleAt(text, at);
    }
    for (qsizetype i = at; (i = nextThatMatters(s, i, length)) < length;) {
        const char16_t ch = s[i];
        switch (ch) {
        case u'{': {
            r.brace = i;
            const qsizetype close = blockClose(text, s, i + 1, r.nesting);
            r.closed = close >= 0;
            r.ranOut = close < 0;
            r.end = close >= 0 ? close + 1 : length;
            // An at-rule this program does not know is read by what its block holds: rules make it a block of
            // statements, as @media is, so each of them is found and written as a rule of its own.
            if (r.kind == AtRule::Unknown && r.closed && blockHoldsStatement(text, i, close))
                r.kind = AtRule::Block;
            return r;
        }
        case u'}':
            // At the top level a stray "}" ends the statement with it; inside a block it is the block's own.
            r.end = topLevel ? i + 1 : i;
            r.declaration = !topLevel && !atRule;
            return r;
        case u';':
            if (atRule || !topLevel) {
                r.end = i + 1;
                r.closed = true;
                r.declaration = !atRule;
                return r;
            }
            ++i;
            break;
        default:
            i = pastOpaque(text, s, i, at, nameEnd);
            break;
        }
    }
    r.ranOut = true;
    return r;
}

// Whether the block whose "{" stands at `open` and whose "}" at `close` holds a statement where one may begin, as
// the inner scan of a block reads it: a rule or an at-rule. Declarations, comments, ";" and the markup comment
// markers are none.
bool blockHoldsStatement(QStringView text, qsizetype open, qsizetype close)
{
    const QStringView block = text.sliced(open, close + 1 - open);
    for (const BlockPiece &piece : scanBlock(block)) {
        if (piece.parent < 0 && !block.sliced(piece.start).startsWith(u"/*"))
            return true;
    }
    return false;
}

} // namespace

bool isBlockAtRule(QStringView statement)
{
    const QStringView text = stripLeadingWhitespaceView(statement);
    if (text.isEmpty() || text[0] != u'@')
        return false;
    const AtRule kind = atRuleAt(text, 0);
    if (kind == AtRule::Unknown && CssTokenizer(text).next().type == CssTokenType::AtKeyword)
        return readStatement(text, reinterpret_cast<const char16_t *>(text.utf16()), 0, true).isBlockWithStatements();
    return kind == AtRule::Media || kind == AtRule::Block;
}

QString atRuleName(QStringView statement)
{
    const QStringView text = stripLeadingWhitespaceView(statement);
    if (text.size() < 2 || text[0] != u'@')
        return QString();
    return atKeywordName(text, 0);
}

bool isKnownAtRuleName(QStringView name)
{
    return atRuleOfName(name) != AtRule::Unknown;
}

std::vector<std::pair<qsizetype, qsizetype>> nestedRuleRanges(QStringView text, qsizetype from, qsizetype to)
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (const CssRange &range : readNestedRules(text, std::max<qsizetype>(from, 0), to))
        ranges.emplace_back(range.start, range.end);
    return ranges;
}

namespace {

// Whether the text begins with an at-keyword: an "@" that starts no name (`@0`, `@@a`) begins a rule's selector.
bool beginsWithAtKeyword(QStringView text)
{
    return text.startsWith(u'@') && CssTokenizer(text).next().type == CssTokenType::AtKeyword;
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
        // Only rules, the condition blocks and the at-rules this program does not know are items of their own
        // (the caret in one of those is in it, never in the rule around it); another at-rule's block (a misplaced
        // @font-face, @keyframes) stays part of the rule as written.
        if (beginsWithAtKeyword(piece) && !isUnknownAtRule(piece)
            && (!isBlockAtRule(piece) || holdsOnlyItsOwnStatements(atRuleName(piece))))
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
    if (from < 0 || from >= to || beginsWithAtKeyword(stripLeadingWhitespaceView(text.sliced(from, to - from))))
        return pieces;
    appendNestedPieces(text, from, to, -1, pieces);
    return pieces;
}

bool blockHoldsDeclarations(QStringView statement)
{
    return isBlockAtRule(statement) && atRuleName(statement) == u"scope";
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

// The inner scan of a block: after the block's "{", its contents are read as a rule's nested contents are (a
// comment, an at-rule through its ";" or its block, a rule through the "}" that matches its "{", a declaration
// through its ";"), except that the declarations give no statement (they are the block's own where CSS allows
// them, as in @scope, and dropped where it does not); a ";", "<!--" and "-->" where a statement would begin are
// nothing; a "}" that stands where a statement would begin is the block's own (or an inner block's) and gives
// none, and no statement holds it. An inner block at-rule whose block is closed is one piece followed by its own
// inner statements; a rule that holds nested rules or condition blocks is followed by them.
std::vector<BlockPiece> scanBlock(QStringView block, qsizetype *header)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(block.utf16());
    const qsizetype length = block.size();
    const qsizetype brace = blockOpeningBrace(block);
    const qsizetype first = skipWhitespace(s, length, brace + 1);   // brace == -1 starts at the beginning
    if (header)
        *header = first;
    std::vector<BlockPiece> pieces;

    struct Open {
        qsizetype piece;   // its index among the pieces
        qsizetype close;   // its closing brace
    };
    std::vector<Open> open;   // the inner blocks that hold the scan, innermost last
    auto parent = [&] { return open.empty() ? qsizetype(-1) : open.back().piece; };

    for (qsizetype at = first; at < length;) {
        while (!open.empty() && at > open.back().close)
            open.pop_back();
        if (s[at] == u'}') {
            if (!open.empty() && at == open.back().close)
                open.pop_back();
            at = skipWhitespace(s, length, at + 1);
            continue;
        }
        // A ";" and the markup comment markers where a statement would begin are nothing inside a block.
        if (s[at] == u';') {
            at = skipWhitespace(s, length, at + 1);
            continue;
        }
        if (matches(s, length, at, QLatin1StringView("<!--")) || matches(s, length, at, QLatin1StringView("-->"))) {
            at = skipWhitespace(s, length, at + (s[at] == u'<' ? 4 : 3));
            continue;
        }
        const StatementReading r = readStatement(block, s, at, false);
        if (r.ranOut)
            break;   // what the block's text ends in before it ends (a comment left open) is no statement of it
        const qsizetype end = skipWhitespace(s, length, r.end);
        if (r.declaration) {
            // The block's own declaration (@scope, a @font-feature-values' descriptors), or one CSS drops there
            // (directly in @media): either way no statement of its own.
            at = end;
            continue;
        }
        if (r.isBlockWithStatements()) {
            const qsizetype inner = skipWhitespace(s, length, r.brace + 1);
            pieces.push_back({at, end, parent(), inner - at, 0, true});
            open.push_back({qsizetype(pieces.size()) - 1, r.end - 1});
            at = inner;
            continue;
        }
        const qsizetype ruleIndex = qsizetype(pieces.size());
        pieces.push_back({at, end, parent(), 0, 0, false});
        if (r.nesting) {
            // The rules and condition blocks written in it follow it; their counts are made below.
            for (BlockPiece piece : nestedPieces(block, at, end)) {
                piece.parent = piece.parent < 0 ? ruleIndex : ruleIndex + 1 + piece.parent;
                piece.inner = 0;
                pieces.push_back(piece);
            }
        }
        at = end;
    }

    // How many pieces each inner block holds: children follow their block, so count from the back.
    for (qsizetype k = qsizetype(pieces.size()) - 1; k >= 0; --k) {
        if (pieces[size_t(k)].parent >= 0)
            pieces[size_t(pieces[size_t(k)].parent)].inner += 1 + pieces[size_t(k)].inner;
    }
    return pieces;
}

// What a split after an edit compares with: the previous items, from the first one not yet passed, and how far
// the text after the edit has moved.
struct StatementList::Resync {
    const std::vector<Item> *previous = nullptr;
    mutable size_t next = 0;      // the first previous item that may still begin at or after the scan
    qsizetype unchanged = 0;      // where the text after the edit begins (in the new text)
    qsizetype delta = 0;          // how far that text has moved
};

// The splitter reads one statement after another, as CSS reads a style sheet's statements (see readStatement),
// and cuts each after its terminator together with the whitespace that follows it; the first also carries the
// whitespace before it. A closed block of an at-rule that holds statements (@media, @supports, @keyframes, ...)
// is followed by copies of its inner statements; a rule that holds nested rules, by those. Where a statement
// begins depends on nothing before it but where the previous one ended, so every item is a place a split can
// start again from.
StatementList StatementList::split(const QString &text)
{
    StatementList list;
    list.m_text = text;
    list.m_end = text.size();
    list.m_split = true;
    // Laid-out sheets hold a statement per 60 to 120 characters, minified ones (with the copies of their blocks'
    // statements) one per 50 or so: room for one per 48 is made at once, so that a big list is not moved while it
    // grows (room left over is never touched, and takes no memory).
    list.m_items.reserve(size_t(text.size() / 48 + 4));
    scan(text, 0, list.m_items, 0, nullptr);
    return list;
}

qsizetype StatementList::scan(const QString &text, qsizetype from, std::vector<Item> &out, qsizetype base,
                              const Resync *resync)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype length = text.size();
    qsizetype start = from;
    for (qsizetype at = skipWhitespace(s, length, from); at < length;) {
        // After an edit: from here on the text is the previous one, moved; a previous statement that began here
        // is split as it was, and so is everything after it.
        if (resync && start >= resync->unchanged) {
            const std::vector<Item> &previous = *resync->previous;
            const qsizetype was = start - resync->delta;
            size_t &k = resync->next;
            while (k < previous.size() && (previous[k].parent >= 0 || previous[k].start < was))
                ++k;
            if (k < previous.size() && previous[k].start == was && previous[k].settled)
                return qsizetype(k);
        }
        const StatementReading r = readStatement(text, s, at, true);
        const qsizetype next = skipWhitespace(s, length, r.end);
        addTopLevel(out, start, next - start, true);
        const qsizetype index = base + qsizetype(out.size()) - 1;
        if (r.isBlockWithStatements())
            addBlockCopies(text, out, base, index);
        else if (r.nesting)
            addNestedItems(text, out, base, index);   // a rule left open still holds what is written in it
        start = at = next;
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

    // Split again from a statement that begins far enough before the edit that nothing read for the statements
    // before it lies in the edit: a statement's reading looks a few characters ahead of where it stops, and a cut
    // reads the whitespace after its terminator up to the next statement.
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
    // As split() guesses: megabytes pasted are tens of thousands of items, which a vector grown as they come
    // moves many times over.
    fresh.reserve(size_t(std::max<qsizetype>(resync.unchanged - scanFrom, 0) / 48 + 4));
    const qsizetype inStep = scan(text, scanFrom, fresh, restart, &resync);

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

namespace {
// Whether a given item is a block: its first token, after blanks and comments (and the "<!--" and "-->" that may
// stand between statements), is the at-keyword of an at-rule whose block holds statements. A word in a comment,
// a string or a selector ("a[href*='@media']") makes no block.
bool beginsWithBlock(QStringView item)
{
    CssTokenizer tokenizer(item);
    for (CssToken token = tokenizer.next(); !token.is(CssTokenType::End); token = tokenizer.next()) {
        if (token.isBlank() || token.is(CssTokenType::CDO) || token.is(CssTokenType::CDC))
            continue;
        if (!token.is(CssTokenType::AtKeyword))
            return false;
        const AtRule kind = atRuleAt(item, token.start);
        return kind == AtRule::Media || kind == AtRule::Block;
    }
    return false;
}
} // namespace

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
        if (!beginsWithBlock(itemText))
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
    // the block, as on the block's "}" and the blanks after it. So is a caret on a nested rule's "}" and on the
    // blanks after it, up to what comes next in the rule around it (whose item holds those blanks).
    const qsizetype at = std::min(position, m_end - 1);
    const auto after = std::upper_bound(m_items.begin(), m_items.end(), at,
                                        [](qsizetype p, const Item &it) { return p < it.start; });
    if (after == m_items.begin())
        return {1, 1};   // before the text: the first statement, as the running sum from its start gives
    qsizetype index = qsizetype(after - m_items.begin()) - 1;
    const auto holds = [&](const Item &item) {
        if (at < item.end)
            return true;
        if (!item.nested)
            return false;
        for (qsizetype i = item.end; i <= at; ++i) {
            if (!cssIsBlank(m_text[i].unicode()))
                return false;
        }
        return true;
    };
    while (index >= 0 && !holds(m_items[size_t(index)]))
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
    return headBlockOpening(statement);
}

bool isUnknownAtRule(QStringView statement)
{
    const QStringView text = stripLeadingWhitespaceView(statement);
    return !text.isEmpty() && text[0] == u'@' && CssTokenizer(text).next().type == CssTokenType::AtKeyword
           && atRuleAt(text, 0) == AtRule::Unknown;
}
