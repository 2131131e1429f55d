#include "model/CssValueComponents.h"

#include <algorithm>
#include <optional>

namespace {

bool isHexDigitOrMark(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F') || u == u'?';
}

// Where a unicode range written from `at` ends, or `at` when none begins there. The tokenizer reads "U+4??" as a
// name and numbers; a value that takes a range reads it whole.
qsizetype unicodeRangeEnd(QStringView s, qsizetype at)
{
    if (at + 2 >= s.size() || (s[at] != u'u' && s[at] != u'U') || s[at + 1] != u'+' || !isHexDigitOrMark(s[at + 2]))
        return at;
    qsizetype j = at + 2;
    while (j < s.size() && (isHexDigitOrMark(s[j]) || s[j] == u'-'))
        ++j;
    return j;
}

void readNumber(const CssTokenizer &tokenizer, const CssToken &token, CssValueComponent &c)
{
    const QStringView s = tokenizer.text();
    const qsizetype end = tokenizer.numberEnd(token.start);
    c.number = {token.start, end};
    c.negative = s[token.start] == u'-';
    c.integer = true;
    c.zero = true;
    bool exponent = false;
    for (qsizetype k = token.start; k < end; ++k) {
        const char16_t u = s[k].unicode();
        if (u == u'.' || u == u'e' || u == u'E')
            c.integer = false;
        if (u == u'e' || u == u'E')
            exponent = true;
        if (!exponent && u >= u'1' && u <= u'9')
            c.zero = false;
    }
    if (token.type == CssTokenType::Dimension)
        c.name = {end, token.end};
}

} // namespace

CssValueComponents readValueComponents(QStringView text)
{
    CssValueComponents out;
    CssTokenizer tokenizer(text);
    for (;;) {
        const qsizetype at = tokenizer.position();
        if (const qsizetype rangeEnd = unicodeRangeEnd(text, at); rangeEnd > at) {
            CssValueComponent c;
            c.kind = CssValueComponent::UnicodeRange;
            c.range = c.name = {at, rangeEnd};
            out.items.push_back(c);
            tokenizer.setPosition(rangeEnd);
            continue;
        }
        const CssToken token = tokenizer.next();
        if (token.is(CssTokenType::End))
            break;
        CssValueComponent c;
        c.range = {token.start, token.end};
        switch (token.type) {
        case CssTokenType::Whitespace:
            continue;
        case CssTokenType::Comment:
            if (token.length() < 4 || !text.sliced(token.start, token.length()).endsWith(u"*/"))
                out.unclosed = true;
            continue;
        case CssTokenType::Ident:
            c.kind = CssValueComponent::Ident;
            c.name = c.range;
            break;
        case CssTokenType::Function:
        case CssTokenType::OpenParen: {
            const qsizetype open = token.end - 1;
            const qsizetype close = matchingBracket(text, open);
            c.kind = token.is(CssTokenType::Function) ? CssValueComponent::Function : CssValueComponent::Block;
            c.name = {token.start, open};
            c.inner = {open + 1, close < 0 ? text.size() : close};
            c.range.end = close < 0 ? text.size() : close + 1;
            if (close < 0)
                out.unclosed = true;
            tokenizer.setPosition(c.range.end);
            break;
        }
        case CssTokenType::Number:
        case CssTokenType::Percentage:
        case CssTokenType::Dimension:
            c.kind = token.is(CssTokenType::Number)       ? CssValueComponent::Number
                     : token.is(CssTokenType::Percentage) ? CssValueComponent::Percentage
                                                          : CssValueComponent::Dimension;
            readNumber(tokenizer, token, c);
            break;
        case CssTokenType::String:
            c.kind = CssValueComponent::String;
            c.name = {token.start + 1, token.unclosed ? token.end : token.end - 1};
            if (token.unclosed)
                out.unclosed = true;
            break;
        case CssTokenType::BadString:
            // Cut by a line break: as a browser reads it, the declaration ends there.
            c.kind = CssValueComponent::Bad;
            out.unclosed = true;
            break;
        case CssTokenType::Hash:
            c.kind = CssValueComponent::Hash;
            c.name = {token.start + 1, token.end};
            break;
        case CssTokenType::Url: {
            c.kind = CssValueComponent::Url;
            const qsizetype open = text.indexOf(u'(', token.start);
            const bool closed = text[token.end - 1] == u')';
            const qsizetype close = closed ? token.end - 1 : token.end;
            if (!closed)
                out.unclosed = true;
            qsizetype b = open + 1;
            qsizetype e = close;
            while (b < e && text[b].isSpace())
                ++b;
            while (e > b && text[e - 1].isSpace())
                --e;
            c.name = {b, e};
            break;
        }
        case CssTokenType::BadUrl:
            c.kind = CssValueComponent::Bad;
            break;
        case CssTokenType::Comma:
            c.kind = CssValueComponent::Comma;
            c.delim = u',';
            break;
        case CssTokenType::CloseParen:
        case CssTokenType::Semicolon:
        case CssTokenType::OpenCurly:
        case CssTokenType::CloseCurly:
            c.kind = CssValueComponent::Bad;
            c.delim = text[token.start].unicode();
            break;
        case CssTokenType::CDO:
        case CssTokenType::CDC:
            c.kind = CssValueComponent::Bad;
            break;
        case CssTokenType::AtKeyword:
            c.kind = CssValueComponent::Delim;
            c.delim = u'@';
            break;
        default:
            // Delim, ":", "[" and "]": one character each.
            c.kind = CssValueComponent::Delim;
            c.delim = text[token.start].unicode();
            break;
        }
        out.items.push_back(c);
    }
    return out;
}

