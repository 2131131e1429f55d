// One live-preview refresh: the sheet's text written to its temporary copy, a new copy of the preview page linked
// to it, the previous pair deleted, and the preview pane told to load the new page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "bench_support.h"
#include "platform/ApplicationSetup.h"
#include "preview/PreviewFiles.h"
#include "preview/WebBrowserControl.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"
#include "shell/TempFiles.h"

namespace {
struct Site {
    QTemporaryDir dir;
    QString sheet;
    std::unique_ptr<WebBrowserControl> pane;

    Site()
    {
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        QDir().mkpath(dir.filePath(QStringLiteral("css")));
        sheet = dir.filePath(QStringLiteral("css/site.css"));
        QFile s(sheet);
        if (s.open(QIODevice::WriteOnly))
            s.write(benchStyleSheet().toUtf8());
        const QString page = dir.filePath(QStringLiteral("index.html"));
        QFile p(page);
        if (p.open(QIODevice::WriteOnly))
            p.write("<!DOCTYPE html><html><head><title>Site</title>"
                    "<link rel=\"stylesheet\" href=\"css/site.css\"></head><body><h1>Site</h1><p>Text</p></body></html>");
        SavePreviewFile(page);
        pane = std::make_unique<WebBrowserControl>();
        pane->resize(800, 600);
        pane->show();
    }
    ~Site()
    {
        pane.reset();
        DeleteAllOwnTempFiles();
        setSettingsFilePath(QString());
    }
};

std::unique_ptr<Site> theSite;

void BM_LivePreviewRefreshOf1MBSheet(benchmark::State &state)
{
    if (!theSite)
        theSite = std::make_unique<Site>();
    const QString &text = benchStyleSheet();
    for (auto _ : state) {
        const QString css = MakeTempStyleSheetCopy(theSite->sheet, text);
        const QString page = ShowLivePreview(css, [](const QString &p) { theSite->pane->Navigate(p); });
        benchmark::DoNotOptimize(page);
        state.PauseTiming();
        // The engine loads the page meanwhile, as it would between two refreshes.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_LivePreviewRefreshOf1MBSheet)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareApplicationEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theSite.reset();
    return 0;
}
