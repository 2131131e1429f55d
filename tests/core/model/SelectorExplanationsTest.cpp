#include <gtest/gtest.h>

#include "core/model/ModelTestText.h"
#include "core/shell/ShellTestSupport.h"   // readable failure messages for texts

#include "model/FeatureTitles.h"
#include "model/SelectorExplanations.h"
#include "model/qnStyleSheet.h"

namespace {

using modeltest::q;

struct SentenceCase {
    const char *selector;
    int kind;               // the selector's kind: the dialog Edit opens on it
    const char *sentence;   // DescribeNewRule, character for character
};

void checkSentences(std::initializer_list<SentenceCase> cases)
{
    const qnStyleSheet sheet;
    for (const SentenceCase &c : cases) {
        SCOPED_TRACE(std::string("selector [") + c.selector + "]");
        EXPECT_EQ(sheet.GetSelectorType(q(c.selector)), c.kind);
        EXPECT_EQ(DescribeNewRule(q(c.selector)).toStdString(), q(c.sentence).toStdString());
    }
}

} // namespace

TEST(SelectorExplanations, TypeClassAndId)
{
    checkSentences({
        {"p", 5, "The new rule will apply to elements marked up as <p>"},
        {"*", 5, "The new rule will apply to any elements"},
        {".note", 7,
         "The new rule will apply to any elements with the attribute class=\"note\", eg <body class=\"note\">, "
         "<div class=\"note\"> etc"},
        // Ends with a blank: the string table's wording does.
        {"p.note", 7, "The new rule will apply to only elements marked up as <p class=\"note\">"},
        // several classes are one class attribute holding them all
        {"p.a.b", 7, "The new rule will apply to only elements marked up as <p class=\"a b\">"},
        {"p.", 7, ""},
        {"#nav", 8,
         "The new rule will apply to any elements with the attribute ID=\"nav\", eg <body ID=\"nav\">, "
         "<div ID=\"nav\"> etc"},
        {"div#nav", 8, "The new rule will apply to only elements marked up as <div ID=\"nav\">"},
        {"div#", 8, ""},
        // Placeholders typed into a selector are not filled in.
        {"p.x\\^1", 7, "The new rule will apply to only elements marked up as <p class=\"x^1\">"},
        {"\\^0.\\^1", 7, "The new rule will apply to only elements marked up as <\\^0 class=\"^1\">"},
        // what no browser reads as a selector gets no sentence
        {"p.x^1", 7, ""},
    });
}

TEST(SelectorExplanations, LinkAndDynamicPseudoClasses)
{
    checkSentences({
        {"a:link", 6, "The new rule will apply to elements marked up as <a> when they are links"},
        {"a:visited", 6, "The new rule will apply to elements marked up as <a> when they are visited links"},
        {"a:active", 6, "The new rule will apply to elements marked up as <a> when they are being clicked"},
        {"a:hover", 6,
         "The new rule will apply to elements marked up as <a> when they have the mouse hovering over them"},
        {"A:HOVER", 6,
         "The new rule will apply to elements marked up as <A> when they have the mouse hovering over them"},
        {"a:focus", 6, ""},   // a link selector knows no focus
        {"a.link:hover", 6,
         "The new rule will apply to only elements marked up as <a class=\"link\"> when they have the mouse "
         "hovering over them"},
        {"p:hover", 11,
         "The new rule will apply to elements marked up as <p> when they have the mouse hovering over them"},
        {"input:focus", 11,
         "The new rule will apply to elements marked up as <input> when they have the keyboard focus"},
        {"li:active", 11, "The new rule will apply to elements marked up as <li> when they are being clicked"},
        // No element: the state of any element.
        {":hover", 11, "The new rule will apply to any elements when they have the mouse hovering over them"},
        {"li:active:hover", 11, ""},
        // a link state with a user action is said in one clause; two link states or two actions get none
        {"a:visited:hover", 6,
         "The new rule will apply to elements marked up as <a> when they are visited links and hovered over by "
         "the mouse"},
        {"a:hover:link", 6,
         "The new rule will apply to elements marked up as <a> when they are links and hovered over by the mouse"},
        {"a:link:active", 6,
         "The new rule will apply to elements marked up as <a> when they are links and being clicked"},
        {"a:visited:focus", 6, ""},
        {"a:link:visited", 6, ""},
    });
}

