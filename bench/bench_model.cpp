// The statement model on a large sheet: the window re-splits the whole text after every pause in typing and
// looks up the statement under the caret after every move, so both must stay fast at 1 MB.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "document/CurrentStatementQueries.h"
#include "model/StatementList.h"
#include "model/qnStyleSheet.h"
#include "preview/NestedRules.h"



namespace {

qsizetype textBytes()
{
    static const qsizetype bytes = benchStyleSheet().toUtf8().size();
    return bytes;
}

const qnStyleSheet &splitSheet()
{
    static const qnStyleSheet sheet = [] {
        qnStyleSheet s;
        s.CacheStatements(benchStyleSheet());
        return s;
    }();
    return sheet;
}

qsizetype lastPosition()
{
    return benchStyleSheet().size() - 1;
}

// The whole split, as when a sheet is loaded (a sheet that already holds the text would find nothing changed).
void BM_CacheStatements(benchmark::State &state)
{
    const QString &text = benchStyleSheet();
    qnStyleSheet sheet;
    for (auto _ : state) {
        sheet = qnStyleSheet();
        sheet.CacheStatements(text);
        benchmark::DoNotOptimize(sheet.statementCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * textBytes());
    const StatementList &list = sheet.statements();
    state.counters["statements"] = double(list.count());
    state.counters["text_bytes"] = double(textBytes());
    // What the list adds beyond the text (offsets, kinds, the top-level index), and the same with the split text's
    // own UTF-16 copy counted too (for a host whose text is made afresh for each split).
    state.counters["list_bytes"] = double(list.memoryBytes());
    state.counters["list_per_text"] = double(list.memoryBytes()) / double(textBytes());
    state.counters["list_with_utf16_text_per_text"] =
        double(list.memoryBytes() + list.wholeText().size() * qsizetype(sizeof(QChar))) / double(textBytes());
}
BENCHMARK(BM_CacheStatements)->Unit(benchmark::kMillisecond);

// Splitting again after one edit in the middle of the sheet (a declaration's value changed), the edit found by
// comparing the texts: what the window does after each change it makes and after each pause in typing.
void BM_CacheStatementsAfterEdit(benchmark::State &state)
{
    const QString &text = benchStyleSheet();
    const qsizetype at = text.indexOf(QLatin1Char(':'), text.size() / 2) + 1;
    const QString edited[] = {QString(text).insert(at, QStringLiteral(" red")), text};
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    size_t flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        sheet.CacheStatements(edited[flip]);
        benchmark::DoNotOptimize(sheet.statementCount());
    }
}
BENCHMARK(BM_CacheStatementsAfterEdit)->Unit(benchmark::kMillisecond);

// 60,000 statements of rules holding nested rules and condition blocks (2 MB): the split of such a sheet, and the
// preview's copy of it with the nested rules written out, both made again after each pause in typing.
const QString &nestedSheet()
{
    static const QString text = [] {
        QString t;
        for (int i = 0; i < 20000; ++i)
            t += QStringLiteral(".c%1 { color: red; & .d { margin: 0 } @media (min-width: %1px) { padding: 0 } }\n")
                     .arg(i);
        return t;
    }();
    return text;
}

void BM_SplitNestedRules(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StatementList::split(nestedSheet()).count());
    state.counters["statements"] = double(StatementList::split(nestedSheet()).count());
}
BENCHMARK(BM_SplitNestedRules)->Unit(benchmark::kMillisecond);

void BM_FlattenNestedRules(benchmark::State &state)
{
    // Two texts taken in turn: a text flattened just before is answered from what was kept of it.
    const QString texts[] = {nestedSheet(), nestedSheet() + QLatin1Char('\n')};
    size_t flip = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FlattenNestedRules(texts[flip ^= 1]).size());
}
BENCHMARK(BM_FlattenNestedRules)->Unit(benchmark::kMillisecond);

void BM_GetStatementNumber_Last(benchmark::State &state)
{
    const qnStyleSheet &sheet = splitSheet();
    const qsizetype position = lastPosition();
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet.GetStatementNumber(position));
}
BENCHMARK(BM_GetStatementNumber_Last)->Unit(benchmark::kMicrosecond);

void BM_GetStatementStartChar_Last(benchmark::State &state)
{
    const qnStyleSheet &sheet = splitSheet();
    const qsizetype position = lastPosition();
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet.GetStatementStartChar(position));
}
BENCHMARK(BM_GetStatementStartChar_Last)->Unit(benchmark::kMicrosecond);

void BM_getPropertyFromSelection_Last(benchmark::State &state)
{
    const qnStyleSheet &sheet = splitSheet();
    // The caret inside the last rule's last declaration.
    const qsizetype position = benchStyleSheet().lastIndexOf(u':');
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet.getPropertyFromSelection(position));
}
BENCHMARK(BM_getPropertyFromSelection_Last)->Unit(benchmark::kMicrosecond);

// The declaration at the caret, which the window reads after every key: read from the start of the statement
// at the caret (what the window does while the split is of the text as it is), and read from the start of the
// sheet (what it does when the split is behind the text), with the caret in the sheet's last declaration.
void BM_DeclarationAtCaret_Last(benchmark::State &state)
{
    const qnStyleSheet &sheet = splitSheet();
    const QString &text = sheet.statements().wholeText();
    const qsizetype position = text.lastIndexOf(u':') + 2;
    const bool fromStatement = state.range(0) != 0;
    for (auto _ : state) {
        const qsizetype from = fromStatement ? declarationScanStart(sheet.statements(), text, position) : 0;
        benchmark::DoNotOptimize(rawDeclarationAt(text, position, from));
    }
    state.SetLabel(fromStatement ? "from the statement" : "from the sheet's start");
}
BENCHMARK(BM_DeclarationAtCaret_Last)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Every statement's start and text once, as a statement list palette would on a refresh.
void BM_AllStatementStarts(benchmark::State &state)
{
    const qnStyleSheet &sheet = splitSheet();
    for (auto _ : state) {
        qsizetype sum = 0;
        for (qsizetype n = 0; n < sheet.statementCount(); ++n)
            sum += sheet.GetNthStatementStartChar(n) + sheet.getNthStatementAsText(n).size();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AllStatementStarts)->Unit(benchmark::kMillisecond);

// The whole split set against lightningcss reading the same sheet in the same run (split_per_lightningcss).
const bool peerRegistered =
    registerAgainstLightningcss("bench_model", "BM_CacheStatementsAgainstLightningcss", "split", [] {
        qnStyleSheet sheet;
        sheet.CacheStatements(benchStyleSheet());
        benchmark::DoNotOptimize(sheet.statementCount());
    });

} // namespace

BENCHMARK_MAIN();
