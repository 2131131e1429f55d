#include "DeclarationTestSupport.h"

#include "document/TypeAhead.h"
#include "model/ValueLists.h"

namespace {

struct StartCase {
    const char *name;
    const char *before;   // text and caret ("|") before the key goes in
    char16_t code;
    bool setting;
    TypeAheadAction action;
};

class StartTypeAheadTable : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartTypeAheadTable, DecidesWhatTheKeyDoesToTheDelay)
{
    const Marked m = marked(QString::fromUtf8(GetParam().before));
    EXPECT_EQ(startTypeAhead(GetParam().code, GetParam().setting, m.text, m.caret), GetParam().action);
}

const StartCase kStarts[] = {
    // No word is typed after a break: the delay stops, so no list opens to take the keys that follow.
    {"BraceStops", "p |", u'{', true, TypeAheadAction::StopTimer},
    {"EnterAfterBraceStops", "p {|", u'\r', true, TypeAheadAction::StopTimer},
    {"EnterAfterSemicolonStops", "p {color: red;|", u'\r', true, TypeAheadAction::StopTimer},
    {"BlankAfterSemicolonStops", "p {color: red;|", u' ', true, TypeAheadAction::StopTimer},
    {"BlankAfterColonStops", "p {color:|", u' ', true, TypeAheadAction::StopTimer},
    {"TabStops", "p {|", u'\t', true, TypeAheadAction::StopTimer},
    {"BlankAfterAWordStops", "p {co|", u' ', true, TypeAheadAction::StopTimer},
    {"LetterAfterBraceRestarts", "p {|", u'c', true, TypeAheadAction::RestartTimer},
    {"LetterInWordRestarts", "p {co|", u'l', true, TypeAheadAction::RestartTimer},
    {"LetterAfterColonRestarts", "p {color:r|", u'e', true, TypeAheadAction::RestartTimer},
    {"DigitZeroDoesNothing", "p {margin:|", u'0', true, TypeAheadAction::Nothing},
    {"DigitRestarts", "p {font-weight:|", u'7', true, TypeAheadAction::RestartTimer},
    {"LetterAfterBlankRestarts", "p { c|", u'o', true, TypeAheadAction::RestartTimer},
    {"LetterAfterLineBreakRestarts", "p {\n  c|", u'o', true, TypeAheadAction::RestartTimer},
    {"FirstLetterOnALineAfterSemicolonRestarts", "p {\ncolor: red;\n|", u'c', true, TypeAheadAction::RestartTimer},
    {"FirstLetterAfterBlankLinesRestarts", "p {\n\n  \n|", u'c', true, TypeAheadAction::RestartTimer},
    {"LetterInSecondValueWordDoesNothing", "p {font: bold i|", u't', true, TypeAheadAction::Nothing},
    {"LetterInSelectorDoesNothing", "h|", u'1', true, TypeAheadAction::Nothing},
    {"LetterAfterARuleDoesNothing", "p {}\n|", u'h', true, TypeAheadAction::Nothing},
    {"ColonStops", "p {color|", u':', true, TypeAheadAction::StopTimer},
    {"SemicolonStops", "p {color: red|", u';', true, TypeAheadAction::StopTimer},
    {"BackspaceStops", "p {co|", 8, true, TypeAheadAction::StopTimer},
    {"OtherCharacterDoesNothing", "p {|", u'-', true, TypeAheadAction::Nothing},
    {"SettingOffTypingDoesNothing", "p {|", u'c', false, TypeAheadAction::Nothing},
    {"SettingOffBraceDoesNothing", "p |", u'{', false, TypeAheadAction::Nothing},
    {"CtrlSpaceOpensEvenWithSettingOff", "p {|", 0, false, TypeAheadAction::OpenNow},
    {"CtrlSpaceAfterColonOpens", "p {color:|", 0, true, TypeAheadAction::OpenNow},
    {"CtrlSpaceAfterBlankOpens", "p { |", 0, true, TypeAheadAction::OpenNow},
    {"CtrlSpaceAfterColonAndBlankOpens", "h1 {color: |", 0, true, TypeAheadAction::OpenNow},
    {"CtrlSpaceOnANewLineAfterAValueOpens", "h1 {color: red;\n|", 0, true, TypeAheadAction::OpenNow},
    {"CtrlSpaceAfterSelectorBlankDoesNothing", "h1 |", 0, true, TypeAheadAction::Nothing},
};

