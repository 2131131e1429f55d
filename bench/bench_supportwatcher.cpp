// The support watcher keeping up with the caret: a caret move to a statement or property of another feature
// hands the watcher the new feature, which reads every target's support (the shipped warnings files, read
// once and then only when changed on disk) and redraws its fourteen slots. Measured: that refresh, alternating
// between a property and a selector kind with the fifteen default targets, and a refresh to the same feature.
// Target: a refresh to a new feature in 1 ms or less.

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "model/PropertyCodes.h"
#include "shell/SettingsStore.h"
#include "shell/SupportWatcher.h"
#include "support/fwCompatabilityBar.h"

namespace {

struct Fixture {
    Fixture()
    {
        // The default targets, whatever the user of this machine chose.
        setSettingsFilePath(settings.filePath(QStringLiteral("settings.ini")));
        watcher.resize(320, 200);
        watcher.show();
        QApplication::processEvents();
        ShowSupportWarnings(5);
    }
    ~Fixture() { setSettingsFilePath(QString()); }
    QTemporaryDir settings;
    fwCompatabilityBar watcher;
};

std::unique_ptr<Fixture> theFixture;

Fixture &fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

void BM_RefreshToANewFeature(benchmark::State &state)
{
    fixture();
    const int features[] = {PropertyNameToNumber(QStringLiteral("color")), 13,
                            PropertyNameToNumber(QStringLiteral("display")), 11};
    int i = 0;
    for (auto _ : state) {
        ShowSupportWarnings(features[i]);
        i = (i + 1) % 4;
    }
}
BENCHMARK(BM_RefreshToANewFeature)->Unit(benchmark::kMicrosecond);

void BM_RefreshToTheSameFeature(benchmark::State &state)
{
    fixture();
    const int color = PropertyNameToNumber(QStringLiteral("color"));
    for (auto _ : state)
        ShowSupportWarnings(color);
}
BENCHMARK(BM_RefreshToTheSameFeature)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv, [] { theFixture.reset(); });
}
