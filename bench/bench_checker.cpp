// The value checker over every declaration of a large sheet (what colouring the whole sheet asks of it; goal: no
// longer than bench_lexer's BM_ScanWholeSheetWithoutJudging on the same sheet), and
// the sheet-wide lists of colours, fonts, URLs, classes and IDs of that sheet (what one opening of the colour,
// URL or font editor, the type-ahead or the class dialog costs): asked again with the text unchanged (goal:
// 2 ms or less), after an edit, and on a sheet of 20,000 distinct values (linear in the sheet's size).

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"
#include "model/ValueLists.h"
#include "model/qnStyleSheet.h"

#include <utility>
#include <vector>

namespace {

struct SplitSheet {
    qnStyleSheet sheet;
    std::vector<std::pair<QString, QString>> declarations;   // property name, value without importance

    SplitSheet()
    {
        InitValueLists();
        // The sheet holds its text as a window would, so the colours, read from the text, see all of it.
        sheet.setStyleSheetText(benchStyleSheet());
        sheet.CacheStatements(benchStyleSheet());
        for (const QString &statement : sheet.GetAllStatementsAsText()) {
            for (const QString &declaration : sheet.ExtractPropertiesAsCollection(statement)) {
                if (declaration.startsWith(QLatin1String("/*")))
                    continue;   // a comment in a block is no declaration
                declarations.emplace_back(sheet.GetPropertyName(declaration),
                                          StripImportant(sheet.GetPropertyValue(declaration)));
            }
        }
    }
};

const SplitSheet &splitSheet()
{
    static const SplitSheet s;
    return s;
}

// Fresh: every pass starts without the verdicts the checker keeps, as the first colouring of a sheet does (a
// declaration the sheet repeats is still judged once); otherwise the verdicts of the earlier passes serve, as
// when the sheet is coloured again.
template <bool (*Check)(const QString &, const QString &), bool Fresh = false>
void checkEveryDeclaration(benchmark::State &state)
{
    const SplitSheet &s = splitSheet();
    qsizetype valid = 0;
    for (auto _ : state) {
        if (Fresh) {
            ValueChecker::forEditors().forgetVerdicts();
            ValueChecker::forLexer().forgetVerdicts();
        }
        valid = 0;
        for (const auto &[name, value] : s.declarations)
            valid += Check(name, value) ? 1 : 0;
        benchmark::DoNotOptimize(valid);
    }
    state.counters["declarations"] = double(s.declarations.size());
    state.counters["valid"] = double(valid);
}

void BM_IsValidPropertyValue(benchmark::State &state)
{
    checkEveryDeclaration<&IsValidPropertyValue>(state);
}
BENCHMARK(BM_IsValidPropertyValue)->Unit(benchmark::kMillisecond);

void BM_LexerValidPropertyValue(benchmark::State &state)
{
    checkEveryDeclaration<&ValidPropertyValueForLexer>(state);
}
BENCHMARK(BM_LexerValidPropertyValue)->Unit(benchmark::kMillisecond);

void BM_IsValidPropertyValue_FirstTime(benchmark::State &state)
{
    checkEveryDeclaration<&IsValidPropertyValue, true>(state);
}
BENCHMARK(BM_IsValidPropertyValue_FirstTime)->Unit(benchmark::kMillisecond);

// The judgement of current CSS alone, for every declaration, without the verdicts the checker keeps: the cost
// of a sheet whose values are all different.
void BM_CurrentCssJudgement(benchmark::State &state)
{
    const SplitSheet &s = splitSheet();
    std::vector<std::pair<QString, QString>> lowered;
    for (const auto &[name, value] : s.declarations)
        lowered.emplace_back(name.trimmed().toLower(), value.trimmed().toLower());
    qsizetype valid = 0;
    for (auto _ : state) {
        valid = 0;
        for (const auto &[name, value] : lowered)
            valid += CssSyntaxData::program().judge(name, value) == CssVerdict::Valid ? 1 : 0;
        benchmark::DoNotOptimize(valid);
    }
    state.counters["declarations"] = double(lowered.size());
    state.counters["valid"] = double(valid);
}
BENCHMARK(BM_CurrentCssJudgement)->Unit(benchmark::kMillisecond);

// A sheet of its own per benchmark, so one list's kept items never serve another's run.
struct ListSheet {
    explicit ListSheet(const QString &text)
    {
        sheet.setStyleSheetText(text);
        sheet.CacheStatements(text);
    }
    qnStyleSheet sheet;
};

// Asked again with the text unchanged since the last call (the lists are kept), or after every edit (the text
// is given anew and split again, outside the timing, so every call reads it afresh).
template <QStringList (qnStyleSheet::*Build)() const, bool Edited>
void buildList(benchmark::State &state, const QString &text)
{
    ListSheet s(text);
    qsizetype items = 0;
    for (auto _ : state) {
        if (Edited) {
            state.PauseTiming();
            s.sheet.setStyleSheetText(text);
            s.sheet.CacheStatements(text);
            state.ResumeTiming();
        }
        const QStringList list = (s.sheet.*Build)();
        items = list.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}

// Many distinct values: the repeats are found by hashing, so the time grows with the size of the sheet only.
const QString &manyDistinctValues()
{
    static const QString text = [] {
        QString out;
        for (int i = 0; i < 20000; ++i)
            out += QStringLiteral(".c%1 { background-image: url(img/%1.png); color: #%2; font-family: f%1 }\n")
                       .arg(i)
                       .arg(i % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        return out;
    }();
    return text;
}

#define LIST_BENCHMARKS(Member)                                                                                    \
    void BM_##Member##_Unchanged(benchmark::State &state)                                                         \
    {                                                                                                              \
        buildList<&qnStyleSheet::Member, false>(state, benchStyleSheet());                                        \
    }                                                                                                              \
    BENCHMARK(BM_##Member##_Unchanged)->Unit(benchmark::kMillisecond);                                            \
    void BM_##Member##_AfterEdit(benchmark::State &state)                                                         \
    {                                                                                                              \
        buildList<&qnStyleSheet::Member, true>(state, benchStyleSheet());                                         \
    }                                                                                                              \
    BENCHMARK(BM_##Member##_AfterEdit)->Unit(benchmark::kMillisecond);                                            \
    void BM_##Member##_20000Distinct(benchmark::State &state)                                                     \
    {                                                                                                              \
        buildList<&qnStyleSheet::Member, true>(state, manyDistinctValues());                                      \
    }                                                                                                              \
    BENCHMARK(BM_##Member##_20000Distinct)->Unit(benchmark::kMillisecond);

LIST_BENCHMARKS(GetAllColors)
LIST_BENCHMARKS(GetAllFonts)
LIST_BENCHMARKS(GetAllURLs)
LIST_BENCHMARKS(GetAllClasses)
LIST_BENCHMARKS(GetAllIDs)

} // namespace

BENCHMARK_MAIN();