INSTANTIATE_TEST_SUITE_P(Keys, StartTypeAheadTable, ::testing::ValuesIn(kStarts),
                         [](const auto &info) { return std::string(info.param.name); });

QStringList popup(const char *withCaret, const TypeAheadSheetLists &sheet = {})
{
    const Marked m = marked(QString::fromUtf8(withCaret));
    const TypeAheadRequest request = typeAheadRequest(m.text, m.caret);
    return typeAheadPopupEntries(typeAheadChoices(request, sheet), request.word);
}

TEST(TypeAheadLists, PropertyNamesAfterBraceAreAllSortedWithTheBrace)
{
    const QStringList shown = popup("p {|");
    EXPECT_EQ(shown.size(), 86);
    EXPECT_TRUE(shown.contains(QStringLiteral("}")));
    EXPECT_TRUE(shown.contains(QStringLiteral("text-direction")));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }));
}

TEST(TypeAheadLists, PrefixNarrowsPropertyNames)
{
    const QStringList shown = popup("p {co|");
    EXPECT_EQ(shown, (QStringList{QStringLiteral("color"), QStringLiteral("content")}));
    EXPECT_TRUE(popup("p {color: red;border-top-c|").contains(QStringLiteral("border-top-color")));
}

TEST(TypeAheadLists, ColourValuesAreKeywordsAndTheSheetsValidColours)
{
    InitValueLists();
    TypeAheadSheetLists sheet;
    sheet.colors = {QStringLiteral("#ff0000"), QStringLiteral("notacolour"), QStringLiteral(" red"),
                    QStringLiteral("#00ff00")};
    const QStringList shown = popup("p {color:|", sheet);
    EXPECT_TRUE(shown.contains(QStringLiteral("inherit")));
    EXPECT_TRUE(shown.contains(QStringLiteral("#ff0000")));
    EXPECT_FALSE(shown.contains(QStringLiteral("notacolour")));
    EXPECT_FALSE(shown.contains(QStringLiteral("px")));
    EXPECT_FALSE(shown.contains(QStringLiteral("em")));
    EXPECT_EQ(shown.count(QStringLiteral("red")), 1);
    EXPECT_EQ(popup("p {color:re|", sheet), (QStringList{QStringLiteral("red")}));
}

TEST(TypeAheadLists, ValueKeywordsDropUnitPlaceholders)
{
    const QStringList shown = popup("p {font-size:|");
    EXPECT_TRUE(shown.contains(QStringLiteral("x-large")));
    EXPECT_TRUE(shown.contains(QStringLiteral("inherit")));
    for (const char *unit : {"em", "ex", "px", "pt", "in", "mm", "cm", "%"})
        EXPECT_FALSE(shown.contains(QLatin1StringView(unit))) << unit;
}

TEST(TypeAheadLists, FontsOfTheSheetOnceForFontFamily)
{
    TypeAheadSheetLists sheet;
    sheet.fonts = {QStringLiteral("georgia"), QStringLiteral("georgia")};
    const QStringList shown = popup("p {font-family:g|", sheet);
    EXPECT_EQ(shown.count(QStringLiteral("georgia")), 1);
}

TEST(TypeAheadLists, BlanksBeforeTheWordStillAskForTheList)
{
    EXPECT_EQ(popup("h1 { col|"), QStringList{QStringLiteral("color")});
    EXPECT_EQ(popup("h1 {col|"), QStringList{QStringLiteral("color")});
    EXPECT_TRUE(popup("p {\n  font-s|").contains(QStringLiteral("font-size")));
    EXPECT_TRUE(popup("p {color: |").contains(QStringLiteral("red")));
    EXPECT_EQ(popup("p {color:  re|"), QStringList{QStringLiteral("red")});
    EXPECT_TRUE(popup("p {font: bold ita|").isEmpty());   // a second word of a value is no list's prefix
}

// An open list follows the word as it is typed or erased, showing what an opening for that word would show.
TEST(TypeAheadLists, AnOpenListShowsWhatAnOpeningForTheWordWouldShow)
{
    InitValueLists();
    TypeAheadSheetLists sheet;
    sheet.colors = {QStringLiteral("#ff0000"), QStringLiteral("Red")};
    for (const char *property : {"p {|", "p {color:|"}) {
        const Marked m = marked(QString::fromUtf8(property));
        const QStringList all = typeAheadChoices(typeAheadRequest(m.text, m.caret), sheet);
        for (const char *word : {"", "c", "co", "col", "color", "re", "red", "R", "zz", "#f"}) {
            const QString typed = m.text + QString::fromUtf8(word);
            const TypeAheadRequest request = typeAheadRequest(typed, typed.size());
            EXPECT_EQ(typeAheadShownEntries(all, request.word),
                      typeAheadPopupEntries(typeAheadChoices(request, sheet), request.word))
                << property << word;
        }
    }
}

