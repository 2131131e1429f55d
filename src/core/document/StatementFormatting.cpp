#include "document/StatementFormatting.h"

#include "document/EditorIndentation.h"
#include "model/DeclarationBlock.h"

#include "model/CharSearch.h"
#include "model/CssTokens.h"
#include "model/SelectorType.h"
#include "model/StatementList.h"
#include "model/TextUtils.h"
#include "shell/WorkBeside.h"

#include <algorithm>
#include <future>
#include <limits>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace CssScan;

namespace {

// The verbatim spans of a text. Formatting asks about places further and further into the text, so each answer
// is looked for from where the one before was found rather than by a search of them all.
class Spans
{
public:
    explicit Spans(QStringView text) : Spans(std::make_shared<const std::vector<VerbatimSpan>>(verbatimSpans(text))) {}
    // The spans found already; each copy answers with a hint of its own, so that pieces of a text are formatted
    // side by side.
    explicit Spans(std::shared_ptr<const std::vector<VerbatimSpan>> spans) : m_all(std::move(spans)) {}

    const std::vector<VerbatimSpan> &all() const { return *m_all; }

    // The index of the first span that ends after position p (the count of spans when none does).
    size_t firstEndingAfter(qsizetype p) const
    {
        const std::vector<VerbatimSpan> &spans = *m_all;
        const auto byEnd = [](qsizetype q, const VerbatimSpan &s) { return q < s.end; };
        const auto begin = spans.begin();
        const size_t count = spans.size();
        if (m_hint > 0 && spans[m_hint - 1].end > p) {
            // Back: most often to the span just before (the blanks before a rule's "{").
            const size_t before = m_hint - 1;
            m_hint = before == 0 || spans[before - 1].end <= p
                         ? before
                         : size_t(std::upper_bound(begin, begin + qsizetype(before), p, byEnd) - begin);
            return m_hint;
        }
        // Forward from the last answer in growing steps, then a search within the last step.
        size_t low = m_hint;   // every span before it ends at or before p
        size_t step = 1;
        while (low < count && spans[low].end <= p) {
            const size_t high = std::min(count, low + step);
            if (high < count && spans[high - 1].end <= p) {
                low = high;
                step *= 2;
                continue;
            }
            low = size_t(std::upper_bound(begin + qsizetype(low), begin + qsizetype(high), p, byEnd) - begin);
            break;
        }
        m_hint = low;
        return low;
    }

