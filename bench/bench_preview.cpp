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
#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"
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

// The pause after typing in a 4.8 MB sheet on one line, with live preview on: the window makes the preview's copy
// of the sheet (encoded, written beside it) and of the page. Measured as a user feels it: the window's longest
// wait between two answers (longest_freeze_ms), from the pause until the new pair is recorded (settled_ms).
struct PreviewingEnvironment : QuietEnvironment {
    bool IsLivePreviewOn() override { return true; }
};

struct OneLineSheetWindow {
    QTemporaryDir dir;
    PreviewingEnvironment env;
    std::unique_ptr<qnStyleSheetWindow> window;

    OneLineSheetWindow()
    {
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        const QString sheet = dir.filePath(QStringLiteral("big.min.css"));
        QFile file(sheet);
        if (file.open(QIODevice::WriteOnly))
            file.write(publishedOnOneLine(4800 * 1000).toUtf8());
        file.close();
        const QString page = dir.filePath(QStringLiteral("index.html"));
        QFile p(page);
        if (p.open(QIODevice::WriteOnly))
            p.write("<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"big.min.css\"></head>"
                    "<body><p>Text</p></body></html>");
        p.close();
        SavePreviewFile(page);
        window = std::make_unique<qnStyleSheetWindow>(nullptr, &env);
        window->resize(1000, 700);
        window->show();
        window->LoadStyleSheet(sheet);
        window->CacheStatements();
        // What opening leaves to do (the colouring, the first re-split) before the clock runs, and the session's
        // first preview, which meets every file for the first time.
        probeEventLoop([] {}, nullptr, 3000, 3000);
        probeEventLoop([this] { window->DoLivePreview(); }, [] { return !GetLastPreviewCSSFile().isEmpty(); }, 0,
                       120000);
    }
    ~OneLineSheetWindow()
    {
        window.reset();
        DeleteAllOwnTempFiles();
        setSettingsFilePath(QString());
    }
};

void BM_LivePreviewPauseIn5MBSingleLineSheet(benchmark::State &state)
{
    OneLineSheetWindow w;
    FreezeReport worst;
    const qsizetype middle = w.window->GetText().size() / 2;
    bool erase = false;
    for (auto _ : state) {
        // A key typed, and the pause after it: the text is split again before the preview, as the pause does.
        state.PauseTiming();
        if (erase)
            w.window->ReplaceText(QString(), middle, middle + 1);
        else
            w.window->InsertText(QStringLiteral(" "), middle);
        erase = !erase;
        w.window->CacheStatements();
        state.ResumeTiming();
        const QString before = GetLastPreviewCSSFile();
        const FreezeReport report = probeEventLoop([&] { w.window->DoLivePreview(); },
                                                   [&] { return GetLastPreviewCSSFile() != before; }, 0, 120000);
        if (report.longestMs >= worst.longestMs)
            worst = report;
    }
    reportFreeze(state, worst);
}
BENCHMARK(BM_LivePreviewPauseIn5MBSingleLineSheet)->Unit(benchmark::kMillisecond)->Iterations(4);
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
