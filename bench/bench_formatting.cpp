// The format command on single rules of growing size, whose time must grow with their size and no faster (a whole
// sheet laid out at once is measured in bench_statement_edits).
#include <benchmark/benchmark.h>

#include "document/StatementFormatting.h"

namespace {

// One rule of about state.range(0) characters: short declarations, strings, comments and data addresses.
QString largeRule(qsizetype size)
{
    QString rule = QStringLiteral(".big{");
    for (int n = 0; rule.size() < size; ++n) {
        switch (n % 4) {
        case 0:
            rule += QStringLiteral("color:#%1;").arg(n % 4096, 3, 16, QLatin1Char('0'));
            break;
        case 1:
            rule += QStringLiteral("content:\"\\f%1;{x}\";").arg(n % 4096, 3, 16, QLatin1Char('0'));
            break;
        case 2:
            rule += QStringLiteral("/* note; %1 */ margin:0 ;  ").arg(n);
            break;
        default:
            rule += QStringLiteral("background:url(data:image/png;base64,iVBORw0KGgo%1=);").arg(n);
            break;
        }
    }
    rule += u'}';
    return rule;
}

void BM_FormatOneLargeRule(benchmark::State &state)
{
    const QString text = largeRule(state.range(0));
    const FormattingSeparators separators;
    for (auto _ : state) {
        const auto formatted = formatStyleSheetText(text, separators);
        benchmark::DoNotOptimize(formatted);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_FormatOneLargeRule)->RangeMultiplier(4)->Range(40 << 10, 640 << 10)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