// The lines above the caret's are read only while blanks and line breaks are all that stand before the word.
TEST(TypeAheadLists, TheBreakBeforeTheWordMayStandOnALineAbove)
{
    for (const char *found : {"p {", "p {\n  co", "x;", ": re", "a }"})
        EXPECT_TRUE(typeAheadContextFound(QString::fromUtf8(found))) << found;
    for (const char *needsMore : {"", "co", "  ", "  co", "\t  co"})
        EXPECT_FALSE(typeAheadContextFound(QString::fromUtf8(needsMore))) << needsMore;
}

// A piece of a long line around the caret decides the type-ahead only when it holds all the type-ahead looks at:
// the word after the caret to its end, and before the caret two punctuation breaks (the one the list depends on
// and the one before the property name of a value), or the line's start.
TEST(TypeAheadLists, APieceOfALineSufficesOnlyWithTheBreaksAroundTheCaret)
{
    const struct {
        const char *before, *after;
        bool atLineStart, atLineEnd, suffices;
    } cases[] = {
        {"x}p{color:re", "d;}", false, false, true},
        {"p{color:re", "d;}", true, false, true},        // the line's start bounds it
        {"color:   re", "d;}", false, false, false},      // the property's own start is not in the piece
        {"{  co", "lor", false, true, false},             // only one break before the caret
        {"a;b{  co", "lor", false, true, true},           // the line's end bounds the word
        {"a;b{  co", "lor", false, false, false},         // the word after the caret may go on
        {"a; b { co", "lor ", false, false, true},        // a blank ends the word
    };
    for (const auto &c : cases) {
        EXPECT_EQ(typeAheadPieceSuffices(QString::fromUtf8(c.before), c.atLineStart, QString::fromUtf8(c.after),
                                         c.atLineEnd),
                  c.suffices)
            << c.before << "|" << c.after;
    }
}

// Only the lists a property's values draw on are built for its popup.
TEST(TypeAheadLists, SheetListsEachPropertyNeeds)
{
    InitValueLists();
    const struct {
        const char *property;
        bool colors, urls, fonts;
    } cases[] = {
        {"color", true, false, false},           {"background-color", true, false, false},
        {"background-image", false, true, false}, {"list-style-image", false, true, false},
        {"cursor", false, true, false},          {"font-family", false, false, true},
        {"font", false, false, false},           {"margin", false, false, false},
        {"", false, false, false},
    };
    for (const auto &c : cases) {
        const TypeAheadSheetNeeds needs = typeAheadSheetNeeds(QString::fromLatin1(c.property));
        EXPECT_EQ(needs.colors, c.colors) << c.property;
        EXPECT_EQ(needs.urls, c.urls) << c.property;
        EXPECT_EQ(needs.fonts, c.fonts) << c.property;
    }
}

TEST(TypeAheadLists, NoPopupCases)
{
    EXPECT_TRUE(popup("p {color :|").isEmpty());          // no property name before the colon
    EXPECT_TRUE(popup("p {zzz|").isEmpty());              // nothing begins with the prefix
    EXPECT_TRUE(popup("p {content|").isEmpty());          // the only entry is the word itself
    TypeAheadSheetLists sheet;
    sheet.fonts = {QStringLiteral("Georgia"), QStringLiteral("Garamond")};
    EXPECT_TRUE(popup("p {font-family:G|", sheet).isEmpty());   // a capital never shows a popup
    EXPECT_TRUE(popup("|").isEmpty());
}

struct ChoiceCase {
    const char *name;
    const char *before;   // "|" = caret
    const char *choice;
    int kind;
    const char *after;    // "|" = caret after the choice
};

class TypeAheadChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TypeAheadChoiceTable, WritesTheChoiceWithTheSeparators)
{
    const Marked m = marked(QString::fromUtf8(GetParam().before));
    const auto edit = typeAheadChoiceEdit(m.text, m.caret, QString::fromUtf8(GetParam().choice), GetParam().kind,
                                          defaultSeparators());
    QString out = m.text;
    if (edit) {
        out = edit->appliedTo(m.text);
        out.insert(edit->selectionStart, QLatin1Char('|'));
    }
    EXPECT_EQ(out, QString::fromUtf8(GetParam().after));
}

