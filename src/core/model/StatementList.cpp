#include "model/StatementList.h"

#include "model/TextUtils.h"

#include <algorithm>
#include <array>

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
    for (char c : {'@', '/', '*', ';', '{', '}', '"', '<', '-'})
        table[size_t(c)] = true;
    return table;
}();

bool containsMedia(QStringView text)
{
    return text.contains(QLatin1StringView("@media"), Qt::CaseInsensitive);
}

} // namespace

void scanMediaBlock(QStringView block, qsizetype *header,
                    const std::function<void(qsizetype start, qsizetype end)> &piece)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(block.utf16());
    const qsizetype length = block.size();
    const qsizetype brace = block.indexOf(u'{');
    qsizetype pieceStart = skipWhitespace(s, length, brace + 1);   // brace == -1 starts at the beginning
    if (header)
        *header = pieceStart;
    bool comment = false;
    bool rule = false;
    for (qsizetype i = pieceStart; i < length; ++i) {
        const char16_t c = s[i];
        const char16_t next = i + 1 < length ? s[i + 1] : 0;
        if (c == u'/' && next == u'*' && !rule)
            comment = true;
        if (comment) {
            if (c == u'*' && next == u'/') {
                const qsizetype end = skipWhitespace(s, length, i + 2);
                piece(pieceStart, end);
                pieceStart = end;
                comment = false;
            }
            continue;
        }
        if (c == u'{') {
            rule = true;
        } else if (c == u'}') {
            const qsizetype end = skipWhitespace(s, length, i + 1);
            // The block's own closing brace is no inner statement.
            if (trimWhitespaceView(block.sliced(pieceStart, end - pieceStart)) != u"}")
                piece(pieceStart, end);
            pieceStart = end;
            rule = false;
        }
    }
}

// The splitter does not tokenise CSS. It walks the text once, keeping a few mode flags, and cuts a statement after
// each terminator together with the whitespace that follows it:
//   - "@import" and "@media" (any case) switch their modes on wherever they stand, comments and values included;
//     an import ends at the next ";", a media block at the "}" that brings its brace depth back to 0.
//   - A comment ends at "*/"; "/*" inside a rule block or a media block starts none.
//   - Outside those modes a rule ends at "}", unless a value holding `"\` has switched quote mode on and no ";"
//     has switched it off yet; "<!--" and "-->" each end a statement wherever they stand.
// Several terminators can meet at one character; a cut that would give an empty item gives none.
StatementList StatementList::split(const QString &text)
{
    StatementList list;
    list.m_text = text;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype length = text.size();
    // Typical sheets hold a statement per 60 to 120 characters.
    list.m_items.reserve(size_t(length / 96 + 4));
    list.m_topLevel.reserve(size_t(length / 96 + 4));

    qsizetype start = 0;
    qsizetype depth = 0;
    bool importMode = false, mediaMode = false, commentMode = false, ruleMode = false, quoteMode = false;

    // Cuts the current statement at `end` and its following whitespace; false when that gives no text.
    auto close = [&](qsizetype end) {
        const qsizetype next = skipWhitespace(s, length, end);
        if (next <= start)
            return false;
        list.addTopLevel(start, next - start);
        start = next;
        return true;
    };

    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = s[i];
        // Every test below starts at one of these few characters; the rest of the text is passed over quickly.
        if (c >= 128 || !startsATest[c])
            continue;
        const char16_t next = i + 1 < length ? s[i + 1] : 0;
        if (c == u'@') {
            if (matchesLowered(s, length, i, QLatin1StringView("@import")))
                importMode = true;
            if (matchesLowered(s, length, i, QLatin1StringView("@media")))
                mediaMode = true;
        }
        if (c == u'/' && next == u'*' && !ruleMode && !mediaMode)
            commentMode = true;
        if (commentMode && c == u'*' && next == u'/') {
            close(i + 2);
            commentMode = false;
        }
        if (importMode && c == u';') {
            close(i + 1);
            importMode = false;
        }
        if (mediaMode) {
            if (c == u'{') {
                ++depth;
            } else if (c == u'}') {
                --depth;
                if (depth == 0) {
                    if (close(i + 1))
                        list.addBlockCopies(list.count() - 1);
                    mediaMode = false;
                }
            }
        }
        // Runs also right after a media block closed at this "}"; the cut then gives no second item.
        if (!mediaMode && !commentMode && !importMode) {
            switch (c) {
            case u'{':
                ruleMode = true;
                break;
            case u'"':
                if (next == u'\\')
                    quoteMode = true;
                break;
            case u';':
                quoteMode = false;
                break;
            case u'}':
                if (!quoteMode) {
                    close(i + 1);
                    ruleMode = false;
                }
                break;
            case u'<':
                if (matches(s, length, i, QLatin1StringView("<!--")))
                    close(i + 4);
                break;
            case u'-':
                if (matches(s, length, i, QLatin1StringView("-->")))
                    close(i + 3);
                break;
            default:
                break;
            }
        }
    }

    // The unterminated rest (a rule, a comment, an @import, or text after the last terminator).
    if (start < length && !IsAllWhitespace(QStringView(text).sliced(start)))
        list.addTopLevel(start, length - start);
    return list;
}

