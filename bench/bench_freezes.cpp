// Does the window keep answering while big sheets are opened, left alone, left for another tab, closed,
// searched and replaced, undone and formatted? Each benchmark runs one action from the event loop and a probe
// asks the loop every 5 ms until the work the action started is done: longest_freeze_ms is the longest the
// window kept the probe waiting (goal: 100 ms at most from colouring, tab switches or closing; Replace All of
// some 15,000 hits, its Undo and Format of a 1 MB sheet within 500 ms; Format of 5 MB and its Undo), frozen_ms all waits over 100 ms summed;
// longest_freeze_cpu_ms is the most processor time the window's thread used between two answers (on a busy
// machine the waits grow, this much less).
//
// The sheets are the published sheets kept with the tests: 5 MB of them on one line, as a framework's .min.css
// is, and laid out over many lines by the program's own Format.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>

#include <memory>

#include "bench_support.h"
#include "document/CSSEditorSrcView.h"
#include "document/FindReplaceDialog.h"
#include "document/FormattingSeparators.h"
#include "document/SourceEditControl.h"
#include "document/StatementFormatting.h"
#include "document/qnStyleSheetWindow.h"
#include "platform/DockStudio.h"
#include "shell/Preferences.h"
#include "shell/ProgramSetup.h"
#include "shell/SettingsStore.h"
#include "model/StatementList.h"
#include "shell/StyleSheetDocument.h"
#include "shell/frmMain.h"

namespace {

// The tabs of the main frame, each a style sheet window; only the front one does its delayed work.
class Tabs : public QuietEnvironment
{
public:
    Tabs()
    {
        tabs.resize(1000, 700);
        tabs.show();
    }
    ~Tabs() override
    {
        while (tabs.count() > 0)
            close(0);
    }
    bool IsFrontWindow(QWidget *window) override { return tabs.currentWidget() == window; }

    qnStyleSheetWindow *open(const QString &sheet)
    {
        auto *window = new qnStyleSheetWindow(nullptr, this);
        tabs.addTab(window, QStringLiteral("sheet %1").arg(tabs.count() + 1));
        tabs.setCurrentWidget(window);
        window->SetText(sheet);
        window->CacheStatements();
        return window;
    }
    // As the program opens a file: read, decoded and set in the window in front.
    qnStyleSheetWindow *openFile(const QString &path)
    {
        auto *window = new qnStyleSheetWindow(nullptr, this);
        tabs.addTab(window, QStringLiteral("sheet %1").arg(tabs.count() + 1));
        tabs.setCurrentWidget(window);
        window->OpenStyleSheet(path);
        return window;
    }
    void close(int index)
    {
        QWidget *window = tabs.widget(index);
        tabs.removeTab(index);
        delete window;
    }
    qnStyleSheetWindow *window(int index) { return static_cast<qnStyleSheetWindow *>(tabs.widget(index)); }

    // Whether a window still has delayed work to do (a re-split, a palette refresh).
    static bool busy(qnStyleSheetWindow *w)
    {
        for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                              WindowTimer::IdleTimer, WindowTimer::PreviewDelay}) {
            if (w->isTimerActive(t))
                return true;
        }
        return false;
    }
    // Events handled for a while, so that what opening left to do is done before the clock runs.
    static void settle(int ms)
    {
        probeEventLoop([] {}, nullptr, ms, ms);
    }

    QTabWidget tabs;
};

SourceEditControl *controlOf(qnStyleSheetWindow *w)
{
    return w->CSSEditor()->TextEditor();
}

bool allColoured(qnStyleSheetWindow *w)
{
    SourceEditControl *c = controlOf(w);
    return c->sci(QsciScintillaBase::SCI_GETENDSTYLED) >= c->sci(QsciScintillaBase::SCI_GETLENGTH);
}

const QString &oneLineSheet()
{
    static const QString sheet = publishedOnOneLine(5 * 1024 * 1024);
    return sheet;
}

// About `bytes` of published CSS over many lines, as the program's Format lays it out.
QString laidOutSheet(qsizetype bytes)
{
    const QString oneLine = publishedOnOneLine(bytes);
    return formatStyleSheetText(oneLine, FormattingSeparators()).value_or(oneLine);
}

