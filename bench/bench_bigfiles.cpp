// Typing in big sheets: one keystroke (press and release, the editor's own handling, our key analysis and the
// repaint that shows the character) in the middle of a 50 MB sheet, in a 5 MB sheet that is a single line (a
// minified sheet), with and without characters beyond ASCII, and in a published minified sheet; and a palette's
// write into the 5 MB line. Targets: 3 ms or less per keystroke in the 50 MB sheet, 10 ms or less in the 5 MB
// line, 20 ms in the others. Each window is measured once the colouring of the whole sheet behind the screen is
// done, so a key pays for itself and not for a slice of that colouring. And keys typed at a person's pace into a
// 1.2 MB published sheet on one line, the program's timers running between them: no key waits on the work the one
// before left; twelve letters typed in a row, none waiting for the control's buffers to be made anew. And the
// colouring of a whole 50 MB sheet whose values are all different, as opening it leaves it to
// do behind the screen: the value checker keeps no verdict it can reuse there.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

#include <memory>

#include "bench_support.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "document/LexClass.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/ValueChecker.h"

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

struct BigWindow {
    BigWindow(qsizetype bytes, bool oneLine) : BigWindow(bigSheet(bytes, oneLine)) {}
    explicit BigWindow(const QString &sheet)
    {
        window.resize(1000, 700);
        window.show();
        window.SetText(sheet);
        window.CacheStatements();
        // The caret in the middle, inside a declaration, on screen.
        const QString text = window.GetText();
        qsizetype caret = text.indexOf(QLatin1String("float:"), text.size() / 2);
        caret = caret < 0 ? text.size() / 2 : caret + 6;
        window.SetSelection(caret, caret);
        control()->ensureCursorVisible();
        // What loading leaves to do (the first re-split, the palettes' refresh) is done before the clock runs:
        // the keystrokes measured come in quick succession, as when typing.
        settle();
    }
    // Until every delayed piece of work of the window has run, the colouring of the whole text behind the screen
    // included (however long that takes on a busy machine), and two seconds at least.
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        const auto busy = [this] {
            for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                                  WindowTimer::IdleTimer, WindowTimer::PreviewDelay}) {
                if (window.isTimerActive(t))
                    return true;
            }
            return control()->sci(QsciScintillaBase::SCI_GETENDSTYLED)
                   < control()->sci(QsciScintillaBase::SCI_GETLENGTH);
        };
        while (clock.elapsed() < 2000 || (busy() && clock.elapsed() < 600000))
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    SourceEditControl *control() { return window.CSSEditor()->TextEditor(); }

    // One keystroke as the user makes it; the repaint is part of it.
    void key(int qtKey, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
        QApplication::sendEvent(control(), &press);
        QApplication::sendEvent(control(), &release);
        control()->viewport()->repaint();
        QApplication::processEvents();
    }

    QuietEnvironment env;
    qnStyleSheetWindow window{nullptr, &env};
    double firstKeyMs = -1;   // how long the first key typed into the window took
};

// Made on first use and gone before the application object (widgets need it to the end).
std::unique_ptr<BigWindow> bigWindow, singleLineWindow;

// Typed, then taken back, so the sheet stays the same size; each is one keystroke. The first key typed into the
// window can pay for what the ones after it find ready (memory first touched, caches filled), so it is told
// apart: first_key_ms, and later_keys_ms, the mean of this round's other keys.
void typeAndErase(benchmark::State &state, BigWindow &w)
{
    bool erase = false;
    double later = 0;
    qint64 laterCount = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (erase)
            w.key(Qt::Key_Backspace, QString());
        else
            w.key(Qt::Key_X, QStringLiteral("x"));
        erase = !erase;
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (w.firstKeyMs < 0) {
            w.firstKeyMs = ms;
        } else {
            later += ms;
            ++laterCount;
        }
    }
    state.counters["first_key_ms"] = w.firstKeyMs;
    if (laterCount > 0)
        state.counters["later_keys_ms"] = later / double(laterCount);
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

