// Arbitrary text through the statement splitter and every position lookup. Besides crashes and hangs it checks
// what callers rely on: the top-level statements give the text back, and each position lies inside the
// statement it maps to.
#include <cstddef>
#include <cstdint>

#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    const StatementList &list = sheet.statements();

    QString joined;
    for (qsizetype i = 0; i < list.count(); ++i) {
        const StatementList::Item &item = list.item(i);
        check(item.length > 0 && item.offset >= 0 && item.offset + item.length <= text.size());
        if (item.kind != StatementList::Kind::MediaCopy)
            joined += list.text(i);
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

    for (qsizetype p = -1; p <= text.size() + 1; ++p) {
        const qsizetype number = sheet.GetStatementNumber(p);
        qsizetype start = sheet.GetStatementStartChar(p);
        check(number >= 0 && number <= list.count());
        if (p >= 0 && p < text.size() && !list.isEmpty()) {
            check(number >= 1);
            if (start == 0 && number == list.count() && p >= list.walkEnd())
                continue;
            if (number == 1)
                start = 0;
            check(start <= p && p < start + list.item(number - 1).length);
        }
        sheet.getPropertyFromSelection(p);
        sheet.CursorInSelector(p);
        sheet.GetSelectorFromSelection(p);
        sheet.GetPropertiesFromSelection(p);
    }
    qnStyleSheet::GetAtMediaStatements(text);
    return 0;
}
