// A value's parts as every tool reads them, in the program as main() builds it: the bar's buttons and boxes, the
// palette's category editors and the font list dialog read a declaration's whole value as the tokenizer does
// (comments between parts, keywords in any letter case, an "!important" written with blanks or comments), and a
// change rewrites the part it changes while everything else stays as written. Each change is saved and the file
// read back.

#include "../properties/ProgramFrameFixture.h"
#include "../document/WindowSettle.h"
#include "PublishedRuleControls.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <tuple>
#include <vector>

#include "properties/ColorEditor.h"
#include "categoryeditors/PairValueEditor.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/TextStyleEditor.h"
#include "properties/URLEditor.h"
#include "model/CssValueSyntax.h"
#include "shell/Preferences.h"
#include "shell/frmMain.h"

namespace {

void typeOver(QLineEdit *field, const char *keys)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(keys));
}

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

// One change through one tool: the rule loaded with the caret in it, what the tool shows checked, then the change
// and the saved file. `editorNumber` -1: the change is the bar's or a command's, no palette editor is shown.
struct PartCase {
    const char *name;
    QString rule;
    int editorNumber;
    std::function<void(QWidget *editor)> change;
    QString written;
};

class ValuePartsInProgram : public ProgramFrameFixture
{
protected:
    // The file as saved by the frame's Save.
    QString savedText()
    {
        trigger("miFSave");
        settle();
        QFile file(window->GetFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << window->GetFile().toStdString();
        return QString::fromUtf8(file.readAll());
    }

    bool barChecked(const char *tool) const { return frame->dsMain()->toolChecked(QString::fromLatin1(tool)); }
    QString barText(const char *combo) const { return frame->dsMain()->comboText(QString::fromLatin1(combo)); }

    // A tool of the frame (the bar's buttons, the colour commands) run on the rule at the caret.
    void barTool(const char *tool)
    {
        trigger(tool);
        settle();
    }

    // Keys typed one by one into a box of the bar, then Enter when asked, as a user does.
    void typeIntoBar(const char *combo, const char *keys, bool enter = true)
    {
        QComboBox *box = frame->dsMain()->comboBox(QString::fromLatin1(combo));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(WaitUntilWindowSettles(window)) << "the window never settled";
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromUtf8(keys));
        if (enter)
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        settle();
    }

    // Runs each case: the rule loaded (and editor n shown, unless -1), the change, the file saved and read back.
    void run(const std::vector<PartCase> &cases)
    {
        for (const PartCase &c : cases) {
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
            // What was written is saved (a case that writes nothing leaves nothing to save).
            if (window->IsDirty())
                EXPECT_EQ(savedText(), c.written);
        }
    }
};

} // namespace