    // Whether position p lies strictly inside a span: the span began before p and goes on at p. Two statements
    // that meet there are parts of one comment or string, and the text between them is kept as it is.
    bool strictlyInside(qsizetype p) const
    {
        const size_t k = firstEndingAfter(p);
        return k < m_all->size() && (*m_all)[k].start < p;
    }

private:
    std::shared_ptr<const std::vector<VerbatimSpan>> m_all;
    mutable size_t m_hint = 0;
};

// Walks a text forwards and tells which positions lie in a verbatim span; positions asked must not decrease.
class SpanCursor
{
public:
    SpanCursor(const Spans &spans, qsizetype from) : m_spans(spans.all()), m_next(spans.firstEndingAfter(from)) {}
    // The span that holds position p, or null.
    const VerbatimSpan *at(qsizetype p)
    {
        while (m_next < m_spans.size() && m_spans[m_next].end <= p)
            ++m_next;
        if (m_next < m_spans.size() && m_spans[m_next].start <= p)
            return &m_spans[m_next];
        return nullptr;
    }
    // Where the next span begins after a position that at() found in none (the end of all when none follows):
    // the characters up to there are plain text, read without asking again.
    qsizetype nextStart() const
    {
        return m_next < m_spans.size() ? m_spans[m_next].start : std::numeric_limits<qsizetype>::max();
    }

private:
    const std::vector<VerbatimSpan> &m_spans;
    size_t m_next;
};

// The kind of a trimmed statement as its selector gives it: at-rules other than blocks, comments and a statement
// with nothing before its "{" are below SelectorType::Type and come out as written.
int statementKind(QStringView t)
{
    auto starts = [&](const char *word) { return t.startsWith(QLatin1StringView(word), Qt::CaseInsensitive); };
    if (starts("@page"))
        return SelectorType::Page;
    if (starts("@import"))
        return SelectorType::Import;
    if (t.startsWith(u"/*"))
        return SelectorType::Comment;
    // A rule's selector is all before its "{": it is empty only when the trimmed text begins with that "{".
    if (!t.startsWith(u'@'))
        return t.isEmpty() || t.front() == u'{' ? SelectorType::None : SelectorType::Type;
    if (starts("@font-face"))
        return SelectorType::Type;
    const qsizetype brace = blockOpeningBrace(t);
    const QStringView selector = trimWhitespaceView(brace < 0 ? t : t.first(brace));
    if (selector.isEmpty())
        return SelectorType::None;
    if (selector.startsWith(QLatin1StringView("@media"), Qt::CaseInsensitive))
        return SelectorType::Media;
    return SelectorType::Type;   // or any other kind of rule: all are laid out alike
}

enum class Layout { Done, AsWritten, Fail };

// Lays out the rule text[s, e) (trimmed) into `out`. Its block's "{" is the first one outside the verbatim
// spans, its "}" the last one; blanks are changed only outside the spans. AsWritten when the rule has no such
// braces (its "}" lies in a comment or a string), Fail when it has no selector or no "}" at all.
// One level of the sheet's own indentation, for the rules nested in rules: read from the text when the first
// such rule needs it.
class NestedIndent
{
public:
    explicit NestedIndent(const QString &text) : m_text(text) {}
    const QString &unit() const
    {
        if (!m_unit) {
            const IndentUnit found = indentUnitOf(m_text);
            m_unit = found.tabs || found.width <= 0 ? QStringLiteral("\t") : QString(found.width, u' ');
        }
        return *m_unit;
    }

private:
    const QString &m_text;
    mutable std::optional<QString> m_unit;
};

// The separators of a rule nested `depth` levels deep: every line break in them followed by `depth` indentations.
FormattingSeparators indented(const FormattingSeparators &separators, const NestedIndent &indent, int depth)
{
    if (depth <= 0 || indent.unit().isEmpty())
        return separators;
    const QString more = indent.unit().repeated(depth);
    auto deeper = [&](const QString &separator) {
        QString out;
        for (qsizetype k = 0; k < separator.size(); ++k) {
            out += separator[k];
            const bool lineEnds = separator[k] == u'\n'
                                  || (separator[k] == u'\r' && (k + 1 == separator.size() || separator[k + 1] != u'\n'));
            if (lineEnds)
                out += more;
        }
        return out;
    };
    FormattingSeparators out = separators;
    out.property = deeper(separators.property);
    out.firstProperty = deeper(separators.firstProperty);
    out.lastProperty = deeper(separators.lastProperty);
    out.selectorDeclaration = deeper(separators.selectorDeclaration);
    return out;
}

Layout layoutRule(QStringView text, qsizetype s, qsizetype e, const Spans &spans,
                  const FormattingSeparators &separators, QString &out, const NestedIndent &indent,
                  int depth = 0);

// The part [from, to) of a block, its own declarations only, laid out into `out`: the run of blanks after each
// separating ";" becomes the property separator; blanks are changed only outside the verbatim spans.
void layoutDeclarations(QStringView text, qsizetype from, qsizetype to, const Spans &spans,
                        const std::vector<qsizetype> &separating, const FormattingSeparators &separators,
                        QString &out, qsizetype &floor)
{
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.utf16());
    auto separates = [&](qsizetype at) { return std::binary_search(separating.begin(), separating.end(), at); };
    qsizetype i = std::min(firstNonBlankFrom(text, from), to);
    SpanCursor cursor(spans, i);
    while (i < to) {
        if (const VerbatimSpan *span = cursor.at(i)) {
            const qsizetype end = std::min(span->end, to);
            out += text.sliced(i, end - i);
            floor = out.size();
            i = end;
            continue;
        }
        // A run without spans or ";" is copied in one go.
        const qsizetype stop = std::min(to, cursor.nextStart());
        const qsizetype j = CharSearch::findFirstOf<u';'>(chars, i, stop);
        if (j > i) {
            out += text.sliced(i, j - i);
            i = j;
            continue;
        }
        // Here text[i] is a ";" outside every span.
        if (separates(i)) {
            out += u';';
            out += separators.property;
            i = std::min(firstNonBlankFrom(text, i + 1), to);
            continue;
        }
        out += text[i];
        ++i;
    }
}