std::vector<CssRange> splitValueParts(QStringView value)
{
    std::vector<CssRange> parts;
    bool afterSeparator = false;
    for (const CssValueComponent &c : readValueComponents(value).items) {
        const bool separator =
            c.kind == CssValueComponent::Comma || (c.kind == CssValueComponent::Delim && c.delim == u'/');
        // Components with nothing between them are one part, but a "," or "/" stands alone.
        if (!separator && !afterSeparator && !parts.empty() && parts.back().end == c.range.start)
            parts.back().end = c.range.end;
        else
            parts.push_back(c.range);
        afterSeparator = separator;
    }
    return parts;
}

QStringList splitValuePartsText(QStringView value)
{
    QStringList out;
    for (const CssRange &range : splitValueParts(value))
        out.push_back(range.in(value).toString());
    return out;
}

namespace {

// The text a part that is one string stands for (its escapes undone); nothing for any other part.
std::optional<QString> stringPartText(QStringView part)
{
    CssTokenizer tokenizer(part);
    const CssToken token = tokenizer.next();
    if (!token.is(CssTokenType::String) || token.unclosed || token.end != part.size())
        return std::nullopt;
    return cssUnescape(part.sliced(1, part.size() - 2));
}

// Whether two parts are one: a string by the text it stands for (a mark written as an escape is that mark), anything
// else bracketed or quoted as written; keywords and numbers in any letter case when `anyCase` is set, as written when not.
bool samePart(QStringView a, QStringView b, bool anyCase)
{
    if (a == b)
        return true;
    if (const std::optional<QString> text = stringPartText(a))
        return text == stringPartText(b);
    if (!anyCase)
        return false;
    const auto literal = [](QStringView part) {
        return part.contains(u'(') || part.contains(u'"') || part.contains(u'\'') || part.contains(u'\\');
    };
    return !literal(a) && !literal(b) && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The comments of a stretch of blanks and comments, in order.
QStringList commentsIn(QStringView gap)
{
    QStringList comments;
    CssTokenizer tokenizer(gap);
    for (CssToken token = tokenizer.next(); !token.is(CssTokenType::End); token = tokenizer.next()) {
        if (token.is(CssTokenType::Comment))
            comments << gap.sliced(token.start, token.length()).toString();
    }
    return comments;
}

// Whether the blank written right after the part would be read into its last token (a hex escape ends at one).
bool takesTheBlankAfter(QStringView part, QChar blank)
{
    const QString probe = part.toString() + blank;
    CssTokenizer tokenizer(probe);
    CssToken last;
    for (CssToken token = tokenizer.next(); !token.is(CssTokenType::End) && token.start < part.size();
         token = tokenizer.next())
        last = token;
    // Only a name can end in an escape (a string or comment left open runs on over anything).
    const bool name = last.is(CssTokenType::Ident) || last.is(CssTokenType::AtKeyword) || last.is(CssTokenType::Hash)
                      || last.is(CssTokenType::Dimension);
    return name && last.end > part.size();
}

// `gap` with `comments` added after its own comments, before the blanks that end it.
QString withComments(const QString &gap, const QStringList &comments, bool leading)
{
    if (comments.isEmpty())
        return gap;
    qsizetype core = gap.size();
    while (core > 0 && cssIsBlank(gap[core - 1].unicode()))
        --core;
    QString out = gap.left(core);
    for (const QString &comment : comments) {
        // Before the value's first part a comment is followed by its blank, elsewhere preceded by one.
        if (leading && core == 0)
            out += comment + QLatin1Char(' ');
        else
            out += QLatin1Char(' ') + comment;
    }
    return out + gap.mid(core);
}

// A function written again with other arguments (a `rect()` with one side changed): its arguments are rewritten
// as a value is, so those the change left alone keep the commas, blanks and comments the sheet gives them. Nothing
// when either part is not one whole function, or the two are different functions; an address (url()) is written
// whole, as the editor writes it.
std::optional<QString> rewrittenFunction(QStringView oldPart, QStringView newPart)
{
    const CssValueComponents before = readValueComponents(oldPart);
    const CssValueComponents after = readValueComponents(newPart);
    const auto wholeFunction = [](const CssValueComponents &read, QStringView part) {
        return !read.unclosed && read.items.size() == 1 && read.items[0].kind == CssValueComponent::Function
               && read.items[0].range.start == 0 && read.items[0].range.end == part.size();
    };
    if (!wholeFunction(before, oldPart) || !wholeFunction(after, newPart))
        return std::nullopt;
    const CssValueComponent &a = before.items[0];
    const CssValueComponent &b = after.items[0];
    if (a.name.in(oldPart).compare(b.name.in(newPart), Qt::CaseInsensitive) != 0
        || a.name.in(oldPart).compare(u"url", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return oldPart.first(a.inner.start).toString() + rewriteChangedParts(a.inner.in(oldPart), b.inner.in(newPart))
           + oldPart.sliced(a.inner.end).toString();
}

} // namespace

QString rewriteChangedParts(QStringView oldValue, QStringView newValue)
{
    if (oldValue == newValue)
        return oldValue.toString();
    const std::vector<CssRange> before = splitValueParts(oldValue);
    const std::vector<CssRange> after = splitValueParts(newValue);
    if (before.empty() || after.empty())
        return newValue.toString();
    const size_t shortest = std::min(before.size(), after.size());
    size_t head = 0;
    size_t tail = 0;
    // The parts shared at both ends, from the start and then from the end: first those written byte for byte alike,
    // so that a part the sheet writes as the new value does is kept where it stands; then, as far as that leaves
    // room, strings that stand for the same text (a mark written as an escape is that mark); then, when `anyCase`
    // is set, neighbours that differ only in letter case.
    const auto shared = [&](bool anyCase) {
        head = 0;
        tail = 0;
        const auto grow = [&](const auto &same) {
            while (head + tail < shortest && same(before[head].in(oldValue), after[head].in(newValue)))
                ++head;
            while (head + tail < shortest
                   && same(before[before.size() - 1 - tail].in(oldValue), after[after.size() - 1 - tail].in(newValue)))
                ++tail;
        };
        grow([](QStringView a, QStringView b) { return a == b; });
        grow([](QStringView a, QStringView b) { return samePart(a, b, false); });
        if (anyCase)
            grow([](QStringView a, QStringView b) { return samePart(a, b, true); });
    };
    // An editor reads a keyword in any case and may write back its own spelling of a part it left alone, so a
    // neighbour in capitals stays as the sheet writes it. When that finds no changed part, the user chose a spelling
    // (`inherit` over `INHERIT`): the parts whose letters differ are the change, and are written as chosen.
    shared(true);
    if (head + tail == before.size() && before.size() == after.size() && oldValue != newValue)
        shared(false);
    const size_t oldEnd = before.size() - tail;   // the changed parts: [head, oldEnd) of the old value
    const size_t newEnd = after.size() - tail;    // and [head, newEnd) of the new one
    const size_t paired = std::min(oldEnd - head, newEnd - head);

    // Each part written, in the new value's order: the old part it takes the place of (its slot), or none for a
    // part added. The old value is read as its leading text, then each part followed by the blanks and comments
    // after it (the last one's being the value's trailing text).
    constexpr qsizetype none = -1;
    std::vector<qsizetype> slot(after.size(), none);
    for (size_t k = 0; k < after.size(); ++k) {
        if (k < head + paired)
            slot[k] = qsizetype(k);
        else if (k >= newEnd)
            slot[k] = qsizetype(k - newEnd + oldEnd);
    }
    const auto oldGap = [&](size_t part) {
        const qsizetype end = part + 1 < before.size() ? before[part + 1].start : oldValue.size();
        return oldValue.sliced(before[part].end, end - before[part].end).toString();
    };
    const auto newGap = [&](size_t k) {
        return newValue.sliced(after[k].end, after[k + 1].start - after[k].end).toString();
    };
    // The comments of the old parts taken out after `part` (every old part from `part` + 1 up to the next one kept).
    std::vector<bool> kept(before.size(), false);
    for (const qsizetype s : slot) {
        if (s != none)
            kept[size_t(s)] = true;
    }
    const auto commentsOfTakenOut = [&](size_t from) {
        QStringList comments;
        for (size_t r = from; r < before.size() && !kept[r]; ++r)
            comments << commentsIn(oldGap(r));
        return comments;
    };
    // What follows a kept old part: its own gap, with the comments of the parts taken out after it.
    const auto gapAfter = [&](size_t part) {
        return withComments(oldGap(part), commentsOfTakenOut(part + 1), false);
    };
    // What ends the value after the last part kept: its gap and the comments after it, then the blanks that ended
    // the old value (not those that stood before a part now gone).
    const auto trailingAfter = [&](size_t part) {
        if (part + 1 == before.size())
            return oldGap(part);
        QString gap = gapAfter(part);
        while (!gap.isEmpty() && cssIsBlank(gap.back().unicode()))
            gap.chop(1);
        qsizetype blanks = oldValue.size();
        while (blanks > before.back().end && cssIsBlank(oldValue[blanks - 1].unicode()))
            --blanks;
        return gap + oldValue.sliced(blanks).toString();
    };

    QString out = withComments(oldValue.first(before[0].start).toString(), commentsOfTakenOut(0), true);
    QStringView part;
    // A part that ends in a hex escape takes the blank written after it into the escape: one more blank keeps the
    // gap after it what it was.
    const auto appendGap = [&](const QString &gap) {
        if (!gap.isEmpty() && cssIsBlank(gap[0].unicode()) && takesTheBlankAfter(part, gap[0]))
            out += QLatin1Char(' ');
        out += gap;
    };
    QString pendingTrailing;   // the old trailing text, when parts are added after the last part kept
    // The parts kept as they stood: those shared at both ends.
    const auto asItStood = [&](size_t j) { return j < head || j >= newEnd; };
    // Part j as written: the old part where it stood, the new one where it replaces an old part or is added.
    const auto writtenPart = [&](size_t j) {
        return slot[j] != none && asItStood(j) ? before[size_t(slot[j])].in(oldValue) : after[j].in(newValue);
    };
    for (size_t k = 0; k < after.size(); ++k) {
        part = writtenPart(k);
        const std::optional<QString> function = slot[k] != none && k >= head && k < head + paired
                                                    ? rewrittenFunction(before[size_t(slot[k])].in(oldValue), part)
                                                    : std::nullopt;
        out += function ? *function : part.toString();
        if (k + 1 == after.size())
            break;
        QString gap;
        if (slot[k] != none) {
            // The old blanks and comments stay after the part they followed; parts added after the last part
            // kept go before the value's trailing text, which stays last.
            const bool lastKept = std::none_of(slot.begin() + qsizetype(k) + 1, slot.end(),
                                               [](qsizetype s) { return s != none; });
            if (lastKept) {
                pendingTrailing = trailingAfter(size_t(slot[k]));
                gap = newGap(k);
            } else {
                gap = gapAfter(size_t(slot[k]));
                if (slot[k + 1] == none && commentsIn(gap).isEmpty())
                    gap = newGap(k);
            }
        } else {
            gap = newGap(k);
        }
        // Two parts never run into each other: where no blank or comment stood, the new value's gap goes, unless
        // both are old parts that stood together as they are ("12px/1.5"), or one of them a "," or "/" that stood
        // against the other's place ("2px,9px": a comma ends the part before it, whatever is written there; a "/"
        // only where no "*" beside it would open or close a comment).
        const bool neighbours = slot[k] != none && slot[k + 1] == slot[k] + 1;
        const auto separatorBeside = [](QStringView separator, QStringView other) {
            return separator == u"," || (separator == u"/" && !other.startsWith(u'*') && !other.endsWith(u'*'));
        };
        const QStringView next = writtenPart(k + 1);
        const bool togetherBefore = neighbours
                                    && ((asItStood(k) && asItStood(k + 1)) || separatorBeside(part, next)
                                        || separatorBeside(next, part));
        if (gap.isEmpty() && !togetherBefore)
            gap = newGap(k);
        appendGap(gap);
    }
    appendGap(slot.back() != none ? trailingAfter(size_t(slot.back())) : pendingTrailing);
    return out;
}

QStringList valueKeywords(QStringView value, QString *substitution)
{
    QStringList keywords;
    if (substitution)
        substitution->clear();
    for (const CssValueComponent &c : readValueComponents(value).items) {
        if (c.kind == CssValueComponent::Ident) {
            keywords << cssUnescape(c.name.in(value)).toLower();
        } else if (c.kind == CssValueComponent::Function && substitution && substitution->isEmpty()) {
            const QString name = cssUnescape(c.name.in(value)).toLower();
            if (name == QLatin1String("var") || name == QLatin1String("env") || name == QLatin1String("attr"))
                *substitution = c.range.in(value).toString();
        }
    }
    return keywords;
}