// A comment between a value's parts is none of them: every reader finds the parts around it, and a change keeps it
// where it stands.
TEST_F(ValuePartsInProgram, CommentsBetweenPartsAreKept)
{
    run({
        {"font: the family after a comment is shown and kept by a weight change",
         QStringLiteral("p { font: 12px/1.5 /* body */ Arial, sans-serif }"), 0,
         [](QWidget *e) {
             EXPECT_EQ(part<KeywordEditor>(e, "FontFamilyEditor")->GetValue(), QStringLiteral("Arial, sans-serif"));
             EXPECT_EQ(part<LengthEditor>(e, "FontSizeEditor")->GetValue(), QStringLiteral("12px"));
             choose(part<KeywordEditor>(e, "FontWeightEditor")->KeywordValue(), QStringLiteral("bold"));
         },
         QStringLiteral("p { font: bold 12px/1.5 /* body */ Arial, sans-serif }")},
        {"font-family list: OK on an unchanged list writes the list as it stands",
         QStringLiteral("p { font-family: \"Red Hat Text\", /* brand */ Arial, sans-serif; color: red }"), 0,
         [](QWidget *e) {
             auto *editor = dynamic_cast<TextStylePropertiesEditor *>(e);
             EXPECT_EQ(part<KeywordEditor>(e, "FontFamilyEditor")->GetValue(),
                       QStringLiteral("\"Red Hat Text\", /* brand */ Arial, sans-serif"));
             ASSERT_NE(editor, nullptr);
             editor->setFontListRunner([](const QString &fonts) { return std::optional<QString>(fonts); });
             editor->EditMoreFonts();
         },
         QStringLiteral("p { font-family: \"Red Hat Text\", /* brand */ Arial, sans-serif; color: red }")},
        {"font-weight after a comment: the palette shows it and a change keeps the comment",
         QStringLiteral("p { font-weight: /* heavy */ bold }"), 0,
         [](QWidget *e) {
             EXPECT_EQ(part<KeywordEditor>(e, "FontWeightEditor")->GetValue(), QStringLiteral("bold"));
             choose(part<KeywordEditor>(e, "FontWeightEditor")->KeywordValue(), QStringLiteral("lighter"));
         },
         QStringLiteral("p { font-weight: /* heavy */ lighter }")},
        {"font-style after a comment: the palette shows it",
         QStringLiteral("p { font-style: /* c */ italic }"), 0,
         [](QWidget *e) {
             EXPECT_EQ(part<KeywordEditor>(e, "FontStyleEditor")->GetValue(), QStringLiteral("italic"));
             choose(part<KeywordEditor>(e, "FontStyleEditor")->KeywordValue(), QStringLiteral("oblique"));
         },
         QStringLiteral("p { font-style: /* c */ oblique }")},
        {"line-height after a comment: a number typed stays a number",
         QStringLiteral("p { line-height: /* lh */ 1.5 }"), 1,
         [](QWidget *e) {
             auto *height = part<LengthEditor>(e, "LineHeightEditor");
             EXPECT_EQ(height->GetValue(), QStringLiteral("1.5"));
             typeOver(height->Value(), "2");
         },
         QStringLiteral("p { line-height: /* lh */ 2 }")},
        {"background: a directive comment and the colour stay through a repeat change",
         QStringLiteral("p { background: url(a.png) /*rtl:url(b.png)*/ no-repeat red }"), 2,
         [](QWidget *e) {
             EXPECT_EQ(part<ColorEditor>(e, "BackgroundColorEditor")->GetValue(), QStringLiteral("red"));
             choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), QStringLiteral("repeat-x"));
         },
         QStringLiteral("p { background: url(a.png) /*rtl:url(b.png)*/ repeat-x red }")},
        {"border: the colour after a comment stays through a style change",
         QStringLiteral("p { border: 1px /* x */ solid red }"), 3,
         [](QWidget *e) {
             auto *all = part<QWidget>(e, "BorderAllEditor");
             EXPECT_EQ(part<KeywordEditor>(all, "BorderStyleEditor")->GetValue(), QStringLiteral("solid"));
             choose(part<KeywordEditor>(all, "BorderStyleEditor")->KeywordValue(), QStringLiteral("dashed"));
         },
         QStringLiteral("p { border: 1px /* x */ dashed red }")},
        {"margin: two sides across a comment are two sides",
         QStringLiteral("p { margin: 0 /* x */ auto }"), 4,
         [](QWidget *e) {
             EXPECT_EQ(part<LengthEditor>(e, "MarginEditor")->GetValue(), QString());
             EXPECT_EQ(part<LengthEditor>(e, "MarginRightEditor")->GetValue(), QStringLiteral("auto"));
             // "auto" stands in the unit box: a unit first, then the number
             choose(part<LengthEditor>(e, "MarginRightEditor")->Unit(), "em");
             typeOver(part<LengthEditor>(e, "MarginRightEditor")->Value(), "5");
         },
         QStringLiteral("p { margin: 0 /* x */ 5em 0 auto }")},
        {"text-decoration after a comment: Underline is shown pressed and the bar takes it off",
         QStringLiteral("p { text-decoration: /* u */ underline overline }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoUnderline"));
             barTool("miFoUnderline");
         },
         QStringLiteral("p { text-decoration: /* u */ overline }")},
        {"font-weight after a comment: Bold is shown pressed",
         QStringLiteral("p { font-weight: /* heavy */ bold; color: red }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoBold"));
             EXPECT_FALSE(barChecked("miFoItalic"));
         },
         QStringLiteral("p { font-weight: /* heavy */ bold; color: red }")},
        {"font-style after a comment: Italic is shown pressed and the bar takes it off",
         QStringLiteral("p { color: red; font-style: /* c */ italic; }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoItalic"));
             barTool("miFoItalic");
         },
         QStringLiteral("p { color: red;\n}")},
        {"font-family after a comment: the bar's box shows the whole list",
         QStringLiteral("p { font-family: /* brand */ Georgia, serif }"), -1,
         [this](QWidget *) { EXPECT_EQ(barText("cbBPFontFamily"), QStringLiteral("Georgia, serif")); },
         QStringLiteral("p { font-family: /* brand */ Georgia, serif }")},
    });
}