TEST(SelectorExplanations, PseudoElementsAndFirstChild)
{
    checkSentences({
        {"p:first-line", 13, "The new rule will apply to the first line of elements marked up as <p>"},
        {"p:first-letter", 13, "The new rule will apply to the first letter of elements marked up as <p>"},
        // The CSS 3 spelling with two colons means the same.
        {"p::first-line", 13, "The new rule will apply to the first line of elements marked up as <p>"},
        {"P::FIRST-LINE", 13, "The new rule will apply to the first line of elements marked up as <P>"},
        {"p::first-letter", 13, "The new rule will apply to the first letter of elements marked up as <p>"},
        {"p::before", 14,
         "The new rule will allow you to insert generated content before elements marked up as <p>"},
        {"p::after", 14,
         "The new rule will allow you to insert generated content after elements marked up as <p>"},
        {"p:before", 14,
         "The new rule will allow you to insert generated content before elements marked up as <p>"},
        {"p:after", 14,
         "The new rule will allow you to insert generated content after elements marked up as <p>"},
        {"li:first-child", 15,
         "The new rule will apply to elements marked up as <li> only when they are the first element contained "
         "by their parent element"},
    });
}

TEST(SelectorExplanations, Combinators)
{
    checkSentences({
        {"div p", 9, "The new rule will apply to elements marked up as <p> that are inside elements marked up as <div>"},
        // any run of whitespace separates two members
        {"div  p", 9, "The new rule will apply to elements marked up as <p> that are inside elements marked up as <div>"},
        {"div\tp", 9, "The new rule will apply to elements marked up as <p> that are inside elements marked up as <div>"},
        {"div\r\n  p", 9,
         "The new rule will apply to elements marked up as <p> that are inside elements marked up as <div>"},
        {"ul\nli a", 9,
         "The new rule will apply to elements marked up as <a> that are inside elements marked up as <li> that are "
         "inside elements marked up as <ul>"},
        {"body div p", 9,
         "The new rule will apply to elements marked up as <p> that are inside elements marked up as <div> that "
         "are inside elements marked up as <body>"},
        {"ul > li", 16,
         "The new rule will apply to elements marked up as <li> directly inside elements marked up as <ul>"},
        {"body>p", 16,
         "The new rule will apply to elements marked up as <p> directly inside elements marked up as <body>"},
        {"h1 + p", 17,
         "The new rule will apply to elements marked up as <p> which occur directly after elements marked up as "
         "<h1>"},
        // Explanations nest: the hovered link inside the navigation block.
        {"#nav a:hover", 9,
         "The new rule will apply to elements marked up as <a> when they have the mouse hovering over them that "
         "are inside any elements with the attribute ID=\"nav\", eg <body ID=\"nav\">, <div ID=\"nav\"> etc"},
    });
}

TEST(SelectorExplanations, Groups)
{
    checkSentences({
        {"h1, h2", 10,
         "The new rule will apply to any of the following elements - elements marked up as <h1> elements marked "
         "up as <h2>"},
        {"h1,h2,", 10,
         "The new rule will apply to any of the following elements - elements marked up as <h1> elements marked "
         "up as <h2>"},
        // "apply to" is said once, by the sentence.
        {"h1 a, .x", 10,
         "The new rule will apply to any of the following elements - elements marked up as <a> that "
         "are inside elements marked up as <h1> any elements with the attribute class=\"x\", eg <body "
         "class=\"x\">, <div class=\"x\"> etc"},
    });
}

TEST(SelectorExplanations, Attributes)
{
    checkSentences({
        {"a[href]", 18,
         "The new rule will apply to elements marked up as <a> which have their href attribute set to any "
         "value"},
        {"a[href=top]", 18,
         "The new rule will apply to elements marked up as <a> which have their href attribute set to the value "
         "\"top\""},
        {"a[href=\"top\"]", 18,
         "The new rule will apply to elements marked up as <a> which have their href attribute set to the value "
         "\"top\""},
        {"a[class~=big]", 18,
         "The new rule will apply to elements marked up as <a> whose class attribute includes \"big\" as part of "
         "its value"},
        {"a[title='x']", 18,
         "The new rule will apply to elements marked up as <a> which have their title attribute set to the "
         "value \"x\""},
        {"[lang]", 18, "The new rule will apply to any elements which have their lang attribute set to any value"},
        {"[type=\"search\"]", 18,
         "The new rule will apply to any elements which have their type attribute set to the value \"search\""},
        // Malformed selectors that the dialogs never build give no sentence.
        {"a[href", 18, ""},
        {"a[href=]", 18, ""},
        {"a[href=\"]", 18, ""},
        {"a[href=x", 18, ""},
    });
}

