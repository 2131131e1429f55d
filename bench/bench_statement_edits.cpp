// The edits the window makes on a large sheet: the format command lays out the whole text at once, and every
// change in the properties palette locates one declaration in the rule at the caret and writes it back.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "document/DeclarationEditing.h"
#include "document/StatementFormatting.h"
#include "document/TypeAhead.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

namespace {

qsizetype textBytes()
{
    static const qsizetype bytes = benchStyleSheet().toUtf8().size();
    return bytes;
}

// Argument 0: as the command does it (a big text in pieces side by side); 1: the whole text in one piece.
void BM_FormatStyleSheetText(benchmark::State &state)
{
    const QString &text = benchStyleSheet();
    const FormattingSeparators separators;
    const qsizetype piece = state.range(0) == 0 ? kFormattedPieceCharacters : text.size() + 1;
    for (auto _ : state) {
        const auto formatted = formatStyleSheetText(text, separators, piece);
        benchmark::DoNotOptimize(formatted);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * textBytes());
}
BENCHMARK(BM_FormatStyleSheetText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same against lightningcss reading and printing the sheet in the same run (format_per_lightningcss).
const bool formatPeerRegistered =
    registerAgainstLightningcss("bench_statement_edits", "BM_FormatAgainstLightningcss", "format", [] {
        const auto formatted = formatStyleSheetText(benchStyleSheet(), FormattingSeparators());
        benchmark::DoNotOptimize(formatted);
    });

// A value change in the last rule of the sheet: the statement lookup and the declaration edit, without the
// re-split that follows (measured in bench_model).
void BM_ChangePropertyInLastRule(benchmark::State &state)
{
    const QString &text = benchStyleSheet();
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    const qsizetype caret = text.lastIndexOf(QLatin1Char('{')) + 1;
    const FormattingSeparators separators;
    for (auto _ : state) {
        const qsizetype number = sheet.GetStatementNumber(caret);
        CaretStatement statement{sheet.GetNthStatementStartChar(number - 1), sheet.getNthStatementAsText(number - 1)};
        const auto edit = changePropertyEdit(text, statement, QStringLiteral("color"), QStringLiteral("#336699"),
                                             separators);
        benchmark::DoNotOptimize(edit);
    }
}
BENCHMARK(BM_ChangePropertyInLastRule)->Unit(benchmark::kMicrosecond);

// The type-ahead's request and list at the end of the sheet, as after a pause in typing.
void BM_TypeAheadAtEnd(benchmark::State &state)
{
    const QString text = benchStyleSheet() + QStringLiteral("\np {co");
    for (auto _ : state) {
        const TypeAheadRequest request = typeAheadRequest(text, text.size());
        benchmark::DoNotOptimize(typeAheadPopupEntries(typeAheadChoices(request, {}), request.word));
    }
}
BENCHMARK(BM_TypeAheadAtEnd)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
