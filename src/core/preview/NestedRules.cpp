#include "preview/NestedRules.h"

#include <QStringList>

#include <algorithm>

#include <vector>

#include "model/CssTokens.h"
#include "model/StatementList.h"
#include "selectors/StatementTree.h"

namespace {

// The sheet's statements as the statement model splits them, each with the statements written inside it.
class Flattener
{
public:
    // `list` is the split of `css` (StatementList::split or resplit of it).
    Flattener(const QString &css, const StatementList &list)
        : m_text(css), m_list(list), m_longest(css.size() * LongestCopyTimes + LongestCopyMore)
    {
        const qsizetype count = m_list.count();
        m_children.resize(size_t(count));
        m_holdsNested.assign(size_t(count), false);
        for (qsizetype i = 0; i < count; ++i) {
            const StatementList::Item &item = m_list.item(i);
            if (item.parent >= 0)
                m_children[size_t(item.parent)].push_back(i);
            else
                m_top.push_back(i);
            if (item.kind != StatementList::Kind::Nested)
                continue;
            m_anyNested = true;
            for (qsizetype p = item.parent; p >= 0 && !m_holdsNested[size_t(p)]; p = m_list.item(p).parent)
                m_holdsNested[size_t(p)] = true;
        }
    }

    bool anyNested() const { return m_anyNested; }
    // Whether the copy was given up: rules nested deeper than any sheet writes them, or a copy many times the
    // sheet's length. Both come of blocks left open (a comment opened in a value swallows the "}" after it, and
    // each rule after it nests in the one before), where each level repeats the selectors of all around it: the
    // copy would grow with the square of the depth, to gigabytes. The sheet is then previewed as written.
    bool gaveUp() const { return m_gaveUp; }
    const std::vector<qsizetype> &top() const { return m_top; }

    // The copy of the top-level statements m_top[from, to) appended to `out`; where each one's copy ends in
    // `out` is added to `ends`.
    void run(size_t from, size_t to, QString &out, std::vector<qsizetype> &ends) const
    {
        for (size_t t = from; t < to && !m_gaveUp; ++t) {
            statement(m_top[t], out);
            ends.push_back(out.size());
        }
    }

private:
    static constexpr int DeepestNesting = 64;
    static constexpr qsizetype LongestCopyTimes = 8;
    static constexpr qsizetype LongestCopyMore = 1 << 20;

    // One level deeper into the statements, for as long as it lives; false (the copy given up) when that is too
    // deep, or the copy too long, to go on.
    class Deeper
    {
    public:
        Deeper(const Flattener &f, const QString &out) : m_f(f)
        {
            ++m_f.m_depth;
            if (m_f.m_depth > DeepestNesting || out.size() > m_f.m_longest)
                m_f.m_gaveUp = true;
        }
        ~Deeper() { --m_f.m_depth; }
        explicit operator bool() const { return !m_f.m_gaveUp; }

    private:
        const Flattener &m_f;
    };

    qsizetype startOf(qsizetype i) const { return m_list.item(i).start; }
    qsizetype endOf(qsizetype i) const { return m_list.item(i).end; }
    QStringView textOf(qsizetype i) const { return QStringView(m_text).sliced(startOf(i), endOf(i) - startOf(i)); }

    // Where the statement's own text begins: after the blanks and comments before it.
    qsizetype firstTokenOf(qsizetype i) const
    {
        // Read token by token: a statement is mostly what follows its first token, which is never needed here.
        CssTokenizer tokens(textOf(i));
        for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next())
            if (!token.isBlank())
                return startOf(i) + token.start;
        return endOf(i);
    }

    // The statement's "{" and the "}" that closes it (the statement's end when it is never closed).
    std::pair<qsizetype, qsizetype> braces(qsizetype i) const
    {
        const qsizetype open = blockOpeningBrace(textOf(i));
        if (open < 0)
            return {-1, -1};
        // The statements written inside it are passed over whole: the brace is read for after the last of them.
        const std::vector<qsizetype> &children = m_children[size_t(i)];
        const qsizetype close = matchingBracket(m_text, startOf(i) + open, children.empty() ? -1 : endOf(children.back()));
        return {startOf(i) + open, close < 0 ? endOf(i) : close};
    }

