// Link, Embed and a window's Save into one very large page: 68 MB of UTF-8 markup (a head with a style element
// and links to other sheets, then a body of many elements with text in several scripts, comments and scripts).
// Link and Embed start each run from the page as generated; the window saves one change after another. Goal: a change costs a
// read, one pass over the page and a write, with no more than one copy of the page beside its bytes; the peak
// memory of the process is shown as "maxrss_MB" (run one benchmark per process to read it for that one).

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include <sys/resource.h>

#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "shell/HtmlPages.h"

namespace {

constexpr qsizetype kPageBytes = 68 * 1024 * 1024;

struct BigPage {
    QTemporaryDir dir;
    QString page;
    QString sheet;
    QByteArray bytes;

    BigPage()
    {
        page = dir.filePath(QStringLiteral("big.html"));
        sheet = dir.filePath(QStringLiteral("css/site.css"));
        QByteArray text = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Big</title>\n"
                          "<link rel=\"stylesheet\" href=\"other.css\" media=\"print\">\n"
                          "<style id=\"main\">\nbody { margin: 0 }\n</style>\n</head>\n<body>\n";
        const QByteArray chunk = "<div class=\"item\" title=\"a &gt; b\"><p>Caf\xC3\xA9 \xE2\x82\xAC \xD0\x96 "
                                 "\xE4\xB8\xAD text &amp; more</p><!-- a comment <link rel=\"stylesheet\" "
                                 "href=\"css/site.css\"> --><script>var s = \"</head><style>\";</script></div>\n";
        text.reserve(kPageBytes + chunk.size() + 64);
        while (text.size() < kPageBytes)
            text += chunk;
        text += "</body>\n</html>\n";
        bytes = text;
    }

    void restore() const
    {
        QFile file(page);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
};

BigPage &bigPage()
{
    static BigPage page;
    return page;
}

void reportMemory(benchmark::State &state)
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxrss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_LinkBigPage(benchmark::State &state)
{
    BigPage &big = bigPage();
    for (auto _ : state) {
        state.PauseTiming();
        big.restore();
        state.ResumeTiming();
        if (LinkStyleSheetToPage(big.page, big.sheet, QStringLiteral("stylesheet")) != PageUpdate::Written)
            state.SkipWithError("the page was not linked");
    }
    reportMemory(state);
}
BENCHMARK(BM_LinkBigPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EmbedBigPage(benchmark::State &state)
{
    BigPage &big = bigPage();
    for (auto _ : state) {
        state.PauseTiming();
        big.restore();
        state.ResumeTiming();
        if (EmbedStyleSheetInPage(big.page, QStringLiteral("p { color: red }\n")) != PageUpdate::Written)
            state.SkipWithError("the sheet was not embedded");
    }
    reportMemory(state);
}
BENCHMARK(BM_EmbedBigPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// Answers the window's questions without a person: the page rewritten between runs is overwritten, nothing is
// reloaded, and a failure stops the run.
class Answers : public qnStyleSheetWindowEnvironment
{
public:
    bool AskOverwriteChangedFile(QWidget *, const QString &) override { return true; }
    bool AskReloadChangedFile(QWidget *, const QString &, bool) override { return false; }
    bool AskSaveAsUtf8(QWidget *, const QString &) override { return false; }
    void ReportSaveFailure(QWidget *, SaveFailure, const QString &, const QString &cause) override { failure = cause; }
    QString failure;
};

// The window opened on the page ("Edit its embedded style sheet"), its text changed, then File > Save.
void BM_SaveBigPageFromWindow(benchmark::State &state)
{
    BigPage &big = bigPage();
    big.restore();
    Answers env;
    qnStyleSheetWindow window(nullptr, &env);
    window.OpenStyleSheet(big.page);
    if (window.GetText() != QLatin1String("\nbody { margin: 0 }\n"))
        state.SkipWithError("the window did not open the page's style element");
    // Saves follow one another as a person's do: the window's own save is no change on disk to ask about.
    bool red = false;
    for (auto _ : state) {
        state.PauseTiming();
        red = !red;
        window.SetText(red ? QStringLiteral("p { color: red }\n") : QStringLiteral("p { color: blue }\n"));
        window.SetIsDirty(true);
        state.ResumeTiming();
        window.Save();
        if (window.IsDirty()) {
            static std::string why;
            why = "the page was not saved: " + env.failure.toStdString();
            state.SkipWithError(why.c_str());
        }
    }
    reportMemory(state);
}
BENCHMARK(BM_SaveBigPageFromWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