StatementList StatementList::fromItems(const QStringList &items)
{
    StatementList list;
    list.m_text = items.join(QString());
    qsizetype offset = 0;
    for (qsizetype i = 0; i < items.size();) {
        list.addTopLevel(offset, items[i].size());
        offset += items[i].size();
        const qsizetype blockIndex = list.count() - 1;
        ++i;
        if (!containsMedia(items[i - 1]))
            continue;
        // Copies are given, not found in the text: count what the block holds, take that many items as its copies.
        qsizetype header = 0;
        qsizetype inner = 0;
        scanMediaBlock(items[i - 1], &header, [&](qsizetype, qsizetype) { ++inner; });
        Item &block = list.m_items.back();
        block.kind = Kind::MediaBlock;
        block.header = header;
        block.braceless = !items[i - 1].contains(u'{');
        block.copies = std::min(inner, items.size() - i);
        const qsizetype copies = block.copies;   // `block` does not survive the appends below
        qsizetype walk = block.walkStart + header;
        for (qsizetype c = 0; c < copies; ++c, ++i) {
            Item copy;
            copy.offset = offset;
            copy.length = items[i].size();
            copy.walkStart = walk;
            copy.kind = Kind::MediaCopy;
            copy.copies = blockIndex;
            list.m_items.push_back(copy);
            offset += copy.length;
            walk += copy.length;
        }
    }
    return list;
}

void StatementList::addTopLevel(qsizetype offset, qsizetype length)
{
    Item item;
    item.offset = offset;
    item.length = length;
    // Top-level items tile the walk: each starts where the previous top-level item ended.
    if (!m_topLevel.empty()) {
        const Item &previous = m_items[size_t(m_topLevel.back())];
        item.walkStart = previous.walkStart + previous.length;
    }
    m_topLevel.push_back(count());
    m_items.push_back(item);
}

void StatementList::addBlockCopies(qsizetype blockIndex)
{
    const qsizetype blockOffset = m_items[size_t(blockIndex)].offset;
    const QStringView blockText = text(blockIndex);
    qsizetype header = 0;
    qsizetype walk = 0;
    qsizetype copies = 0;
    scanMediaBlock(blockText, &header, [&](qsizetype start, qsizetype end) {
        if (copies == 0)
            walk = m_items[size_t(blockIndex)].walkStart + header;
        Item copy;
        copy.offset = blockOffset + start;
        copy.length = end - start;
        copy.walkStart = walk;
        copy.kind = Kind::MediaCopy;
        copy.copies = blockIndex;
        m_items.push_back(copy);
        walk += copy.length;
        ++copies;
    });
    Item &block = m_items[size_t(blockIndex)];
    block.kind = Kind::MediaBlock;
    block.header = header;
    block.copies = copies;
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

// The position walk adds up item lengths from the first item. Inside a block it counts the header, then walks the
// copies. The copies hold neither the block's closing brace nor the whitespace after it (nor text between inner
// statements that no copy takes, such as a comment left open), so the walk there lags behind the text: a position
// on the closing brace falls through to the statement after the block, and the start given is where the copies
// ended (the brace). A lagging walk would go on to statements that do not hold the position at all (or off the
// end of the list, where callers read start 0 as "none"), so when the statement after the block is too short to
// reach the position, the block itself is the statement there. A position past a block that is the last
// statement runs off the end, as at the end of the text.
// The walk is done by binary search: over the top-level items, whose ends grow with the text, then over one
// block's copies.
StatementList::Hit StatementList::find(qsizetype position) const
{
    if (m_items.empty())
        return {};
    auto endOf = [this](qsizetype index) {
        const Item &it = m_items[size_t(index)];
        return it.walkStart + it.length;
    };
    const auto found = std::upper_bound(m_topLevel.begin(), m_topLevel.end(), position,
                                        [&](qsizetype p, qsizetype index) { return p < endOf(index); });
    if (found == m_topLevel.end())
        return {count(), 0};
    const qsizetype index = *found;
    const Item &it = m_items[size_t(index)];
    const Hit here{index + 1, index == 0 ? 1 : it.walkStart};
    if (it.kind != Kind::MediaBlock || it.walkStart + it.header > position)
        return here;

    // Into the copies: the first whose end lies beyond the position.
    const qsizetype firstCopy = index + 1;
    const qsizetype lastCopy = index + it.copies;   // inclusive
    qsizetype lo = firstCopy, hi = lastCopy + 1;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (endOf(mid) > position)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo <= lastCopy)
        return {lo + 1, m_items[size_t(lo)].walkStart};

    // Past every copy: the closing brace and what else the copies left uncovered.
    if (found + 1 == m_topLevel.end())
        return {count(), 0};
    const qsizetype copiesEnd = it.copies > 0 ? endOf(lastCopy) : it.walkStart + it.header;
    const Item &after = m_items[size_t(*(found + 1))];
    const qsizetype reach = after.kind == Kind::MediaBlock ? after.header : after.length;
    if (copiesEnd + reach > position)
        return {*(found + 1) + 1, copiesEnd};
    return here;
}

qsizetype StatementList::nthStart(qsizetype index) const
{
    if (index < 0 || index >= count())
        return 0;
    const Item &it = m_items[size_t(index)];
    if (it.kind != Kind::MediaCopy)
        return it.walkStart;
    // A copy: the block's first inner statement starts after its header (at its end when it has no "{").
    const Item &block = m_items[size_t(it.copies)];
    const qsizetype innerStart = block.braceless ? block.length : block.header;
    return it.walkStart + innerStart - block.header;
}

qsizetype StatementList::walkEnd() const
{
    if (m_topLevel.empty())
        return 0;
    const Item &last = m_items[size_t(m_topLevel.back())];
    if (last.kind != Kind::MediaBlock)
        return last.walkStart + last.length;
    if (last.copies == 0)
        return last.walkStart + last.header;
    const Item &lastCopy = m_items[size_t(m_topLevel.back() + last.copies)];
    return lastCopy.walkStart + lastCopy.length;
}

qsizetype StatementList::memoryBytes() const
{
    return qsizetype(m_items.capacity() * sizeof(Item) + m_topLevel.capacity() * sizeof(qsizetype));
}
