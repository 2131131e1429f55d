// Add Site over a large site: a generated tree of 10,000 files (2,000 pages, the rest style sheets, images and
// scripts) in 50 folders of nested depth, walked and tested page by page as the link and embed dialogs do it.
// Goal: 1 s or less.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "publishing/PublishPages.h"
#include "publishing/PublishTargets.h"
#include "shell/HtmlPages.h"

namespace {

struct GeneratedSite {
    QTemporaryDir dir;
    QString sheet;

    GeneratedSite()
    {
        const QByteArray page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>Page</title>\n</head>\n<body>\n" +
                                QByteArray(6000, 'x') + "\n</body>\n</html>\n";
        const QByteArray css = "p { color: red }\n" + QByteArray(3000, ' ');
        const QByteArray image(8000, '\x89');
        // 50 folders, each five levels below the one before it modulo the depth, 200 files in each.
        for (int folder = 0; folder < 50; ++folder) {
            QString path = dir.path();
            for (int level = 0; level <= folder % 5; ++level)
                path += QStringLiteral("/f%1-%2").arg(folder).arg(level);
            QDir().mkpath(path);
            for (int file = 0; file < 200; ++file) {
                const int kind = file % 5;
                const QString name = path + QStringLiteral("/file%1.%2").arg(file).arg(
                                                kind == 0 ? QStringLiteral("html")
                                                : kind == 1 ? QStringLiteral("css")
                                                : kind == 2 ? QStringLiteral("png")
                                                : kind == 3 ? QStringLiteral("js")
                                                            : QStringLiteral("txt"));
                QFile out(name);
                if (out.open(QIODevice::WriteOnly))
                    out.write(kind == 0 ? page : kind == 2 ? image : css);
            }
        }
        sheet = dir.filePath(QStringLiteral("css/site.css"));
    }
};

GeneratedSite &generatedSite()
{
    static GeneratedSite site;
    return site;
}

void BM_AddSite(benchmark::State &state)
{
    GeneratedSite &site = generatedSite();
    for (auto _ : state) {
        PublishTargets targets(site.sheet);
        const int added = targets.addSite(site.dir.path());
        if (added != 2000)
            state.SkipWithError("the site did not give 2,000 pages");
        benchmark::DoNotOptimize(added);
    }
}
BENCHMARK(BM_AddSite)->Unit(benchmark::kMillisecond);

// Link Site's own walk: the tree's .html and .htm files by extension, without reading them.
void BM_LinkSitePages(benchmark::State &state)
{
    GeneratedSite &site = generatedSite();
    for (auto _ : state)
        benchmark::DoNotOptimize(SitePages(site.dir.path()));
}
BENCHMARK(BM_LinkSitePages)->Unit(benchmark::kMillisecond);

// Placing a link into one large page (1 MB of markup, comments and scripts) as Link does for each page: the
// page's markup is read whole once. Goal: 20 ms or less, so 5,000 ordinary pages cost the disk, not the search.
void BM_PlaceLinkInLargePage(benchmark::State &state)
{
    QString page = QStringLiteral("<!DOCTYPE html><html><head><title>Big</title>"
                                  "<link rel=\"stylesheet\" href=\"other.css\"></head><body>\n");
    const QString chunk = QStringLiteral("<div class=\"item\" title=\"a > b\"><p>Text &amp; more</p>"
                                         "<!-- a comment <link rel=\"stylesheet\" href=\"s.css\"> -->"
                                         "<script>var s = \"</head><style>\";</script></div>\n");
    while (page.size() < 1024 * 1024)
        page += chunk;
    page += QStringLiteral("</body></html>\n");
    const QString element = MakeLinkElement(QStringLiteral("stylesheet"), QStringLiteral("s.css"));
    for (auto _ : state) {
        QString copy = page;
        const bool placed = PlaceLinkElement(copy, element, [](const QString &address, const QString &) {
            return address == QLatin1String("s.css");
        });
        benchmark::DoNotOptimize(placed);
    }
}
BENCHMARK(BM_PlaceLinkInLargePage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
