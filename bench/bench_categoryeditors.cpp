// Loading a category editor for the rule at the caret in the 1 MB sheet: the window finds the rule and its
// declaration block, the palette splits the block, and the editor reads every declaration into its value
// editors (shorthands included). Target: 1 ms or less for each editor.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>

#include "bench_support.h"
#include "categoryeditors/AdvancedPageLayoutEditor.h"
#include "categoryeditors/AdvancedTextEditor.h"
#include "categoryeditors/ContentPropertyEditor.h"
#include "categoryeditors/DisplayTypeEditor.h"
#include "categoryeditors/QuotesPropertyEditor.h"
#include "categoryeditors/BackgroundPropertiesEditor.h"
#include "categoryeditors/BorderPropertiesEditor.h"
#include "categoryeditors/MarginPaddingEditor.h"
#include "categoryeditors/PageBreakPropertiesEditor.h"
#include "categoryeditors/PageLayoutPropertiesEditor.h"
#include "categoryeditors/UIPropertiesEditor.h"
#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "properties/DeclarationList.h"

namespace {

// The palette as the window sees it, loading one editor.
class Properties : public QWidget, public WindowPropertiesPalette
{
public:
    // Gives the palette the object name that Environment::FindEditor compares against, so the
    // window's lookup of the Properties palette finds this widget.
    Properties() { setObjectName(QStringLiteral("qnPropertiesEditor")); }
    // Enable and Disable go straight to whichever editor BM_LoadEditor has put in `editor` for its
    // run.
    void Enable() override { editor->Enable(); }
    void Disable() override { editor->Disable(); }
    // The window hands over the text of the declaration block; it is split into a declaration list
    // here, so the split is part of each timed UpdatePropertiesEditor call.
    void SetProperties(const QString &block) override { editor->SetProperties(BuildPaletteDeclarationList(block)); }
    // Not owned: BM_LoadEditor points it at an editor on its own stack and sets it back to nullptr
    // before that editor is destroyed.
    CategoryEditor *editor = nullptr;
};

class Environment : public QuietEnvironment
{
public:
    // Answers only the one name set in the Properties constructor; every other editor the window
    // asks for gets nullptr.
    QWidget *FindEditor(const QString &name) override { return name == properties.objectName() ? &properties : nullptr; }
    Properties properties;
};

// A rule that gives every editor something to read, three quarters down the sheet.
const QString kRule = QStringLiteral(
    "\ndiv.bench-box {\n  background: url(\"images/my bg.png\") #fff no-repeat fixed left top !important;\n"
    "  background-position: 10px 20px;\n  margin: 1px 2px 3px 4px;\n  margin-top: 5px;\n  padding: 1em 2em;\n"
    "  position: absolute;\n  top: 10px;\n  left: -4px;\n  width: 50%;\n  max-height: 300px;\n  z-index: 3;\n"
    "  visibility: hidden;\n  page-break-after: always;\n  page-break-inside: avoid;\n  color: red;\n"
    "  clip: rect(1px, 2px, 3px, 4px) !important;\n  overflow: hidden;\n  float: left;\n  clear: both;\n"
    "  cursor: pointer;\n  outline: thin solid red;\n  outline-color: rgb(0, 0, 255);\n"
    "  border: 1px solid rgb(255, 0, 0) !important;\n  border-top-color: blue;\n  border-left: thin dotted;\n"
    "  border-bottom-width: 2px;\n  border-right: medium double #00f;\n  display: list-item;\n"
    "  list-style-type: square;\n  list-style-image: url(\"bullets/dot one.png\");\n  white-space: nowrap;\n"
    "  border-spacing: 2px 4px;\n  border-collapse: collapse;\n  caption-side: bottom;\n  empty-cells: hide;\n"
    "  font: bold italic 12px/1.5 \"Times New Roman\", serif !important;\n  font-variant: small-caps;\n"
    "  text-transform: uppercase;\n  unicode-bidi: embed;\n  quotes: \"\\201C\" \"\\201D\" '<' '>';\n"
    "  content: \"Note: \" attr(title) open-quote \"a \\\"b\\\"\" close-quote;\n}\n");

// The 1 MB bench sheet with kRule added, split into statements, with the caret inside kRule; it is
// built once, before any timing.
struct Fixture {
    Fixture()
    {
        QString text = benchStyleSheet();
        // The search for a rule's closing brace starts three quarters of the way in (750 in a
        // 1,000-character text); the +2 steps past "}\n", so kRule starts right after a complete
        // rule.
        const qsizetype at = text.indexOf(QLatin1String("}\n"), text.size() * 3 / 4) + 2;
        text.insert(at, kRule);
        env.properties.show();
        window.SetText(text);
        // The statements are split now, not left to the window's delayed work, so the first timed
        // call finds the rule at once.
        window.CacheStatements();
        // The search starts at `at`, so the caret lands on kRule's own margin-top and not on one
        // earlier in the sheet.
        caret = text.indexOf(QLatin1String("margin-top"), at);
        window.SetSelection(caret, caret);
    }
    Environment env;
    qnStyleSheetWindow window{nullptr, &env};
    qsizetype caret = 0;
};

// Shared by every BM_LoadEditor run and reset in main's cleanup callback.
std::unique_ptr<Fixture> theFixture;

Fixture &fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

// One editor type per benchmark. Every benchmark reloads the same rule at the same caret, so their
// times can be compared directly.
template <class Editor>
void BM_LoadEditor(benchmark::State &state)
{
    Fixture &f = fixture();
    Editor editor;
    f.env.properties.editor = &editor;
    // Each iteration runs the whole load path: find the rule at the caret, split its block, fill
    // the editor.
    for (auto _ : state)
        f.window.UpdatePropertiesEditor();
    f.env.properties.editor = nullptr;
}
// Reported in microseconds, because the target of 1 ms per editor is well above the expected
// times.
BENCHMARK_TEMPLATE(BM_LoadEditor, BackgroundPropertiesEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, MarginPaddingEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, PageLayoutPropertiesEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, PageBreakPropertiesEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, AdvancedPageLayoutEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, UIPropertiesEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, BorderPropertiesEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, DisplayTypeEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, AdvancedTextEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, QuotesPropertyEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LoadEditor, ContentPropertyEditor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback frees the fixture's windows and widgets while the application object still
    // exists.
    return RunWidgetBenchmarks(argc, argv, [] {
        theFixture.reset();
    });
}
