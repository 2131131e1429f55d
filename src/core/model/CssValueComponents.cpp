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

} // namespace

QString rewriteChangedParts(QStringView oldValue, QStringView newValue)
{
    const std::vector<CssRange> before = splitValueParts(oldValue);
    const std::vector<CssRange> after = splitValueParts(newValue);
    const size_t shortest = std::min(before.size(), after.size());
    size_t head = 0;
    size_t tail = 0;
    const auto shared = [&](bool anyCase) {
        head = 0;
        while (head < shortest && samePart(before[head].in(oldValue), after[head].in(newValue), anyCase))
            ++head;
        tail = 0;
        while (tail < shortest - head
               && samePart(before[before.size() - 1 - tail].in(oldValue), after[after.size() - 1 - tail].in(newValue),
                           anyCase))
            ++tail;
    };
    // An editor reads a keyword in any case and may write back its own spelling of a part it left alone, so the
    // parts are first matched in any case: a neighbour in capitals stays as the sheet writes it. When that finds no
    // changed part, the user chose a spelling (`inherit` over `INHERIT`): the parts whose letters differ are the
    // change, and are written as chosen.
    shared(true);
    if (head + tail == before.size() && before.size() == after.size() && oldValue != newValue)
        shared(false);
    if (head == 0 && tail == 0)
        return newValue.toString();
    const size_t oldEnd = before.size() - tail;   // the changed parts: [head, oldEnd) of the old value
    const size_t newEnd = after.size() - tail;    // and [head, newEnd) of the new one
    QString out = oldValue.toString();
    if (head < oldEnd && head < newEnd) {
        // Parts replaced: the new ones, with what stands between them in the new value, where the old ones stood.
        const qsizetype from = before[head].start;
        const qsizetype to = before[oldEnd - 1].end;
        out.replace(from, to - from,
                    newValue.sliced(after[head].start, after[newEnd - 1].end - after[head].start).toString());
    } else if (head < newEnd) {
        // Parts added: with the separator the new value puts between them and their neighbour.
        const QStringView added = newValue.sliced(after[head].start, after[newEnd - 1].end - after[head].start);
        if (tail > 0) {
            const QStringView gap = newValue.sliced(after[newEnd - 1].end, after[newEnd].start - after[newEnd - 1].end);
            out.insert(before[oldEnd].start, added.toString() + gap.toString());
        } else {
            const QStringView gap = newValue.sliced(after[head - 1].end, after[head].start - after[head - 1].end);
            out.insert(before[head - 1].end, gap.toString() + added.toString());
        }
    } else if (head < oldEnd) {
        // Parts taken out, with the blanks on one side of them, so one blank is left between their neighbours.
        qsizetype from = before[head].start;
        qsizetype to = before[oldEnd - 1].end;
        if (tail > 0) {
            while (to < out.size() && cssIsBlank(out[to].unicode()))
                ++to;
        } else {
            while (from > 0 && cssIsBlank(out[from - 1].unicode()))
                --from;
        }
        out.remove(from, to - from);
    }
    return out;
}
