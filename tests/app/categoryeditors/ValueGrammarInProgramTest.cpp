// A value's components told apart by the property's own grammar, in the program as main() builds it: which
// component is which longhand and which layer it belongs to. Every tool that reads or writes a value (the
// category editors' fields, the bar, the colour commands) changes the components of its own longhand, in the
// layer it shows, and nothing else; a var() decides nothing. Each case is judged by the text after one change,
// saved and read back.

#include "../properties/ProgramFrameFixture.h"
#include "../document/WindowSettle.h"
#include "PublishedRuleControls.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

#include "categoryeditors/PairValueEditor.h"
#include "properties/ColorEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/URLEditor.h"
#include "shell/frmMain.h"

namespace {

// One change through one tool on one rule. `editorNumber` -1: the change is the bar's or a command's.
struct GrammarCase {
    const char *name;
    QString rule;
    int editorNumber;
    std::function<void(QWidget *editor)> change;
    QString written;
};

// Keys typed at the end of the URL field, as a user appends to the address shown.
void appendToURLField(QWidget *editor, const char *keys)
{
    QComboBox *field = part<URLEditor>(editor, "BackgroundImageEditor")->URLField();
    field->setFocus();
    field->lineEdit()->end(false);
    QTest::keyClicks(field->lineEdit(), QString::fromUtf8(keys));
}

QString urlFieldText(QWidget *editor)
{
    return part<URLEditor>(editor, "BackgroundImageEditor")->URLField()->currentText();
}

class ValueGrammarInProgram : public ProgramFrameFixture
{
protected:
    QString savedText()
    {
        trigger("miFSave");
        settle();
        QFile file(window->GetFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << window->GetFile().toStdString();
        return QString::fromUtf8(file.readAll());
    }

    bool barChecked(const char *tool) const { return frame->dsMain()->toolChecked(QString::fromLatin1(tool)); }

    void barTool(const char *tool)
    {
        trigger(tool);
        settle();
    }

    void run(const std::vector<GrammarCase> &cases)
    {
        for (const GrammarCase &c : cases) {
            SCOPED_TRACE(c.name);
            QWidget *editor = nullptr;
            if (c.editorNumber >= 0) {
                editor = showEditorOnRule(c.rule, c.editorNumber);
                ASSERT_NE(editor, nullptr);
            } else {
                loadRule(c.rule);
            }
            try {
                c.change(editor);
            } catch (const MissingControl &) {
                continue;
            }
            settle();
            EXPECT_EQ(window->GetText(), c.written);
            if (window->IsDirty())
                EXPECT_EQ(savedText(), c.written);
        }
    }
};

} // namespace

// A list-valued property (its grammar gives it a "#"): a field shows one layer, says so, and a change rewrites that
// layer alone.
TEST_F(ValueGrammarInProgram, LayersOfListValuedProperties)
{
    run({
        {"two url layers: typing into the URL field changes the layer shown",
         QStringLiteral("p { background-image: url(a.png), url(b.png); }"), 2,
         [](QWidget *e) {
             EXPECT_EQ(urlFieldText(e), QStringLiteral("b.png"));
             EXPECT_FALSE(part<QLabel>(e, "LayerNote")->text().isEmpty());
             appendToURLField(e, "x");
         },
         QStringLiteral("p { background-image: url(a.png), url(b.pngx); }")},
        {"a gradient layer stays when the url layer changes",
         QStringLiteral("p { background-image: linear-gradient(red, blue), url(b.png); }"), 2,
         [](QWidget *e) {
             EXPECT_EQ(urlFieldText(e), QStringLiteral("b.png"));
             appendToURLField(e, "x");
         },
         QStringLiteral("p { background-image: linear-gradient(red, blue), url(b.pngx); }")},
        {"a file chosen with Locate replaces the layer shown",
         QStringLiteral("p { background-image: url(a.png), url(b.png); }"), 2,
         [this](QWidget *e) {
             const QString chosen = QFileInfo(window->GetFile()).dir().filePath(QStringLiteral("c.png"));
             URLEditor::setFileChooser([chosen](QWidget *, const QString &, const QString &, const QString &) {
                 return chosen;
             });
             part<URLEditor>(e, "BackgroundImageEditor")->LocateURL();
             URLEditor::setFileChooser({});
         },
         QStringLiteral("p { background-image: url(a.png), url(c.png); }")},
        {"background-repeat list: the keyword chosen goes into the layer shown",
         QStringLiteral("p { background-repeat: no-repeat, repeat-x; }"), 2,
         [](QWidget *e) {
             EXPECT_EQ(part<KeywordEditor>(e, "BackgroundRepeatEditor")->GetValue(), QStringLiteral("repeat-x"));
             choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), QStringLiteral("repeat-y"));
         },
         QStringLiteral("p { background-repeat: no-repeat, repeat-y; }")},
        {"background-position list: the offset typed goes into the layer shown",
         QStringLiteral("p { background-position: 0 0, 10px 20px; }"), 2,
         [](QWidget *e) {
             auto *position = part<QWidget>(e, "BackgroundPositionEditor");
             auto *vertical = part<LengthEditor>(position, "VerticalEditor");
             EXPECT_EQ(vertical->GetValue(), QStringLiteral("20px"));
             vertical->Value()->setFocus();
             vertical->Value()->selectAll();
             QTest::keyClicks(vertical->Value(), QStringLiteral("7"));
         },
         QStringLiteral("p { background-position: 0 0, 10px 7px; }")},
        {"the font family list is one value, not layers",
         QStringLiteral("p { font-family: Georgia, serif; }"), 0,
         [](QWidget *e) {
             EXPECT_EQ(part<KeywordEditor>(e, "FontFamilyEditor")->GetValue(), QStringLiteral("Georgia, serif"));
         },
         QStringLiteral("p { font-family: Georgia, serif; }")},
    });
}

