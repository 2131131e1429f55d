#include <gtest/gtest.h>

#include "shell/ColourCommands.h"
#include "shell/CorePropertiesToolbar.h"
#include "model/ValueChecker.h"
#include "properties/DeclarationValue.h"
#include "model/ColourValues.h"

namespace {

const QStringList kEmSizes = {"",     ".6em", ".7em",  ".8em",  ".9em",  "1em",
                              "1.1em", "1.2em", "1.3em", "1.4em", "1.5em", "2em"};
const QStringList kKeywordSizes = {"", "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"};

CoreToolbarState stateOf(const QString &block)
{
    return ReadCoreToolbarState(SplitCoreToolbarDeclarations(block));
}

} // namespace

// ---- reading a block --------------------------------------------------------------------------------

TEST(CoreToolbarSplit, EachDeclarationIsReadWhole)
{
    struct Case {
        const char *block;
        QStringList items;
    };
    const Case cases[] = {
        {"{}", {}},
        {"{", {}},
        {"", {}},
        {"{color: red}", {"color: red"}},
        {"{color: red; font-weight: bold;}", {"color: red", "font-weight: bold"}},
        // A rule still being typed: its last declaration is the rule's as much as the others (the toggles read it).
        {"{color: red", {"color: red"}},
        {"{color: red; font-weight: bold", {"color: red", "font-weight: bold"}},
        // A comment standing alone is an item of its own; a ";" inside it ends nothing.
        {"{/* a; b */ color: red}", {"/* a; b */", "color: red"}},
        // A comment after a value, or between its parts, is never where the value ends.
        {"{color: red /* note */ }", {"color: red"}},
        {"{font: 12px/1.5 /* body */ Arial, sans-serif; color: red}",
         {"font: 12px/1.5 /* body */ Arial, sans-serif", "color: red"}},
        {"{font-family: \"Red Hat Text\", /* brand */ Arial;}", {"font-family: \"Red Hat Text\", /* brand */ Arial"}},
        // The marker is the tokens "!" and "important", a comment between them included, one after them not.
        {"{margin: 1px !/*c*/important/*d*/;}", {"margin: 1px !/*c*/important"}},
        {"{\n\tcolor: red;\n\tfont-style: italic;\n}", {"color: red", "font-style: italic"}},
        // A ";" inside a string or brackets belongs to its declaration.
        {"{font-family: \"Sans;Serif\", 'A;B', serif; font-size: 12px}",
         {"font-family: \"Sans;Serif\", 'A;B', serif", "font-size: 12px"}},
        {"{background: url(data:image/png;base64,AAAA) no-repeat; color: red}",
         {"background: url(data:image/png;base64,AAAA) no-repeat", "color: red"}},
        // A "}" or ";" inside a string, a comment or an escape ends nothing; an unclosed string runs on to the end
        // of its line, as a browser reads it.
        {"{content: \"}\"; color: red}", {"content: \"}\"", "color: red"}},
        {"{font-weight: 400; /* note; with } brace */ font-weight: bold !important;}",
         {"font-weight: 400", "/* note; with } brace */", "font-weight: bold !important"}},
        {"{content: \\}; color: red}", {"content: \\}", "color: red"}},
        {"{content: \"a; color: red}", {"content: \"a; color: red}"}},
        {"{content: \"a;\n color: red}", {"content: \"a;\n color: red"}},
        // A rule nested in the block is none of its declarations.
        {"{color: red; & a { font-size: 9px; } font-weight: bold;}", {"color: red", "font-weight: bold"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitCoreToolbarDeclarations(QString::fromUtf8(c.block)), c.items) << c.block;
}

TEST(CoreToolbarRead, ChecksFollowTheRulesDeclarations)
{
    struct Case {
        const char *block;
        bool bold, italic, underline, lineThrough, left, center, right, justify;
    };
    const Case cases[] = {
        {"{font-weight: 700;}", false, false, false, false, false, false, false, false},
        {"{font-weight: bolder;}", true, false, false, false, false, false, false, false},
        {"{FONT-WEIGHT: Bold !important;}", true, false, false, false, false, false, false, false},
        {"{font-style: oblique;}", false, false, false, false, false, false, false, false},
        {"{font-style: Italic !important;}", false, true, false, false, false, false, false, false},
        {"{font-style: italic bold;}", false, false, false, false, false, false, false, false},
        {"{text-decoration: none;}", false, false, false, false, false, false, false, false},
        {"{text-decoration: underline line-through;}", false, false, true, true, false, false, false, false},
        {"{text-align: Justify;}", false, false, false, false, false, false, false, true},
        {"{text-align: start;}", false, false, false, false, false, false, false, false},
        // Two alignments check both tools: a refresh only adds checks.
        {"{text-align: left; text-align: center;}", false, false, false, false, true, true, false, false},
        {"{text-align: right}", false, false, false, false, false, false, true, false},
        // Inside a comment nothing counts; a comment between the colon and the value, or a marker written with
        // blanks or comments, hides nothing.
        {"{/* font-weight: bold; */}", false, false, false, false, false, false, false, false},
        {"{font-weight: /* heavy */ bold}", true, false, false, false, false, false, false, false},
        {"{font-style: /* c */ italic; text-decoration: /* u */ underline}", false, true, true, false, false, false,
         false, false},
        {"{font-style: italic ! important; text-align: CENTER !/* c */important}", false, true, false, false, false,
         true, false, false},
        // Colours leave the bar as it is.
        {"{color: red; background-color: blue;}", false, false, false, false, false, false, false, false},
    };
    for (const Case &c : cases) {
        const CoreToolbarState state = stateOf(QString::fromUtf8(c.block));
        EXPECT_EQ(state.bold, c.bold) << c.block;
        EXPECT_EQ(state.italic, c.italic) << c.block;
        EXPECT_EQ(state.underline, c.underline) << c.block;
        EXPECT_EQ(state.lineThrough, c.lineThrough) << c.block;
        EXPECT_EQ(state.left, c.left) << c.block;
        EXPECT_EQ(state.center, c.center) << c.block;
        EXPECT_EQ(state.right, c.right) << c.block;
        EXPECT_EQ(state.justify, c.justify) << c.block;
    }
}

TEST(CoreToolbarRead, FontFamilyAndSizeGiveTheComboTextsAsWritten)
{
    const CoreToolbarState state =
        stateOf(QStringLiteral("{font-family: Verdana, \"DejaVu Sans\"; font-size: 12px !important;}"));
    EXPECT_TRUE(state.hasFontFamily);
    EXPECT_EQ(state.fontFamily, "Verdana, \"DejaVu Sans\"");
    EXPECT_TRUE(state.hasFontSize);
    EXPECT_EQ(state.fontSize, "12px");
    EXPECT_EQ(state.fontSizeList.size(), 14);
    EXPECT_EQ(state.fontSizeList.value(5), "12px");

    // A quoted family holding ";" is shown whole, and a nested rule's size is not the rule's.
    const CoreToolbarState quoted = stateOf(
        QStringLiteral("{font-family: \"Sans;Serif\", serif; font-size: 2em; & b { font-size: 9px; }}"));
    EXPECT_EQ(quoted.fontFamily, "\"Sans;Serif\", serif");
    EXPECT_EQ(quoted.fontSize, "2em");

    // The last declaration of a property sets the text, unless an earlier one marked "!important" is in effect:
    // the field shows what a write would change.
    EXPECT_EQ(stateOf(QStringLiteral("{font-size: 1em; font-size: larger;}")).fontSize, "larger");
    EXPECT_EQ(stateOf(QStringLiteral("{font-size: 1em !important; font-size: larger;}")).fontSize, "1em");
    EXPECT_EQ(stateOf(QStringLiteral("{font-family: Georgia !important; font-family: serif}")).fontFamily, "Georgia");
    EXPECT_EQ(stateOf(QStringLiteral("{font-family: A !important; font-family: B ! important}")).fontFamily, "B");

    const CoreToolbarState none = stateOf(QStringLiteral("{color: red;}"));
    EXPECT_FALSE(none.hasFontFamily);
    EXPECT_FALSE(none.hasFontSize);
    EXPECT_TRUE(none.fontSizeList.isEmpty());
}

TEST(CoreToolbarRead, SizeListSuitsTheValuesUnit)
{
    struct Case {
        const char *value;
        QStringList entries;
    };
    const Case cases[] = {
        {"12pt", {"", "8pt", "9pt", "10pt", "11pt", "12pt", "13pt", "14pt", "15pt", "16pt", "18pt", "20pt", "22pt",
                  "24pt"}},
        {"12px", {"", "8px", "9px", "10px", "11px", "12px", "13px", "14px", "15px", "16px", "18px", "20px", "22px",
                  "24px"}},
        {"90%", {"", "60%", "70%", "80%", "90%", "100%", "110%", "120%", "130%", "140%", "150%", "200%"}},
        {"0", kEmSizes},
        {"1.2em", kEmSizes},
        {"2cm", kEmSizes},
        {"larger", kKeywordSizes},
        {"", kKeywordSizes},
        // An upper-case unit makes no length.
        {"12PT", kKeywordSizes},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FontSizeSelectorEntries(QString::fromUtf8(c.value)), c.entries) << c.value;
}

// ---- toggles ----------------------------------------------------------------------------------------

TEST(CoreToolbarToggle, WritesFollowTheRule)
{
    using W = CorePropertyWrite;
    struct Case {
        CoreToggle toggle;
        QStringList declarations;
        QList<W> writes;
    };
    const Case cases[] = {
        {CoreToggle::Bold, {"font-weight: 700;"}, {W{"bold", 1002}}},
        {CoreToggle::Bold, {"font-weight: bolder;"}, {W{"", 1002}}},
        {CoreToggle::Bold, {"color: red;"}, {W{"bold", 1002}}},
        {CoreToggle::Bold, {}, {W{"bold", 1002}}},
        {CoreToggle::Italic, {"font-style: oblique;"}, {W{"italic", 1012}}},
        {CoreToggle::Italic, {"font-style: Italic !important;"}, {W{"", 1012}}},
        {CoreToggle::Underline, {"text-decoration: none;"}, {W{"none underline", 1013}}},
        {CoreToggle::Underline, {"text-decoration: underline line-through;"}, {W{"line-through", 1013}}},
        {CoreToggle::LineThrough, {"text-decoration: underline line-through;"}, {W{"underline", 1013}}},
        {CoreToggle::LineThrough, {"text-decoration: line-through"}, {W{"", 1013}}},
        {CoreToggle::Underline, {"color: red;"}, {W{"underline", 1013}}},
        {CoreToggle::Underline, {"TEXT-DECORATION: UNDERLINE;"}, {W{"", 1013}}},
        // The declaration in effect is the one switched.
        {CoreToggle::Bold, {"font-weight: bold;", "color: red;", "font-weight: normal;"}, {W{"bold", 1002}}},
        // The importance marker stays with the value and never becomes the whole value (the writer keeps the
        // declaration's marker where it stands).
        {CoreToggle::Underline, {"text-decoration: underline !important;"}, {W{"", 1013}}},
        {CoreToggle::Underline, {"text-decoration: overline !important;"}, {W{"underline overline !important", 1013}}},
        {CoreToggle::Bold, {"font-weight: 400 !important;"}, {W{"bold", 1002}}},
        // A `font` that gives the part: the keyword goes into it, as the palette writes it; a later longhand
        // gives the part over it; a part a var() may hold goes after the shorthand.
        {CoreToggle::Italic, {"font: 12px Arial !important;"}, {W{"italic 12px Arial !important", 1012, "font"}}},
        {CoreToggle::Bold, {"font: bold 12px/1.5 Arial;"}, {W{"12px/1.5 Arial", 1002, "font"}}},
        {CoreToggle::Bold, {"font: bold 12px Arial;", "font-weight: normal;"}, {W{"bold", 1002}}},
        {CoreToggle::Bold, {"font: var(--font);"}, {W{"bold", 1002, "", true}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CoreToggleWrites(c.toggle, c.declarations), c.writes) << c.declarations.join(QLatin1Char('|')).toStdString();
}

// The decoration lines go together, whatever else the value gives, so every value written is one the value
// checker takes; the later of the shorthand and its line longhand gets the line; nothing goes beside a var()
// that may stand for any part.
TEST(CoreToolbarToggle, DecorationLinesGoWithLines)
{
    struct Case {
        CoreToggle toggle;
        QStringList declarations;
        QString property;   // "" for none written
        QString value;
        bool refused = false;
    };
    const Case cases[] = {
        {CoreToggle::LineThrough, {"text-decoration: underline dotted red"}, "text-decoration",
         "underline line-through dotted red"},
        {CoreToggle::LineThrough, {"text-decoration: underline line-through dotted red"}, "text-decoration",
         "underline dotted red"},
        {CoreToggle::Underline, {"text-decoration: wavy #c00 overline !important"}, "text-decoration",
         "underline overline wavy #c00 !important"},
        {CoreToggle::Underline, {"text-decoration: underline dotted"}, "text-decoration", "dotted"},
        // The line longhand beside a shorthand before it: the longhand is where the lines take effect.
        {CoreToggle::LineThrough, {"text-decoration: none", "text-decoration-line: underline"},
         "text-decoration-line", "underline line-through"},
        {CoreToggle::Underline, {"text-decoration-line: underline overline"}, "text-decoration-line", "overline"},
        {CoreToggle::LineThrough, {"text-decoration-line: underline", "text-decoration: overline"},
         "text-decoration", "overline line-through"},
        // A CSS-wide keyword is the whole value: the line replaces it.
        {CoreToggle::Underline, {"text-decoration: inherit"}, "text-decoration", "underline"},
        // A var() that may be the line, its style or its colour takes nothing beside it.
        {CoreToggle::Underline, {"text-decoration: var(--x)"}, "", "", true},
        {CoreToggle::LineThrough, {"text-decoration-line: var(--lines)"}, "", "", true},
        // A var() standing for the colour beside a line and a style: the line is placed.
        {CoreToggle::LineThrough, {"text-decoration: underline dotted var(--c)"}, "text-decoration",
         "underline line-through dotted var(--c)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declarations.join(QLatin1Char('|')).toStdString());
        QString refusal;
        const QList<CorePropertyWrite> writes = CoreToggleWrites(c.toggle, c.declarations, &refusal);
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << refusal.toStdString();
        if (c.property.isEmpty()) {
            EXPECT_TRUE(writes.isEmpty());
            continue;
        }
        ASSERT_EQ(writes.size(), 1);
        const QString name = writes[0].name.isEmpty() ? QStringLiteral("text-decoration") : writes[0].name;
        EXPECT_EQ(name, c.property);
        EXPECT_EQ(writes[0].value, c.value);
        EXPECT_TRUE(IsValidPropertyValue(name, splitImportant(writes[0].value, nullptr))) << writes[0].value.toStdString();
    }
}

TEST(CoreToolbarColour, BackgroundColourGoesWhereItTakesEffect)
{
    struct Case {
        QStringList declarations;
        QString value;
        bool toEnd;
    };
    const Case cases[] = {
        {{"background-color: red", "background: blue"}, "#00ff00", true},
        {{"background: blue !important"}, "#00ff00 !important", true},
        {{"background: blue", "background-color: red"}, "#00ff00", false},
        {{"color: red"}, "#00ff00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declarations.join(QLatin1Char('|')).toStdString());
        const CorePropertyWrite write = CoreColourWrite(CoreProperty::BackgroundColor, "#00ff00", c.declarations);
        EXPECT_EQ(write.value, c.value);
        EXPECT_EQ(write.toEnd, c.toEnd);
    }
    // The text colour has no shorthand to follow.
    EXPECT_FALSE(CoreColourWrite(CoreProperty::Color, "red", {"color: blue"}).toEnd);
}

TEST(CoreToolbarAlignment, UncheckedWritesCheckedRemoves)
{
    EXPECT_EQ(AlignmentClickValue(0, "center"), "center");
    EXPECT_EQ(AlignmentClickValue(1, "center"), "");
}

// ---- colours ----------------------------------------------------------------------------------------

TEST(ColourCommands, ChosenColoursAreWrittenAsSixLowerCaseDigits)
{
    struct Case {
        int red, green, blue;
        const char *css;
    };
    const Case cases[] = {
        {255, 0, 0, "#ff0000"}, {0, 0, 255, "#0000ff"}, {0, 0, 0, "#000000"}, {171, 205, 239, "#abcdef"}};
    for (const Case &c : cases)
        EXPECT_EQ(ColourCssValue(RGBColor(c.red, c.green, c.blue)), c.css);
    EXPECT_EQ(TextColourCommand().number, 1004);
    EXPECT_EQ(BackgroundColourCommand().number, 1015);
}