TEST(SelectorExplanations, Languages)
{
    checkSentences({
        {"p:lang(fr)", 12,
         "The new rule will apply to elements marked up as <p> when its language encoding is French"},
        {"q:LANG(PT)", 12,
         "The new rule will apply to elements marked up as <q> when its language encoding is Portugese"},
        {"p:lang(sa)", 12,
         "The new rule will apply to elements marked up as <p> when its language encoding is Sanskrit"},
        {"p:lang(fi)", 12, "The new rule will apply to elements marked up as <p> when its language encoding is \"fi\""},
        {"p:lang(hi)", 12, "The new rule will apply to elements marked up as <p> when its language encoding is Hindi"},
        {":lang(en)", 12, "The new rule will apply to any elements when its language encoding is English"},
    });
}

TEST(SelectorExplanations, NothingToExplain)
{
    checkSentences({
        {"", 0, ""},
        {"   ", 0, ""},
        {"@import", 1, ""},
        {"@media print", 2, ""},
        {"@page", 3, ""},
        {"/* note */", 4, ""},
        {"p:foo", 5,
         "The new rule will apply to elements marked up as <p>, with a condition this explanation does not cover: "
         ":foo"},
        {"@font-face", 19, ""},
        {"@keyframes spin", 22, ""},
        {"@supports (display: grid)", 24, ""},
    });
    EXPECT_EQ(DescribeSelector(q("@media print")), QString());
}

// Heads as published sheets write them: what each selects, and what the sentences cannot say named as such.
TEST(SelectorExplanations, HeadsOfPublishedSheets)
{
    checkSentences({
        {"select:not([multiple])", 5,
         "The new rule will apply to elements marked up as <select>, with a condition this explanation does not "
         "cover: :not([multiple])"},
        {"audio:not([controls])", 5,
         "The new rule will apply to elements marked up as <audio>, with a condition this explanation does not "
         "cover: :not([controls])"},
        {"a:not(.btn):not(.nav-link)", 5,
         "The new rule will apply to elements marked up as <a>, with conditions this explanation does not cover: "
         ":not(.btn), :not(.nav-link)"},
        {":not(:root)", 5,
         "The new rule will apply to any elements, with a condition this explanation does not cover: :not(:root)"},
        {"button:focus-visible", 11,
         "The new rule will apply to elements marked up as <button>, with a condition this explanation does not "
         "cover: :focus-visible"},
        {"button::-moz-focus-inner", 5,
         "The new rule will apply to elements marked up as <button>, with a condition this explanation does not "
         "cover: ::-moz-focus-inner"},
        // the general sibling combinator, and a sibling of a descendant
        {"h1 ~ p", 9,
         "The new rule will apply to elements marked up as <p> which come anywhere after elements marked up as "
         "<h1>"},
        {".a .b + .c", 17,
         "The new rule will apply to any elements with the attribute class=\"c\", eg <body class=\"c\">, "
         "<div class=\"c\"> etc which occur directly after any elements with the attribute class=\"b\", eg "
         "<body class=\"b\">, <div class=\"b\"> etc that are inside any elements with the attribute "
         "class=\"a\", eg <body class=\"a\">, <div class=\"a\"> etc"},
        {"ul>li+li", 16,
         "The new rule will apply to elements marked up as <li> which occur directly after elements marked up as "
         "<li> directly inside elements marked up as <ul>"},
        // a comment selects nothing
        {"nav a /* main menu */", 9,
         "The new rule will apply to elements marked up as <a> that are inside elements marked up as <nav>"},
        {"h1, /* legacy */ h2", 10,
         "The new rule will apply to any of the following elements - elements marked up as <h1> elements marked "
         "up as <h2>"},
        // an escaped class or ID is named as a page's markup writes it, its escapes undone
        {"div.sm\\:flex", 7, "The new rule will apply to only elements marked up as <div class=\"sm:flex\">"},
        {".w-1\\/2", 7,
         "The new rule will apply to any elements with the attribute class=\"w-1/2\", eg <body class=\"w-1/2\">, "
         "<div class=\"w-1/2\"> etc"},
        {".\\31 0", 7,
         "The new rule will apply to any elements with the attribute class=\"10\", eg <body class=\"10\">, "
         "<div class=\"10\"> etc"},
        {".md\\:flex", 7,
         "The new rule will apply to any elements with the attribute class=\"md:flex\", eg <body "
         "class=\"md:flex\">, <div class=\"md:flex\"> etc"},
        {"div.\\32 col", 7, "The new rule will apply to only elements marked up as <div class=\"2col\">"},
        {"p#\\31 23", 8, "The new rule will apply to only elements marked up as <p ID=\"123\">"},
        // every attribute operator and the case flags
        {"a[href$=\".pdf\"]", 18,
         "The new rule will apply to elements marked up as <a> whose href attribute ends with \".pdf\""},
        {"[href^=\"#\"]", 18, "The new rule will apply to any elements whose href attribute begins with \"#\""},
        {"[class*='Out']", 18, "The new rule will apply to any elements whose class attribute contains \"Out\""},
        {"[lang|=en]", 18,
         "The new rule will apply to any elements whose lang attribute is \"en\" or begins with \"en-\""},
        {"td[title=\"x\" i]", 18,
         "The new rule will apply to elements marked up as <td> which have their title attribute set to the value "
         "\"x\", ignoring letter case"},
        {"a[href][title]", 18,
         "The new rule will apply to elements marked up as <a> which have their href attribute set to any value "
         "and which have their title attribute set to any value"},
        {".animate__animated[class*='Out']", 18,
         "The new rule will apply to any elements with the attribute class=\"animate__animated\", eg <body "
         "class=\"animate__animated\">, <div class=\"animate__animated\"> etc whose class attribute contains "
         "\"Out\""},
        // keyframe selectors select no elements
        {"0%", 23, ""},
        {"from, 20%, to", 23, ""},
    });
}