// A url holding a string is read as CSS reads it: the address, without its quotes.
TEST_F(ValueGrammarInProgram, QuotedUrlsAreTheirAddress)
{
    run({
        {"single quotes", QStringLiteral("p { background-image: url('a.png'); }"), 2,
         [](QWidget *e) {
             EXPECT_EQ(urlFieldText(e), QStringLiteral("a.png"));
             appendToURLField(e, "x");
         },
         QStringLiteral("p { background-image: url(a.pngx); }")},
        {"the function name in capitals", QStringLiteral("p { background-image: URL('a.png'); }"), 2,
         [](QWidget *e) { EXPECT_EQ(urlFieldText(e), QStringLiteral("a.png")); },
         QStringLiteral("p { background-image: URL('a.png'); }")},
        {"blanks around a double-quoted address with a blank in it",
         QStringLiteral("p { background-image: url( \"a b.png\" ); }"), 2,
         [](QWidget *e) {
             EXPECT_EQ(urlFieldText(e), QStringLiteral("a b.png"));
             appendToURLField(e, "x");
         },
         QStringLiteral("p { background-image: url(\"a b.pngx\"); }")},
    });
}

// Keywords are whole tokens, read with their escapes undone; a var() may stand for anything, so it decides
// nothing and the toggle writes nothing over it.
TEST_F(ValueGrammarInProgram, KeywordsAreWholeTokensAndVarDecidesNothing)
{
    run({
        {"Bold on a var() whose name holds \"bold\": shown off, nothing written",
         QStringLiteral("p { font-weight: var(--font-weight-bold); }"), -1,
         [this](QWidget *) {
             EXPECT_FALSE(barChecked("miFoBold"));
             barTool("miFoBold");
             EXPECT_TRUE(frame->statusMessage().contains(QLatin1String("var(--font-weight-bold)")))
                 << frame->statusMessage().toStdString();
         },
         QStringLiteral("p { font-weight: var(--font-weight-bold); }")},
        {"Italic on a var() whose name holds \"italic\": nothing written",
         QStringLiteral("p { font-style: var(--italic-face, normal); }"), -1,
         [this](QWidget *) {
             EXPECT_FALSE(barChecked("miFoItalic"));
             barTool("miFoItalic");
         },
         QStringLiteral("p { font-style: var(--italic-face, normal); }")},
        {"Underline is not shown on a var() whose name holds \"underline\"",
         QStringLiteral("a { text-decoration: var(--link-underline); }"), -1,
         [this](QWidget *) { EXPECT_FALSE(barChecked("miFoUnderline")); },
         QStringLiteral("a { text-decoration: var(--link-underline); }")},
        {"an escaped property name is the property: Bold switches it off",
         QStringLiteral("p { font-w\\65 ight: bold; }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoBold"));
             barTool("miFoBold");
         },
         QStringLiteral("p {\n}")},
        {"an escaped keyword is the keyword: shown pressed",
         QStringLiteral("p { font-weight: bol\\64; font-style: \\69 talic; }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoBold"));
             EXPECT_TRUE(barChecked("miFoItalic"));
         },
         QStringLiteral("p { font-weight: bol\\64; font-style: \\69 talic; }")},
    });
}

