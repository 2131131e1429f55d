// A caret in a rule or condition block written inside a rule (CSS nesting), in the program as main() builds it:
// the palette, the rule preview (read back from the web engine that shows it), the support watcher and the info
// palette show that innermost one, and every writer (the bar's Ctrl+B, Text Color, a palette field) writes into
// it; a caret among the outer rule's own declarations, before or after a nested rule, writes into the outer
// rule's own. A new class rule never lands inside @keyframes. Each change is saved with Ctrl+S and the file read
// back.

#include "../preview/PageScript.h"
#include "../shell/ProgramFixture.h"
#include "TestNames.h"
#include "WindowSettle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWebEngineView>

#include "model/PropertyCodes.h"
#include "preview/WebBrowserControl.h"
#include "preview/frmPreview.h"
#include "properties/KeywordEditor.h"
#include "properties/TextStyleEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/ObjectLookup.h"
#include "shell/CommandDispatch.h"
#include "shell/SupportWatcher.h"
#include "shell/frmMain.h"
#include "support/FeaturePagePalettes.h"

namespace {

using namespace programtest;

// The three ways a test writes into the rule at the caret, as write() carries them out: Ctrl+B in
// the editor, the Text Color command, and the italic entry of the palette's font-style keyword
// list.
enum class Writer { Bold, TextColor, PaletteFontStyle };

// One caret place in a sheet and what the views must show there; kNestedPlaces drives
// ShowTheInnermostRule, and the writes in kNestedWrites point back into the same table.
struct NestedPlace {
    const char *description;
    const char *sheet;
    const char *caretBefore;   // the caret is clicked just before the first occurrence of this text
    // Compared literally with previewedRule(), so it is written as the web engine spells the
    // declarations back, e.g. "top: 0" in the sheet comes back as "top: 0px".
    const char *preview;       // the declarations the rule preview shows for the caret's rule
    // Turned into a feature number by PropertyNameToNumber and compared with both the support
    // watcher's and the info palette's current feature.
    const char *propertyAtCaret;
};

// kNestedWrites refers to these entries by index, so inserting or reordering rows changes which
// place each write uses.
const NestedPlace kNestedPlaces[] = {
    {"nested amp rule", ".nav {\ncolor: blue;\n& a {\ncolor: red;\n}\n}\n", "red", "p{color: red;}", "color"},
    {"own declaration before the nested rule", ".nav {\ncolor: blue;\n& a {\ncolor: red;\n}\n}\n", "blue",
     "p{color: blue;}", "color"},
    {"own declaration after the nested rule", ".nav {\n& a {\ncolor: red;\n}\ncolor: blue;\n}\n", "blue",
     "p{color: blue;}", "color"},
    {"nested plain rule", ".list {\nmargin: 0;\nli {\ncolor: gray;\n}\n}\n", "gray", "p{color: gray;}", "color"},
    {"nested media block", ".card {\n@media print {\nfont-weight: 600;\ncolor: black;\n}\n}\n", "black",
     "p{font-weight: 600; color: black;}", "color"},
    {"layer inside a rule",
     ".fieldset-legend {\n  @layer daisyui.l1 {\n    font-weight: 600;\n    color: navy;\n  }\n}\n", "navy",
     "p{font-weight: 600; color: navy;}", "color"},
};

// The caret right after a nested rule's "}": on the blanks after it, which are the nested rule's.
const NestedPlace kAfterNestedBrace{"just after a nested rule's brace", ".p {\n  & .q {\ntop: 0;\n}\n  left: 0;\n}\n",
                                    "\n  left", "p{top: 0px;}", "top"};

// One writer applied at one place; saved is the whole file expected on disk after Ctrl+S, compared
// byte for byte.
struct NestedWrite {
    const char *description;
    const NestedPlace *place;
    Writer writer;
    const char *saved;
};

// Bold adds "font-weight: bold;" after the rule's last declaration, or replaces a font-weight
// already there (the media block's 600 becomes bold); Text Color replaces the color value with
// #00aa00 from the stubbed chooser. With the caret among the outer rule's own declarations after a
// nested rule, the new declaration still goes in at the outer rule's start, before the nested
// rule.
const NestedWrite kNestedWrites[] = {
    {"bold in the nested amp rule", &kNestedPlaces[0], Writer::Bold,
     ".nav {\ncolor: blue;\n& a {\ncolor: red;\nfont-weight: bold;\n}\n}\n"},
    {"text colour in the nested amp rule", &kNestedPlaces[0], Writer::TextColor,
     ".nav {\ncolor: blue;\n& a {\ncolor: #00aa00;\n}\n}\n"},
    {"palette field in the nested amp rule", &kNestedPlaces[0], Writer::PaletteFontStyle,
     ".nav {\ncolor: blue;\n& a {\ncolor: red;\nfont-style: italic;\n}\n}\n"},
    {"bold in the own declarations before the nested rule", &kNestedPlaces[1], Writer::Bold,
     ".nav {\ncolor: blue;\nfont-weight: bold;\n& a {\ncolor: red;\n}\n}\n"},
    {"text colour in the own declarations before the nested rule", &kNestedPlaces[1], Writer::TextColor,
     ".nav {\ncolor: #00aa00;\n& a {\ncolor: red;\n}\n}\n"},
    {"bold in the own declarations after the nested rule", &kNestedPlaces[2], Writer::Bold,
     ".nav {\nfont-weight: bold;\n& a {\ncolor: red;\n}\ncolor: blue;\n}\n"},
    {"text colour in the own declarations after the nested rule", &kNestedPlaces[2], Writer::TextColor,
     ".nav {\n& a {\ncolor: red;\n}\ncolor: #00aa00;\n}\n"},
    {"palette field in the own declarations after the nested rule", &kNestedPlaces[2], Writer::PaletteFontStyle,
     ".nav {\nfont-style: italic;\n& a {\ncolor: red;\n}\ncolor: blue;\n}\n"},
    {"bold just after a nested rule's brace", &kAfterNestedBrace, Writer::Bold,
     ".p {\n  & .q {\ntop: 0;\nfont-weight: bold;\n}\n  left: 0;\n}\n"},
    {"bold in the nested plain rule", &kNestedPlaces[3], Writer::Bold,
     ".list {\nmargin: 0;\nli {\ncolor: gray;\nfont-weight: bold;\n}\n}\n"},
    {"text colour in the nested plain rule", &kNestedPlaces[3], Writer::TextColor,
     ".list {\nmargin: 0;\nli {\ncolor: #00aa00;\n}\n}\n"},
    {"bold in the nested media block", &kNestedPlaces[4], Writer::Bold,
     ".card {\n@media print {\nfont-weight: bold;\ncolor: black;\n}\n}\n"},
    {"text colour in the nested media block", &kNestedPlaces[4], Writer::TextColor,
     ".card {\n@media print {\nfont-weight: 600;\ncolor: #00aa00;\n}\n}\n"},
    {"palette field in the nested media block", &kNestedPlaces[4], Writer::PaletteFontStyle,
     ".card {\n@media print {\nfont-weight: 600;\ncolor: black;\nfont-style: italic;\n}\n}\n"},
    {"bold in the layer inside a rule", &kNestedPlaces[5], Writer::Bold,
     ".fieldset-legend {\n  @layer daisyui.l1 {\n    font-weight: bold;\n    color: navy;\n  }\n}\n"},
    {"text colour in the layer inside a rule", &kNestedPlaces[5], Writer::TextColor,
     ".fieldset-legend {\n  @layer daisyui.l1 {\n    font-weight: 600;\n    color: #00aa00;\n  }\n}\n"},
};

// open() must run first in each test: it sets window and path, which write(), savedText() and the
// feature checks rely on.
class NestedRulesAtCaret : public ProgramFixture
{
protected:
    // Writes the sheet to nested.css, starts the program on it, and places the caret by a click,
    // so every view reacts to a caret move as it would for a user.
    void open(const NestedPlace &place)
    {
        const QString text = QString::fromUtf8(place.sheet);
        path = writeFile(QStringLiteral("nested.css"), text.toUtf8());
        start(path);
        window = active();
        ASSERT_NE(window, nullptr);
        // Answers the colour dialog without showing it; the green byte sits in the middle in
        // either byte order, so the written colour is #00aa00 whatever order the program reads.
        program->operations().ChooseColour = [](int &colour, QWidget *, const QString &) {
            colour = 0x00aa00;   // blue-green-red: #00aa00
            return true;
        };
        // The four docks are shown before the caret is clicked, so they exist and are updated when
        // the caret lands.
        for (const char *dock : {"dwPropertiesEditor", "dwBrowserSupport", "dwInfo", "dwPreviewRule"})
            program->dsMain()->setDockWindowVisible(QLatin1String(dock), true);
        editorOf(window)->setFocus();
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        // A character offset into the sheet: the caret goes just before the first match of
        // caretBefore, and a missing text gives -1, which the assertion stops.
        const qsizetype caret = text.indexOf(QString::fromUtf8(place.caretBefore));
        ASSERT_GE(caret, 0);
        ASSERT_TRUE(ClickCaretTo(window, caret));
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        settle();
    }

