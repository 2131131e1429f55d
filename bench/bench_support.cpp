#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <QFile>
#include <QStringList>

static QString generateSheet(qsizetype targetBytes)
{
    static const char *const selectors[] = {"body", "p", "h1", "div.header", "#main", "ul li a:hover",
                                            "table td", "a:link", "p:first-line", "input[type=text]",
                                            "div > p", "h2 + p", ".note, .warning", ":lang(en)"};
    static const char *const declarations[] = {
        "color: #336699", "background: url(\"images/bg.png\") no-repeat top left", "margin: 0 auto",
        "font: bold 12px/1.5 Verdana, Arial, sans-serif", "padding: 4px 8px", "border: 1px solid #ccc",
        "text-decoration: underline", "width: 50%", "display: block", "font-family: \"Times New Roman\", serif"};
    QString out;
    out.reserve(targetBytes + 1024);
    int n = 0;
    while (out.size() < targetBytes) {
        if (n % 50 == 0)
            out += QStringLiteral("/* Section %1: { braces } and ; in a comment */\n").arg(n / 50);
        if (n % 200 == 100) {
            out += QStringLiteral("@media print {\n");
            for (int k = 0; k < 5; ++k)
                out += QStringLiteral("  %1 { %2; }\n")
                           .arg(QLatin1String(selectors[(n + k) % 14]), QLatin1String(declarations[k % 10]));
            out += QStringLiteral("}\n\n");
        }
        out += QLatin1String(selectors[n % 14]);
        out += QStringLiteral(" {\n");
        for (int k = 0; k < 1 + n % 5; ++k) {
            out += QStringLiteral("  ");
            out += QLatin1String(declarations[(n + k * 3) % 10]);
            out += QStringLiteral(";\n");
        }
        out += QStringLiteral("}\n\n");
        ++n;
    }
    return out;
}

const QString &benchStyleSheet()
{
    static const QString sheet = [] {
        const QByteArray path = qgetenv("QUENLITH_BENCH_CSS");
        if (!path.isEmpty()) {
            QFile f(QString::fromLocal8Bit(path));
            if (f.open(QIODevice::ReadOnly))
                return QString::fromUtf8(f.readAll());
        }
        return generateSheet(1024 * 1024);
    }();
    return sheet;
}

int RunWidgetBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}
