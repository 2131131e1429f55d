#include "document/TextDiff.h"

#include <QHash>

#include <algorithm>

namespace {

// The lines of a text, each with the line break that ends it (a CR LF pair is one), as [start, end) offsets.
struct Lines {
    std::vector<qsizetype> starts;   // one more than the lines: the last is the text's length
    std::vector<size_t> hashes;

    explicit Lines(QStringView text)
    {
        starts.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            if (c == u'\r' || c == u'\n')
                starts.push_back(i + 1);
        }
        if (starts.back() != text.size())
            starts.push_back(text.size());
        hashes.reserve(starts.size());
        for (size_t line = 0; line + 1 < starts.size(); ++line)
            hashes.push_back(qHash(text.sliced(starts[line], starts[line + 1] - starts[line])));
    }
    qsizetype count() const { return qsizetype(starts.size()) - 1; }
};

// A run of changed lines: [beforeFrom, beforeTo) of the lines before became [afterFrom, afterTo).
struct LineHunk {
    qsizetype beforeFrom, beforeTo, afterFrom, afterTo;
};

// Past this many changed lines, the lines between the first change and the last are taken as one change: the
// comparison's cost grows with the square of the lines changed.
constexpr qsizetype kMostChangedLines = 1000;

// The lines of `a` [aFrom, aTo) kept in `b` [bFrom, bTo) with the fewest lines changed (Myers' comparison), as the
// runs of changed lines between them; false when more than kMostChangedLines lines changed.
bool changedLineRuns(const std::vector<size_t> &a, qsizetype aFrom, qsizetype aTo, const std::vector<size_t> &b,
                     qsizetype bFrom, qsizetype bTo, QStringView aText, const Lines &aLines, QStringView bText,
                     const Lines &bLines, std::vector<LineHunk> &runs)
{
    const qsizetype n = aTo - aFrom;
    const qsizetype m = bTo - bFrom;
    const auto same = [&](qsizetype x, qsizetype y) {
        const qsizetype i = aFrom + x, j = bFrom + y;
        if (a[size_t(i)] != b[size_t(j)])
            return false;
        return aText.sliced(aLines.starts[size_t(i)], aLines.starts[size_t(i) + 1] - aLines.starts[size_t(i)])
               == bText.sliced(bLines.starts[size_t(j)], bLines.starts[size_t(j) + 1] - bLines.starts[size_t(j)]);
    };
    const qsizetype most = std::min(n + m, kMostChangedLines);
    std::vector<qsizetype> v(size_t(2 * most + 3), 0);
    const qsizetype offset = most + 1;
    // trace[d]: the furthest x on each diagonal k in [-d, d] after step d.
    std::vector<std::vector<qsizetype>> trace;
    qsizetype found = -1;
    for (qsizetype d = 0; d <= most && found < 0; ++d) {
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                              ? v[size_t(offset + k + 1)]
                              : v[size_t(offset + k - 1)] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && same(x, y)) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
    }
    if (found < 0)
        return false;
    // Back from the end: the lines kept, last first.
    std::vector<std::pair<qsizetype, qsizetype>> kept;
    qsizetype x = n, y = m;
    for (qsizetype d = found; d > 0; --d) {
        const std::vector<qsizetype> &before = trace[size_t(d - 1)];
        const auto at = [&](qsizetype k) { return before[size_t(k + d - 1)]; };
        const qsizetype k = x - y;
        const qsizetype previousK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const qsizetype previousX = at(previousK);
        const qsizetype previousY = previousX - previousK;
        while (x > previousX && y > previousY) {
            --x;
            --y;
            kept.emplace_back(x, y);
        }
        x = previousX;
        y = previousY;
    }
    while (x > 0 && y > 0) {
        --x;
        --y;
        kept.emplace_back(x, y);
    }
    std::reverse(kept.begin(), kept.end());
    qsizetype ai = 0, bi = 0;
    kept.emplace_back(n, m);   // the end, as a last line kept
    for (const auto &[ka, kb] : kept) {
        if (ka > ai || kb > bi)
            runs.push_back({aFrom + ai, aFrom + ka, bFrom + bi, bFrom + kb});
        ai = ka + 1;
        bi = kb + 1;
    }
    return true;
}

} // namespace

std::vector<TextChange> textChangesBetween(QStringView before, QStringView after)
{
    std::vector<TextChange> changes;
    if (before == after)
        return changes;
    const Lines a(before);
    const Lines b(after);
    // The lines the two begin and end with alike are kept as they stand.
    qsizetype head = 0;
    const qsizetype shorter = std::min(a.count(), b.count());
    const auto lineOf = [](QStringView text, const Lines &lines, qsizetype line) {
        return text.sliced(lines.starts[size_t(line)], lines.starts[size_t(line) + 1] - lines.starts[size_t(line)]);
    };
    while (head < shorter && lineOf(before, a, head) == lineOf(after, b, head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head
           && lineOf(before, a, a.count() - 1 - tail) == lineOf(after, b, b.count() - 1 - tail))
        ++tail;
    std::vector<LineHunk> runs;
    if (!changedLineRuns(a.hashes, head, a.count() - tail, b.hashes, head, b.count() - tail, before, a, after, b,
                         runs)) {
        runs.clear();
        runs.push_back({head, a.count() - tail, head, b.count() - tail});
    }
    qsizetype shift = 0;   // what the changes made so far put in, less what they took out
    for (const LineHunk &run : runs) {
        qsizetype from = a.starts[size_t(run.beforeFrom)];
        qsizetype to = a.starts[size_t(run.beforeTo)];
        qsizetype newFrom = b.starts[size_t(run.afterFrom)];
        qsizetype newTo = b.starts[size_t(run.afterTo)];
        // Only the characters that differ: a line changed at its end keeps the place of its start.
        while (from < to && newFrom < newTo && before[from] == after[newFrom]) {
            ++from;
            ++newFrom;
        }
        while (to > from && newTo > newFrom && before[to - 1] == after[newTo - 1]) {
            --to;
            --newTo;
        }
        if (to == from && newTo == newFrom)
            continue;
        changes.push_back({from + shift, to - from, newTo - newFrom});
        shift += (newTo - newFrom) - (to - from);
    }
    return changes;
}
