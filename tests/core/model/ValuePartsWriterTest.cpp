// A value written over another part by part: what did not change stays byte for byte, and no comment of the old
// value is lost, whichever parts change, come or go.

#include <gtest/gtest.h>

#include "model/CssValueComponents.h"

namespace {

struct WriteCase {
    const char *name;
    const char *oldValue;
    const char *newValue;
    const char *written;
};

const WriteCase kWrites[] = {
    {"OnePartChanged", "1px /* x */ solid red", "1px dashed red", "1px /* x */ dashed red"},
    // Both ends change: each new part takes an old one's place, and the comment between them stays.
    {"BothEndsChanged", "0 /* x */ auto", "1px 2px", "1px /* x */ 2px"},
    {"BothEndsChangedOneAdded", "0 /* x */ auto", "1px 2px 3px", "1px /* x */ 2px 3px"},
    {"OneBecomesTwo", "/* a */ 0 /* b */", "1px 2px", "/* a */ 1px 2px /* b */"},
    {"WholeValueNew", "red", "blue", "blue"},
    {"AddedAtTheEnd", "0 /* x */ auto", "0 auto 2px", "0 /* x */ auto 2px"},
    {"AddedAtTheStart", "/* x */ solid red", "1px solid red", "/* x */ 1px solid red"},
    // Parts taken out go with their blanks; the comments that followed them stay.
    {"TakenOutKeepsComments", "1px /* a */ 2px /* b */ 3px 4px", "5px", "5px /* a */ /* b */"},
    {"MiddleTakenOut", "1px /* x */ solid red", "1px red", "1px /* x */ red"},
    {"LastTakenOut", "1px solid  red", "1px solid", "1px solid"},
    {"FirstTakenOut", "thin /* w */ solid", "solid", "/* w */ solid"},
    // Parts that stood together stay apart once what joined them is gone.
    {"SlashTakenOut", "12px/1.5 Arial", "12px 1.5 Arial", "12px 1.5 Arial"},
    {"SlashPutIn", "12px 1.5 Arial", "12px/1.5 Arial", "12px/1.5 Arial"},
    {"CommaListShortened", "\"Red Hat Text\", /* brand */ Arial, sans-serif", "Georgia, serif",
     "Georgia, /* brand */ serif"},
    // The marker, however written, is a part like any other: kept where it did not change.
    {"MarkerWithCommentKept", "1px 2px !/*c*/important", "3px 2px ! important", "3px 2px !/*c*/important"},
    {"MarkerAndTrailingComment", "normal !important/*c*/", "bold !important", "bold !important/*c*/"},
    // Letter case: a neighbour in capitals stays as written; a change of case alone is written as chosen.
    {"CapitalsKept", "1px SOLID RED", "1px dashed red", "1px dashed RED"},
    {"CaseChosen", "INHERIT", "inherit", "inherit"},
    // Parts written alike are matched before parts alike in any case: the shorter value keeps the old one's end.
    {"WrittenAlikeBeforeAnyCase", "c / b / C /", "C /", "C /"},
    {"EscapedStringMatchedAfterExact", "\"\\61\" \"a\"", "\"a\"", "\"a\""},
    // A string that stands for the same text is the same part.
    {"EscapedStringKept", "\"\\300C\" \"\\300D\"", "\"「\" \"」\" \"x\"", "\"\\300C\" \"\\300D\" \"x\""},
    {"FunctionsWhole", "url(a.png) /*rtl:url(b.png)*/ no-repeat red", "url(a.png) repeat-x red",
     "url(a.png) /*rtl:url(b.png)*/ repeat-x red"},
    {"Unchanged", "a /* b */ c", "a c", "a /* b */ c"},
    // A function written again with one argument changed keeps its other arguments and separators as written.
    {"OneArgumentChanged", "rect(1px,2px,3px,4px)", "rect(1px, 2px, 9px, 4px)", "rect(1px,2px,9px,4px)"},
    {"OneArgumentChangedInCapitals", "RGB(255 0 0 / 50%) red", "rgb(255 0 0 / 25%) red", "RGB(255 0 0 / 25%) red"},
    {"SlashBesideAChangedPart", "12px/1.5 Arial", "14px/1.5 Arial", "14px/1.5 Arial"},
    {"AnotherFunctionIsWrittenWhole", "rect(1px,2px,3px,4px)", "inset(1px, 2px)", "inset(1px, 2px)"},
};

class ValuePartsWriter : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ValuePartsWriter, KeepsWhatDidNotChange)
{
    const WriteCase &c = GetParam();
    EXPECT_EQ(rewriteChangedParts(QString::fromUtf8(c.oldValue), QString::fromUtf8(c.newValue)),
              QString::fromUtf8(c.written));
}

INSTANTIATE_TEST_SUITE_P(Values, ValuePartsWriter, ::testing::ValuesIn(kWrites),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
