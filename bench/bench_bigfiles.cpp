// Typing in big sheets: one keystroke (press and release, the editor's own handling, our key analysis and the
// repaint that shows the character) in the middle of a 50 MB sheet and in a 5 MB sheet that is a single line
// (a minified sheet). Target: 20 ms or less per keystroke in both.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <memory>

#include "bench_support.h"
#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"

namespace {

// Rules of the kinds real sheets hold, repeated with varying numbers up to the size asked for; with
// `oneLine` every line break becomes a blank, as minifiers write them.
QString bigSheet(qsizetype bytes, bool oneLine)
{
    const QString block = QStringLiteral(
        "/* block %1 */\n"
        ".item-%1 > a:hover, #nav-%1 li { color: #%2; background: url(\"img/%1.png\") no-repeat 0 0; }\n"
        "@media screen and (max-width: %3px) {\n  .col-%1 { float: left; width: 33.3%; margin: 0 auto; }\n}\n"
        "h%4.title-%1 { font: bold 1.%4em/1.2 \"Helvetica Neue\", Arial, sans-serif; padding: 2px 4px; }\n");
    QString sheet;
    sheet.reserve(bytes + block.size() * 2);
    for (int n = 0; sheet.size() < bytes; ++n)
        sheet += block.arg(n).arg(n % 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(320 + n % 1600).arg(1 + n % 6);
    if (oneLine)
        sheet.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return sheet;
}

class QuietEnvironment : public qnStyleSheetWindowEnvironment
{
public:
    QWidget *FindEditor(const QString &) override { return nullptr; }
    void UpdateMenuItem(const QString &, bool) override {}
    void SetStatusBarText(const QString &, const QString &) override {}
    void EnableCorePropertiesToolbar(bool) override {}
    void SetUpCorePropertiesToolbar(const QString &) override {}
    QString CurrentForm() override { return QStringLiteral("Document"); }
    void ShowSupportWarnings(int) override {}
    bool IsLivePreviewOn() override { return false; }
};

struct BigWindow {
    BigWindow(qsizetype bytes, bool oneLine)
    {
        window.resize(1000, 700);
        window.show();
        window.SetText(bigSheet(bytes, oneLine));
        window.CacheStatements();
        // The caret in the middle, inside a declaration, on screen.
        const QString text = window.GetText();
        const qsizetype caret = text.indexOf(QLatin1String("float: "), text.size() / 2) + 7;
        window.SetSelection(caret, caret);
        control()->ensureCursorVisible();
        // What loading leaves to do (the first re-split, the palettes' refresh) is done before the clock runs:
        // the keystrokes measured come in quick succession, as when typing.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    SourceEditControl *control() { return window.CSSEditor()->TextEditor(); }

    // One keystroke as the user makes it; the repaint is part of it.
    void key(int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(control(), &press);
        QApplication::sendEvent(control(), &release);
        control()->viewport()->repaint();
        QApplication::processEvents();
    }

    QuietEnvironment env;
    qnStyleSheetWindow window{nullptr, &env};
};

// Made on first use and gone before the application object (widgets need it to the end).
std::unique_ptr<BigWindow> bigWindow, singleLineWindow;

// Typed, then taken back, so the sheet stays the same size; each is one keystroke.
void typeAndErase(benchmark::State &state, BigWindow &w)
{
    bool erase = false;
    for (auto _ : state) {
        if (erase)
            w.key(Qt::Key_Backspace, QString());
        else
            w.key(Qt::Key_X, QStringLiteral("x"));
        erase = !erase;
    }
}

void BM_KeystrokeIn50MBSheet(benchmark::State &state)
{
    if (!bigWindow)
        bigWindow = std::make_unique<BigWindow>(50 * 1024 * 1024, false);
    typeAndErase(state, *bigWindow);
}
BENCHMARK(BM_KeystrokeIn50MBSheet)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_KeystrokeIn5MBSingleLineSheet(benchmark::State &state)
{
    if (!singleLineWindow)
        singleLineWindow = std::make_unique<BigWindow>(5 * 1024 * 1024, true);
    typeAndErase(state, *singleLineWindow);
}
BENCHMARK(BM_KeystrokeIn5MBSingleLineSheet)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv, [] {
        bigWindow.reset();
        singleLineWindow.reset();
    });
}
