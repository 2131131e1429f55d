// Arbitrary text through the statement splitter and every position lookup. Besides crashes and hangs it checks
// what callers rely on: the top-level statements give the text back (the items inside a block or a rule repeat
// text of the item that holds them), each ends where a reading of the whole token list ends it, and so does each
// statement inside a block and each rule nested in a rule (tests/core/model/TopLevelReading.h), and each position
// lies inside the statement it maps to (or in the blanks after a nested rule, which that rule holds).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/CssTokens.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

#include "../tests/core/model/TopLevelReading.h"

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Each lookup walks the statement list, so asking at every position of a large input would take quadratic time
// and end in timeouts instead of findings. Short texts are asked at every position; longer ones at their edges,
// around a spread of statement boundaries, and at positions spread evenly from an input-dependent start.
std::vector<qsizetype> positionsToAsk(const QString &text, const StatementList &list, size_t seed)
{
    constexpr qsizetype kEveryPositionUpTo = 512;
    constexpr qsizetype kBoundarySamples = 64;
    constexpr qsizetype kEvenSamples = 128;
    std::vector<qsizetype> positions;
    const qsizetype size = text.size();
    if (size <= kEveryPositionUpTo) {
        for (qsizetype p = -1; p <= size + 1; ++p)
            positions.push_back(p);
        return positions;
    }
    for (const qsizetype p : {qsizetype(-1), qsizetype(0), qsizetype(1), size - 1, size, size + 1})
        positions.push_back(p);
    const qsizetype stride = std::max<qsizetype>(1, list.count() / kBoundarySamples);
    for (qsizetype i = 0; i < list.count(); i += stride) {
        const StatementList::Item &item = list.item(i);
        for (const qsizetype p : {item.offset - 1, item.offset, item.offset + item.length - 1, item.offset + item.length})
            positions.push_back(p);
    }
    const qsizetype step = std::max<qsizetype>(1, size / kEvenSamples);
    for (qsizetype p = qsizetype(seed % size_t(step)); p < size; p += step)
        positions.push_back(p);
    for (qsizetype &p : positions)
        p = std::clamp<qsizetype>(p, -1, size + 1);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// The text an input stands for: the input itself, or, when its first byte is 0xFF, a sheet made of the pieces the
// generated-sheets test uses (one piece per byte after it), so that the fuzzer reaches their combinations (braces
// in a head's brackets, unknown at-rules, "-->" before a nested rule) without having to find each piece.
QString sheetOf(const uint8_t *data, size_t size)
{
    if (size == 0 || data[0] != 0xFF)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Sheets of a few dozen pieces, as the test makes them: their every position is asked, so a long one would
    // take the fuzzer's time from the many short ones.
    constexpr size_t MostPieces = 48;
    const std::vector<const char *> &pieces = sheetPieces();
    QString text;
    for (size_t i = 1; i < size && i <= MostPieces; ++i)
        text += QString::fromUtf8(pieces[data[i] % pieces.size()]);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = sheetOf(data, size);
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    const StatementList &list = sheet.statements();

    QString joined;
    // The statement lookups by number walk the list too: on long lists a spread of them is asked.
    const qsizetype statementStride = std::max<qsizetype>(1, list.count() / 256);
    for (qsizetype i = 0; i < list.count(); ++i) {
        const StatementList::Item &item = list.item(i);
        check(item.length > 0 && item.offset >= 0 && item.offset + item.length <= text.size());
        if (item.parent < 0)
            joined += list.text(i);
        if (i % statementStride != 0 && i != list.count() - 1)
            continue;
        const QString statement = sheet.getNthStatementAsText(i);
        qnStyleSheet::GetSelectorType(qnStyleSheet::ExtractSelector(statement));
        qnStyleSheet::GetStatementProperties(qnStyleSheet::ExtractProperties(statement));
        sheet.GetPropertiesFromNthStatementAsCollection(i + 1);
        sheet.GetNthSelectorUnstripped(i);
        check(sheet.GetNthStatementStartChar(i) >= 0);
    }
    // Only a text without statements (empty, or whitespace alone) gives an empty list.
    if (list.isEmpty())
        check(text.isEmpty() || IsAllWhitespace(text));
    else
        check(joined == text);

    // The statements end where CSS tokens end them.
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < list.count(); ++i) {
        if (list.item(i).parent < 0)
            ends.push_back(list.item(i).end);
    }
    check(ends == topLevelStatementEnds(text));
    // And so do the statements inside blocks: brackets, declarations, ";" and the markup comment markers there
    // end none of them, and none holds its block's "}".
    check(blockStatementRanges(list) == blockStatementRanges(text));
    // And the rules nested in rules: "<!--", "-->" and ";" before one hide none of them.
    check(nestedItemRanges(list) == nestedItemRanges(text));

    size_t seed = 0;
    for (size_t i = 0; i < size; ++i)
        seed = seed * 131 + data[i];
    for (const qsizetype p : positionsToAsk(text, list, seed)) {
        const qsizetype number = sheet.GetStatementNumber(p);
        qsizetype start = sheet.GetStatementStartChar(p);
        check(number >= 0 && number <= list.count());
        if (p >= 0 && p < text.size() && !list.isEmpty()) {
            check(number >= 1);
            if (start == 0 && number == list.count() && p >= list.walkEnd())
                continue;
            if (number == 1)
                start = 0;
            // A rule nested in a rule also holds the blanks after its "}", up to what comes next around it.
            const StatementList::Item &item = list.item(number - 1);
            const qsizetype end = start + item.length;
            const bool blanksAfterNested = item.nested && p >= end
                && std::all_of(text.begin() + end, text.begin() + p + 1, [](QChar c) { return cssIsBlank(c.unicode()); });
            check(start <= p && (p < end || blanksAfterNested));
        }
        sheet.getPropertyFromSelection(p);
        sheet.CursorInSelector(p);
        sheet.GetSelectorFromSelection(p);
        sheet.GetPropertiesFromSelection(p);
    }
    qnStyleSheet::GetAtMediaStatements(text);
    return 0;
}
