// The value checker over every declaration of a large sheet (what colouring the whole sheet asks of it), and
// the sheet-wide lists of colours, fonts, URLs, classes and IDs built once each from that sheet (what one
// opening of the colour, URL or font editor, the type-ahead or the class dialog costs).

#include <benchmark/benchmark.h>

#include "bench_support.h"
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

template <bool (*Check)(const QString &, const QString &)>
void checkEveryDeclaration(benchmark::State &state)
{
    const SplitSheet &s = splitSheet();
    qsizetype valid = 0;
    for (auto _ : state) {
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

template <QStringList (qnStyleSheet::*Build)() const>
void buildList(benchmark::State &state)
{
    const SplitSheet &s = splitSheet();
    qsizetype items = 0;
    for (auto _ : state) {
        const QStringList list = (s.sheet.*Build)();
        items = list.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}

void BM_GetAllColors(benchmark::State &state)
{
    buildList<&qnStyleSheet::GetAllColors>(state);
}
BENCHMARK(BM_GetAllColors)->Unit(benchmark::kMillisecond);

void BM_GetAllFonts(benchmark::State &state)
{
    buildList<&qnStyleSheet::GetAllFonts>(state);
}
BENCHMARK(BM_GetAllFonts)->Unit(benchmark::kMillisecond);

void BM_GetAllURLs(benchmark::State &state)
{
    buildList<&qnStyleSheet::GetAllURLs>(state);
}
BENCHMARK(BM_GetAllURLs)->Unit(benchmark::kMillisecond);

void BM_GetAllClasses(benchmark::State &state)
{
    buildList<&qnStyleSheet::GetAllClasses>(state);
}
BENCHMARK(BM_GetAllClasses)->Unit(benchmark::kMillisecond);

void BM_GetAllIDs(benchmark::State &state)
{
    buildList<&qnStyleSheet::GetAllIDs>(state);
}
BENCHMARK(BM_GetAllIDs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
