// The refresh that follows the caret into another statement, on the 1 MB sheet, without the timers: the
// statements palette follows, the properties palette and the core-properties toolbar are reloaded, and the
// statement list is refreshed, as the selection delay and the idle timer do it. Also the key-release analysis
// that runs on every key. Target: under 16 ms of work per caret move.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>

#include "bench_support.h"
#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/qnStyleSheet.h"

namespace {

class Properties : public QWidget, public WindowPropertiesPalette
{
public:
    Properties() { setObjectName(QStringLiteral("qnPropertiesEditor")); }
    void SetProperties(const QString &block) override { benchmark::DoNotOptimize(block.size()); }
};

class Statements : public QWidget, public WindowSelectorPalette
{
public:
    Statements() { setObjectName(QStringLiteral("qnSelectorPalette")); }
    void UpdateSelectors(const StatementList &statements) override { benchmark::DoNotOptimize(statements.count()); }
};

class Environment : public qnStyleSheetWindowEnvironment
{
public:
    QWidget *FindEditor(const QString &name) override
    {
        if (name == properties.objectName())
            return &properties;
        if (name == statements.objectName())
            return &statements;
        return nullptr;
    }
    void UpdateMenuItem(const QString &, bool) override {}
    void SetStatusBarText(const QString &, const QString &) override {}
    void EnableCorePropertiesToolbar(bool) override {}
    void SetUpCorePropertiesToolbar(const QString &block) override { benchmark::DoNotOptimize(block.size()); }
    QString CurrentForm() override { return QStringLiteral("Document"); }
    void ShowSupportWarnings(int) override {}
    bool IsLivePreviewOn() override { return false; }
    Properties properties;
    Statements statements;
};

struct Fixture {
    Fixture()
    {
        env.properties.show();
        env.statements.show();
        window.SetText(benchStyleSheet());
        window.CacheStatements();
        const QString &text = benchStyleSheet();
        // Two carets in rules far apart, each inside a declaration.
        first = text.indexOf(QLatin1String("color:"), text.size() / 4) + 3;
        second = text.indexOf(QLatin1String("margin:"), text.size() * 3 / 4) + 3;
    }
    Environment env;
    qnStyleSheetWindow window{nullptr, &env};
    qsizetype first = 0, second = 0;
};

// Made on first use and gone before the application object (widgets need it to the end).
std::unique_ptr<Fixture> theFixture;

Fixture &fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

void BM_CaretIntoAnotherStatement(benchmark::State &state)
{
    Fixture &f = fixture();
    bool flip = false;
    for (auto _ : state) {
        const qsizetype caret = flip ? f.first : f.second;
        flip = !flip;
        f.window.SetSelection(caret, caret);
        f.window.SelectionChangedEvent(caret);
        f.window.UpdateEditorsOnStyleSheetChange();
    }
}
BENCHMARK(BM_CaretIntoAnotherStatement)->Unit(benchmark::kMillisecond);

void BM_KeyRelease(benchmark::State &state)
{
    Fixture &f = fixture();
    f.window.SetSelection(f.first, f.first);
    for (auto _ : state)
        f.window.KeyReleased(Qt::Key_E, QStringLiteral("e"));
}
BENCHMARK(BM_KeyRelease)->Unit(benchmark::kMillisecond);

void BM_ResplitAfterTyping(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        f.window.CacheStatements();
}
BENCHMARK(BM_ResplitAfterTyping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theFixture.reset();
    return 0;
}