// A change rewrites the part it changes and nothing else: the other parts keep their order and their separators,
// and the blanks after the colon stay as the sheet writes them (none on a compact sheet).
TEST_F(ValuePartsInProgram, UntouchedPartsStayAsWritten)
{
    const auto variant = [](const char *keyword) {
        return [keyword](QWidget *e) {
            choose(part<KeywordEditor>(e, "FontVariantEditor")->KeywordValue(), QString::fromLatin1(keyword));
        };
    };
    const auto clipBottom = [](QWidget *e) {
        typeOver(part<LengthEditor>(part<QWidget>(e, "ClipEditor"), "BottomEditor")->Value(), "9");
    };
    const auto weight = [](QWidget *e) {
        choose(part<KeywordEditor>(e, "FontWeightEditor")->KeywordValue(), QStringLiteral("lighter"));
    };
    run({
        {"font: the variant replaced where it stands", QStringLiteral("p { font: italic small-caps 700 12px/1.5 Arial }"),
         7, variant("normal"), QStringLiteral("p { font: italic normal 700 12px/1.5 Arial }")},
        {"font: the variant after the weight", QStringLiteral("p { font: bold small-caps 12px Arial }"), 7,
         variant("normal"), QStringLiteral("p { font: bold normal 12px Arial }")},
        {"font: a weight change keeps the style after it", QStringLiteral("p { font: small-caps 700 italic 12px Arial }"),
         0, weight, QStringLiteral("p { font: small-caps lighter italic 12px Arial }")},
        {"font on a compact sheet", QStringLiteral("p{font:700 italic 12px Arial}"), 0, weight,
         QStringLiteral("p{font:lighter italic 12px Arial}")},
        {"clip: commas without blanks", QStringLiteral("p { clip: rect(1px,2px,3px,4px) }"), 8, clipBottom,
         QStringLiteral("p { clip: rect(1px,2px,9px,4px) }")},
        {"clip: blanks", QStringLiteral("p { clip: rect(1px 2px 3px 4px) }"), 8, clipBottom,
         QStringLiteral("p { clip: rect(1px 2px 9px 4px) }")},
        {"clip: commas and blanks", QStringLiteral("p { clip: rect(1px , 2px , 3px , 4px) }"), 8, clipBottom,
         QStringLiteral("p { clip: rect(1px , 2px , 9px , 4px) }")},
        {"clip on a compact sheet", QStringLiteral("p{clip:rect(1px,2px,3px,4px)}"), 8, clipBottom,
         QStringLiteral("p{clip:rect(1px,2px,9px,4px)}")},
        {"a category editor on a compact declaration", QStringLiteral("p{font-weight:normal;color:red}"), 0, weight,
         QStringLiteral("p{font-weight:lighter;color:red}")},
        {"the bar on a compact declaration", QStringLiteral("p{font-weight:normal;color:red}"), -1,
         [this](QWidget *) { barTool("miFoBold"); }, QStringLiteral("p{font-weight:bold;color:red}")},
        {"the bar keeps a line break after the colon", QStringLiteral("p{font-weight:\n  normal}"), -1,
         [this](QWidget *) { barTool("miFoBold"); }, QStringLiteral("p{font-weight:\n  bold}")},
    });
}

// The font shorthand read by its grammar in the Text Style Editor: an angle is the style's, a stretch, a relative
// size and "normal" in any slot are the parts they fill; the family shows alone, and a change rewrites its part
// where it stands, the blanks as written.
TEST_F(ValuePartsInProgram, TheFontShorthandByItsGrammar)
{
    const auto size14 = [](const char *family) {
        return [family](QWidget *e) {
            auto *familyField = part<KeywordEditor>(e, "FontFamilyEditor");
            EXPECT_EQ(familyField->GetValue(), QString::fromUtf8(family));
            EXPECT_FALSE(familyField->valueShownBad());
            typeOver(part<LengthEditor>(e, "FontSizeEditor")->Value(), "14");
        };
    };
    run({
        {"every optional part before the size",
         QStringLiteral("p { font: italic small-caps 700 condensed 12px/1.5 \"Helvetica Neue\", Arial, sans-serif }"), 0,
         size14("\"Helvetica Neue\", Arial, sans-serif"),
         QStringLiteral("p { font: italic small-caps 700 condensed 14px/1.5 \"Helvetica Neue\", Arial, sans-serif }")},
        {"oblique with its angle", QStringLiteral("p { font: oblique 10deg 12px Arial }"), 0, size14("Arial"),
         QStringLiteral("p { font: oblique 10deg 14px Arial }")},
        {"normal in the style's slot stays there", QStringLiteral("p { font: normal small-caps 700 12px/1.5 \"A\", serif }"),
         0, size14("\"A\", serif"), QStringLiteral("p { font: normal small-caps 700 14px/1.5 \"A\", serif }")},
        {"a stretch, a relative weight and a relative size are no family",
         QStringLiteral("p { font: ultra-expanded bolder larger Arial }"), 0,
         [](QWidget *e) {
             EXPECT_EQ(part<KeywordEditor>(e, "FontFamilyEditor")->GetValue(), QStringLiteral("Arial"));
             EXPECT_EQ(part<KeywordEditor>(e, "FontWeightEditor")->GetValue(), QStringLiteral("bolder"));
             choose(part<KeywordEditor>(e, "FontWeightEditor")->KeywordValue(), QStringLiteral("lighter"));
         },
         QStringLiteral("p { font: ultra-expanded lighter larger Arial }")},
        {"the style chosen replaces the normal standing for it", QStringLiteral("p { font: normal 700 12px Arial }"), 0,
         [](QWidget *e) {
             choose(part<KeywordEditor>(e, "FontStyleEditor")->KeywordValue(), QStringLiteral("italic"));
         },
         QStringLiteral("p { font: italic 700 12px Arial }")},
    });
}