// The blanks at the end of `out` after `floor` go.
void trimBlanks(QString &out, qsizetype floor)
{
    qsizetype keep = out.size();
    while (keep > floor && isBlank(out[keep - 1]))
        --keep;
    // A custom property whose value is a blank (`--t: `) holds that blank as its value, unlike `--t:`: one
    // blank stays.
    if (keep > floor && keep < out.size() && out[keep - 1] == u':') {
        qsizetype name = keep - 1;
        while (name > floor && (cssIsNameCode(out[name - 1].unicode()) || out[name - 1] == u'\\'))
            --name;
        if (QStringView(out).sliced(name).startsWith(u"--"))
            ++keep;
    }
    out.truncate(keep);
}

Layout layoutRule(QStringView text, qsizetype s, qsizetype e, const Spans &spans,
                  const FormattingSeparators &given, QString &out, const NestedIndent &indent, int depth)
{
    // A rule at the top level takes the separators as they are; a nested one, its own copy indented deeper.
    std::optional<FormattingSeparators> deeper;
    if (depth > 0)
        deeper = indented(given, indent, depth);
    const FormattingSeparators &separators = deeper ? *deeper : given;
    qsizetype brace = -1;
    qsizetype close = -1;
    // Outside the verbatim spans every bracket, ";" and brace is a token of its own. A rule whose block holds no
    // brace but its own two, and whose brackets close in order, has its declarations separated by the ";" that
    // stand outside every bracket: these are gathered on the way, and the block is read declaration by
    // declaration only when the rule is not that plain (a nested rule, a custom property's braces, a stray
    // closer).
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.utf16());
    std::vector<qsizetype> separating;
    bool plain = true;
    {
        char16_t open[16];
        int depth = 0;
        int closers = 0;
        int headDepth = 0;   // the brackets of the head open here, which hold their braces (`@supports (--x:{})`)
        SpanCursor cursor(spans, s);
        for (qsizetype i = s; i < e;) {
            if (const VerbatimSpan *span = cursor.at(i)) {
                // A function whose name holds an escape (`x\9 (`) is a span that opens a bracket.
                if (brace >= 0 && text[span->end - 1] == u'(')
                    plain = false;
                i = span->end;
                continue;
            }
            const qsizetype stop = std::min(e, cursor.nextStart());
            for (; (i = CharSearch::findFirstOf<u'{', u'}', u';', u'(', u')', u'[', u']'>(chars, i, stop)) < stop; ++i) {
                const char16_t c = chars[i];
                switch (c) {
                case u'{':
                    if (brace < 0 && headDepth == 0)
                        brace = i;
                    else if (brace >= 0)
                        plain = false;
                    break;
                case u'}':
                    if (brace >= 0 && headDepth == 0) {
                        close = i;
                        if (++closers > 1 || depth > 0)
                            plain = false;
                    }
                    break;
                case u';':
                    if (brace >= 0 && depth == 0 && plain)
                        separating.push_back(i);
                    break;
                case u'(':
                case u'[':
                    if (brace < 0) {
                        ++headDepth;
                    } else {
                        if (depth == int(std::size(open)))
                            plain = false;
                        else
                            open[depth++] = c == u'(' ? u')' : u']';
                    }
                    break;
                case u')':
                case u']':
                    if (brace < 0) {
                        headDepth = std::max(0, headDepth - 1);
                    } else {
                        if (depth > 0 && open[depth - 1] == c)
                            --depth;
                        else
                            plain = false;
                    }
                    break;
                default:
                    break;
                }
            }
        }
        if (depth > 0)
            plain = false;
    }
    if (brace < 0)
        return Layout::AsWritten;
    // The blanks before the "{", except an escaped one ("\ ").
    qsizetype selectorEnd = brace;
    while (selectorEnd > s && isBlank(text[selectorEnd - 1]) && !spans.strictlyInside(selectorEnd - 1))
        --selectorEnd;
    if (selectorEnd == s)
        return Layout::Fail;
    if (close < 0)
        return text.sliced(s, e - s).contains(u'}') ? Layout::AsWritten : Layout::Fail;

    out += text.sliced(s, selectorEnd - s);
    out += separators.selectorDeclaration;
    out += u'{';
    qsizetype floor = out.size();   // blanks before it are the selector's or verbatim text, never stripped
    out += separators.firstProperty;
    if (!plain) {
        const DeclarationBlock block = readRuleBlock(text, s, e);
        separating.clear();
        for (const BlockStop &stop : block.stops) {
            if (!stop.comment && text[stop.start] == u';')
                separating.push_back(stop.start);
        }
        std::sort(separating.begin(), separating.end());
        // Rules nested in the block are laid out as the rules around them are, one level deeper, each after a
        // property separator of that level; what follows one (the block's own declarations, or its "}") goes after
        // a property separator of the block's level, as the block's declarations do.
        qsizetype from = brace + 1;
        const FormattingSeparators inner = indented(given, indent, depth + 1);
        bool afterNested = false;
        for (const CssRange &nested : block.nested) {
            if (nested.start < from || nested.end > close)
                return Layout::AsWritten;
            if (afterNested && firstNonBlankFrom(text, from) < nested.start) {
                out += separators.property;
                floor = out.size();
            }
            layoutDeclarations(text, from, nested.start, spans, separating, separators, out, floor);
            trimBlanks(out, floor);
            out += inner.property;
            const qsizetype mark = out.size();
            switch (layoutRule(text, nested.start, nested.end, spans, given, out, indent, depth + 1)) {
            case Layout::Done:
                break;
            case Layout::AsWritten:
                out.truncate(mark);
                out += text.sliced(nested.start, nested.end - nested.start);
                break;
            case Layout::Fail:
                return Layout::Fail;
            }
            from = nested.end;
            // A ";" written after a nested rule's "}" stays with it, as one after a declaration does.
            for (qsizetype at = firstNonBlankFrom(text, from); at < close && text[at] == u';';
                 at = firstNonBlankFrom(text, from)) {
                out += u';';
                from = at + 1;
            }
            floor = out.size();
            afterNested = true;
        }
        if (afterNested && firstNonBlankFrom(text, from) >= close) {
            // The block ends with a rule: its "}" goes on a line of its own, at the block's level.
            trimBlanks(out, floor);
            out += separators.property;
            out += text.sliced(close, e - close);
            return Layout::Done;
        }
        if (afterNested) {
            out += separators.property;
            floor = out.size();
        }
        layoutDeclarations(text, from, close, spans, separating, separators, out, floor);
    } else {
        std::sort(separating.begin(), separating.end());
        layoutDeclarations(text, brace + 1, close, spans, separating, separators, out, floor);
    }
    // The blanks before the "}" (a property separator after the last ";" among them) give way to the
    // last-property separator.
    trimBlanks(out, floor);
    out += separators.lastProperty;
    out += text.sliced(close, e - close);
    return Layout::Done;
}