    // A statement outside every style rule, at the top or in a block: as written, unless something in it nests.
    void statement(qsizetype i, QString &out) const
    {
        const Deeper deeper(*this, out);
        if (!deeper)
            return;
        if (!m_holdsNested[size_t(i)]) {
            out += textOf(i);
            return;
        }
        const auto [open, close] = braces(i);
        if (open < 0) {
            out += textOf(i);
            return;
        }
        if (m_list.item(i).block) {
            out += QStringView(m_text).sliced(startOf(i), open + 1 - startOf(i));
            out += u'\n';
            for (const qsizetype child : m_children[size_t(i)])
                statement(child, out);
            out += QLatin1String("}\n");
            return;
        }
        out += QStringView(m_text).sliced(startOf(i), firstTokenOf(i) - startOf(i));
        rule(i, QString(), out, open, close);
    }

    // A style rule with its full selector, then what is written inside it.
    void rule(qsizetype i, const QString &around, QString &out) const
    {
        const auto [open, close] = braces(i);
        rule(i, around, out, open, close);
    }

    // The same, with the rule's braces already found (finding them reads the whole rule).
    void rule(qsizetype i, const QString &around, QString &out, qsizetype open, qsizetype close) const
    {
        const qsizetype from = firstTokenOf(i);
        const QString selector = QStringView(m_text).sliced(from, open - from).trimmed().toString();
        const QString full = around.isEmpty() ? selector : fullSelector(selector, around);
        blockInOrder(i, full, full, open, close, out);
    }

    // A rule or condition block written inside the style rule whose full selector is `around`.
    void nested(qsizetype i, const QString &around, QString &out) const
    {
        const Deeper deeper(*this, out);
        if (!deeper)
            return;
        if (!textOf(i).startsWith(u'@')) {
            rule(i, around, out);
            return;
        }
        const auto [open, close] = braces(i);
        // The condition stands around the rule; its own declarations are the rule's under that condition.
        out += QStringView(m_text).sliced(startOf(i), open + 1 - startOf(i));
        out += u'\n';
        blockInOrder(i, around, around, open, close, out);
        out += QLatin1String("}\n");
    }

    // What is written inside a block (open, close), in its order, as CSS cascades it: the declarations before the
    // first statement nested in it as a rule of `selector` (written even when it holds none), each nested
    // statement as a rule (or condition) of its own relative to `around`, and the declarations after a nested
    // statement as one more rule of `selector` after it: later declarations win, as they do where they are written.
    void blockInOrder(qsizetype i, const QString &selector, const QString &around, qsizetype open, qsizetype close,
                      QString &out) const
    {
        const auto declarations = [&](qsizetype from, qsizetype to, bool always) {
            from = std::min(from, close);
            const QStringView text = QStringView(m_text).sliced(from, std::max(from, std::min(to, close)) - from);
            if (!always && !holdsDeclarations(text))
                return;
            out += selector;
            out += QLatin1String(" {");
            out += text;
            out += QLatin1String("}\n");
        };
        qsizetype at = open + 1;
        bool first = true;
        for (const qsizetype child : m_children[size_t(i)]) {
            declarations(at, startOf(child), first);
            first = false;
            nested(child, around, out);
            at = std::max(at, endOf(child));
        }
        declarations(at, close, first);
    }

    // Whether text between nested statements holds a declaration: anything but blanks, comments and ";".
    static bool holdsDeclarations(QStringView text)
    {
        CssTokenizer tokens(text);
        for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next())
            if (!token.isBlank() && !token.is(CssTokenType::Semicolon))
                return true;
        return false;
    }

    // A nested selector list with the rule around it in place of "&" (each "&", wherever it stands, also inside
    // :is() or :not()), or before it when the selector has none.
    static QString fullSelector(const QString &selector, const QString &around)
    {
        const QString outer = QLatin1String(":is(") + around + QLatin1Char(')');
        // Most nested selectors are one selector without "&" (`& .x` aside, `a`, `> li`): no token of such a
        // selector can be a "&" or a ",", so it needs no reading.
        if (!selector.contains(u'&') && !selector.contains(u','))
            return outer + QLatin1Char(' ') + selector;
        QStringList selectors;
        for (const CssRange &range : splitTopLevel(selector, u',')) {
            const QStringView piece = range.in(selector);
            QString written;
            qsizetype at = 0;
            for (const CssToken &token : tokenizeCss(piece)) {
                if (!token.isDelim(u'&'))
                    continue;
                written += piece.sliced(at, token.start - at);
                written += outer;
                at = token.end;
            }
            if (at == 0)
                selectors << outer + QLatin1Char(' ') + piece.toString();
            else
                selectors << written + piece.sliced(at).toString();
        }
        return selectors.join(QLatin1String(", "));
    }

    const QString &m_text;
    const StatementList &m_list;
    std::vector<std::vector<qsizetype>> m_children;
    std::vector<bool> m_holdsNested;
    std::vector<qsizetype> m_top;
    bool m_anyNested = false;
    const qsizetype m_longest;
    mutable int m_depth = 0;
    mutable bool m_gaveUp = false;
};

} // namespace