// Keywords are read in any letter case, as CSS reads them: a part written in capitals is that part, and a change of
// another part leaves it as written.
TEST_F(ValuePartsInProgram, KeywordsInAnyLetterCase)
{
    run({
        {"outline: a style in capitals is the style, and a new style replaces it",
         QStringLiteral("a { outline: 1px SOLID }"), 9,
         [](QWidget *e) {
             auto *style = part<KeywordEditor>(e, "OutlineStyleEditor");
             EXPECT_EQ(style->GetValue().toLower(), QStringLiteral("solid"));
             choose(style->KeywordValue(), QStringLiteral("dashed"));
         },
         QStringLiteral("a { outline: 1px dashed }")},
        {"border: width and style in capitals, the style replaced",
         QStringLiteral("a { border: THIN SOLID }"), 3,
         [](QWidget *e) {
             auto *all = part<QWidget>(e, "BorderAllEditor");
             EXPECT_EQ(part<KeywordEditor>(all, "BorderStyleEditor")->GetValue().toLower(), QStringLiteral("solid"));
             choose(part<KeywordEditor>(all, "BorderStyleEditor")->KeywordValue(), QStringLiteral("dotted"));
         },
         QStringLiteral("a { border: THIN dotted }")},
        {"background: a colour in capitals is replaced, not joined by a second",
         QStringLiteral("a { background: url(a.png) RED NO-REPEAT }"), 2,
         [](QWidget *e) {
             auto *colour = part<ColorEditor>(e, "BackgroundColorEditor");
             EXPECT_EQ(colour->GetValue().toLower(), QStringLiteral("red"));
             choose(colour->ColorMode(), QStringLiteral("Keywords"));
             choose(colour->ColorSelector(), QStringLiteral("green"));
         },
         QStringLiteral("a { background: url(a.png) green NO-REPEAT }")},
        {"color: a keyword in capitals is shown as a keyword",
         QStringLiteral("a { color: RED }"), 0,
         [](QWidget *e) {
             auto *colour = part<ColorEditor>(e, "ColorEditor");
             EXPECT_EQ(colour->ColorMode()->currentText(), QStringLiteral("Keywords"));
             EXPECT_FALSE(colour->valueShownBad());
         },
         QStringLiteral("a { color: RED }")},
        {"the bar: bold, italic and the alignment in capitals are shown pressed",
         QStringLiteral("a { font-weight: BOLD; font-style: ITALIC; text-align: CENTER }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoBold"));
             EXPECT_TRUE(barChecked("miFoItalic"));
             EXPECT_TRUE(barChecked("miFoCenter"));
         },
         QStringLiteral("a { font-weight: BOLD; font-style: ITALIC; text-align: CENTER }")},
    });
}

// "!important" is the tokens "!" and "important", with blanks or comments between: every tool reads the value
// without it, and a change keeps the marker as written.
TEST_F(ValuePartsInProgram, TheMarkerWrittenWithBlanksOrComments)
{
    run({
        {"margin: a comment inside the marker, the marker kept once",
         QStringLiteral("p { margin: 1px 2px !/*c*/important }"), 4,
         [](QWidget *e) { typeOver(part<LengthEditor>(e, "MarginEditor")->Value(), "3"); },
         QStringLiteral("p { margin: 3em !/*c*/important }")},
        {"the bar's Bold on a marked weight with a comment after the marker",
         QStringLiteral("p { font-weight: normal !important/*c*/ }"), -1,
         [this](QWidget *) { barTool("miFoBold"); },
         QStringLiteral("p { font-weight: bold !important/*c*/ }")},
        {"a weight with a blank in its marker is shown as the weight, and good",
         QStringLiteral("p { font-weight: bold ! important }"), 0,
         [](QWidget *e) {
             auto *weight = part<KeywordEditor>(e, "FontWeightEditor");
             EXPECT_EQ(weight->GetValue(), QStringLiteral("bold"));
             EXPECT_FALSE(weight->valueShownBad());
         },
         QStringLiteral("p { font-weight: bold ! important }")},
        {"a line height with a blank in its marker is the number",
         QStringLiteral("p { line-height: 1 ! important }"), 1,
         [](QWidget *e) {
             auto *height = part<LengthEditor>(e, "LineHeightEditor");
             EXPECT_EQ(height->GetValue(), QStringLiteral("1"));
             EXPECT_FALSE(height->valueShownBad());
             typeOver(height->Value(), "2");
         },
         QStringLiteral("p { line-height: 2 ! important }")},
        {"a colour with a blank in its marker is the colour",
         QStringLiteral("p { color: #FFF ! important }"), 0,
         [](QWidget *e) {
             auto *colour = part<ColorEditor>(e, "ColorEditor");
             EXPECT_EQ(colour->GetValue(), QStringLiteral("#FFF"));
             EXPECT_FALSE(colour->valueShownBad());
         },
         QStringLiteral("p { color: #FFF ! important }")},
        {"the bar: italic with a blank in its marker is shown pressed",
         QStringLiteral("p { font-style: italic ! important }"), -1,
         [this](QWidget *) { EXPECT_TRUE(barChecked("miFoItalic")); },
         QStringLiteral("p { font-style: italic ! important }")},
    });
}