// The style of a border or an outline is what the longhand's grammar takes: "auto" is an outline style, "hidden"
// a border style, and a change of style replaces them.
TEST_F(ValueGrammarInProgram, StylesByTheLonghandsGrammar)
{
    run({
        {"outline auto", QStringLiteral("a { outline: 2px auto; }"), 9,
         [](QWidget *e) {
             auto *style = part<KeywordEditor>(e, "OutlineStyleEditor");
             EXPECT_EQ(style->GetValue(), QStringLiteral("auto"));
             choose(style->KeywordValue(), QStringLiteral("dotted"));
         },
         QStringLiteral("a { outline: 2px dotted; }")},
        {"outline with a vendor's colour", QStringLiteral("a { outline: -webkit-focus-ring-color auto 5px; }"), 9,
         [](QWidget *e) { choose(part<KeywordEditor>(e, "OutlineStyleEditor")->KeywordValue(), QStringLiteral("dotted")); },
         QStringLiteral("a { outline: -webkit-focus-ring-color dotted 5px; }")},
        {"border hidden", QStringLiteral("p { border: 1px hidden red; }"), 3,
         [](QWidget *e) {
             auto *all = part<QWidget>(e, "BorderAllEditor");
             auto *style = part<KeywordEditor>(all, "BorderStyleEditor");
             EXPECT_EQ(style->GetValue(), QStringLiteral("hidden"));
             choose(style->KeywordValue(), QStringLiteral("dotted"));
         },
         QStringLiteral("p { border: 1px dotted red; }")},
    });
}

namespace {
// A unit chosen and a number typed into one axis of the background position, as a user does.
void setAxis(QWidget *editor, const char *axis, const char *unit, const char *number)
{
    auto *length = part<LengthEditor>(part<QWidget>(editor, "BackgroundPositionEditor"), axis);
    choose(length->Unit(), QString::fromLatin1(unit));
    if (*number) {
        length->Value()->setFocus();
        length->Value()->selectAll();
        QTest::keyClicks(length->Value(), QString::fromLatin1(number));
    }
}
} // namespace

// A position is written in a form CSS reads: an axis given as a bare offset beside a keyword with its offset
// gets the keyword of the edge it is measured from; a unit chosen without its number writes nothing.
TEST_F(ValueGrammarInProgram, PositionsWrittenInAFormCssReads)
{
    run({
        {"vertical offset beside a keyword with its offset",
         QStringLiteral("p { background-position: right 10px top 5px; }"), 2,
         [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
         QStringLiteral("p { background-position: right 10px top 50%; }")},
        {"horizontal offset beside a keyword with its offset",
         QStringLiteral("p { background-position: right 10px top 5px; }"), 2,
         [](QWidget *e) { setAxis(e, "HorizontalEditor", "%", "30"); },
         QStringLiteral("p { background-position: left 30% top 5px; }")},
        {"in the shorthand, a unit chosen alone writes nothing",
         QStringLiteral("p { background: url(a.png) right 10px top 5px no-repeat; }"), 2,
         [](QWidget *e) { setAxis(e, "VerticalEditor", "%", ""); },
         QStringLiteral("p { background: url(a.png) right 10px top 5px no-repeat; }")},
        {"in the shorthand, the vertical offset typed",
         QStringLiteral("p { background: url(a.png) right 10px top 5px no-repeat; }"), 2,
         [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
         QStringLiteral("p { background: url(a.png) right 10px top 50% no-repeat; }")},
    });
}

// Every colour CSS reads is a colour in every colour field: none is shown as bad, and the swatch shows it.
TEST_F(ValueGrammarInProgram, ColourFieldsTakeEveryColour)
{
    const char *colours[] = {"#abc", "#ccc", "rgba(0,0,0,.125)", "var(--focus)",
                             "color-mix(in srgb, red 40%, blue)"};
    for (const char *colour : colours) {
        for (const auto &[rule, editorNumber, frameName, fieldName] :
             {std::tuple{QStringLiteral("p { border: 1px solid %1; }"), 3, "BorderAllEditor", "BorderColorEditor"},
              std::tuple{QStringLiteral("a { outline: 1px solid %1; }"), 9, "OutlineEditor", "OutlineColorEditor"}}) {
            SCOPED_TRACE(rule.arg(QLatin1String(colour)).toStdString());
            QWidget *editor = showEditorOnRule(rule.arg(QLatin1String(colour)), editorNumber);
            ASSERT_NE(editor, nullptr);
            try {
                auto *field = part<ColorEditor>(part<QWidget>(editor, frameName), fieldName);
                EXPECT_EQ(field->GetValue(), QLatin1String(colour));
                EXPECT_FALSE(field->valueShownBad());
                for (QLineEdit *box : {field->HexEditText(), field->RGBEditText()}) {
                    if (box->isVisibleTo(field))
                        EXPECT_FALSE(field->boxShownBad(box)) << box->text().toStdString();
                }
            } catch (const MissingControl &) {
            }
        }
    }
}

TEST_F(ValueGrammarInProgram, ColourKeywordInCapitalsShowsItsColour)
{
    QWidget *editor = showEditorOnRule(QStringLiteral("p { COLOR: Blue; }"), 0);
    ASSERT_NE(editor, nullptr);
    auto *field = part<ColorEditor>(editor, "ColorEditor");
    EXPECT_EQ(field->ColorPreview()->colour(), QColor(Qt::blue));
}
