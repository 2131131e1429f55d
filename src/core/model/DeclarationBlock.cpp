#include "model/DeclarationBlock.h"

#include <algorithm>
#include <optional>

namespace {

bool isClosedComment(QStringView text, const CssToken &token)
{
    return token.length() >= 4 && text.sliced(token.end - 2, 2) == u"*/";
}

CssTokenType closerOf(CssTokenType opener)
{
    switch (opener) {
    case CssTokenType::OpenCurly:
        return CssTokenType::CloseCurly;
    case CssTokenType::OpenSquare:
        return CssTokenType::CloseSquare;
    default:
        return CssTokenType::CloseParen;
    }
}

// The tokens of one declaration after its ":", at the top level of its value: where the value's tokens begin and
// end and where a trailing "!important" stands. Fed token by token; comments and blanks are passed over.
class ValueScan {
public:
    explicit ValueScan(QStringView text) : m_text(text) {}

    // A token of the value that stands outside the value's brackets (an opening bracket stands for the whole
    // bracket, `end` past its closer).
    void topLevel(const CssToken &token, qsizetype end)
    {
        if (token.isBlank())
            return;
        if (m_markerState == Bang && token.type == CssTokenType::Ident
            && m_text.sliced(token.start, token.length()).compare(QLatin1StringView("important"), Qt::CaseInsensitive)
                   == 0) {
            m_markerState = Marked;
            m_markerEnd = end;
            return;
        }
        // Whatever else follows makes what came before part of the value, a "!" included.
        if (m_markerState != None)
            extendValue(m_bang, m_markerState == Marked ? m_markerEnd : m_bang + 1);
        m_markerState = None;
        if (token.isDelim(u'!')) {
            m_markerState = Bang;
            m_bang = token.start;
            return;
        }
        extendValue(token.start, end);
    }

    ValueReading result(qsizetype emptyAt) const
    {
        qsizetype first = m_first;
        qsizetype last = m_last;
        if (m_markerState == Bang) {   // a lone "!" at the end is part of the value
            if (first < 0)
                first = m_bang;
            last = std::max(last, m_bang + 1);
        }
        ValueReading reading;
        reading.value = first < 0 ? CssRange{emptyAt, emptyAt} : CssRange{first, last};
        if (m_markerState == Marked) {
            reading.important = {m_bang, m_markerEnd};
            if (first < 0)
                reading.value = {m_bang, m_bang};
        }
        return reading;
    }

private:
    void extendValue(qsizetype start, qsizetype end)
    {
        if (m_first < 0)
            m_first = start;
        m_last = std::max(m_last, end);
    }