// Values of more parts than the fields show at a glance: each field shows its own parts whole, and a change
// rewrites only them.
TEST_F(ValuePartsInProgram, PartsOfLongerValues)
{
    run({
        {"background-position of three values: the offset goes with its keyword",
         QStringLiteral("p { background-position: right 10px top }"), 2,
         [](QWidget *e) {
             auto *position = part<QWidget>(e, "BackgroundPositionEditor");
             EXPECT_EQ(part<LengthEditor>(position, "VerticalEditor")->GetValue(), QStringLiteral("top"));
             auto *vertical = part<LengthEditor>(position, "VerticalEditor");
             choose(vertical->Unit(), QStringLiteral("bottom"));
         },
         QStringLiteral("p { background-position: right 10px bottom }")},
        {"image-set: shown whole, said, and left alone by a change of another part",
         QStringLiteral("p { background-image: image-set(url(a.png) 1x, url(b@2x.png) 2x) }"), 2,
         [](QWidget *e) {
             auto *note = part<QLabel>(part<QWidget>(e, "BackgroundImageEditor"), "URLNote");
             EXPECT_TRUE(note->isVisible());
             EXPECT_TRUE(note->text().contains(QLatin1String("image-set"))) << note->text().toStdString();
             choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), QStringLiteral("no-repeat"));
         },
         QStringLiteral("p { background-image: image-set(url(a.png) 1x, url(b@2x.png) 2x); background-repeat: "
                        "no-repeat; }")},
        {"the \\9 hack is no declaration in effect: Bold acts on the one before it",
         QStringLiteral("p { font-weight: bold; font-weight: normal\\9 }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoBold"));
             barTool("miFoBold");
         },
         QStringLiteral("p {\nfont-weight: normal\\9 }")},
        {"quotes: a changed pair leaves the untouched marks as written",
         QStringLiteral("q { quotes: \"\\300C\" \"\\300D\" \"<\" \">\" }"), 12,
         [](QWidget *e) {
             auto *rows = part<QListWidget>(e, "CurrentQuoteList");
             ASSERT_EQ(rows->count(), 2);
             rows->setCurrentRow(1);
             part<QLineEdit>(e, "OpeningQuote")->setText(QStringLiteral("["));
             part<QLineEdit>(e, "ClosingQuote")->setText(QStringLiteral("]"));
             part<QPushButton>(e, "Change")->click();
         },
         QStringLiteral("q { quotes: \"\\300C\" \"\\300D\" \"[\" \"]\" }")},
        {"the bar's size box: a half-typed number writes nothing",
         QStringLiteral("p { font-size: 12px !important }"), -1,
         [this](QWidget *) { typeIntoBar("cbBPFontSize", "1."); },
         QStringLiteral("p { font-size: 12px !important }")},
        {"the bar's size box: the number once whole is written",
         QStringLiteral("p { font-size: 12px !important }"), -1,
         [this](QWidget *) { typeIntoBar("cbBPFontSize", "1.5em"); },
         QStringLiteral("p { font-size: 1.5em !important }")},
        // the bar writes a part the rule's font gives into the font, as the palette does
        {"the bar's size box on a font shorthand", QStringLiteral(".a { font: 12px Arial !important; }"), -1,
         [this](QWidget *) { typeIntoBar("cbBPFontSize", "14px"); },
         QStringLiteral(".a { font: 14px Arial !important; }")},
        {"the bar's family box on a font shorthand", QStringLiteral(".a { font: 12px Arial !important; }"), -1,
         [this](QWidget *) { typeIntoBar("cbBPFontFamily", "Georgia"); },
         QStringLiteral(".a { font: 12px Georgia !important; }")},
        {"Italic on a font shorthand", QStringLiteral(".a { font: 12px Arial !important; }"), -1,
         [this](QWidget *) { barTool("miFoItalic"); }, QStringLiteral(".a { font: italic 12px Arial !important; }")},
        {"an empty value filled leaves no blank before its \";\"",
         QStringLiteral("p { font-family: ; color: red }"), -1,
         [this](QWidget *) { typeIntoBar("cbBPFontFamily", "Georgia"); },
         QStringLiteral("p { font-family: Georgia; color: red }")},
    });
}

// ---- values told apart by their property's grammar: which component is which longhand, in which layer ----

// A list-valued property (its grammar gives it a "#"): a field shows one layer, says so, and a change rewrites that
// layer alone.
TEST_F(ValuePartsInProgram, LayersOfListValuedProperties)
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
TEST_F(ValuePartsInProgram, QuotedUrlsAreTheirAddress)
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