// The position just after a block item's head ("{" included) and of its closing "}", when its head, its inner
// statements and that "}" are all its text; false otherwise (the block is then kept as written).
bool blockParts(const StatementList &list, qsizetype index, qsizetype *headEnd, qsizetype *closeAt)
{
    const StatementList::Item &block = list.item(index);
    const QStringView text(list.wholeText());
    const qsizetype brace = blockOpeningBrace(text.sliced(block.offset, block.length));
    if (brace < 0)
        return false;
    qsizetype at = block.offset + brace + 1;
    auto blankTo = [&](qsizetype to) {
        for (; at < to; ++at) {
            if (!isBlank(text[at]))
                return false;
        }
        return true;
    };
    const qsizetype last = index + block.copies;
    for (qsizetype k = index + 1; k <= last; k += 1 + list.item(k).copies) {
        const StatementList::Item &child = list.item(k);
        if (child.offset < at || !blankTo(child.offset))
            return false;
        at = child.offset + child.length;
    }
    const qsizetype end = block.offset + block.length;
    const qsizetype close = afterLastNonBlankBefore(text, end) - 1;
    if (close < at || text[close] != u'}' || !blankTo(close))
        return false;
    *headEnd = block.offset + brace + 1;
    *closeAt = close;
    return true;
}

} // namespace

