// The refresh that follows the caret into another statement, on the 1 MB sheet, without the timers: the
// statements palette follows, the properties palette and the core-properties toolbar are reloaded, and the
// statement list is refreshed, as the selection delay and the idle timer do it. Also the key-release analysis
// that runs on every key, a whole keystroke, a palette change and the type-ahead's opening. Targets: under 16 ms
// of work per caret move, 1 ms of the program's own work per key, 2 ms per palette change, 5 ms per opening.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>

#include "bench_support.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/CSSEditorSrcView.h"
#include "document/CSSEditorTypeAhead.h"
#include "document/SourceEditControl.h"
#include "document/TypeAheadPopup.h"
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
    void EnableCorePropertiesToolbar(bool, const QString &) override {}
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

// One key typed into the editor and one Backspace, as the user's keys arrive: the window's and the type-ahead's
// key handling, the control's own edit and the colouring of the line. BM_KeystrokeControlOnly does the same to
// a bare edit control holding the same text; the difference is the program's own work per key.
void typeKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void typeAndErase(benchmark::State &state, QWidget *control)
{
    for (auto _ : state) {
        typeKey(control, Qt::Key_X, QStringLiteral("x"));
        typeKey(control, Qt::Key_Backspace, QStringLiteral("\b"));
    }
    state.counters["keys"] = benchmark::Counter(2.0 * double(state.iterations()));
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_Keystroke(benchmark::State &state)
{
    Fixture &f = fixture();
    SourceEditControl *control = f.window.CSSEditor()->TextEditor();
    f.window.SetSelection(f.first, f.first);
    typeAndErase(state, control);
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

// A bare edit control holding the sheet, with the caret where the window's benchmarks put theirs.
struct BareControl {
    BareControl()
    {
        control.setText(benchStyleSheet());
        control.lineIndexFromPosition(int(control.bytePositionOfOffset(fixture().first)), &line, &column);
        control.setCursorPosition(line, column);
    }
    SourceEditControl control;
    int line = 0, column = 0;
};

void BM_KeystrokeControlOnly(benchmark::State &state)
{
    BareControl bare;
    typeAndErase(state, &bare.control);
}
BENCHMARK(BM_KeystrokeControlOnly)->Unit(benchmark::kMicrosecond);

// A palette change: a new value for a declaration of the rule at the caret, written into the text.
void BM_ChangeCurrentProperty(benchmark::State &state)
{
    Fixture &f = fixture();
    f.window.SetSelection(f.first, f.first);
    f.window.CacheStatements();
    bool flip = false;
    for (auto _ : state) {
        writeDeclaration(*f.window.sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("color"),
                         flip ? QStringLiteral("#336699") : QStringLiteral("red"));
        flip = !flip;
    }
}
BENCHMARK(BM_ChangeCurrentProperty)->Unit(benchmark::kMillisecond);

// Where the caret is and the statement holding it, asked of the control each time (no stored copy), as every
// statement command and inserter asks before it writes.
void BM_CaretStatementLookup(benchmark::State &state)
{
    Fixture &f = fixture();
    f.window.SetSelection(f.second, f.second);
    f.window.CacheStatements();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.window.caretStatement().start);
}
BENCHMARK(BM_CaretStatementLookup)->Unit(benchmark::kMicrosecond);

// A palette change after the caret moved away from the rule the palette shows: the write goes into the rule
// held since the palette took it up, found again through the statement model.
void BM_ChangeHeldRuleAfterCaretMoved(benchmark::State &state)
{
    Fixture &f = fixture();
    f.window.SetSelection(f.first, f.first);
    f.window.SelectionChangedEvent(f.first);
    f.window.SetSelection(f.second, f.second);
    bool flip = false;
    for (auto _ : state) {
        writeDeclaration(*f.window.sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("color"),
                         flip ? QStringLiteral("#336699") : QStringLiteral("red"));
        flip = !flip;
    }
}
BENCHMARK(BM_ChangeHeldRuleAfterCaretMoved)->Unit(benchmark::kMillisecond);

// The control's own share of that change: the same kind of replacement in a bare edit control.
void BM_ReplaceTextControlOnly(benchmark::State &state)
{
    BareControl bare;
    bool flip = false;
    for (auto _ : state) {
        bare.control.InsertOverwrite(bare.column, bare.line, bare.column + (flip ? 7 : 3), bare.line,
                                     flip ? QStringLiteral("red") : QStringLiteral("#336699"));
        flip = !flip;
    }
}
BENCHMARK(BM_ReplaceTextControlOnly)->Unit(benchmark::kMillisecond);

// The type-ahead opening after a pause in typing: the value list of a property (with the sheet's colours,
// fonts or addresses, read again since the text changed) shown in its popup. The edit and the re-split that
// the pause brings happen outside the timing.
void openTypeAhead(benchmark::State &state, const QString &property)
{
    Fixture &f = fixture();
    CSSEditorSrcView *editor = f.window.CSSEditor();
    const qsizetype end = editor->TextEditor()->textLength();
    f.window.ReplaceText(QStringLiteral("\np {") + property + QStringLiteral(":"), end, end);
    const qsizetype caret = editor->TextEditor()->textLength();
    for (auto _ : state) {
        state.PauseTiming();
        f.window.ReplaceText(QStringLiteral(" "), caret, caret);
        f.window.ReplaceText(QString(), caret, caret + 1);
        f.window.CacheStatements();
        f.window.SetSelection(caret, caret);
        state.ResumeTiming();
        f.window.typeAhead()->TypeAhead();
        state.PauseTiming();
        if (frmTypeAhead *popup = f.window.typeAhead()->popup())
            popup->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    f.window.ReplaceText(QString(), end, editor->TextEditor()->textLength());
}

void BM_TypeAheadOpen_Color(benchmark::State &state)
{
    openTypeAhead(state, QStringLiteral("color"));
}
BENCHMARK(BM_TypeAheadOpen_Color)->Unit(benchmark::kMillisecond);

void BM_TypeAheadOpen_FontFamily(benchmark::State &state)
{
    openTypeAhead(state, QStringLiteral("font-family"));
}
BENCHMARK(BM_TypeAheadOpen_FontFamily)->Unit(benchmark::kMillisecond);

void BM_TypeAheadOpen_BackgroundImage(benchmark::State &state)
{
    openTypeAhead(state, QStringLiteral("background-image"));
}
BENCHMARK(BM_TypeAheadOpen_BackgroundImage)->Unit(benchmark::kMillisecond);

// The re-split when the typing delay runs out: a key typed into a rule (outside the timing), then the statement
// list brought up to date with the text as the control holds it.
void BM_ResplitAfterTyping(benchmark::State &state)
{
    Fixture &f = fixture();
    SourceEditControl *control = f.window.CSSEditor()->TextEditor();
    f.window.SetSelection(f.first, f.first);
    bool erase = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (erase)
            typeKey(control, Qt::Key_Backspace, QStringLiteral("\b"));
        else
            typeKey(control, Qt::Key_X, QStringLiteral("x"));
        erase = !erase;
        state.ResumeTiming();
        f.window.CacheStatements();
    }
}
BENCHMARK(BM_ResplitAfterTyping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv, [] { theFixture.reset(); });
}