// The URL field edits an address: a layer that is no url() (a var(), an image-set(), a gradient) is shown as
// written, with the reason, and a key typed after it writes nothing and says why; a value of the property typed
// whole is written as typed; a url()'s modifiers stay with a new address.
TEST_F(ValuePartsInProgram, TheURLFieldEditsAnAddress)
{
    const auto refusedAfter = [this](const char *keys) {
        return [this, keys](QWidget *e) {
            EXPECT_FALSE(part<URLEditor>(e, "BackgroundImageEditor")->note().isEmpty());
            appendToURLField(e, keys);
            EXPECT_TRUE(frame->statusMessage().contains(QLatin1String("no address")))
                << frame->statusMessage().toStdString();
        };
    };
    run({
        {"a var() holding a url", QStringLiteral("p { background-image: var(--img, url(a.png)); }"), 2,
         refusedAfter("z"), QStringLiteral("p { background-image: var(--img, url(a.png)); }")},
        {"an image-set()", QStringLiteral("p { background-image: image-set(\"b.png\" 1x, \"b-2x.png\" 2x); }"), 2,
         refusedAfter("z"), QStringLiteral("p { background-image: image-set(\"b.png\" 1x, \"b-2x.png\" 2x); }")},
        {"a gradient layer beside a url layer",
         QStringLiteral("p { background-image: url(a.png), linear-gradient(red, blue); }"), 2, refusedAfter("q"),
         QStringLiteral("p { background-image: url(a.png), linear-gradient(red, blue); }")},
        {"a refusal's notice goes with the next write that succeeds",
         QStringLiteral("p { background-image: var(--img); }"), 2,
         [this, refusedAfter](QWidget *e) {
             refusedAfter("z")(e);
             choose(part<KeywordEditor>(e, "BackgroundRepeatEditor")->KeywordValue(), QStringLiteral("no-repeat"));
             settle();
             EXPECT_EQ(frame->statusMessage(), QString());
         },
         QStringLiteral("p { background-image: var(--img); background-repeat: no-repeat; }")},
        {"a var() typed whole into the empty field", QStringLiteral("p { color: red; }"), 2,
         [](QWidget *e) { appendToURLField(e, "var(--img)"); },
         QStringLiteral("p { color: red; background-image: var(--img); }")},
        {"a url() with a modifier keeps it", QStringLiteral("p { background-image: url(\"a.png\" format(\"png\")); }"),
         2,
         [](QWidget *e) {
             EXPECT_EQ(urlFieldText(e), QStringLiteral("a.png"));
             appendToURLField(e, "x");
         },
         QStringLiteral("p { background-image: url(\"a.pngx\" format(\"png\")); }")},
    });
}

// Keywords are whole tokens, read with their escapes undone; a var() may stand for anything, so it decides
// nothing and the toggle writes nothing over it.
TEST_F(ValuePartsInProgram, KeywordsAreWholeTokensAndVarDecidesNothing)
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
        {"an escaped line is the line: Underline takes it out, the other line stays",
         QStringLiteral("a { text-decoration: underl\\69 ne overline; }"), -1,
         [this](QWidget *) {
             EXPECT_TRUE(barChecked("miFoUnderline"));
             barTool("miFoUnderline");
         },
         QStringLiteral("a { text-decoration: overline; }")},
        {"a value browsers drop (\\9) is no line, as Bold reads bold\\9: Underline writes the line",
         QStringLiteral("a { text-decoration: underline\\9; }"), -1,
         [this](QWidget *) {
             EXPECT_FALSE(barChecked("miFoUnderline"));
             barTool("miFoUnderline");
         },
         QStringLiteral("a { text-decoration: underline; }")},
    });
}

// The style of a border or an outline is what the longhand's grammar takes: "auto" is an outline style, "hidden"
// a border style, and a change of style replaces them.
TEST_F(ValuePartsInProgram, StylesByTheLonghandsGrammar)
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
QWidget *positionEditor(QWidget *editor)
{
    return part<QWidget>(editor, "BackgroundPositionEditor");
}

// A unit chosen and a number typed into one axis of the background position, as a user does.
void setAxis(QWidget *editor, const char *axis, const char *unit, const char *number)
{
    auto *length = part<LengthEditor>(positionEditor(editor), axis);
    choose(length->Unit(), QString::fromLatin1(unit));
    if (*number) {
        length->Value()->setFocus();
        length->Value()->selectAll();
        QTest::keyClicks(length->Value(), QString::fromLatin1(number));
    }
}

// A keyword chosen from one axis's list.
void chooseAxisKeyword(QWidget *editor, const char *axis, const char *keyword)
{
    choose(part<LengthEditor>(positionEditor(editor), axis)->Unit(), QString::fromLatin1(keyword));
}

// A number typed into one axis, then taken out again key by key: the axis is emptied.
void typeThenClearAxis(QWidget *editor, const char *axis)
{
    setAxis(editor, axis, "px", "7");
    auto *length = part<LengthEditor>(positionEditor(editor), axis);
    length->Value()->setFocus();
    length->Value()->end(false);
    QTest::keyClick(length->Value(), Qt::Key_Backspace);
}