std::vector<VerbatimSpan> verbatimSpans(QStringView text)
{
    std::vector<VerbatimSpan> spans;
    const qsizetype n = text.size();
    for (const CssToken &token : cssVerbatimTokens(text)) {
        qsizetype end = token.end;
        switch (token.type) {
        case CssTokenType::BadString:
            // A string left open ends at its line break; removing that break would let the string run on.
            end = token.end < n && text[token.end] == u'\r' && token.end + 1 < n && text[token.end + 1] == u'\n'
                      ? token.end + 2
                      : std::min(n, token.end + 1);
            break;
        case CssTokenType::Delim:
            // A backslash that escapes nothing (before a line break) keeps that break after it.
            end = std::min(n, token.end + 1);
            break;
        default:
            // A string, a comment, an address, or a name with an escape ("\ ", "\;"): what it holds is never a
            // separator.
            break;
        }
        spans.push_back({token.start, end});
    }
    return spans;
}

std::optional<QString> formatStatement(const QString &statement, const FormattingSeparators &separators)
{
    const QStringView trimmed = trimWhitespaceView(statement);
    const int kind = statementKind(trimmed);
    if (kind == SelectorType::Media) {
        const qsizetype brace = blockOpeningBrace(statement);
        return brace < 0 ? statement : statement.left(brace + 1);
    }
    if (kind < SelectorType::Type || !statement.contains(u'{'))
        return statement;
    const Spans spans(statement);
    QString out;
    out.reserve(statement.size() + 16);
    const qsizetype s = trimmed.data() - statement.data();
    switch (layoutRule(statement, s, s + trimmed.size(), spans, separators, out, NestedIndent(statement))) {
    case Layout::Done:
        return statement.left(s) + out + statement.sliced(s + trimmed.size());
    case Layout::AsWritten:
        return statement;
    case Layout::Fail:
        break;
    }
    return std::nullopt;
}

QString FormatOneStatement(const QString &statement, const FormattingSeparators &separators)
{
    return formatStatement(statement, separators).value_or(statement);
}

namespace {

// Whether formatting keeps a character, in order among the others it keeps: all but blanks and ";".
bool keptInPlace(QChar c)
{
    return !c.isSpace() && c != u';';
}

// How many of the eight characters at s formatting keeps; -1 when one of them is beyond ASCII, for the caller to
// ask of each. The caret of a big sheet is found among millions of characters, eight at a step.
int keptOfEight(const char16_t *s)
{
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    // Signed compares: a code of 0x8000 or more reads as negative.
    const __m128i beyond =
        _mm_or_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x7F)), _mm_cmplt_epi16(v, _mm_setzero_si128()));
    if (_mm_movemask_epi8(beyond))
        return -1;
    // The blanks of ASCII: tab to carriage return, and the space.
    const __m128i control =
        _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x08)), _mm_cmplt_epi16(v, _mm_set1_epi16(0x0E)));
    const __m128i space = _mm_cmpeq_epi16(v, _mm_set1_epi16(short(' ')));
    const __m128i semicolon = _mm_cmpeq_epi16(v, _mm_set1_epi16(short(';')));
    const __m128i dropped = _mm_or_si128(control, _mm_or_si128(space, semicolon));
    return 8 - __builtin_popcount(unsigned(_mm_movemask_epi8(dropped))) / 2;
#else
    Q_UNUSED(s);
    return -1;
#endif
}

} // namespace