    enum MarkerState { None, Bang, Marked };
    QStringView m_text;
    qsizetype m_first = -1;
    qsizetype m_last = -1;
    MarkerState m_markerState = None;
    qsizetype m_bang = -1;
    qsizetype m_markerEnd = -1;
};

// Reads the inside of a block from the tokenizer's place. `endsAtClose`: a "}" at the top level is the block's
// own and ends the reading; otherwise it ends the piece before it and the reading goes on. `nestedOnly`: the
// pieces are read all the same (where a nested rule begins depends on them) but only the nested rules and the
// block's "}" are recorded; the statement list asks this of every rule of a sheet.
void readInside(QStringView text, CssTokenizer &tokens, DeclarationBlock &block, bool endsAtClose,
                bool nestedOnly = false)
{
    BlockDeclaration current;
    bool inItem = false;
    qsizetype lastEnd = -1;   // the end of the item's last token that is no blank
    std::vector<CssTokenType> expected;   // the closers of the brackets open in the item's value
    std::optional<ValueScan> value;
    qsizetype bracketStart = -1;          // the top-level bracket the value is inside
    bool customName = false;              // the item begins with a custom property's name ("--x")

    auto finish = [&](qsizetype terminator, bool semicolon) {
        if (inItem && !nestedOnly) {
            current.whole = {current.whole.start, lastEnd};
            current.terminator = terminator;
            current.semicolon = semicolon;
            if (current.colon >= 0) {
                const ValueReading reading = value->result(current.colon + 1);
                current.value = reading.value;
                current.important = reading.important;
            }
            block.items.push_back(std::move(current));
        }
        current = BlockDeclaration();
        inItem = false;
        expected.clear();
        value.reset();
        bracketStart = -1;
    };

    for (CssToken token = tokens.next(); !token.is(CssTokenType::End); token = tokens.next()) {
        if (token.is(CssTokenType::Comment)) {
            if (nestedOnly)
                continue;
            if (isClosedComment(text, token))
                block.stops.push_back({token.start, token.end, true});
            if (!inItem) {
                BlockDeclaration comment;
                comment.comment = true;
                comment.whole = {token.start, token.end};
                comment.comments.push_back(comment.whole);
                block.items.push_back(std::move(comment));
            } else {
                current.comments.push_back({token.start, token.end});
                lastEnd = token.end;
            }
            continue;
        }
        if (token.is(CssTokenType::Whitespace))
            continue;
        if (!expected.empty()) {
            // Inside a bracket of the value: only its closer matters. A bracket is a block of its own, so a "}"
            // or ";" in it ends nothing (`var(--x, })`); one never closed takes the rest of the text.
            if (token.opensBracket()) {
                expected.push_back(closerOf(token.type));
            } else if (token.closesBracket() && token.type == expected.back()) {
                expected.pop_back();
                if (expected.empty() && value)
                    value->topLevel(CssToken{CssTokenType::OpenParen, bracketStart, token.end}, token.end);
            }
            lastEnd = token.end;
            continue;
        }
        switch (token.type) {
        case CssTokenType::Semicolon:
            if (!nestedOnly)
                block.stops.push_back({token.start, token.end, false});
            finish(token.start, true);
            continue;
        case CssTokenType::CloseCurly:
            if (!nestedOnly)
                block.stops.push_back({token.start, token.end, false});
            finish(token.start, false);
            if (endsAtClose) {
                block.close = token.start;
                return;
            }
            continue;
        default:
            break;
        }
        if (!inItem) {
            // "<!--" and "-->" where a declaration or a nested rule would begin are nothing, as between
            // statements: the rule after them is a rule of its own (`a{b:c; --> &:hover{d:e}}`).
            if (token.is(CssTokenType::CDO) || token.is(CssTokenType::CDC))
                continue;
            inItem = true;
            current.whole.start = token.start;
            current.name = {token.start, token.start};
            customName = token.is(CssTokenType::Ident) && text.sliced(token.start, token.length()).startsWith(u"--");
        }
        if (token.is(CssTokenType::OpenCurly)) {
            // A custom property's value may hold braces; anything else with a "{" is a rule nested in the block.
            const bool customValue = current.colon >= 0 && customName;
            if (!customValue) {
                CssTokenizer inner = tokens;
                std::vector<CssTokenType> depth{CssTokenType::CloseCurly};
                qsizetype end = text.size();
                for (CssToken t = inner.next(); !t.is(CssTokenType::End); t = inner.next()) {
                    if (t.opensBracket()) {
                        depth.push_back(closerOf(t.type));
                    } else if (t.closesBracket() && t.type == depth.back()) {
                        depth.pop_back();
                        if (depth.empty()) {
                            end = t.end;
                            break;
                        }
                    }
                }
                tokens.setPosition(std::min(end, inner.position()));
                // Comments in the nested rule's head are its own.
                while (!block.stops.empty() && block.stops.back().start >= current.whole.start)
                    block.stops.pop_back();
                block.nested.push_back({current.whole.start, end});
                current = BlockDeclaration();
                inItem = false;
                value.reset();
                continue;
            }
        }
        lastEnd = token.end;
        if (current.colon < 0) {
            if (token.is(CssTokenType::Colon)) {
                current.colon = token.start;
                if (!nestedOnly)
                    value.emplace(text);
            } else {
                current.name.end = token.end;
            }
            if (token.opensBracket())
                expected.push_back(closerOf(token.type));
            continue;
        }
        if (token.opensBracket()) {
            expected.push_back(closerOf(token.type));
            bracketStart = token.start;
            continue;   // the bracket is one part of the value, taken whole when it closes
        }
        if (value)
            value->topLevel(token, token.end);
    }
    // The text ends inside the block: a bracket still open takes the rest into the value.
    if (inItem && !expected.empty() && value && bracketStart >= 0 && lastEnd > bracketStart)
        value->topLevel(CssToken{CssTokenType::OpenParen, bracketStart, lastEnd}, lastEnd);
    finish(-1, false);
}

} // namespace

DeclarationBlock readRuleBlock(QStringView text, qsizetype from, qsizetype to)
{
    DeclarationBlock block;
    const QStringView view = to < 0 ? text : text.first(std::clamp<qsizetype>(to, 0, text.size()));
    block.open = headBlockOpening(view, from);
    if (block.open >= 0) {
        CssTokenizer tokens(view, block.open + 1);
        readInside(view, tokens, block, true);
    }
    return block;
}