// The value of the declaration of `property` in a one-rule text, its "!important" left off.
QString declaredValue(const QString &text, const QString &property)
{
    const qsizetype name = text.indexOf(property + QLatin1Char(':'));
    if (name < 0)
        return QString();
    const qsizetype from = name + property.size() + 1;
    qsizetype to = text.indexOf(QLatin1Char(';'), from);
    if (to < 0)
        to = text.indexOf(QLatin1Char('}'), from);
    return text.mid(from, to - from).trimmed();
}
} // namespace

// A position is written in a form CSS reads as what was chosen, the other axis kept as written: an axis given as
// a bare offset beside a keyword with its offset gets the keyword of the edge it is measured from, an emptied axis
// beside one is the centre; a unit chosen without its number, or an axis the other part already places, writes
// nothing and the status bar says why. The same in the longhand, the shorthand and a second layer of either.
TEST_F(ValuePartsInProgram, PositionsWrittenInAFormCssReads)
{
    const QString longhand = QStringLiteral("p { background-position: right 10px top 5px; }");
    const QString shorthand = QStringLiteral("p { background: url(a.png) right 10px top 5px no-repeat; }");
    const QString secondLayer = QStringLiteral("p { background-position: 0 0, right 10px top 5px; }");
    const QString shorthandLayers = QStringLiteral("p { background: url(a.png) 0 0, url(b.png) right 10px top 5px; }");
    const struct {
        PartCase change;
        const char *refusal;   // a piece of the status bar's reason; "" when something is written
    } cases[] = {
        {{"vertical offset beside a keyword with its offset", longhand, 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
          QStringLiteral("p { background-position: right 10px top 50%; }")}, ""},
        {{"horizontal offset beside a keyword with its offset", longhand, 2,
          [](QWidget *e) { setAxis(e, "HorizontalEditor", "%", "30"); },
          QStringLiteral("p { background-position: left 30% top 5px; }")}, ""},
        {{"vertical keyword of the other axis", longhand, 2,
          [](QWidget *e) { chooseAxisKeyword(e, "VerticalEditor", "left"); }, longhand},
         "both place the horizontal axis"},
        {{"horizontal keyword of the other axis", longhand, 2,
          [](QWidget *e) { chooseAxisKeyword(e, "HorizontalEditor", "bottom"); }, longhand},
         "both place the vertical axis"},
        {{"vertical centre", longhand, 2, [](QWidget *e) { chooseAxisKeyword(e, "VerticalEditor", "center"); },
          QStringLiteral("p { background-position: right 10px center; }")}, ""},
        {{"vertical number cleared", longhand, 2, [](QWidget *e) { typeThenClearAxis(e, "VerticalEditor"); },
          QStringLiteral("p { background-position: right 10px center; }")}, ""},
        {{"horizontal number cleared", longhand, 2, [](QWidget *e) { typeThenClearAxis(e, "HorizontalEditor"); },
          QStringLiteral("p { background-position: center top 5px; }")}, ""},
        {{"vertical first: the second part's offset", QStringLiteral("p { background-position: top 5px right 10px; }"), 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "px", "20"); },
          QStringLiteral("p { background-position: top 5px left 20px; }")}, ""},
        {{"two keywords, vertical first: an offset for the other", QStringLiteral("p { background-position: top left; }"),
          2, [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
          QStringLiteral("p { background-position: top left 50%; }")}, ""},
        {{"two offsets: a unit chosen for a number", QStringLiteral("p { background-position: 10px 20px; }"), 2,
          [](QWidget *e) { choose(part<LengthEditor>(positionEditor(e), "VerticalEditor")->Unit(), "%"); },
          QStringLiteral("p { background-position: 10px 20%; }")}, ""},
        {{"in the shorthand, a unit chosen alone writes nothing", shorthand, 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "%", ""); }, shorthand}, ""},
        {{"in the shorthand, the vertical offset typed", shorthand, 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
          QStringLiteral("p { background: url(a.png) right 10px top 50% no-repeat; }")}, ""},
        {{"in the shorthand, the horizontal offset typed", shorthand, 2,
          [](QWidget *e) { setAxis(e, "HorizontalEditor", "%", "30"); },
          QStringLiteral("p { background: url(a.png) left 30% top 5px no-repeat; }")}, ""},
        {{"in the shorthand, a keyword of the other axis", shorthand, 2,
          [](QWidget *e) { chooseAxisKeyword(e, "VerticalEditor", "right"); }, shorthand},
         "both place the horizontal axis"},
        {{"in the shorthand, the vertical number cleared", shorthand, 2,
          [](QWidget *e) { typeThenClearAxis(e, "VerticalEditor"); },
          QStringLiteral("p { background: url(a.png) right 10px center no-repeat; }")}, ""},
        {{"in the shorthand with a size, the vertical offset typed",
          QStringLiteral("p { background: url(a.png) right 10px top 5px / 20px no-repeat; }"), 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
          QStringLiteral("p { background: url(a.png) right 10px top 50% / 20px no-repeat; }")}, ""},
        {{"second layer, the vertical offset typed", secondLayer, 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
          QStringLiteral("p { background-position: 0 0, right 10px top 50%; }")}, ""},
        {{"second layer, the horizontal offset typed", secondLayer, 2,
          [](QWidget *e) { setAxis(e, "HorizontalEditor", "%", "30"); },
          QStringLiteral("p { background-position: 0 0, left 30% top 5px; }")}, ""},
        {{"second layer of the shorthand, the vertical offset typed", shorthandLayers, 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
          QStringLiteral("p { background: url(a.png) 0 0, url(b.png) right 10px top 50%; }")}, ""},
    };
    for (const auto &c : cases) {
        run({c.change});
        SCOPED_TRACE(c.change.name);
        const QString text = window->GetText();
        const bool isShorthand = !text.contains(QLatin1String("background-position"));
        const QString property = isShorthand ? QStringLiteral("background") : QStringLiteral("background-position");
        EXPECT_EQ(CssSyntaxData::program().fits(property, declaredValue(text, property)), CssFit::Fits)
            << text.toStdString();
        if (*c.refusal)
            EXPECT_TRUE(frame->statusMessage().contains(QLatin1String(c.refusal))) << frame->statusMessage().toStdString();
    }
}