namespace {

// Bringing a tab forward and the live preview after it both ask for the same text's copy: the last one is kept
// (a text shared with the one asked for before is known unchanged without reading it). With it, its split and
// where each top-level statement's copy ends: the copy of a text typed into since is made again only for the
// top-level statements that changed (each one's copy depends on nothing outside it).
struct LastFlattened {
    QString text;
    QString flat;
    StatementList list;
    std::vector<qsizetype> top;    // the split's top-level statements, in order
    std::vector<qsizetype> ends;   // where each one's copy ends in `flat`; empty for a text without nesting
};

LastFlattened &lastFlattened()
{
    thread_local LastFlattened last;
    return last;
}

QString flattenAndKeep(const QString &css, const StatementList &list)
{
    LastFlattened &last = lastFlattened();
    // Most sheets nest nothing: they are their own copy, found without building the tree of the statements or
    // keeping the split (megabytes of items), which only a copy made again piece by piece reads.
    if (!NestsRules(list)) {
        last = {css, css, StatementList(), {}, {}};
        return css;
    }
    Flattener flattener(css, list);
    const std::vector<qsizetype> &top = flattener.top();
    std::vector<qsizetype> ends;
    ends.reserve(top.size());
    QString flat;
    if (!last.ends.empty() && last.list.isSplit()) {
        // The changed statements are whole top-level ones: those before and after them are copied as they were.
        const StatementListChange change = changedStatements(last.list, list);
        const auto topAt = [](const std::vector<qsizetype> &rows, qsizetype statement) {
            return size_t(std::lower_bound(rows.begin(), rows.end(), statement) - rows.begin());
        };
        const size_t before = topAt(last.top, change.first);
        const size_t oldAfter = topAt(last.top, change.first + change.removed);
        const size_t newAfter = topAt(top, change.first + change.inserted);
        const qsizetype keptHead = before == 0 ? 0 : last.ends[before - 1];
        const qsizetype oldTail = oldAfter == 0 ? 0 : last.ends[oldAfter - 1];
        flat.reserve(last.flat.size() + (css.size() - last.text.size()) * 2);
        flat += QStringView(last.flat).first(keptHead);
        ends.assign(last.ends.begin(), last.ends.begin() + qsizetype(before));
        flattener.run(before, newAfter, flat, ends);
        const qsizetype shift = flat.size() - oldTail;
        flat += QStringView(last.flat).sliced(oldTail);
        for (size_t t = oldAfter; t < last.ends.size(); ++t)
            ends.push_back(last.ends[t] + shift);
    } else {
        // Each nested rule's copy repeats the selectors around it: room for twice the text is made at once.
        flat.reserve(css.size() * 2);
        flattener.run(0, top.size(), flat, ends);
    }
    if (flattener.gaveUp()) {
        last = {css, css, StatementList(), {}, {}};
        return css;
    }
    last = {css, flat, list, top, std::move(ends)};
    return flat;
}

} // namespace

bool NestsRules(const StatementList &split)
{
    for (qsizetype i = 0; i < split.count(); ++i) {
        if (split.item(i).kind == StatementList::Kind::Nested)
            return true;
    }
    return false;
}

QString FlattenNestedRules(const QString &css)
{
    const LastFlattened &last = lastFlattened();
    if (css.isSharedWith(last.text) || css == last.text)
        return last.flat;
    return flattenAndKeep(css, StatementList::split(css));
}

std::shared_ptr<void> ForgetFlattenedCopy(const QString &text)
{
    LastFlattened &last = lastFlattened();
    if (text.isNull() || !text.isSharedWith(last.text))
        return nullptr;
    return std::make_shared<LastFlattened>(std::exchange(last, LastFlattened()));
}

QString FlattenNestedRulesOf(const QString &css)
{
    if (!css.contains(u'{'))
        return css;
    const StatementList list = StatementList::split(css);
    Flattener flattener(css, list);
    if (!flattener.anyNested())
        return css;
    QString flat;
    flat.reserve(css.size() * 2);
    std::vector<qsizetype> ends;
    flattener.run(0, flattener.top().size(), flat, ends);
    return flattener.gaveUp() ? css : flat;
}

QString FlattenNestedRules(const StatementList &split)
{
    const QString &css = split.wholeText();
    const LastFlattened &last = lastFlattened();
    if (css.isSharedWith(last.text) || css == last.text)
        return last.flat;
    // A list built from given items holds no places in one text to read the rules from.
    if (!split.isSplit())
        return flattenAndKeep(css, StatementList::split(css));
    return flattenAndKeep(css, split);
}