std::vector<CssRange> readNestedRules(QStringView text, qsizetype from, qsizetype to)
{
    DeclarationBlock block;
    const QStringView view = to < 0 ? text : text.first(std::clamp<qsizetype>(to, 0, text.size()));
    if (const qsizetype open = headBlockOpening(view, from); open >= 0) {
        CssTokenizer tokens(view, open + 1);
        readInside(view, tokens, block, true, true);
    }
    return std::move(block.nested);
}

DeclarationBlock readDeclarationList(QStringView text, qsizetype from, qsizetype to)
{
    DeclarationBlock block;
    const QStringView view = to < 0 ? text : text.first(std::clamp<qsizetype>(to, 0, text.size()));
    CssTokenizer tokens(view, from);
    readInside(view, tokens, block, false);
    return block;
}

DeclarationBlock readDeclarationListOnce(const QString &text)
{
    // A few blocks, the latest first: the readers of one refresh ask for the same one within moments.
    struct Kept {
        QString text;
        DeclarationBlock reading;
    };
    thread_local std::vector<Kept> kept;
    for (size_t k = 0; k < kept.size(); ++k) {
        if (kept[k].text == text) {
            std::rotate(kept.begin(), kept.begin() + qsizetype(k), kept.begin() + qsizetype(k) + 1);
            return kept.front().reading;
        }
    }
    DeclarationBlock reading = readDeclarationList(text);
    if (kept.size() >= 4)
        kept.pop_back();
    kept.insert(kept.begin(), Kept{text, reading});
    return reading;
}

ValueReading readDeclarationValue(QStringView value)
{
    // Read as the value of a custom property (whose value may hold any balanced brackets, braces included).
    static const QLatin1StringView head("--:");
    const qsizetype shift = head.size();
    const QString probe = QString(head) + value.toString();
    const DeclarationBlock block = readDeclarationList(probe);
    ValueReading reading;
    reading.value = {0, 0};
    if (block.items.empty() || block.items.front().comment || block.items.front().colon != 2)
        return reading;
    const BlockDeclaration &item = block.items.front();
    if (block.items.size() > 1 || item.terminated()) {
        // A value that a ";" or "}" would end is read no further than the text's blanks: it is the caller's.
        const QStringView trimmed = value.trimmed();
        const qsizetype at = trimmed.isEmpty() ? 0 : trimmed.data() - value.data();
        reading.value = {at, at + trimmed.size()};
        return reading;
    }
    reading.value = {item.value.start - shift, item.value.end - shift};
    if (item.isImportant())
        reading.important = {item.important.start - shift, item.important.end - shift};
    return reading;
}

const BlockDeclaration *DeclarationBlock::inEffect(QStringView text, QStringView name) const
{
    const BlockDeclaration *found = nullptr;
    for (const BlockDeclaration &item : items) {
        if (item.comment || item.colon < 0)
            continue;
        // A name written with escapes is the property CSS reads ("font-w\\eight" is font-weight).
        const QStringView written = text.sliced(item.name.start, item.name.length());
        if (written.compare(name, Qt::CaseInsensitive) != 0
            && !(written.contains(u'\\') && cssUnescape(written).compare(name, Qt::CaseInsensitive) == 0))
            continue;
        if (found && isDroppedHack(item.value.in(text)))
            continue;
        if (!found || item.isImportant() || !found->isImportant())
            found = &item;
    }
    return found;
}

bool isDroppedHack(QStringView value)
{
    // The blank after a hexadecimal escape is the escape's own: "normal\9 " ends in the escape too.
    value = value.trimmed();
    // The escape "\9" at the end, its backslash no escaped one.
    qsizetype backslashes = 0;
    for (qsizetype i = value.size() - 2; i >= 0 && value[i] == u'\\'; --i)
        ++backslashes;
    return value.endsWith(u"\\9") && backslashes % 2 == 1;
}

QString withoutNestedRules(const QString &text, const DeclarationBlock &block)
{
    if (block.nested.empty())
        return text;
    QString out = text;
    QChar *d = out.data();
    for (const CssRange &range : block.nested) {
        for (qsizetype k = range.start; k < range.end && k < out.size(); ++k) {
            if (d[k] != u'\n' && d[k] != u'\r')
                d[k] = u' ';
        }
    }
    return out;
}
