// A text and edits made to it, each split again from the list before it: the list must be exactly the one a
// split of the whole edited text gives. The input's first bytes say where each edit goes; the rest is the text,
// of which the last part is what the edits put in.
#include <cstddef>
#include <cstdint>

#include "model/StatementList.h"

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t editBytes = 4;
    constexpr size_t edits = 3;
    if (size < editBytes * edits)
        return 0;
    const uint8_t *plan = data;
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data + editBytes * edits),
                                          qsizetype(size - editBytes * edits));
    // The first half is the text, the second what the edits insert.
    QString text = all.left(all.size() / 2);
    const QString insertions = all.mid(all.size() / 2);

    StatementList list = StatementList::split(text);
    for (size_t e = 0; e < edits; ++e, plan += editBytes) {
        const qsizetype from = qsizetype((plan[0] << 8 | plan[1]) % (text.size() + 1));
        const qsizetype removed = std::min<qsizetype>(plan[2] % 64, text.size() - from);
        const qsizetype insertAt = insertions.isEmpty() ? 0 : qsizetype(plan[3] % insertions.size());
        const QString inserted = insertions.mid(insertAt, plan[3] % 17);
        const QString before = text;
        text.replace(from, removed, inserted);
        const StatementList whole = StatementList::split(text);
        // The edit as given, and as found by comparing the texts.
        if (e % 2 == 0) {
            list = StatementList::resplit(std::move(list), text, from, removed, inserted.size());
        } else {
            list = StatementList::resplit(std::move(list), text);
        }
        check(list == whole);
    }
    return 0;
}