    // Shows the palette's first editor and returns it as a text-style editor; nullptr when the
    // palette form is not loaded, has no current editor, or that editor is of another kind.
    TextStylePropertiesEditor *textStyle()
    {
        auto *palette = qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
        if (!palette)
            return nullptr;
        palette->ShowEditor(0);
        settle();
        CategoryEditor *editor = nullptr;
        return palette->GetCurrentEditor(editor) ? dynamic_cast<TextStylePropertiesEditor *>(editor->asWidget())
                                                 : nullptr;
    }

    void write(Writer writer)
    {
        switch (writer) {
        case Writer::Bold:
            editorOf(window)->setFocus();
            QTest::keyClick(editorOf(window), Qt::Key_B, Qt::ControlModifier);
            break;
        case Writer::TextColor:
            trigger("miColor");
            break;
        // Picks italic by its text rather than by a fixed index, so a change in the list's order
        // does not change what is written.
        case Writer::PaletteFontStyle: {
            TextStylePropertiesEditor *editor = textStyle();
            ASSERT_NE(editor, nullptr);
            auto *keyword = dynamic_cast<KeywordEditor *>(editor->FontStyleEditor());
            ASSERT_NE(keyword, nullptr);
            QComboBox *list = keyword->KeywordValue();
            const int index = list->findText(QStringLiteral("italic"));
            ASSERT_GE(index, 0);
            list->setCurrentIndex(index);
            // setCurrentIndex alone does not emit activated, which Qt sends only for a user's
            // choice, so the signal is emitted by hand as a user's pick would.
            emit list->activated(index);
            break;
        }
        }
        // Waits until the write has reached the text, so savedText() saves the changed sheet and
        // not the one before it.
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        settle();
    }

