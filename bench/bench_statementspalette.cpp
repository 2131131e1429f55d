// The statements palette keeping up with typing in the 1 MB sheet: after a keystroke the window hands it the
// re-split statement list, and the palette changes the nodes of the statements that changed. Measured: that
// refresh alone (the re-split is the model's own benchmark), for a keystroke inside a rule and for one that
// adds a statement, and the whole tree built afresh for comparison. Target: a refresh after a keystroke in
// 5 ms or less.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <memory>

#include "bench_support.h"
#include "model/StatementList.h"
#include "selectors/qnSelectorPalette.h"

namespace {

struct Fixture {
    Fixture()
    {
        const QString &text = benchStyleSheet();
        original = StatementList::split(text);
        // A letter typed into a declaration in the middle of the sheet.
        QString typed = text;
        const qsizetype at = text.indexOf(QLatin1String("color:"), text.size() / 2) + 3;
        typed.insert(at, QLatin1Char('x'));
        oneLetter = StatementList::split(typed);
        // A rule typed in full between two rules: one statement more.
        QString added = text;
        const qsizetype end = text.indexOf(QLatin1Char('}'), text.size() / 2) + 1;
        added.insert(end, QStringLiteral("\nem {}"));
        oneMore = StatementList::split(added);
        palette.resize(300, 600);
        palette.show();
        palette.SetSelectors(original);
        palette.SelectStatement(original.count() / 2);
    }
    StatementList original, oneLetter, oneMore;
    qnSelectorPalette palette;
};

std::unique_ptr<Fixture> theFixture;

Fixture &fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

void refreshBetween(benchmark::State &state, const StatementList &a, const StatementList &b)
{
    Fixture &f = fixture();
    bool flip = false;
    for (auto _ : state) {
        f.palette.UpdateSelectors(flip ? a : b);
        flip = !flip;
    }
    state.counters["statements"] = double(a.count());
    f.palette.UpdateSelectors(f.original);
}

void BM_RefreshAfterAKeystroke(benchmark::State &state)
{
    refreshBetween(state, fixture().original, fixture().oneLetter);
}
BENCHMARK(BM_RefreshAfterAKeystroke)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterANewStatement(benchmark::State &state)
{
    refreshBetween(state, fixture().original, fixture().oneMore);
}
BENCHMARK(BM_RefreshAfterANewStatement)->Unit(benchmark::kMillisecond);

void BM_WholeTree(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        f.palette.SetSelectors(f.original);
}
BENCHMARK(BM_WholeTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv, [] {
        theFixture.reset();
    });
}