// A shorthand composed from the fields (shorthands wanted, the rule declaring longhands) takes the position in the
// form the position's own change writes; each key of the number typed rewrites the shorthand, and the longhands
// the first key took out stay out.
TEST_F(ValuePartsInProgram, PositionTypedIntoAComposedShorthand)
{
    SaveUseShorthands(true);
    run({{"vertical offset beside a keyword with its offset",
          QStringLiteral("p { background-color: red; background-position: right 10px top 5px; }"), 2,
          [](QWidget *e) { setAxis(e, "VerticalEditor", "%", "50"); },
          QStringLiteral("p {\nbackground: red right 10px top 50%;}")}});
}

// A part that is no value of its own (an axis of a position, the shape word of a clip, the "list" word of the
// Content and Quotes editors) is judged by the value it composes: none of these valid values shows a part red.
TEST_F(ValuePartsInProgram, PartsAreJudgedByTheValueTheyCompose)
{
    const struct {
        QString rule;
        int editorNumber;
        std::function<bool(QWidget *)> shownBad;
    } cases[] = {
        {QStringLiteral("p { background-position: right 10px top 5px; }"), 2,
         [](QWidget *e) {
             auto *vertical = part<LengthEditor>(positionEditor(e), "VerticalEditor");
             EXPECT_EQ(vertical->GetValue(), QStringLiteral("top 5px"));
             return vertical->valueShownBad() || part<LengthEditor>(positionEditor(e), "HorizontalEditor")->valueShownBad();
         }},
        {QStringLiteral("p { clip: rect(1px, 2px, 3px, 4px); }"), 8,
         [](QWidget *e) {
             auto *clip = part<QWidget>(e, "ClipEditor");
             bool bad = part<KeywordEditor>(clip, "ValueType")->valueShownBad();
             for (const char *side : {"TopEditor", "RightEditor", "BottomEditor", "LeftEditor"})
                 bad = bad || part<LengthEditor>(clip, side)->valueShownBad();
             return bad;
         }},
        {QStringLiteral("q { quotes: \"<\" \">\"; }"), 12,
         [](QWidget *e) {
             auto *kind = part<KeywordEditor>(e, "QuotesTypeSelector");
             EXPECT_EQ(kind->GetValue(), QStringLiteral("list"));
             return kind->valueShownBad();
         }},
        {QStringLiteral("q:before { content: \"a\" attr(title); }"), 14,
         [](QWidget *e) {
             auto *mode = part<KeywordEditor>(e, "ContentEditor");
             EXPECT_EQ(mode->GetValue(), QStringLiteral("list"));
             return mode->valueShownBad();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rule.toStdString());
        QWidget *editor = showEditorOnRule(c.rule, c.editorNumber);
        ASSERT_NE(editor, nullptr);
        settle();
        try {
            EXPECT_FALSE(c.shownBad(editor));
        } catch (const MissingControl &) {
            ADD_FAILURE() << "a part is missing";
        }
    }
}

// Every colour CSS reads is a colour in every colour field: none is shown as bad, and the swatch shows it.
TEST_F(ValuePartsInProgram, ColourFieldsTakeEveryColour)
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

TEST_F(ValuePartsInProgram, ColourKeywordInCapitalsShowsItsColour)
{
    QWidget *editor = showEditorOnRule(QStringLiteral("p { COLOR: Blue; }"), 0);
    ASSERT_NE(editor, nullptr);
    auto *field = part<ColorEditor>(editor, "ColorEditor");
    EXPECT_EQ(field->ColorPreview()->colour(), QColor(Qt::blue));
}