// Twelve letters typed one after another into the 5 MB one-line sheet just opened (and erased afterwards, untimed):
// worst_key_ms is the slowest of them. Keys that only add to the text reach, after a few, past the room the
// control's buffers had when the text was set, where the buffers are made anew.
void BM_TwelveLettersInto5MBSingleLineSheet(benchmark::State &state)
{
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BigWindow w(5 * 1024 * 1024, true);
        state.ResumeTiming();
        for (int k = 0; k < 12; ++k) {
            QElapsedTimer clock;
            clock.start();
            w.key(Qt::Key_X, QStringLiteral("x"));
            worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["worst_key_ms"] = worst;
}
BENCHMARK(BM_TwelveLettersInto5MBSingleLineSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

// The caret sent to the end of a 5 MB one-line sheet just opened, with the caret in its middle: the control has
// measured the line as far as the caret and the view, and measures the rest of it now, once.
void BM_CaretToTheEndOf5MBSingleLineSheet(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BigWindow w(5 * 1024 * 1024, true);
        state.ResumeTiming();
        w.key(Qt::Key_End, QString(), Qt::ControlModifier);
    }
}
BENCHMARK(BM_CaretToTheEndOf5MBSingleLineSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

// A value written by a palette into the rule at the caret of the same sheet, from the call to the repaint.
void BM_PaletteWriteIn5MBSingleLineSheet(benchmark::State &state)
{
    if (!singleLineWindow)
        singleLineWindow = std::make_unique<BigWindow>(5 * 1024 * 1024, true);
    BigWindow &w = *singleLineWindow;
    bool wide = false;
    for (auto _ : state) {
        writeDeclaration(*w.window.sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("width"),
                         wide ? QStringLiteral("50%") : QStringLiteral("33.3%"));
        w.control()->viewport()->repaint();
        QApplication::processEvents();
        wide = !wide;
    }
}
BENCHMARK(BM_PaletteWriteIn5MBSingleLineSheet)->Unit(benchmark::kMillisecond)->Iterations(4);

std::unique_ptr<BigWindow> wideWindow;

// The same sheet with a few characters beyond ASCII at its start (a copyright line, a dash): columns are counted
// in characters, not bytes, so the line cannot be taken as one byte a character.
void BM_KeystrokeIn5MBSingleLineSheetWithWideCharacters(benchmark::State &state)
{
    if (!wideWindow)
        wideWindow = std::make_unique<BigWindow>(QStringLiteral("/* \u00A9 2026 \u2014 caf\u00E9 */ ")
                                                 + bigSheet(5 * 1024 * 1024, true));
    typeAndErase(state, *wideWindow);
}
BENCHMARK(BM_KeystrokeIn5MBSingleLineSheetWithWideCharacters)->Unit(benchmark::kMillisecond)->Iterations(4);

std::unique_ptr<BigWindow> rightToLeftWindow;

// The same sheet with a Hebrew and Arabic comment in every block: a right-to-left run drawn in visual order every
// few hundred bytes all along the line, each kept where an edit moves it.
void BM_KeystrokeIn5MBSingleLineSheetWithRightToLeftText(benchmark::State &state)
{
    if (!rightToLeftWindow) {
        QString sheet = bigSheet(5 * 1024 * 1024, true);
        sheet.replace(QStringLiteral("/* block "), QStringLiteral("/* \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 "));
        rightToLeftWindow = std::make_unique<BigWindow>(sheet);
    }
    typeAndErase(state, *rightToLeftWindow);
}
BENCHMARK(BM_KeystrokeIn5MBSingleLineSheetWithRightToLeftText)->Unit(benchmark::kMillisecond)->Iterations(4);

std::unique_ptr<BigWindow> publishedWindow, paceWindow;

void BM_KeystrokeInPublishedMinifiedSheet(benchmark::State &state)
{
    if (!publishedWindow) {
        const QString sheet = publishedSheet("bootstrap-3.4.1.min.css");
        if (sheet.isEmpty()) {
            state.SkipWithError("the published sheet could not be read");
            return;
        }
        publishedWindow = std::make_unique<BigWindow>(sheet);
    }
    typeAndErase(state, *publishedWindow);
}
BENCHMARK(BM_KeystrokeInPublishedMinifiedSheet)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Ten keys 150 ms apart, the events (timers included) handled between them as they come. worst_key_ms is the
// longest a key took from its moment to its repaint, including any wait for work the keys before left;
// last_key_late_ms the same for the last key.
void BM_TypingAtAPersonsPaceInLongMinifiedLine(benchmark::State &state)
{
    if (!paceWindow) {
        const QString sheet = publishedOnOneLine(1200 * 1024);
        if (sheet.isEmpty()) {
            state.SkipWithError("the published sheets could not be read");
            return;
        }
        paceWindow = std::make_unique<BigWindow>(sheet);
    }
    constexpr int keys = 10;
    constexpr qint64 pace = 150;
    double worst = 0;
    double last = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int k = 0; k < keys; ++k) {
            const qint64 due = k * pace;
            while (clock.elapsed() < due)
                QApplication::processEvents(QEventLoop::AllEvents, int(due - clock.elapsed()));
            if (k % 2 == 0)
                paceWindow->key(Qt::Key_X, QStringLiteral("x"));
            else
                paceWindow->key(Qt::Key_Backspace, QString());
            const double late = double(clock.nsecsElapsed()) / 1e6 - double(due);
            worst = std::max(worst, late);
            last = late;
        }
        // What the keys left to do is done before the next round.
        paceWindow->settle();
    }
    state.counters["worst_key_ms"] = worst;
    state.counters["last_key_late_ms"] = last;
}
BENCHMARK(BM_TypingAtAPersonsPaceInLongMinifiedLine)->Unit(benchmark::kMillisecond)->Iterations(2);