// A 5 MB one-line sheet opened in a tab and left alone for ten seconds: its colouring goes on in idle time.
void BM_OneLineSheetLeftAlone(benchmark::State &state)
{
    if (oneLineSheet().isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    for (auto _ : state) {
        Tabs tabs;
        qnStyleSheetWindow *w = nullptr;
        const FreezeReport report =
            probeEventLoop([&] { w = tabs.open(oneLineSheet()); }, [&] { return allColoured(w); }, 10000, 10000);
        reportFreeze(state, report);
    }
}
BENCHMARK(BM_OneLineSheetLeftAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same sheet opened from its file, as the program opens it: the file read and decoded in the same turn.
void BM_OneLineSheetOpenedFromFile(benchmark::State &state)
{
    if (oneLineSheet().isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one-line.min.css"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(oneLineSheet().toUtf8()) < 0 || !file.flush())
        return state.SkipWithError("the sheet could not be written");
    file.close();
    for (auto _ : state) {
        Tabs tabs;
        qnStyleSheetWindow *w = nullptr;
        const FreezeReport report =
            probeEventLoop([&] { w = tabs.openFile(path); }, [&] { return allColoured(w); }, 3000, 10000);
        reportFreeze(state, report);
    }
}
BENCHMARK(BM_OneLineSheetOpenedFromFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same sheet's tab left for a small sheet's: the hidden editor must not freeze the window.
void BM_LeaveOneLineSheetTab(benchmark::State &state)
{
    if (oneLineSheet().isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    for (auto _ : state) {
        Tabs tabs;
        tabs.open(oneLineSheet());
        tabs.settle(1000);
        tabs.open(QStringLiteral("p { color: red }\n"));
        tabs.tabs.setCurrentIndex(0);
        tabs.settle(500);
        const FreezeReport report = probeEventLoop([&] { tabs.tabs.setCurrentIndex(1); }, nullptr, 3000, 120000);
        reportFreeze(state, report);
    }
}
BENCHMARK(BM_LeaveOneLineSheetTab)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same sheet's tab closed, and the memory it held given back (rss_returned_mb of rss_added_mb).
void BM_CloseOneLineSheetTab(benchmark::State &state)
{
    if (oneLineSheet().isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    for (auto _ : state) {
        Tabs tabs;
        tabs.open(QStringLiteral("p { color: red }\n"));
        tabs.settle(200);
        const double before = residentMegabytes();
        tabs.open(oneLineSheet());
        tabs.settle(3000);
        const double open = residentMegabytes();
        const FreezeReport report = probeEventLoop([&] { tabs.close(1); }, nullptr, 2000, 120000);
        reportFreeze(state, report);
        state.counters["rss_added_mb"] = open - before;
        state.counters["rss_returned_mb"] = open - residentMegabytes();
    }
}
BENCHMARK(BM_CloseOneLineSheetTab)->Unit(benchmark::kMillisecond)->Iterations(1);

// Short rules, one to a line, `count` of them.
QString shortLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(".row-%1 { margin: 0 %1px; color: #%2 }\n")
                    .arg(i)
                    .arg(i % 4096, 3, 16, QLatin1Char('0'));
    return text;
}

// A sheet of 200 short lines, the 5 MB line, and more short lines, opened; then, before the colouring in the
// background has gone through the long line, the view is taken to it: scrolled there (0) or the caret put on it,
// as Go To Line does (1). Then left alone until everything is coloured.
void BM_LongLineBelowShortLinesBroughtIntoView(benchmark::State &state)
{
    if (oneLineSheet().isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    const QString sheet = shortLines(200) + oneLineSheet() + QLatin1Char('\n') + shortLines(50);
    const bool byCaret = state.range(0) == 1;
    for (auto _ : state) {
        Tabs tabs;
        qnStyleSheetWindow *w = tabs.open(sheet);
        SourceEditControl *c = controlOf(w);
        tabs.settle(30);
        const FreezeReport report = probeEventLoop(
            [&] {
                if (byCaret)
                    c->setCaret(0, 200);
                else
                    c->sci(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 198);
            },
            [&] { return allColoured(w); }, 3000, 120000);
        reportFreeze(state, report);
    }
}
BENCHMARK(BM_LongLineBelowShortLinesBroughtIntoView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 5 MB line pasted into a small sheet with the program's Paste (0), or brought back by Redo after its Undo (1),
// then left alone until everything is coloured.
void BM_LongLinePastedAndLeftAlone(benchmark::State &state)
{
    if (oneLineSheet().isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    const bool redone = state.range(0) == 1;
    for (auto _ : state) {
        Tabs tabs;
        qnStyleSheetWindow *w = tabs.open(shortLines(20));
        SourceEditControl *c = controlOf(w);
        c->setCaret(0, 10);
        tabs.settle(200);
        QApplication::clipboard()->setText(oneLineSheet() + QLatin1Char('\n'));
        if (redone) {
            w->CSSEditor()->Paste();
            probeEventLoop([] {}, [&] { return allColoured(w); }, 200, 120000);
            w->Undo();
            tabs.settle(500);
        }
        const FreezeReport report = probeEventLoop(
            [&] {
                if (redone)
                    w->Redo();
                else
                    w->CSSEditor()->Paste();
            },
            [&] { return allColoured(w); }, 3000, 120000);
        reportFreeze(state, report);
    }
}
BENCHMARK(BM_LongLinePastedAndLeftAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Back and forth between two tabs of 5 MB sheets laid out over many lines.
void BM_SwitchBetweenBigTabs(benchmark::State &state)
{
    const QString sheet = laidOutSheet(5 * 1024 * 1024);
    if (sheet.isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    Tabs tabs;
    tabs.open(sheet);
    tabs.settle(1000);
    tabs.open(sheet);
    tabs.settle(1000);
    FreezeReport worst;
    for (auto _ : state) {
        qnStyleSheetWindow *to = tabs.window(1 - tabs.tabs.currentIndex());
        const FreezeReport report = probeEventLoop([&] { tabs.tabs.setCurrentWidget(to); },
                                                   [&] { return !Tabs::busy(to); }, 1500, 60000);
        if (report.longestMs > worst.longestMs)
            worst = report;
    }
    reportFreeze(state, worst);
}
BENCHMARK(BM_SwitchBetweenBigTabs)->Unit(benchmark::kMillisecond)->Iterations(4);

// Replace All of `what` by `with` in the sheet (hits: how many places it replaced), then its Undo; text_back is 1
// when the Undo gave the sheet back as it was.
void replaceAllAndUndo(benchmark::State &state, const QString &sheet, const QString &what, const QString &with)
{
    if (sheet.isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    for (auto _ : state) {
        Tabs tabs;
        qnStyleSheetWindow *w = tabs.open(sheet);
        w->SetSelection(0, 0);
        tabs.settle(1500);
        w->Replace();
        auto *dialog = w->findChild<FindReplaceDialog *>();
        if (!dialog)
            return state.SkipWithError("no Replace box");
        EditorSearch search;
        search.text = what;
        search.replacement = with;
        dialog->setSearch(search);
        int hits = 0;
        const FreezeReport replaced =
            probeEventLoop([&] { hits = dialog->replaceAll(); }, [&] { return !Tabs::busy(w); }, 1500, 60000);
        dialog->hide();
        const FreezeReport undone =
            probeEventLoop([&] { w->Undo(); }, [&] { return !Tabs::busy(w); }, 1500, 60000);
        reportFreeze(state, replaced);
        state.counters["hits"] = hits;
        state.counters["undo_longest_freeze_ms"] = undone.longestMs;
        state.counters["undo_action_ms"] = undone.actionMs;
        state.counters["undo_longest_freeze_cpu_ms"] = undone.longestCpuMs;
        state.counters["text_back"] = w->GetText() == sheet ? 1 : 0;
    }
}

// In a 2 MB sheet over many lines: some 20,000 places (the icon fonts' class names), more than the 15,000 of the
// goal.
void BM_ReplaceAllAndUndoIn2MBSheet(benchmark::State &state)
{
    replaceAllAndUndo(state, laidOutSheet(2 * 1024 * 1024), QStringLiteral("icon"), QStringLiteral("glyph"));
}
BENCHMARK(BM_ReplaceAllAndUndoIn2MBSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

// In the 5 MB sheet on one line: a thousand places or so all along the line, a colour word made a function.
void BM_ReplaceAllAndUndoInOneLineSheet(benchmark::State &state)
{
    replaceAllAndUndo(state, oneLineSheet(), QStringLiteral("transparent"), QStringLiteral("rgba(0,0,0,0)"));
}
BENCHMARK(BM_ReplaceAllAndUndoInOneLineSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with a dash in a comment every 64 KB or so, as published sheets have here and there: text the drawing
// looks at again for right-to-left characters after the edit.
void BM_ReplaceAllAndUndoInOneLineSheetWithDashes(benchmark::State &state)
{
    static const QString sheet = [] {
        QString s = oneLineSheet();
        for (qsizetype at = s.indexOf(u'}', 65536); at >= 0; at = s.indexOf(u'}', at + 65536))
            s.insert(at + 1, QStringLiteral("/* \u2013 */"));
        return s;
    }();
    replaceAllAndUndo(state, sheet, QStringLiteral("transparent"), QStringLiteral("rgba(0,0,0,0)"));
}
BENCHMARK(BM_ReplaceAllAndUndoInOneLineSheetWithDashes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Format of a 1 MB sheet on one line (a minified framework), through the window's command.
void BM_Format1MBSheet(benchmark::State &state)
{
    const QString sheet = publishedOnOneLine(1024 * 1024);
    if (sheet.isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    for (auto _ : state) {
        Tabs tabs;
        qnStyleSheetWindow *w = tabs.open(sheet);
        tabs.settle(1500);
        const FreezeReport report =
            probeEventLoop([&] { w->FormatStyleSheetText(); }, [&] { return !Tabs::busy(w); }, 1500, 60000);
        reportFreeze(state, report);
    }
}
BENCHMARK(BM_Format1MBSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

// Format of the 5 MB one-line sheet, the caret in its middle, then its Undo (undo_ counters, as for Replace All).
void BM_FormatAndUndoOneLineSheet(benchmark::State &state)
{
    if (oneLineSheet().isEmpty())
        return state.SkipWithError("the published sheets could not be read");
    for (auto _ : state) {
        Tabs tabs;
        qnStyleSheetWindow *w = tabs.open(oneLineSheet());
        w->SetSelection(oneLineSheet().size() / 2, oneLineSheet().size() / 2);
        tabs.settle(1500);
        const FreezeReport formatted =
            probeEventLoop([&] { w->FormatStyleSheetText(); }, [&] { return !Tabs::busy(w); }, 1500, 60000);
        const FreezeReport undone =
            probeEventLoop([&] { w->Undo(); }, [&] { return !Tabs::busy(w); }, 1500, 60000);
        reportFreeze(state, formatted);
        state.counters["undo_longest_freeze_ms"] = undone.longestMs;
        state.counters["undo_action_ms"] = undone.actionMs;
        state.counters["undo_longest_freeze_cpu_ms"] = undone.longestCpuMs;
        state.counters["text_back"] = w->GetText() == oneLineSheet() ? 1 : 0;
    }
}
BENCHMARK(BM_FormatAndUndoOneLineSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

// The program as main() builds it, in a home of its own, with the statement list and the Properties palette
// shown: they follow the tab in front, as a user has them.
class Program
{
public:
    Program()
    {
        setSettingsFilePath(m_home.filePath(QStringLiteral("settings.ini")));
        SaveSetupWizardCompleted(true);
        SaveAskToMakeDefaultCSSEditor(false);
        ProgramStart how;
        how.layoutFilePath = m_home.filePath(QStringLiteral("Layouts/current"));
        how.messageBoxes = false;
        frame = startProgram(how);
        for (const char *dock : {"dwSelectorsEditor", "dwPropertiesEditor"})
            frame->dsMain()->setDockWindowVisible(QLatin1String(dock), true);
        Tabs::settle(300);
    }
    ~Program()
    {
        for (StyleSheetDocument *window : frame->openDocuments())
            window->SetIsDirty(false);
        frame->close();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setSettingsFilePath(QString());
    }
    // The sheet written to a file and opened from it, as the program opens a file.
    qnStyleSheetWindow *open(const QString &sheet)
    {
        const QString path = m_home.filePath(QStringLiteral("sheet%1.css").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(sheet.toUtf8()) < 0)
            return nullptr;
        file.close();
        frame->OpenOneStyleSheet(path);
        return dynamic_cast<qnStyleSheetWindow *>(frame->ActiveDocument());
    }

    std::unique_ptr<frmMain> frame;

private:
    QTemporaryDir m_home;
    int m_files = 0;
};

// The shapes of big sheets a user opens: 5 MB of published sheets on one line (some 60,000 statements); 2 MB of
// them laid out over many lines; 60,000 statements of rules with nested rules and condition blocks (2 MB).
QString bigSheet(int shape)
{
    switch (shape) {
    case 0:
        return oneLineSheet();
    case 1:
        return laidOutSheet(2 * 1024 * 1024);
    default: {
        QString text;
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral(".c%1 { color: red; & .d { margin: 0 } @media (min-width: %1px) { padding: 0 } }\n")
                        .arg(i);
        return text;
    }
    }
}
const char *const kShapeNames[] = {"5 MB one line", "2 MB laid out", "60,000 nested"};

// The benchmark's shape of sheet, named in its label; empty (and the benchmark skipped) when it cannot be made.
QString bigSheetOf(benchmark::State &state)
{
    const QString sheet = bigSheet(int(state.range(0)));
    if (sheet.isEmpty())
        state.SkipWithError("the published sheets could not be read");
    else
        state.SetLabel(kShapeNames[state.range(0)]);
    return sheet;
}

enum class TabAction { Leave, Close, Enter };

// A small sheet open, then the big one in front with its statements listed; then the big tab left for the small
// one, closed, or (the small one in front) entered.
void bigTabWithPalettes(benchmark::State &state, TabAction action)
{
    const QString sheet = bigSheetOf(state);
    if (sheet.isEmpty())
        return;
    for (auto _ : state) {
        Program program;
        qnStyleSheetWindow *small = program.open(QStringLiteral("p { color: red }\n"));
        qnStyleSheetWindow *big = program.open(sheet);
        if (!small || !big)
            return state.SkipWithError("the sheets could not be opened");
        probeEventLoop([] {}, [&] { return !Tabs::busy(big); }, 1500, 60000);
        if (action == TabAction::Enter) {
            small->DockStudioWindow()->activate();
            probeEventLoop([] {}, [&] { return !Tabs::busy(small); }, 1500, 60000);
        }
        const FreezeReport report = probeEventLoop(
            [&] {
                switch (action) {
                case TabAction::Leave: small->DockStudioWindow()->activate(); break;
                case TabAction::Close:
                    big->SetIsDirty(false);
                    program.frame->dsMain()->closeDocument(big->DockStudioWindow());
                    break;
                case TabAction::Enter: big->DockStudioWindow()->activate(); break;
                }
            },
            nullptr, 2000, 120000);
        reportFreeze(state, report);
        state.counters["statements"] = double(StatementList::split(sheet).count());
    }
}

void BM_LeaveBigTabWithPalettes(benchmark::State &state)
{
    bigTabWithPalettes(state, TabAction::Leave);
}
BENCHMARK(BM_LeaveBigTabWithPalettes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CloseBigTabWithPalettes(benchmark::State &state)
{
    bigTabWithPalettes(state, TabAction::Close);
}
BENCHMARK(BM_CloseBigTabWithPalettes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EnterBigTabWithPalettes(benchmark::State &state)
{
    bigTabWithPalettes(state, TabAction::Enter);
}
BENCHMARK(BM_EnterBigTabWithPalettes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

// Eight letters typed 150 ms apart into a selector in the middle of the big tab (the list and the palettes follow
// it), then the pause: the re-split, the palettes' reload and the list's update that follow the last key.
void BM_PauseAfterTypingInBigTabWithPalettes(benchmark::State &state)
{
    const QString sheet = bigSheetOf(state);
    if (sheet.isEmpty())
        return;
    for (auto _ : state) {
        Program program;
        qnStyleSheetWindow *big = program.open(sheet);
        if (!big)
            return state.SkipWithError("the sheet could not be opened");
        probeEventLoop([] {}, [&] { return !Tabs::busy(big); }, 1500, 60000);
        const qsizetype at = sheet.indexOf(QLatin1Char('{'), sheet.size() / 2);
        big->SetSelection(at, at);
        controlOf(big)->setFocus();
        probeEventLoop([] {}, [&] { return !Tabs::busy(big); }, 1000, 60000);
        QTimer typist;
        int typed = 0;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QApplication::postEvent(controlOf(big), new QKeyEvent(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            if (++typed == 8)
                typist.stop();
        });
        const FreezeReport report = probeEventLoop([&] { typist.start(150); },
                                                   [&] { return typed == 8 && !Tabs::busy(big); }, 2500, 120000);
        reportFreeze(state, report);
    }
}
BENCHMARK(BM_PauseAfterTypingInBigTabWithPalettes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