    // Makes the program the active window and focuses this editor so that Ctrl+S reaches this
    // sheet's save; the result is what was read back from disk, not the editor's buffer.
    QString savedText()
    {
        QApplication::setActiveWindow(program.get());
        editorOf(window)->setFocus();
        QTest::keyClick(editorOf(window), Qt::Key_S, Qt::ControlModifier);
        settle();
        return QString::fromUtf8(readFile(path));
    }

    // The declarations the web engine took for the rule preview's sample paragraph ("p{...}").
    QString previewedRule() const
    {
        auto *palette = dynamic_cast<fwRulePreview *>(program->FindEditor(QStringLiteral("fwRulePreview")));
        if (!palette)
            return QStringLiteral("(no rule preview)");
        // Evaluates the script in the preview's page: the first rule's cssText wrapped in
        // "p{...}", or an empty string when the page has no sheet or no rules yet, which keeps the
        // waiting loop polling.
        return pagescript::run(palette->rulePreview()->view()->page(),
                               QStringLiteral("(function() { const s = document.styleSheets[0];"
                                              " return s && s.cssRules.length ? 'p{' + s.cssRules[0].style.cssText"
                                              " + '}' : ''; })()"))
            .toString();
    }

    // -1 when the info dock is not found, which no property's feature number in these tables
    // matches.
    int infoFeature() const
    {
        auto *info = qobject_cast<FeaturePagePalette *>(program->GetFloatingWindow(QStringLiteral("dwInfo")));
        return info ? info->currentFeature() : -1;
    }