// Rules whose values differ from each other (numbers, colours, names and lists of every common kind), up to the
// size asked for, laid out on lines.
QString distinctValuesSheet(qsizetype bytes)
{
    const QString block = QStringLiteral(
        ".c%1 { margin: %2px %3px; color: #%4; width: calc(100% - %2px); font: %5px/1.%3 \"F%1\", sans-serif; "
        "transition: opacity .%2s ease-in %3ms; box-shadow: 0 %2px %3px rgba(0, 0, 0, .%3); "
        "grid-template-columns: repeat(%5, minmax(%2px, 1fr)); background: url(i%1.png) %2px %3px no-repeat; "
        "z-index: %1; transform: translate(%2px, -%3px) rotate(%5deg); }\n");
    QString sheet;
    sheet.reserve(bytes + block.size() * 2);
    for (int n = 0; sheet.size() < bytes; ++n)
        sheet += block.arg(n)
                     .arg(n % 997)
                     .arg(n % 89)
                     .arg(n % 0xFFFFFF, 6, 16, QLatin1Char('0'))
                     .arg(8 + n % 41);
    return sheet;
}

// The whole of a 50 MB sheet of distinct values coloured, as the control does behind the screen after opening it,
// with no verdict kept from before. cpu_ms is the processor time it took (a busy machine changes it less).
void BM_ColourWhole50MBSheetOfDistinctValues(benchmark::State &state)
{
    const QString sheet = distinctValuesSheet(50 * 1024 * 1024);
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CSSEditorSrcView editor;
        editor.resize(1000, 700);
        editor.SetText(sheet);
        ValueChecker::forEditors().forgetVerdicts();
        ValueChecker::forLexer().forgetVerdicts();
        const double cpuBefore = processCpuSeconds();
        state.ResumeTiming();
        while (editor.lexer()->colourAhead(1000)) {
        }
        state.PauseTiming();
        cpu += processCpuSeconds() - cpuBefore;
        state.counters["bytes_coloured"] = double(editor.TextEditor()->sci(QsciScintillaBase::SCI_GETENDSTYLED));
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpu * 1000 / double(state.iterations());
}
BENCHMARK(BM_ColourWhole50MBSheetOfDistinctValues)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv, [] {
        bigWindow.reset();
        singleLineWindow.reset();
        publishedWindow.reset();
        paceWindow.reset();
    });
}