TEST(SelectorExplanations, DescribeSelectorGivesTheInnerExplanation)
{
    EXPECT_EQ(DescribeSelector(q("p")), q("elements marked up as <p>"));
    EXPECT_EQ(DescribeSelector(q("p.note")), q("only elements marked up as <p class=\"note\">"));
    EXPECT_EQ(DescribeSelector(q("div p")), q("apply to elements marked up as <p> that are inside elements marked up as <div>"));
    EXPECT_EQ(DescribeSelector(q("p:before")),
              q("allow you to insert generated content before elements marked up as <p>"));
}

// Compound selectors, the universal selector, namespaces, pseudo-elements and functional pseudo-classes, read
// as a browser reads them: each sentence names a subject and says what the selector selects.
TEST(SelectorExplanations, SelectorsReadAsABrowserReadsThem)
{
    checkSentences({
        {":is(h1, h2):hover", 11,
         "The new rule will apply to elements marked up as <h1> or elements marked up as <h2> when they have the "
         "mouse hovering over them"},
        {":where(nav li)::before", 14,
         "The new rule will allow you to insert generated content before elements marked up as <li> that are "
         "inside elements marked up as <nav>"},
        {".x > *", 16,
         "The new rule will apply to any elements directly inside any elements with the attribute class=\"x\", eg "
         "<body class=\"x\">, <div class=\"x\"> etc"},
        {"*,:after,:before", 10,
         "The new rule will apply to any of the following elements - any elements content inserted after any "
         "elements content inserted before any elements"},
        {".btn.btn-primary", 7,
         "The new rule will apply to any elements with the attribute class=\"btn btn-primary\", eg <body "
         "class=\"btn btn-primary\">, <div class=\"btn btn-primary\"> etc"},
        {"#main.wide", 7,
         "The new rule will apply to any elements with the attributes ID=\"main\" class=\"wide\", eg <body "
         "ID=\"main\" class=\"wide\">, <div ID=\"main\" class=\"wide\"> etc"},
        {"div#main.wide", 7,
         "The new rule will apply to only elements marked up as <div ID=\"main\" class=\"wide\">"},
        {"*.note", 7,
         "The new rule will apply to any elements with the attribute class=\"note\", eg <body class=\"note\">, "
         "<div class=\"note\"> etc"},
        {"svg|a", 5, "The new rule will apply to elements marked up as <a> in the namespace the sheet names svg"},
        {"*|a", 5, "The new rule will apply to elements marked up as <a> in any namespace"},
        {"|p", 5, "The new rule will apply to elements marked up as <p> in no namespace"},
        {"svg|*", 5, "The new rule will apply to any elements in the namespace the sheet names svg"},
        {"h2:first-child::before", 14,
         "The new rule will allow you to insert generated content before elements marked up as <h2> only when "
         "they are the first element contained by their parent element"},
        {"li:first-child:hover", 11,
         "The new rule will apply to elements marked up as <li> only when they are the first element contained "
         "by their parent element when they have the mouse hovering over them"},
        {".nav p::first-line", 9,
         "The new rule will apply to the first line of elements marked up as <p> that are inside any elements "
         "with the attribute class=\"nav\", eg <body class=\"nav\">, <div class=\"nav\"> etc"},
        {"h1::before, h2", 10,
         "The new rule will apply to any of the following elements - content inserted before elements marked "
         "up as <h1> elements marked up as <h2>"},
        // a comma, a blank or a combinator inside brackets cuts nothing
        {"li:nth-child(2n+1) + li", 17,
         "The new rule will apply to elements marked up as <li> which occur directly after elements marked up as "
         "<li>, with a condition this explanation does not cover: :nth-child(2n+1)"},
        {"figure:has(> img) > figcaption", 16,
         "The new rule will apply to elements marked up as <figcaption> directly inside elements marked up as "
         "<figure>, with a condition this explanation does not cover: :has(> img)"},
        {"a[title=\"a, b > c\"]", 18,
         "The new rule will apply to elements marked up as <a> which have their title attribute set to the value "
         "\"a, b > c\""},
        // beside an element, :is() is a condition
        {"a:is(.x, .y)", 5,
         "The new rule will apply to elements marked up as <a>, with a condition this explanation does not cover: "
         ":is(.x, .y)"},
        // a pseudo-element names a part of the selected element only
        {"p::before a", 9, ""},
        // the parts of a shadow tree a rule can reach are what it applies to, not conditions
        {"my-el::part(label)", 5,
         "The new rule will apply to the part named \"label\" inside the shadow tree of elements marked up as "
         "<my-el>"},
        {"::slotted(span)", 5,
         "The new rule will apply to elements marked up as <span> that the page places into a slot of the shadow "
         "tree"},
        {"slot[name=a]::slotted(.x)", 18,
         "The new rule will apply to any elements with the attribute class=\"x\", eg <body class=\"x\">, "
         "<div class=\"x\"> etc that the page places into elements marked up as <slot> which have their name "
         "attribute set to the value \"a\" in a shadow tree"},
        {"h1, x-tab::part(tab active)", 10,
         "The new rule will apply to any of the following elements - elements marked up as <h1> the part named "
         "\"tab active\" inside the shadow tree of elements marked up as <x-tab>"},
        {":is(", 5, ""},
    });
}