const ChoiceCase kChoices[] = {
    {"CloseBrace", "p {|\na {}", "}", TypeAheadKind::PropertyName, "p {}|\na {}"},
    {"PropertyReplacesWord", "p {co|", "color", TypeAheadKind::PropertyName, "p {\ncolor:|"},
    {"PropertyColonNotDoubled", "p {co|: red}", "color", TypeAheadKind::PropertyName, "p {\ncolor:| red}"},
    {"PropertyWordAroundCaret", "p {c|o}", "color", TypeAheadKind::PropertyName, "p {\ncolor:|}"},
    {"PropertyEmptyWordInserted", "p {|}", "margin", TypeAheadKind::PropertyName, "p {\nmargin:|}"},
    {"ValueReplacesWord", "p {color:re|", "red", TypeAheadKind::PropertyValue, "p {color: red;\n|"},
    {"ValueSemicolonNotDoubled", "p {color:re|;}", "red", TypeAheadKind::PropertyValue, "p {color: red;\n|}"},
    // What the user typed before the word stays: only the word is replaced.
    {"PropertyAfterBlanksKeepsThem", "p {  co|", "color", TypeAheadKind::PropertyName, "p {  color:|"},
    {"PropertyOnAnIndentedLine", "p {\n    col|", "color", TypeAheadKind::PropertyName, "p {\n    color:|"},
    {"PropertyOnANewLineAfterADeclaration", "p {\n  margin: 0;\n  fo|", "font", TypeAheadKind::PropertyName,
     "p {\n  margin: 0;\n  font:|"},
    {"PropertyEmptyWordOnAnIndentedLine", "p {\n  |\n}", "margin", TypeAheadKind::PropertyName,
     "p {\n  margin:|\n}"},
    {"ValueAfterBlankKeepsIt", "p {color: re|", "red", TypeAheadKind::PropertyValue, "p {color: red;\n|"},
    {"ValueAfterTwoBlanksKeepsThem", "p {color:  re|", "red", TypeAheadKind::PropertyValue, "p {color:  red;\n|"},
    {"ValueAfterBlankEmptyWord", "p {color: |}", "red", TypeAheadKind::PropertyValue, "p {color: red;\n|}"},
    {"EmptyChoiceNothing", "p {|", "", TypeAheadKind::PropertyName, "p {"},
    {"UnknownKindNothing", "p {|", "color", 0, "p {"},
};

INSTANTIATE_TEST_SUITE_P(Choices, TypeAheadChoiceTable, ::testing::ValuesIn(kChoices),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TypeAheadChoice, LastPropertySeparatorGoesBeforeTheBrace)
{
    FormattingSeparators sep;
    sep.lastProperty = QStringLiteral("\r\n");
    const auto edit = typeAheadChoiceEdit(QStringLiteral("p {color: red;"), 14, QStringLiteral("}"),
                                          TypeAheadKind::PropertyName, sep.withLineBreak(QStringLiteral("\r\n")));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->appliedTo(QStringLiteral("p {color: red;")), QStringLiteral("p {color: red;\r\n}"));
}

} // namespace

// No list is for the author's own words: a comment, a string or an address still open at the caret.
TEST(TypeAheadLists, NoListInsideACommentOrAString)
{
    const struct {
        const char *before;   // "|" marks the caret
        bool inside;
    } cases[] = {
        {"/* Brand color: bl|", true},
        {"p {\n  /* Brand color: bl|", true},
        {"p { content: \"color: bl|", true},
        {"p { content: 'a\\' b: c|", true},
        {"p { background: url(a: b|", true},
        {"/* done */ p { color: bl|", false},
        {"p { content: \"x\"; color: bl|", false},
        {"p { content: \"x\n color: bl|", false},   // a line break ends a string left open
        {"p { color: bl|", false},
        {"\"/*\" p { color: bl|", false},
        {"/*/ p { color: bl|", true},
    };
    for (const auto &c : cases) {
        const Marked m = marked(QString::fromUtf8(c.before));
        EXPECT_EQ(typeAheadInsideText(m.text, m.caret), c.inside) << c.before;
    }
    // Read from a statement start: what stands before it bears on nothing.
    const QString text = QStringLiteral("a{}/* x */ p { color: bl");
    EXPECT_FALSE(typeAheadInsideText(text, text.size(), text.indexOf(u'p')));
}