qsizetype formattedPosition(QStringView before, qsizetype position, QStringView after)
{
    position = std::clamp<qsizetype>(position, 0, before.size());
    const char16_t *was = reinterpret_cast<const char16_t *>(before.utf16());
    qsizetype n = 0;
    for (qsizetype i = 0; i < position;) {
        const int kept = i + 8 <= position ? keptOfEight(was + i) : -1;
        if (kept >= 0) {
            n += kept;
            i += 8;
            continue;
        }
        for (const qsizetype stop = std::min(position, i + 8); i < stop; ++i) {
            if (keptInPlace(before[i]))
                ++n;
        }
    }
    const bool afterCharacter = position > 0 && keptInPlace(before[position - 1])
                                && (position == before.size() || !keptInPlace(before[position]));
    // The kept character the place is at (or just after), counted from 0.
    const qsizetype wanted = afterCharacter ? n - 1 : n;
    const char16_t *is = reinterpret_cast<const char16_t *>(after.utf16());
    qsizetype seen = 0;
    for (qsizetype i = 0; i < after.size();) {
        const int kept = i + 8 <= after.size() ? keptOfEight(is + i) : -1;
        if (kept >= 0 && seen + kept <= wanted) {
            seen += kept;
            i += 8;
            continue;
        }
        for (const qsizetype stop = std::min(after.size(), i + 8); i < stop; ++i) {
            if (!keptInPlace(after[i]))
                continue;
            if (seen == wanted)
                return afterCharacter ? i + 1 : i;
            ++seen;
        }
    }
    return after.size();
}

namespace {

// An item's text as formatting reads it: trimmed, from s to e; and for a block laid out by its parts (its head,
// its inner statements and its "}" are all its text), where its head ends and where its "}" stands.
struct ItemPlace {
    QStringView trimmed;
    qsizetype s = 0;
    qsizetype e = 0;
    bool byParts = false;
    qsizetype headEnd = 0;
    qsizetype close = 0;
    // Where the formatted text of the item ends in the text: just after its "}" for a block laid out by its
    // parts, after its trimmed text otherwise. What lies between it and the next item becomes a separator.
    qsizetype end() const { return byParts ? close + 1 : e; }
};

ItemPlace placeOf(const StatementList &list, qsizetype i)
{
    ItemPlace place;
    const StatementList::Item &item = list.item(i);
    const QStringView whole = list.text(i);
    place.trimmed = trimWhitespaceView(whole);
    place.s = item.offset + (place.trimmed.data() - whole.data());
    place.e = place.s + place.trimmed.size();
    place.byParts = item.block && isBlockAtRule(place.trimmed) && blockParts(list, i, &place.headEnd, &place.close);
    return place;
}

// Formats the top-level units from item `first` up to item `end` (exclusive) into `out`, the text before them
// having been formatted up to `lastEnd` (-1 at the start of the text). Returns where this piece's text ends, or
// nothing when a rule cannot be laid out.
std::optional<qsizetype> formatPiece(const QString &text, const StatementList &list, const Spans &spans,
                                     const FormattingSeparators &separators, qsizetype first, qsizetype end,
                                     qsizetype lastEnd, QString &out)
{
    const NestedIndent indent(text);
    // Each piece goes in after the separator, unless the previous piece ended inside a comment or a string.
    auto begin = [&](qsizetype start, const QString &separator, const QString &more = QString()) {
        if (lastEnd >= 0) {
            if (spans.strictlyInside(lastEnd)) {
                out += QStringView(text).sliced(lastEnd, start - lastEnd);
            } else {
                out += separator;
                out += more;
            }
        }
    };

    struct Open {
        qsizetype last;    // the index of its last inner item
        qsizetype close;   // its "}"
    };
    std::vector<Open> open;
    auto closeBlock = [&] {
        begin(open.back().close, separators.statement, separators.lastProperty);
        out += u'}';
        lastEnd = open.back().close + 1;
        open.pop_back();
    };

    for (qsizetype i = first; i < end;) {
        while (!open.empty() && i > open.back().last)
            closeBlock();
        const StatementList::Item &item = list.item(i);
        const ItemPlace place = placeOf(list, i);
        const QStringView trimmed = place.trimmed;
        const qsizetype s = place.s;
        const qsizetype e = place.e;
        if (place.byParts) {
            begin(s, separators.statement);
            out += QStringView(text).sliced(s, place.headEnd - s);
            lastEnd = place.headEnd;
            open.push_back({i + item.copies, place.close});
            ++i;
            continue;
        }
        begin(s, separators.statement);
        const int kind = statementKind(trimmed);
        // A block still open at the end of the text, or one whose inner statements do not account for its text,
        // goes through as written, so nothing is lost.
        if (kind < SelectorType::Type) {
            out += trimmed;
        } else {
            const qsizetype mark = out.size();
            switch (layoutRule(text, s, e, spans, separators, out, indent)) {
            case Layout::Done:
                break;
            case Layout::AsWritten:
                out.truncate(mark);
                out += trimmed;
                break;
            case Layout::Fail:
                return std::nullopt;
            }
        }
        lastEnd = e;
        i += 1 + item.copies;   // a block's inner statements, a rule's nested rules: laid out with it
    }
    while (!open.empty())
        closeBlock();
    return lastEnd;
}

} // namespace