// At-rules and the steps of a keyframes block select no elements: each is named as what it is, and no sentence
// explains it.
TEST(SelectorExplanations, AtRulesAndKeyframeStepsAreNamedAsWhatTheyAre)
{
    const struct {
        const char *head;   // as the statement's selector text gives it
        int kind;
        const char *title;
    } cases[] = {
        {"@charset \"utf-8\";", 20, "@charset Rule"},
        {"@layer base", 25, "@layer Rule"},
        {"@layer a, b;", 25, "@layer Rule"},
        {"@font-face", 19, "@font-face Rule"},
        {"@FONT-FACE", 19, "@font-face Rule"},
        {"from", 23, "Keyframe Selector"},
        {"TO", 23, "Keyframe Selector"},
        {"0%, 50.5%", 23, "Keyframe Selector"},
        {"@keyframes spin", 22, "@keyframes Rule"},
        {"@-webkit-keyframes fadeIn", 22, "@keyframes Rule"},
        {"@supports (display: grid) and (not (display: inline-grid))", 24, "@supports Rule"},
        {"@namespace svg url(http://www.w3.org/2000/svg);", 21, "@namespace Rule"},
        {"@container sidebar (min-width: 400px)", 26, "@container Rule"},
        {"@property --x", 27, "@property Rule"},
        {"@counter-style thumbs", 28, "@counter-style Rule"},
        {"@font-feature-values Font One", 29, "@font-feature-values Rule"},
        {"@scope (.card) to (.content)", 30, "@scope Rule"},
        {"@starting-style", 31, "@starting-style Rule"},
        {"@-moz-document url-prefix()", 32, "At-Rule"},
        // the kinds of old stay
        {"@media print", 2, "@media Rule"},
        {"@import", 1, "@import Rule"},
        {"@page", 3, "Contents"},
        // an element, a class and a keyframe-like word in a longer selector are selectors
        {"form", 5, "Type Selector"},
        {".from", 7, "Class Selector"},
        {"to p", 9, "Descendant Selector"},
        {"from, p", 10, "Group Selector"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.head);
        const int kind = qnStyleSheet::GetSelectorType(q(c.head));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(GetInfoItemTitle(kind).toStdString(), c.title);
        if (kind > 18)
            EXPECT_EQ(DescribeNewRule(q(c.head)), QString());
    }
}
