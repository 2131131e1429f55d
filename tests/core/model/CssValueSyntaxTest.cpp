#include <gtest/gtest.h>

#include "core/model/ModelTestText.h"
#include "core/shell/ShellTestSupport.h"   // readable failure messages for texts

#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"

namespace {

using modeltest::q;

struct ValueCase {
    const char *property;
    const char *value;
    bool valid;
};

// Through the program's entry point, as the value editors and the colouring ask.
void expectVerdicts(std::initializer_list<ValueCase> cases)
{
    for (const ValueCase &c : cases) {
        EXPECT_EQ(IsValidPropertyValue(q(c.property), q(c.value)), c.valid) << c.property << ": " << c.value;
        EXPECT_EQ(ValidPropertyValueForLexer(q(c.property), q(c.value)), c.valid) << c.property << ": " << c.value;
    }
}

// Through the judgement of current CSS alone (the program's own lenient rules accept more: a number for
// z-index, any rgb() for a colour).
void expectCurrent(std::initializer_list<ValueCase> cases)
{
    for (const ValueCase &c : cases) {
        const CssVerdict verdict = CssSyntaxData::program().judge(q(c.property), q(c.value).toLower());
        EXPECT_EQ(verdict, c.valid ? CssVerdict::Valid : CssVerdict::Invalid) << c.property << ": " << c.value;
    }
}

// A grammar of its own, so each combinator and multiplier is seen alone.
const CssSyntaxData &fixture()
{
    static CssSyntaxData data;
    static const bool loaded = data.load(QStringLiteral(
        "# test grammar\n"
        "property\tseq\ta b\n"
        "property\tall\ta && b\n"
        "property\tany\ta || b\n"
        "property\tone\ta | b\n"
        "property\topt\ta b?\n"
        "property\tstar\ta* b\n"
        "property\tplus\ta+\n"
        "property\trange\ta{2,3}\n"
        "property\thash\t<length>#\n"
        "property\thashrange\t<length>#{2}\n"
        "property\tbang\t[ a? b? ]!\n"
        "property\tcomma\t<length>? , <length>\n"
        "property\tfunc\tf( <number> , <number>? )\n"
        "property\tref\t<thing>\n"
        "property\tranged\t<integer [1,∞]>\n"
        "property\tprop\t<'seq'> | c\n"
        "property\tundefined\t<no-such-type> x\n"
        "property\tleftrec\t<loop>\n"
        "property\tnested\t<box>\n"
        "descriptor\tboth\ta\n"
        "descriptor\tboth\tb c\n"
        "type\tthing\tx | <length>\n"
        "type\tloop\t<loop> x? | y\n"
        "type\tbox\tbox( <box> ) | a\n"));
    EXPECT_TRUE(loaded);
    return data;
}

} // namespace

