// Whether a browser keeps a selector: the one selector reader, then the names and An+B forms browsers know.
#include <gtest/gtest.h>

#include "model/SelectorValidity.h"

namespace {

TEST(SelectorValidity, AnPlusBAsBrowsersReadIt)
{
    const std::pair<const char *, bool> cases[] = {
        {"odd", true},   {"EVEN", true},  {" 3 ", true},   {"-2", true},      {"+5", true},
        {"n", true},     {"-n+3", true},  {"2n+1", true},  {"2n + 1", true},  {"2n- 1", true},
        {"+n", true},    {"10N-0", true},
        {"2n+", false},  {"2n +", false}, {"", false},     {"n+", false},     {"- n", false},
        {"2 n", false},  {"+ 2n", false}, {"2n+1.5", false}, {"odd+1", false}, {"3n+-1", false},
    };
    for (const auto &[text, good] : cases)
        EXPECT_EQ(isAnPlusB(QString::fromUtf8(text)), good) << text;
}

TEST(SelectorValidity, NamesBrowsersDoNotKnowDropTheSelector)
{
    const std::pair<const char *, const char *> cases[] = {
        // kept: "" (no reason)
        {"a:hover", ""},
        {"p::first-line", ""},
        {"p:before", ""},
        {"li:nth-of-type(2n+1)", ""},
        {"x-card::part(label)", ""},
        {"::slotted(span)", ""},
        {"input::-moz-focus-inner", ""},
        {"p:is(.a, :hovr)", ""},   // :is() forgives what it cannot read
        // dropped, with the reason
        {"p:hovr", "pseudo-class :hovr"},
        {"p::befor", "pseudo-element ::befor"},
        {"p:foo(x)", "pseudo-class :foo()"},
        {"a:not(p:hovr)", "in :not(): "},
        {"a:nth-child(2n+)", ":nth-child() needs"},
        {"svg|g", "namespace prefix svg"},
        {"[xlink|href]", "namespace prefix xlink"},
        {"div[x", "never closed"},
    };
    for (const auto &[text, reason] : cases) {
        const QString said = selectorDroppedBecause(QString::fromUtf8(text));
        if (!*reason)
            EXPECT_EQ(said, QString()) << text;
        else
            EXPECT_TRUE(said.contains(QString::fromUtf8(reason))) << text << ": " << said.toStdString();
    }
    EXPECT_EQ(selectorDroppedBecause(QStringLiteral("svg|g, [xlink|href]"), {QStringLiteral("svg"), QStringLiteral("xlink")}),
              QString());
}

TEST(SelectorValidity, AHeadThatWouldEndTheRuleOrTakeInTheNextIsNoHead)
{
    const std::pair<const char *, const char *> cases[] = {
        // good heads: "" (no reason)
        {"", ""},
        {"li:not(.a)", ""},
        {"ol, ul", ""},
        {"h1,\nh2", ""},
        {"a[title=\"} { ;\"]", ""},          // in a string, braces and ";" are text
        {".a\\}b", ""},                       // an escaped brace is part of the name
        {"li /* note */", ""},
        // a comment is a blank wherever the tokens allow one, inside an attribute's brackets too
        {"a[/*x*/href]", ""},
        {"a/*x*/[href/*y*/=/*z*/\"v\"/*w*/ i]", ""},
        {"ul /* menu */ > li", ""},
        {"li\\\\", ""},                     // an escaped backslash ends the name
        {"p ", ""},
        // what would end the rule, start another or take in the rules after it
        {"li } body { color: green; } p", "\"}\""},
        {"li {", "\"{\""},
        {"li;", "\";\""},
        {"li:is({)", "\"{\""},
        {"li \"x", "quote \" is never closed"},
        {"li 'x", "quote ' is never closed"},
        {"li /* x", "comment /* is never closed"},
        {"li /*/", "comment /* is never closed"},
        {"li\\", "run into"},
        {"li:not(.a", "( is never closed"},
        {"li[href", "[ is never closed"},
        {"li)", ") closes nothing"},
        // and what browsers drop
        {"li:hovr", ":hovr is unknown"},
        {"svg|a", "namespace prefix svg"},
        {"   ", "no selector"},
        {"li,", "missing after ,"},
    };
    for (const auto &[text, reason] : cases) {
        const QString said = selectorHeadProblem(QString::fromUtf8(text));
        if (!*reason)
            EXPECT_EQ(said, QString()) << text;
        else
            EXPECT_TRUE(said.contains(QString::fromUtf8(reason))) << text << ": " << said.toStdString();
    }
    // A prefix the sheet declares is a selector.
    EXPECT_EQ(selectorHeadProblem(QStringLiteral("svg|a"), {QStringLiteral("svg")}), QString());
}

} // namespace
