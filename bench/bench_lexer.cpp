// Colouring speed: the line scanner over a whole 1 MB sheet, opening that sheet in the source editor and
// colouring what is shown, and how many lines one keystroke re-scans.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "bench_support.h"
#include "document/CSSEditorSrcView.h"
#include "document/CssLineScanner.h"
#include "document/LexClass.h"
#include "document/SourceEditControl.h"
#include "platform/ApplicationSetup.h"

// Every line of the sheet scanned and judged, as colouring the whole sheet does.
static void scanEveryLine()
{
    static const QList<QStringView> lines = QStringView(benchStyleSheet()).split(u'\n');
    static std::vector<CssLineToken> tokens;
    CssLineScanner scanner;
    int lineState = 0;
    for (QStringView line : lines) {
        tokens.clear();
        lineState = scanner.scanLine(line, lineState, &tokens);
    }
    benchmark::DoNotOptimize(lineState);
}

static void BM_ScanWholeSheet(benchmark::State &state)
{
    for (auto _ : state)
        scanEveryLine();
    state.SetBytesProcessed(state.iterations() * benchStyleSheet().toUtf8().size());
}
BENCHMARK(BM_ScanWholeSheet)->Unit(benchmark::kMillisecond);

// The same against lightningcss reading and printing the sheet in the same run (scan_per_lightningcss).
static const bool scanPeerRegistered =
    registerAgainstLightningcss("bench_lexer", "BM_ScanAgainstLightningcss", "scan", scanEveryLine);

// The scanning alone, every name and value taken as good: what judging the declarations adds to
// BM_ScanWholeSheet is the difference (goal: judging every declaration, bench_checker's
// BM_IsValidPropertyValue, takes no longer than this).
static void BM_ScanWholeSheetWithoutJudging(benchmark::State &state)
{
    const QString &sheet = benchStyleSheet();
    const QList<QStringView> lines = QStringView(sheet).split(u'\n');
    LexVocabulary acceptAll;
    acceptAll.isPropertyName = [](const QString &) { return true; };
    acceptAll.validPropertyValue = [](const QString &, const QString &) { return true; };
    std::vector<CssLineToken> tokens;
    tokens.reserve(256);
    for (auto _ : state) {
        CssLineScanner scanner(acceptAll);
        int lineState = 0;
        for (QStringView line : lines) {
            tokens.clear();
            lineState = scanner.scanLine(line, lineState, &tokens);
        }
        benchmark::DoNotOptimize(lineState);
    }
    state.SetBytesProcessed(state.iterations() * sheet.toUtf8().size());
}
BENCHMARK(BM_ScanWholeSheetWithoutJudging)->Unit(benchmark::kMillisecond);

// Scintilla asks for the colours of what it paints; painting the shown part is what opening costs.
static void BM_OpenSheetAndColourVisible(benchmark::State &state)
{
    const QString &sheet = benchStyleSheet();
    for (auto _ : state) {
        CSSEditorSrcView editor;
        editor.resize(1000, 800);
        editor.show();
        editor.SetText(sheet);
        // What painting asks for: the colours down to the last line shown.
        SourceEditControl *control = editor.TextEditor();
        const long last = control->sci(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)
                          + control->sci(QsciScintillaBase::SCI_LINESONSCREEN) + 1;
        control->sci(QsciScintillaBase::SCI_COLOURISE, 0, control->sci(QsciScintillaBase::SCI_POSITIONFROMLINE, last));
        control->viewport()->repaint();
        state.PauseTiming();
        const long endStyled = editor.TextEditor()->sci(QsciScintillaBase::SCI_GETENDSTYLED);
        state.counters["bytes_coloured"] = double(endStyled);
        editor.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSheetAndColourVisible)->Unit(benchmark::kMillisecond)->Iterations(10);

// The time is mostly the control's own bookkeeping of an edit (it counts the characters before the edit for
// accessibility); the counter shows how many lines the lexer scanned again.
static void BM_KeystrokeInTheMiddle(benchmark::State &state)
{
    CSSEditorSrcView editor;
    editor.resize(1000, 800);
    editor.SetText(benchStyleSheet());
    SourceEditControl *control = editor.TextEditor();
    control->sci(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const qsizetype at = editor.GetText().indexOf(QStringLiteral("color: #336699"), editor.GetText().size() / 2);
    qint64 lines = 0;
    for (auto _ : state) {
        editor.lexer()->resetLinesScanned();
        editor.ReplaceText(QStringLiteral("x"), at + 7, at + 7);
        control->sci(QsciScintillaBase::SCI_COLOURISE, control->sci(QsciScintillaBase::SCI_GETENDSTYLED), -1);
        lines += editor.lexer()->linesScanned();
        editor.ReplaceText(QString(), at + 7, at + 8);
        control->sci(QsciScintillaBase::SCI_COLOURISE, control->sci(QsciScintillaBase::SCI_GETENDSTYLED), -1);
    }
    state.counters["lines_rescanned_per_key"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_KeystrokeInTheMiddle)->Unit(benchmark::kMicrosecond);

// After the user changes the token styles every open sheet gets a new lexer and is coloured again.
static void BM_UpdateColorCodingOnOpenSheet(benchmark::State &state)
{
    CSSEditorSrcView editor;
    editor.resize(1000, 800);
    editor.show();
    editor.SetText(benchStyleSheet());
    SourceEditControl *control = editor.TextEditor();
    for (auto _ : state) {
        editor.UpdateColorCoding();
        control->viewport()->repaint();
        const long last = control->sci(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)
                          + control->sci(QsciScintillaBase::SCI_LINESONSCREEN) + 1;
        control->sci(QsciScintillaBase::SCI_COLOURISE, control->sci(QsciScintillaBase::SCI_GETENDSTYLED),
                     control->sci(QsciScintillaBase::SCI_POSITIONFROMLINE, last));
    }
    state.counters["lines_scanned"] = double(editor.lexer()->linesScanned());
}
BENCHMARK(BM_UpdateColorCodingOnOpenSheet)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareApplicationEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