TEST(CssValueSyntax, CombinatorsAndMultipliers)
{
    const struct {
        const char *property;
        const char *value;
        CssVerdict verdict;
    } cases[] = {
        {"seq", "a b", CssVerdict::Valid},
        {"seq", "b a", CssVerdict::Invalid},
        {"seq", "a", CssVerdict::Invalid},
        {"all", "b a", CssVerdict::Valid},
        {"all", "a", CssVerdict::Invalid},
        {"any", "b a", CssVerdict::Valid},
        {"any", "b", CssVerdict::Valid},
        {"any", "a a", CssVerdict::Invalid},
        {"one", "b", CssVerdict::Valid},
        {"one", "a b", CssVerdict::Invalid},
        {"opt", "a", CssVerdict::Valid},
        {"opt", "a b", CssVerdict::Valid},
        {"star", "b", CssVerdict::Valid},
        {"star", "a a a b", CssVerdict::Valid},
        {"star", "a", CssVerdict::Invalid},
        {"plus", "a a", CssVerdict::Valid},
        {"plus", "b", CssVerdict::Invalid},
        {"range", "a a a", CssVerdict::Valid},
        {"range", "a", CssVerdict::Invalid},
        {"range", "a a a a", CssVerdict::Invalid},
        {"hash", "1px, 2px ,3px", CssVerdict::Valid},
        {"hash", "1px 2px", CssVerdict::Invalid},
        {"hash", "1px,", CssVerdict::Invalid},
        {"hashrange", "1px,2px", CssVerdict::Valid},
        {"hashrange", "1px", CssVerdict::Invalid},
        {"bang", "b", CssVerdict::Valid},
        {"bang", "a b", CssVerdict::Valid},
        {"bang", "b a", CssVerdict::Invalid},
        // A comma of the syntax is left out with the optional part before it, and only then.
        {"comma", "1px", CssVerdict::Valid},
        {"comma", "1px, 2px", CssVerdict::Valid},
        {"comma", ", 2px", CssVerdict::Invalid},
        {"func", "f(1)", CssVerdict::Valid},
        {"func", "f( 1 , 2 )", CssVerdict::Valid},
        {"func", "f(1,)", CssVerdict::Invalid},
        {"func", "g(1)", CssVerdict::Invalid},
        {"func", "f(1", CssVerdict::Invalid},
        {"ref", "x", CssVerdict::Valid},
        {"ref", "2px", CssVerdict::Valid},
        {"ref", "y", CssVerdict::Invalid},
        {"ranged", "1", CssVerdict::Valid},
        {"ranged", "0", CssVerdict::Invalid},
        {"ranged", "1.5", CssVerdict::Invalid},
        {"prop", "a b", CssVerdict::Valid},
        {"prop", "c", CssVerdict::Valid},
        // A type the data names but does not define: whatever stands in its place is not judged.
        {"undefined", "anything at all x", CssVerdict::Valid},
        // A descriptor described by two at-rules takes the values of either.
        {"both", "a", CssVerdict::Valid},
        {"both", "b c", CssVerdict::Valid},
        {"both", "a c", CssVerdict::Invalid},
        {"no-such-name", "a", CssVerdict::UnknownProperty},
        {"--custom", "{ ] anything", CssVerdict::Valid},
        {"-webkit-no-such-name", "a", CssVerdict::Valid},
        // var() can only be judged by the browser, wherever it stands.
        {"seq", "a var(--b)", CssVerdict::Valid},
        {"func", "f(var(--x))", CssVerdict::Valid},
        // A syntax that refers to itself before taking a component never ends: nothing is judged by it.
        {"leftrec", "z", CssVerdict::Valid},
        {"leftrec", "y x x", CssVerdict::Valid},
        // One that takes a component first ends, however deep.
        {"nested", "box(box(a))", CssVerdict::Valid},
        {"nested", "box(box(b))", CssVerdict::Invalid},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixture().judge(q(c.property), q(c.value)), c.verdict) << c.property << ": " << c.value;
}

TEST(CssValueSyntax, BeginningsOfValuesCutOffAtALineEnd)
{
    const struct {
        const char *property;
        const char *value;
        CssVerdict verdict;
    } cases[] = {
        {"seq", "a", CssVerdict::Valid},
        {"seq", "b", CssVerdict::Invalid},
        {"hash", "1px,", CssVerdict::Valid},
        {"hash", "1px, red", CssVerdict::Invalid},
        {"func", "f(1,", CssVerdict::Valid},   // the function closes on a later line
        {"range", "a a a a", CssVerdict::Invalid},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixture().judge(q(c.property), q(c.value), CssValueExtent::Start), c.verdict)
            << c.property << ": " << c.value;
}

TEST(CssValueSyntax, GrammarWithoutDataKnowsNothing)
{
    CssSyntaxData empty;
    EXPECT_FALSE(empty.load(QStringLiteral("# nothing\nproperty\tmissing-syntax\n")));
    EXPECT_FALSE(empty.isLoaded());
    EXPECT_EQ(empty.judge(u"color", u"red"), CssVerdict::UnknownProperty);
    EXPECT_EQ(empty.judge(u"--x", u"red"), CssVerdict::Valid);
}

