#include "selectors/ElementList.h"

#include <QHash>

#include "model/CssTokens.h"
#include "model/SelectorType.h"

namespace {
bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The separator as it joins two members, without the comments the user wrote in it (a comment says something
// of the members it stands between, not of a member added later); the blanks on either side of a comment left
// out count once.
QString withoutComments(const QString &gap)
{
    QString out;
    bool blankLast = false;
    for (const CssToken &token : tokenizeCss(gap)) {
        if (token.is(CssTokenType::Comment))
            continue;
        const bool blank = token.is(CssTokenType::Whitespace);
        if (!(blank && blankLast))
            out += QStringView(gap).sliced(token.start, token.length());
        blankLast = blank;
    }
    return out;
}

// The separator written most often, without its comments; of those written equally often, the last. "" for none.
QString mostUsed(const QStringList &gaps)
{
    QHash<QString, int> counts;
    QString best;
    int bestCount = 0;
    for (const QString &written : gaps) {
        const QString gap = withoutComments(written);
        const int count = ++counts[gap];
        if (count >= bestCount) {
            best = gap;
            bestCount = count;
        }
    }
    return best;
}
} // namespace

const ElementListKind *elementListKind(int selectorType)
{
    static const ElementListKind descendant{QLatin1Char(' '), QStringLiteral(" "), true};
    static const ElementListKind child{QLatin1Char('>'), QStringLiteral(">"), true};
    static const ElementListKind sibling{QLatin1Char('+'), QStringLiteral("+"), true};
    static const ElementListKind group{QLatin1Char(','), QStringLiteral(", "), false};
    switch (selectorType) {
    case SelectorType::Descendant: return &descendant;
    case SelectorType::Child: return &child;
    case SelectorType::AdjacentSibling: return &sibling;
    case SelectorType::Group: return &group;
    default: return nullptr;
    }
}

QString oneLineHead(const QString &head)
{
    // Character for character, so a position in the one line is the same position in the head.
    QString line = head;
    for (QChar &c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return line;
}

void ElementListEditor::preload(const QString &head)
{
    m_members.clear();
    m_gaps.clear();
    m_lead.clear();
    m_tail.clear();
    m_selected = -1;
    m_head = head;

    // Only what stands outside brackets, strings, comments and escapes cuts: the blank in ":where(nav li)", the
    // "+" in ":nth-child(2n+1)" and the "," in ":is(ul, ol)" belong to their member. A line break of the sheet
    // counts as the blank it stands for (the one-line form); a comment selects nothing: it is no member and cuts
    // nothing, and stays where it stands, in the separator or at an end of the head.
    const QString cutIn = oneLineHead(head);
    const std::vector<CssToken> tokens = topLevelTokens(head);
    QList<bool> blankAt(head.size(), false);
    QList<bool> inComment(head.size(), false);
    QList<qsizetype> cuts;
    for (const CssToken &token : tokens) {
        if (token.isBlank()) {
            for (qsizetype k = token.start; k < token.end; ++k) {
                blankAt[k] = true;
                inComment[k] = token.is(CssTokenType::Comment);
            }
        }
        if (token.is(CssTokenType::Whitespace) || token.is(CssTokenType::Delim) || token.is(CssTokenType::Comma)) {
            for (qsizetype k = token.start; k < token.end; ++k) {
                if (cutIn[k] == m_kind.splitAt)
                    cuts << k;
            }
        }
    }
    auto blank = [&](qsizetype k) { return blankAt[k]; };
    qsizetype previousEnd = -1;   // where the last member taken ends in the head
    qsizetype start = 0;
    auto take = [&](qsizetype end, bool isLast) {
        qsizetype from = start;
        qsizetype to = end;
        while (from < to && blank(from))
            ++from;
        while (to > from && blank(to - 1))
            --to;
        if (from == to && (isLast || inComment.mid(start, end - start).contains(true)))
            return;
        if (previousEnd < 0)
            m_lead = head.left(from);
        else
            m_gaps << head.mid(previousEnd, from - previousEnd);
        m_members << head.mid(from, to - from);
        previousEnd = to;
    };
    for (const qsizetype cut : cuts) {
        take(cut, false);
        start = cut + 1;
    }
    take(head.size(), true);
    if (previousEnd >= 0)
        m_tail = head.mid(previousEnd);
    const QString used = mostUsed(m_gaps);
    m_newGap = used.isEmpty() ? m_kind.separator : used;
}

void ElementListEditor::rebuild()
{
    if (m_members.isEmpty()) {
        m_head.clear();
        return;
    }
    QString head = m_lead;
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            head += m_gaps[i - 1];
        head += m_members[i];
    }
    m_head = head + m_tail;
}

void ElementListEditor::add(const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (!m_members.isEmpty())
            m_gaps << m_newGap;
        m_members << entry;
    }
    rebuild();
}

void ElementListEditor::select(int index)
{
    m_selected = index >= 0 && index < m_members.size() ? index : -1;
}

void ElementListEditor::remove()
{
    if (m_selected < 0)
        return;
    const int k = m_selected;
    if (!m_gaps.isEmpty()) {
        // The separator before the member goes with it (after it, for the first member). Where only the one
        // before it breaks the line, that break stays, so the members keep the lines they are on:
        // "h1,\nh2, h3" without h2 is "h1,\nh3", as "h1, h2,\nh3" without h2 is.
        int gone = k == 0 ? 0 : k - 1;
        if (k > 0 && k < m_gaps.size() && holdsLineBreak(m_gaps[k - 1]) && !holdsLineBreak(m_gaps[k]))
            gone = k;
        m_gaps.removeAt(gone);
    }
    m_members.removeAt(k);
    if (m_selected >= m_members.size())
        m_selected = -1;
    rebuild();
}

void ElementListEditor::moveUp()
{
    if (!upEnabled())
        return;
    // The member moves; the separators stay where they stand.
    m_members.swapItemsAt(m_selected, m_selected - 1);
    --m_selected;
    rebuild();
}

void ElementListEditor::moveDown()
{
    if (!downEnabled())
        return;
    m_members.swapItemsAt(m_selected, m_selected + 1);
    ++m_selected;
    rebuild();
}