std::optional<QString> formatStyleSheetText(const QString &text, const FormattingSeparators &separators)
{
    return formatStyleSheetText(text, separators, kFormattedPieceCharacters);
}

std::optional<QString> formatStyleSheetText(const QString &text, const FormattingSeparators &separators,
                                            qsizetype pieceCharacters)
{
    // A big text's statements and its verbatim spans are found side by side.
    const auto findSpans = [&text] { return std::make_shared<const std::vector<VerbatimSpan>>(verbatimSpans(text)); };
    auto spansFound =
        text.size() > pieceCharacters ? startBeside(findSpans) : std::async(std::launch::deferred, findSpans);
    const StatementList list = StatementList::split(text);
    const std::shared_ptr<const std::vector<VerbatimSpan>> found = spansFound.get();

    // The top-level units, in pieces of about `pieceCharacters` of text each, formatted side by side: each piece
    // knows where the text before it ends from the statements (where the unit before it ends), without waiting
    // for that to be formatted.
    std::vector<qsizetype> pieceStarts{0};
    std::vector<qsizetype> befores{-1};
    for (qsizetype i = 0, start = 0, previous = -1; i < list.count(); previous = i, i += 1 + list.item(i).copies) {
        if (previous >= 0 && list.item(i).offset - start >= pieceCharacters) {
            pieceStarts.push_back(i);
            befores.push_back(placeOf(list, previous).end());
            start = list.item(i).offset;
        }
    }
    pieceStarts.push_back(list.count());
    const size_t pieces = befores.size();
    // Each piece's text is given its room here: memory a thread takes for itself stays with the program after it
    // is freed, where this thread's goes back to the system.
    std::vector<QString> outs(pieces);
    for (size_t k = 0; k < pieces; ++k) {
        const qsizetype from = k > 0 ? list.item(pieceStarts[k]).offset : 0;
        const qsizetype length = (k + 1 < pieces ? list.item(pieceStarts[k + 1]).offset : text.size()) - from;
        outs[k].reserve(pieces > 1 ? 2 * length + 64 : length + length / 4 + 64);
    }
    std::vector<std::optional<qsizetype>> ends(pieces);
    auto formatOne = [&](size_t k) {
        ends[k] = formatPiece(text, list, Spans(found), separators, pieceStarts[k], pieceStarts[k + 1], befores[k],
                              outs[k]);
    };
    std::vector<std::future<void>> others;
    for (size_t k = 1; k < pieces; ++k)
        others.push_back(startBeside([&formatOne, k] { formatOne(k); }));
    formatOne(0);
    for (std::future<void> &other : others)
        other.get();

    QString out;
    qsizetype total = 0;
    for (const QString &piece : outs)
        total += piece.size();
    out.reserve(total + 64);
    qsizetype lastEnd = -1;
    for (size_t k = 0; k < pieces; ++k) {
        if (!ends[k])
            return std::nullopt;
        out += outs[k];
        lastEnd = *ends[k];
    }
    // Whitespace after the last statement goes, unless it belongs to a comment or a string left open.
    if (lastEnd >= 0 && Spans(found).strictlyInside(lastEnd))
        out += QStringView(text).sliced(lastEnd);
    return out;
}