TEST(CssValueSyntax, PropertyNamesOfCurrentCss)
{
    const struct {
        const char *name;
        bool known;
    } cases[] = {
        {"color", true},
        {" Display ", true},
        {"text-direction", true},   // the program's own name for the writing direction
        {"aspect-ratio", true},
        {"grid-template-areas", true},
        {"inset-inline-start", true},
        {"--bs-blue", true},
        {"--", true},
        {"-webkit-box-shadow", true},
        {"-moz-osx-font-smoothing", true},
        {"-ms-filter", true},
        {"-o-transition", true},
        {"src", true},             // @font-face descriptors
        {"unicode-range", true},
        {"font-display", true},
        {"colr", false},
        {"*zoom", false},          // IE hacks
        {"_height", false},
        {"font-smoothing", false},   // never defined without a prefix
        {"-", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsKnownPropertyName(q(c.name)), c.known) << c.name;
}

// Each basic type through a property that takes it; values from the CSS standards' own examples.
TEST(CssValueSyntax, BasicDataTypes)
{
    // Lengths with every unit of today, percentages, and the ranges the syntaxes give.
    expectCurrent({
        {"width", "10px", true},     {"width", "1.5rem", true},   {"width", "50vw", true},
        {"width", "100dvh", true},   {"width", "2cqi", true},     {"width", "3ch", true},
        {"width", "1e2px", true},    {"width", "0", true},        {"width", "50%", true},
        {"width", "fit-content", true}, {"max-width", "max-content", true},
        {"width", "10", false},      {"width", "red", false},     {"width", "10qq", false},
        {"width", "-5px", false},    {"width", "10px 20px", false},
    });
    // Numbers and integers.
    expectCurrent({
        {"opacity", ".5", true},     {"opacity", "50%", true},    {"z-index", "3", true},
        {"z-index", "1.5", false},   {"line-height", "1.5", true},
        {"order", "-1", true},       {"letter-spacing", ".4", false},
    });
    // Colours in every current form.
    expectCurrent({
        {"color", "#abc", true},
        {"color", "#aabbccdd", true},
        {"color", "rgb(0 0 0 / 50%)", true},
        {"color", "rgba(0,0,0,.5)", true},
        {"color", "hsl(120deg 100% 50%)", true},
        {"color", "oklch(70% 0.1 200)", true},
        {"color", "color-mix(in srgb, red, blue)", true},
        {"color", "currentColor", true},
        {"color", "AccentColor", true},
        {"outline-color", "transparent", true},
        {"color", "12px", false},
        {"color", "#12345", false},
        {"color", "rgb(1,2)", false},
        {"color", "rgb(0 0 0 0)", false},
    });
    // Angles, times, strings, addresses, identifiers, images and positions.
    expectCurrent({
        {"transform", "rotate(45deg)", true},
        {"transform", "translate(-50%, -50%) rotate(1turn)", true},
        {"transform", "rotate(10px)", false},
        {"transition-duration", ".3s, 150ms", true},
        {"transition-duration", "3", false},
        {"content", "\"a\"", true},
        {"background-image", "url(a.png), url(\"a b.png\"), none", true},
        {"background-image", "\"a.png\"", false},
        {"animation-name", "fade-in", true},
        {"animation-name", "12", false},
        // An address without quotes holds no blank inside, no quote and no "(": a browser drops such a bad url.
        {"background-image", "url(photo(1).jpg)", false},
        {"background-image", "url(my photo.jpg)", false},
        {"background-image", "url(a\"b.png)", false},
        {"background-image", "url(  my-photo.jpg  )", true},
        {"background-image", "url(\"my photo(1).jpg\")", true},
        // A hex escape takes the blank after it: one name.
        {"animation-name", "\\31 s-fade", true},
        {"animation-name", "\\31  s-fade", false},
        {"background-image", "linear-gradient(to right, red, blue 50%)", true},
        {"background-image", "radial-gradient(circle at top left, #fff 0, transparent 70%)", true},
        {"background-position", "right 10px top 5px", true},
        {"object-position", "center", true},
        {"background-position", "top top", false},
    });
    // Math functions: their result must be of the type the place takes.
    expectCurrent({
        {"width", "calc(100% - 2rem)", true},
        {"width", "min(10px, 5vw)", true},
        {"font-size", "clamp(1rem, 2.5vw + .5rem, 2rem)", true},
        {"opacity", "calc(1 / 2)", true},
        {"z-index", "calc(1 + 2)", true},
        {"width", "calc((100% - 10px) / 3)", true},
        {"width", "calc(100% - 10deg)", false},
        {"width", "calc(1px +)", false},
        {"width", "calc(50% + 1)", false},
        {"max-width", "calc(100% + (--1px * 2))", false},
    });
}

TEST(CssValueSyntax, TodaysCssInShorthandsAndCustomProperties)
{
    expectVerdicts({
        // CSS-wide keywords, for every property.
        {"display", "revert-layer", true},
        {"color", "unset", true},
        {"width", "initial", true},
        // Layout of today.
        {"display", "inline-flex", true},
        {"display", "flow-root", true},
        {"display", "grid", true},
        {"grid-template-columns", "repeat(auto-fill, minmax(200px, 1fr))", true},
        {"grid-template-areas", "\"a b\" \"c d\"", true},
        {"gap", "1rem 2rem", true},
        {"aspect-ratio", "16 / 9", true},
        {"align-self", "middle", false},
        // Lists and shorthands.
        {"transition", "opacity .15s linear, transform .3s ease-in-out", true},
        {"box-shadow", "inset 0 1px 2px rgba(0,0,0,.075), 0 0 0 .25rem rgba(13,110,253,.25)", true},
        {"box-shadow", "0 1px 2px red, none", false},
        {"box-shadow", "0 0 1px red inset inset", false},
        {"font", "bold 12px/1.5 \"Helvetica Neue\", Arial, sans-serif", true},
        {"background", "url(a.png) no-repeat right .75rem center / 16px 12px", true},
        {"flex", "1 1 auto", true},
        {"flex-grow", "1 0 auto", false},
        // var() and calc() inside shorthands.
        {"margin", "var(--gap) auto", true},
        {"border", "var(--bs-border-width) solid var(--bs-border-color)", true},
        {"padding", "calc(var(--x) * 2) 0", true},
        {"font", "1rem/1.5 var(--font)", true},
        {"margin", "calc(1rem + 2px) auto", true},
        {"inset", "0 calc(50% - 1px)", true},
        // Custom properties take any value.
        {"--bs-blue", "#0d6efd", true},
        {"--bs-font-sans-serif", "system-ui, -apple-system, \"Segoe UI\"", true},
        {"--empty", "", true},
        // Vendor prefixes: a vendor's own property or keyword is its own business.
        {"-webkit-box-shadow", "0 0 1px red", true},
        {"-moz-osx-font-smoothing", "grayscale", true},
        {"display", "-webkit-box", true},
        {"background-image", "-webkit-linear-gradient(top, #fff, #000)", true},
        {"-webkit-line-clamp", "2", true},
        {"-webkit-line-clamp", "red", false},   // a prefixed property the data describes is judged by it
        // Descriptors of @font-face.
        {"src", "url(a.woff2) format(\"woff2\"), url(a.woff) format(\"woff\")", true},
        // a format by keyword or string, the technologies a source needs
        {"src", "url(a.woff2) format(\"woff2\") tech(variations)", true},
        {"src", "url(a.woff2) format(woff2)", true},
        {"src", "url(a.ttf) format(opentype) tech(color-COLRv1, features-opentype)", true},
        {"src", "url(a.woff2) format(woff3)", false},
        {"src", "url(a.woff2) tech(sparkles)", false},
        {"src", "url(a.woff2) tech(variations) format(woff2)", false},
        {"unicode-range", "U+0000-00FF, U+0131", true},
        {"font-display", "swap", true},
    });
}

// Forms of today's CSS that the published data described wrongly (basic shapes took the gradients' sizes,
// relative colours, the stretch size, word-wrap's anywhere and a font source's format() keywords and tech() were
// missing): each is valid, and its near misses are not.
TEST(CssValueSyntax, BasicShapesRelativeColoursAndStretch)
{
    expectVerdicts({
        {"clip-path", "circle(50%)", true},
        {"shape-outside", "circle(40%)", true},
        {"offset-path", "circle(60%)", true},
        {"clip-path", "ellipse(closest-side farthest-side)", true},
        {"shape-outside", "circle(50%) border-box", true},
        {"clip-path", "circle(18.75% at 50% 50%)", true},
        {"clip-path", "circle(closest-side at left top)", true},
        {"clip-path", "ellipse(40% 30% at center)", true},
        {"clip-path", "circle(-5%)", false},
        {"clip-path", "circle(10px 20px)", false},
        {"clip-path", "ellipse(closest-side)", false},
        {"color", "rgb(from red r g b / 50%)", true},
        {"color", "rgb(from var(--brand) r g b / alpha)", true},
        {"color", "hsl(from #0af h s 40%)", true},
        {"color", "rgb(from red x g b)", false},
        // every colour function takes an origin colour, its channels keywords in their places and numbers in the
        // math of its arguments
        {"color", "hwb(from red h w b)", true},
        {"color", "lab(from red l a b / 0.5)", true},
        {"color", "lch(from red l c h)", true},
        {"color", "oklab(from #0af l a b)", true},
        {"color", "oklch(from var(--c) calc(l + 0.1) c h / alpha)", true},
        {"color", "color(from red srgb r g b)", true},
        {"color", "color(from red xyz x y z / alpha)", true},
        {"color", "rgb(from red calc(r * 0.5) g b)", true},
        {"color", "hsl(from red calc(h + 30) s l)", true},
        {"box-shadow", "inset 0 0 0 1px rgb(from var(--c) r g b / 0.2)", true},
        {"color", "rgb(from red calc(q * 0.5) g b)", false},
        {"color", "rgb(from red calc(h * 0.5) g b)", false},   // h is a channel of hsl(), not of rgb()
        {"color", "lab(from red x a b)", false},
        {"color", "rgb(calc(r * 0.5) 0 0)", false},            // no origin colour: no channels
        // word-wrap is the older name of overflow-wrap, with all its values
        {"word-wrap", "anywhere", true},
        {"word-wrap", "break-all", false},
        {"background-image", "radial-gradient(circle 50%, red, blue)", false},   // a gradient's circle has a length
        {"height", "stretch", true},
        {"max-width", "stretch", true},
        {"height", "stretched", false},
    });
}

TEST(CssValueSyntax, ValuesInvalidInEveryVersionOfCss)
{
    expectVerdicts({
        {"color", "12px", false},
        {"width", "red", false},
        {"*zoom", "1", false},
        {"_height", "1px", false},
        {"filter", "progid:DXImageTransform.Microsoft.gradient(startColorstr='#80000000', GradientType=0)", false},
        {"filter", "alpha(opacity=50)", false},
        {"color", "red\\9", false},
        {"width", "expression(document.body.clientWidth)", false},
        {"padding", "auto", false},
        {"color", "''", false},
        {"width", "10px;", false},
        {"width", "10px)", false},
    });
}

// Functions nested deeper than the matcher follows are not judged past that depth: the verdict is the one a
// value with nothing wrong gets. Up to there a wrong component deep inside is found.
TEST(CssValueSyntax, NestingDeeperThanTheMatcherFollows)
{
    const auto nested = [](int depth, const QString &inner) {
        QString value = inner;
        for (int d = 0; d < depth; ++d)
            value = QStringLiteral("image-set(%1 1x)").arg(value);
        return value;
    };
    const struct {
        int depth;
        const char *inner;
        bool valid;
    } cases[] = {
        {5, "url(a.png)", true},  {5, "12px", false},   {30, "url(a.png)", true},
        {30, "12px", false},      {60, "url(a.png)", true}, {60, "12px", true},
    };
    for (const auto &c : cases) {
        const QString value = nested(c.depth, q(c.inner));
        EXPECT_EQ(IsValidPropertyValue(q("background-image"), value), c.valid) << c.depth << " " << c.inner;
        EXPECT_EQ(ValidPropertyValueForLexer(q("background-image"), value), c.valid) << c.depth << " " << c.inner;
    }
}

TEST(CssValueSyntax, KeptVerdictsAnswerOnlyTheirOwnDeclaration)
{
    // Asked in this order, a verdict kept under name and value run together would answer the second pair.
    EXPECT_FALSE(IsValidPropertyValue(q("width"), q(":red")));
    EXPECT_FALSE(IsValidPropertyValue(q("width:"), q("red")));
    EXPECT_FALSE(IsValidPropertyValue(q("no-such-name"), q(":")));
    EXPECT_TRUE(IsValidPropertyValue(q("no-such-name:"), q("")));
    // "inherit" is told by its letter case, so its verdict is never shared with "Inherit".
    EXPECT_TRUE(IsValidPropertyValue(q("no-such-name"), q("inherit")));
    EXPECT_FALSE(IsValidPropertyValue(q("no-such-name"), q("Inherit")));
}

// Verdicts are kept while more distinct values than the store holds pass by (a big sheet of distinct numbers and
// colours): those asked for again, kept across the store's turnover, still answer their own declarations.
TEST(CssValueSyntax, KeptVerdictsOutlastManyDistinctValues)
{
    const struct {
        const char *property;
        const char *value;
        bool valid;
    } asked[] = {
        {"display", "block", true}, {"display", "blocks", false}, {"margin", "0 auto", true},
        {"margin", "0 auto 1px 2px 3px", false}, {"color", "#fff", true}, {"color", "#ffff1", false},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto &a : asked) {
            EXPECT_EQ(IsValidPropertyValue(q(a.property), q(a.value)), a.valid) << round << " " << a.property;
            EXPECT_EQ(ValidPropertyValueForLexer(q(a.property), q(a.value)), a.valid) << round << " " << a.property;
        }
        for (int n = 0; n < 25000; ++n) {
            IsValidPropertyValue(QStringLiteral("z-index"), QString::number(n));
            ValidPropertyValueForLexer(QStringLiteral("width"), QStringLiteral("%1px").arg(n));
        }
    }
}

