#include "selectors/StatementTree.h"

#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

qsizetype statementParent(const StatementList &list, qsizetype index)
{
    if (index < 0 || index >= list.count())
        return -1;
    return list.item(index).parent;
}

QString statementNodeText(QStringView statement)
{
    return qnStyleSheet::ExtractSelector(TrimWhitespace(statement));
}

QString statementNodeLine(const QString &nodeText)
{
    QString line;
    line.reserve(nodeText.size());
    for (qsizetype i = 0; i < nodeText.size();) {
        const QChar c = nodeText[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            line += c;
            ++i;
            continue;
        }
        // The blanks around a line break, and the break itself, become one blank.
        while (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t')))
            line.chop(1);
        while (i < nodeText.size() && nodeText[i].isSpace())
            ++i;
        if (!line.isEmpty() && i < nodeText.size())
            line += QLatin1Char(' ');
    }
    return line;
}

namespace {

// Two statements are the same node when their texts and kinds are equal and they hang at the same distance
// below their parents (or both at the top).
bool sameNode(const StatementList &a, qsizetype i, const StatementList &b, qsizetype j)
{
    const StatementList::Item &x = a.item(i);
    const StatementList::Item &y = b.item(j);
    if (x.kind != y.kind || x.length != y.length)
        return false;
    const qsizetype px = statementParent(a, i);
    const qsizetype py = statementParent(b, j);
    if ((px < 0) != (py < 0) || (px >= 0 && i - px != j - py))
        return false;
    return a.text(i) == b.text(j);
}

} // namespace

StatementListChange changedStatements(const StatementList &before, const StatementList &after)
{
    const qsizetype oldCount = before.count();
    const qsizetype newCount = after.count();
    qsizetype prefix = 0;
    while (prefix < oldCount && prefix < newCount && sameNode(before, prefix, after, prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix
           && sameNode(before, oldCount - 1 - suffix, after, newCount - 1 - suffix))
        ++suffix;

    // Widen the range to whole subtrees: a changed statement under an unchanged block takes the block along,
    // and an unchanged statement under a changed block goes with its block.
    for (bool widened = true; widened;) {
        widened = false;
        auto reachesBefore = [&](const StatementList &list, qsizetype end) {
            for (qsizetype i = prefix; i < end; ++i) {
                const qsizetype parent = statementParent(list, i);
                if (parent >= 0 && parent < prefix) {
                    prefix = parent;
                    return true;
                }
            }
            return false;
        };
        if (reachesBefore(before, oldCount - suffix) || reachesBefore(after, newCount - suffix)) {
            widened = true;
            continue;
        }
        auto headsInRange = [&](const StatementList &list, qsizetype end) {
            const qsizetype parent = end < list.count() ? statementParent(list, end) : -1;
            return parent >= prefix && parent < end;
        };
        while (suffix > 0 && (headsInRange(before, oldCount - suffix) || headsInRange(after, newCount - suffix))) {
            --suffix;
            widened = true;
        }
    }
    return StatementListChange{prefix, oldCount - suffix - prefix, newCount - suffix - prefix};
}