    // Set by open() and used by every helper after it.
    qnStyleSheetWindow *window = nullptr;
    QString path;
};

// The same fixture parameterized twice, once by caret places and once by writes.
class NestedPlaceViews : public NestedRulesAtCaret, public ::testing::WithParamInterface<NestedPlace> {};
class NestedPlaceWriters : public NestedRulesAtCaret, public ::testing::WithParamInterface<NestedWrite> {};

} // namespace

// The support watcher updates later than the caret, so it is polled for up to ten seconds; the
// info palette is then read once, and the preview, filled by the web engine, is polled for up to
// thirty.
TEST_P(NestedPlaceViews, ShowTheInnermostRule)
{
    const NestedPlace &place = GetParam();
    open(place);
    const int feature = PropertyNameToNumber(QString::fromUtf8(place.propertyAtCaret));
    EXPECT_TRUE(QTest::qWaitFor([&] { return supportWatcher() && supportWatcher()->CurrentFeature() == feature; },
                                10000))
        << "the support watcher shows " << (supportWatcher() ? supportWatcher()->CurrentFeature() : -1);
    EXPECT_EQ(infoFeature(), feature);
    window->PreviewCurrentRule();
    QString shown;
    // shown keeps the last value polled, so a failure reports what the preview showed when the
    // wait ran out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (shown = previewedRule()) == QLatin1String(place.preview); }, 30000))
        << "the rule preview shows \"" << shown.toStdString() << "\", not \"" << place.preview << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, NestedPlaceViews, ::testing::ValuesIn(kNestedPlaces),
                         [](const ::testing::TestParamInfo<NestedPlace> &info) {
                             // Names each case from its description, with the index passed
                             // alongside it.
                             return caseTestName(info.param.description, info.index);
                         });

TEST_P(NestedPlaceWriters, WriteIntoTheInnermostRule)
{
    const NestedWrite &c = GetParam();
    open(*c.place);
    write(c.writer);
    EXPECT_EQ(savedText(), QString::fromUtf8(c.saved));
}

INSTANTIATE_TEST_SUITE_P(Table, NestedPlaceWriters, ::testing::ValuesIn(kNestedWrites),
                         [](const ::testing::TestParamInfo<NestedWrite> &info) {
                             return caseTestName(info.param.description, info.index);
                         });

// New Class Selector with the caret in a keyframe step writes the rule after the @keyframes block, where it
// applies; the class dialog is answered as a user answers it.
TEST_F(NestedRulesAtCaret, ANewClassRuleGoesAfterTheKeyframesBlock)
{
    // The preview string is empty and unused here; the caret goes before "to {", inside the second
    // keyframe step.
    const NestedPlace keyframes{"keyframe step", "@keyframes spin {\nfrom {\nopacity: 0;\n}\nto {\nopacity: 1;\n}\n}\n",
                                "to {", "", "opacity"};
    open(keyframes);
    // The first function answers the class dialog by typing "note" and Return; the second triggers
    // New Class Selector, which opens that dialog. The expected file has ".note {}" after a blank
    // line following the closing brace of @keyframes.
    withModalDialog(
        [](QDialog *dialog) {
            QTest::keyClicks(dialog->focusWidget(), QStringLiteral("note"));
            QTest::keyClick(dialog, Qt::Key_Return);
        },
        [&] { trigger("miClassSelector"); });
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    EXPECT_EQ(savedText(),
              QStringLiteral("@keyframes spin {\nfrom {\nopacity: 0;\n}\nto {\nopacity: 1;\n}\n}\n\n.note {}\n"));
}