// Values alike in everything but what their verdict turns on, asked one after the other: a number on either side
// of a bound or whole or not, a unit, a hash's digits and length, a keyword, a function's name.
TEST(CssValueSyntax, ValuesAlikeButForWhatDecides)
{
    expectVerdicts({
        {"orphans", "2", true},        {"orphans", "0", false},       {"orphans", "1", true},
        {"orphans", "1.5", false},     {"line-height", "1.5", true},  {"line-height", "-1.5", false},
        {"line-height", "0", true},    {"z-index", "3", true},        {"z-index", "3.5", false},
        {"width", "10px", true},       {"width", "10deg", false},     {"width", "10", false},
        {"width", "0", true},          {"color", "#abc", true},       {"color", "#abg", false},
        {"color", "#abcde", false},    {"color", "#abcdef", true},    {"margin", "1px auto", true},
        {"margin", "1px autos", false}, {"transform", "rotate(10deg)", true}, {"transform", "rotates(10deg)", false},
        {"transform", "rotate(10px)", false}, {"box-shadow", "0 1px 2px rgba(0, 0, 0, .5)", true},
        {"box-shadow", "0 1px 2px rgba(0, 0, 0, .5) 3px 4px", false},
    });
}

// Keywords written with escapes are the keywords CSS reads.
TEST(CssValueSyntax, EscapedKeywords)
{
    expectVerdicts({
        {"font-weight", "bol\\64", true},
        {"text-align", "\\63 enter", true},
        {"font-style", "\\69 talic", true},
        {"font-style", "\\69 talix", false},
    });
}
