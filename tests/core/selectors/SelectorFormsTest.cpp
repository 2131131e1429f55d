// Reading existing heads into the fields of the composing selector dialogs and writing them back.
#include <gtest/gtest.h>

#include "model/TextUtils.h"
#include "properties/CssStrings.h"
#include "selectors/SelectorForms.h"

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

std::string opt(const std::optional<QString> &text)
{
    return text ? "<" + text->toStdString() + ">" : "none";
}

TEST(NamedSelectorForms, SplitAtTheFirstTopLevelSeparatorAndJoinBack)
{
    struct Case {
        const char *text;
        char separator;
        const char *element;   // "none" when the element field keeps what it had
        const char *name;
    };
    const Case cases[] = {
        {"p.breadcrumbs", '.', "<p>", "<breadcrumbs>"},
        {".currentpage", '.', "none", "<currentpage>"},
        {"p", '.', "<p>", "none"},
        {"p.a.b", '.', "<p>", "<a.b>"},   // later dots belong to the name
        {"#navbar", '#', "none", "<navbar>"},
        {"Div#Top", '#', "<Div>", "<Top>"},
        {"", '.', "<>", "none"},
        // A separator inside brackets, a string or an escape is part of what it stands in; the first one at the
        // top level cuts (a raw search cut "p:not(" from "x).y").
        {"p:not(.x).y", '.', "<p:not(.x)>", "<y>"},
        {".sm\\.x", '.', "none", "<sm\\.x>"},
        {"p.sm\\.x", '.', "<p>", "<sm\\.x>"},
        {"a[href=\"#top\"]#nav", '#', "<a[href=\"#top\"]>", "<nav>"},
        {"a[title='x.y'].z", '.', "<a[title='x.y']>", "<z>"},
        {"#a\\#b", '#', "none", "<a\\#b>"},
        {"div\\#x#y", '#', "<div\\#x>", "<y>"},
        {"div\\.x.y", '.', "<div\\.x>", "<y>"},
        {":is(#a, #b)#c", '#', "<:is(#a, #b)>", "<c>"},
        {"p:not(.x)", '.', "<p:not(.x)>", "none"},
    };
    for (const Case &c : cases) {
        const NamedSelectorParts parts = splitNamedSelector(QString::fromUtf8(c.text), QLatin1Char(c.separator));
        EXPECT_EQ(opt(parts.element), c.element) << c.text;
        EXPECT_EQ(opt(parts.name), c.name) << c.text;
        if (parts.name)
            EXPECT_EQ(s(joinNamedSelector(parts.element.value_or(QString()), QLatin1Char(c.separator), *parts.name)),
                      c.text);
    }
    EXPECT_EQ(s(joinNamedSelector(QString(), QLatin1Char('.'), QString())), "");
    EXPECT_EQ(s(joinNamedSelector(QStringLiteral("p"), QLatin1Char('.'), QString())), "p.");
}

TEST(PseudoSelectorForms, ElementAndPseudoPartKeepTheirCase)
{
    struct Case {
        const char *text;
        const char *element;
        const char *pseudo;   // nullptr: no ":" at all
    };
    const Case cases[] = {
        {"p:first-line", "p", ":first-line"},
        {"P:FIRST-LETTER  ", "P", ":FIRST-LETTER"},   // the dialog's list matches it in any case
        {".a:not(.Is-Arrowless)::after", ".a:not(.Is-Arrowless)", "::after"},   // :not() is the element's
        {":where(nav li)::before", ":where(nav li)", "::before"},
        {".sm\\:x::before", ".sm\\:x", "::before"},   // an escaped colon is part of the class name
        {"[title=\"a:b\"]:after", "[title=\"a:b\"]", ":after"},
        {"p:lang(fr)", "p", ":lang(fr)"},
        {":first-line", "", ":first-line"},
        {"div:after", "div", ":after"},
        {"p", "", nullptr},
    };
    for (const Case &c : cases) {
        const auto parts = splitPseudoSelector(QString::fromUtf8(c.text));
        ASSERT_EQ(parts.has_value(), c.pseudo != nullptr) << c.text;
        if (!parts)
            continue;
        EXPECT_EQ(s(parts->element), c.element);
        EXPECT_EQ(s(parts->pseudo), c.pseudo);
    }
    // The compound's own :first-child, with what follows it kept; one inside :not() or a comment is not it.
    struct FirstChildCase {
        const char *text;
        const char *element;   // nullptr: not a first child head
        const char *rest;
    };
    const FirstChildCase firstChildCases[] = {
        {"Li:FIRST-CHILD:hover", "Li", ":hover"},
        {"li:first-child.active", "li", ".active"},
        {"p:first-child:not(.x) ", "p", ":not(.x)"},
        {"li:first-child::marker", "li", "::marker"},
        {"p:not(:first-child)", nullptr, nullptr},
        {"p/* :first-child */", nullptr, nullptr},
        {"li::first-child", nullptr, nullptr},
        {"li:first", nullptr, nullptr},
    };
    for (const FirstChildCase &c : firstChildCases) {
        const auto parts = splitFirstChildSelector(QString::fromUtf8(c.text));
        ASSERT_EQ(parts.has_value(), c.element != nullptr) << c.text;
        if (!parts)
            continue;
        EXPECT_EQ(s(parts->element), c.element) << c.text;
        EXPECT_EQ(s(parts->rest), c.rest) << c.text;
    }
    EXPECT_EQ(s(joinPseudoSelector(QStringLiteral("p"), QStringLiteral(":before"))), "p:before");
    EXPECT_EQ(s(joinPseudoSelector(QString(), QStringLiteral(":before"))), "");
}

TEST(StateSelectorForms, ReadElementClassOrIdAndStateThenRebuild)
{
    struct Case {
        const char *text;
        const char *element;
        StateQualifier qualifier;
        const char *name;
        const char *rest;
        const char *state;
    };
    using Q = StateQualifier;
    const Case cases[] = {
        {"a.nav:visited", "a", Q::Class, "nav", "", ":visited"},
        // The first "." or "#" begins the name; what follows it up to the state stays as written.
        {"a.x#y:hover", "a", Q::Class, "x", "#y", ":hover"},
        {"#main.is-active:hover", "", Q::ID, "main", ".is-active", ":hover"},
        {".btn.active:focus", "", Q::Class, "btn", ".active", ":focus"},
        {"A:HOVER", "A", Q::Simple, "", "", ":HOVER"},
        {"div.menu:hover", "div", Q::Class, "menu", "", ":hover"},
        {"input:focus", "input", Q::Simple, "", "", ":focus"},
        {"#home:link", "", Q::ID, "home", "", ":link"},
        {"a:not([href]):not([tabindex]):focus", "a", Q::Simple, "", ":not([href]):not([tabindex])", ":focus"},
        {".hover\\:underline:hover", "", Q::Class, "hover\\:underline", "", ":hover"},
        {"li:active:hover  ", "li", Q::Simple, "", ":active", ":hover"},
        {".btn:not(.Active)::after", "", Q::Class, "btn", ":not(.Active)", "::after"},
        // a ":" or a bracket inside a string is text
        {"a:not([title=\")\"]):hover", "a", Q::Simple, "", ":not([title=\")\"])", ":hover"},
        {"a[title=\"x:y\"]:focus", "a[title=\"x:y\"]", Q::Simple, "", "", ":focus"},
    };
    for (const Case &c : cases) {
        const auto parts = splitStateSelector(QString::fromUtf8(c.text));
        ASSERT_TRUE(parts) << c.text;
        EXPECT_EQ(s(parts->element), c.element) << c.text;
        EXPECT_EQ(parts->qualifier, c.qualifier) << c.text;
        EXPECT_EQ(s(parts->name), c.name) << c.text;
        EXPECT_EQ(s(parts->rest), c.rest) << c.text;
        EXPECT_EQ(s(parts->state), c.state) << c.text;
        EXPECT_EQ(s(joinStateSelector(parts->element, parts->qualifier, parts->name, parts->state, parts->rest)),
                  TrimWhitespace(QString::fromUtf8(c.text)).toStdString());
    }
    EXPECT_FALSE(splitStateSelector(QStringLiteral("a")));
    // A text being typed may not have come to its state yet.
    const StateSelectorParts typed = readStateSelector(QStringLiteral("li.item"));
    EXPECT_EQ(s(typed.element), "li");
    EXPECT_EQ(typed.qualifier, Q::Class);
    EXPECT_EQ(s(typed.name), "item");
    EXPECT_EQ(s(typed.state), "");
    // A qualifier without a name writes no "." or "#".
    EXPECT_EQ(s(joinStateSelector(QStringLiteral("a"), Q::Class, QString(), QStringLiteral(":link"))), "a:link");
}

TEST(StateSelectorForms, ALinkStateChosenTakesThePlaceOfTheOtherLinkState)
{
    const struct {
        const char *rest;
        const char *state;
        const char *kept;
    } cases[] = {
        {":link", ":visited", ""},
        {":visited", ":link", ""},
        {":VISITED", ":Link ", ""},
        {".nav:link:focus-visible", ":visited", ".nav:focus-visible"},
        // A dynamic state goes with a link state: "a:link:hover" with ":active" is "a:link:active".
        {":link", ":active", ":link"},
        {":visited", ":hover", ":visited"},
        // Only the compound's own link states: one inside :not() or in a string says something else.
        {":not(:visited)", ":link", ":not(:visited)"},
        {"[title=\":link\"]:link", ":visited", "[title=\":link\"]"},
        {"::link", ":visited", "::link"},
        {":linked", ":visited", ":linked"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s(restBeforeState(QString::fromUtf8(c.rest), QString::fromUtf8(c.state))), c.kept) << c.rest;
}

TEST(LanguageSelectorForms, ListedCodesUnlistedCodesAndHindi)
{
    struct Case {
        const char *text;
        const char *element;
        const char *code;
    };
    const Case cases[] = {
        {"p:lang(fr)", "p", "fr"},
        {"P:LANG(FR)", "P", "fr"},
        {"p:lang(ko)", "p", "ko"},          // not listed: kept as written
        // the code shown is the one of the part the dialog changes: the first at the top level
        {"p:lang(fr) q:lang(de)", "p", "fr"},
        {"q:lang(en):not(:lang(fr))", "q", "en"},
        {"p:lang(de) /* not for :lang(it) */", "p", "de"},
        {"p:lang(EN-gb)", "p", "EN-gb"},
        {"p:lang(hi)", "p", "hi"},
        {"p:lang()", "p", ""},
        {"p", "p", ""},
        // the language part is found where a browser finds it
        {"a[title=\":lang(x)\"]:lang( ko )", "a[title=\":lang(x)\"]", "ko"},
        {"p\\:lang(x):LANG(ko)::before", "p\\:lang(x)", "ko"},
        {"p:lang(ko", "p", "ko"},
    };
    for (const Case &c : cases) {
        const LanguageSelectorParts parts = splitLanguageSelector(QString::fromUtf8(c.text));
        EXPECT_EQ(s(parts.element), c.element) << c.text;
        EXPECT_EQ(s(parts.code), c.code) << c.text;
    }
    ASSERT_EQ(languageChoices().size(), 16);
    EXPECT_EQ(languageIndexOfCode(QStringLiteral("hi")), 13);
    EXPECT_STREQ(languageChoices()[13].name, "hindi");
    EXPECT_EQ(languageIndexOfCode(QStringLiteral("ko")), -1);
    EXPECT_EQ(s(languagePart(QStringLiteral("sa"))), ":lang(sa)");
    const auto part = languagePartRange(QStringLiteral("p.x:lang(fr)::after"));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->start, 3);
    EXPECT_EQ(part->end, 12);
    EXPECT_FALSE(languagePartRange(QStringLiteral("p:not(:lang(fr))")));
}

TEST(AttributeSelectorForms, PreloadReadsTheFirstBracketAndComposeEscapesTheValue)
{
    struct Case {
        const char *text;
        const char *element;   // nullptr: the bracket part cannot be read
        const char *name;
        AttributeTestKind kind;
        const char *value;
        const char *rebuilt;
    };
    using K = AttributeTestKind;
    const Case cases[] = {
        {"a[href=index.html]", "a", "href", K::Equals, "index.html", "a[href=\"index.html\"]"},
        {"a[href]", "a", "href", K::Any, "", "a[href]"},
        {"a[class~=\"x\"]", "a", "class", K::Includes, "x", "a[class~=\"x\"]"},
        {"a[title='x']", "a", "title", K::Equals, "x", "a[title=\"x\"]"},
        {"a[title=\"say \\\"hi\\\" \\\\ bye\"]", "a", "title", K::Equals, "say \"hi\" \\ bye",
         "a[title=\"say \\\"hi\\\" \\\\ bye\"]"},
        {"[title=x][lang=y]", "", "title", K::Equals, "x", "[title=\"x\"]"},
        {"a[title=\"x]y\"]", "a", "title", K::Equals, "x]y", "a[title=\"x]y\"]"},
        {"a[title=]", nullptr, "", K::Any, "", ""},
        {"a[title=\"unclosed]", nullptr, "", K::Any, "", ""},
        {"a[=x]", nullptr, "", K::Any, "", ""},
        {"a[href", nullptr, "", K::Any, "", ""},
    };
    for (const Case &c : cases) {
        const auto parts = splitAttributeSelector(QString::fromUtf8(c.text));
        ASSERT_EQ(parts.has_value(), c.element != nullptr) << c.text;
        if (!parts)
            continue;
        EXPECT_EQ(s(parts->element), c.element) << c.text;
        EXPECT_EQ(s(parts->test.name), c.name) << c.text;
        EXPECT_EQ(parts->test.kind, c.kind) << c.text;
        EXPECT_EQ(s(parts->test.value), c.value) << c.text;
        EXPECT_EQ(s(parts->element + attributePart(parts->test)), c.rebuilt) << c.text;
    }
    // Without a name no bracket part; without a value the test is "any value".
    EXPECT_EQ(s(attributePart({QString(), K::Equals, QStringLiteral("x")})), "");
    EXPECT_EQ(s(attributePart({QStringLiteral("id"), K::Includes, QString()})), "[id]");
}

// A change of one field rewrites only that field's piece of the bracket part as the sheet wrote it.
TEST(AttributeSelectorForms, EveryOperatorAndFlagIsReadAndAChangeRewritesItsPieceOnly)
{
    using K = AttributeTestKind;
    using C = AttributeCase;
    struct Case {
        const char *part;
        const char *name;
        K kind;
        const char *value;
        C flag;
        // then one field changed: the name, the kind, the value or the flag (nullptr / -1 keeps it)
        const char *newName;
        int newKind;
        const char *newValue;
        int newFlag;
        const char *rewritten;
    };
    const Case cases[] = {
        {"[href$=\".pdf\"]", "href", K::Suffix, ".pdf", C::Default, nullptr, -1, ".doc", -1, "[href$=\".doc\"]"},
        {"[class*='Out']", "class", K::Substring, "Out", C::Default, nullptr, -1, "OutBig", -1, "[class*='OutBig']"},
        {"[class*='Out']", "class", K::Substring, "Out", C::Default, nullptr, -1, "it's", -1, "[class*='it\\'s']"},
        {"[lang|=en]", "lang", K::DashMatch, "en", C::Default, nullptr, -1, "en-GB", -1, "[lang|=en-GB]"},
        {"[lang|=en]", "lang", K::DashMatch, "en", C::Default, nullptr, -1, "e n", -1, "[lang|=\"e n\"]"},
        {"[href^=\"#\"]", "href", K::Prefix, "#", C::Default, nullptr, int(K::Suffix), nullptr, -1, "[href$=\"#\"]"},
        {"[title=\"x\" i]", "title", K::Equals, "x", C::Insensitive, nullptr, -1, "y", -1, "[title=\"y\" i]"},
        {"[title=\"x\" I]", "title", K::Equals, "x", C::Insensitive, "alt", -1, nullptr, -1, "[alt=\"x\" I]"},
        {"[title=\"x\" i]", "title", K::Equals, "x", C::Insensitive, nullptr, -1, nullptr, int(C::Sensitive),
         "[title=\"x\" s]"},
        {"[title=\"x\"]", "title", K::Equals, "x", C::Default, nullptr, -1, nullptr, int(C::Insensitive),
         "[title=\"x\" i]"},
        {"[ data-x ~= \"a\" ]", "data-x", K::Includes, "a", C::Default, nullptr, -1, "b", -1, "[ data-x ~= \"b\" ]"},
        {"[xlink|href]", "xlink|href", K::Any, "", C::Default, nullptr, int(K::Equals), "#a", -1,
         "[xlink|href=\"#a\"]"},
        {"[type=\"search\"]", "type", K::Equals, "search", C::Default, nullptr, int(K::Any), nullptr, -1, "[type]"},
        // a "]", a quote, a ";" or a comment's marks inside the string, an escape or a comment end nothing
        {"[title=\"x]y\"]", "title", K::Equals, "x]y", C::Default, nullptr, -1, "x]z", -1, "[title=\"x]z\"]"},
        {"[title=\"a\\\"]b\" i]", "title", K::Equals, "a\"]b", C::Insensitive, nullptr, -1, "c", -1, "[title=\"c\" i]"},
        {"[data-x='a;b,c/*d*/']", "data-x", K::Equals, "a;b,c/*d*/", C::Default, nullptr, -1, nullptr, -1,
         "[data-x='a;b,c/*d*/']"},
        {"[/* ] */title /* = */ = x\\]y]", "title", K::Equals, "x]y", C::Default, nullptr, int(K::Prefix), nullptr, -1,
         "[/* ] */title /* = */ ^= x\\]y]"},
        {"[title=\"x\"i]", "title", K::Equals, "x", C::Insensitive, nullptr, -1, nullptr, int(C::Default), "[title=\"x\"]"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.part);
        qsizetype end = 0;
        const auto part = readAttributePart(text, 0, &end);
        ASSERT_TRUE(part) << c.part;
        EXPECT_EQ(end, text.size()) << c.part;
        EXPECT_EQ(s(part->text()), c.part);
        EXPECT_EQ(s(part->test.name), c.name) << c.part;
        EXPECT_EQ(part->test.kind, c.kind) << c.part;
        EXPECT_EQ(s(part->test.value), c.value) << c.part;
        EXPECT_EQ(part->test.flag, c.flag) << c.part;
        // Nothing changed: the part as written.
        EXPECT_EQ(s(rewriteAttributePart(*part, part->test)), c.part);
        AttributeTest changed = part->test;
        if (c.newName)
            changed.name = QString::fromUtf8(c.newName);
        if (c.newKind >= 0)
            changed.kind = K(c.newKind);
        if (c.newValue)
            changed.value = QString::fromUtf8(c.newValue);
        if (c.newFlag >= 0)
            changed.flag = C(c.newFlag);
        EXPECT_EQ(s(rewriteAttributePart(*part, changed)), c.rewritten) << c.part;
    }
    for (const char *unreadable : {"[title=x y]", "[=x]", "[title=]", "[title=\"x\" q]", "[title", "[title=\"x]",
                                   "[title=\"x\nb\"]", "[title /* ] */", "[title=x\\]"})
        EXPECT_FALSE(readAttributePart(QString::fromUtf8(unreadable), 0)) << unreadable;
    // The fields' bracket part for a new rule.
    EXPECT_EQ(s(attributePart({QStringLiteral("title"), K::Prefix, QStringLiteral("x"), C::Insensitive})),
              "[title^=\"x\" i]");
}

TEST(AttributeSelectorForms, APickedElementTakesThePlaceOfTheLeadingElementOnly)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"select:not(", "input", "input:not("},
        {".animate__animated", "div", "div.animate__animated"},
        {"", "div", "div"},
        {"*", "p", "p"},
        {"svg|a", "div", "div"},
        {"my\\.el.x", "p", "p.x"},
        {"button::-moz-focus-inner", "input", "input::-moz-focus-inner"},
        {"p.x", "", ".x"},
        {"#nav", "ul", "ul#nav"},
    };
    for (const auto &[compound, element, result] : cases)
        EXPECT_EQ(s(withLeadingElement(QString::fromUtf8(compound), QString::fromUtf8(element))), result) << compound;
    // The fields take the bracket part that stands outside parentheses, else the one inside them.
    const std::pair<const char *, qsizetype> brackets[] = {
        {"select:not([multiple])", 11}, {"input:not(.x)[type]", 13}, {"a[title='[x]']", 1}, {"p", -1},
        {"a:not([title=')'])[href]", 18}, {"a\\[b[c]", 4}};
    for (const auto &[text, at] : brackets)
        EXPECT_EQ(firstAttributeBracket(QString::fromUtf8(text)), at) << text;
}

TEST(AttributeSelectorForms, ABracketPartEndsAtItsOwnCloseOutsideStrings)
{
    const std::pair<const char *, qsizetype> cases[] = {
        {"a[href][title]", 7},   {"td[title=\"x\" i]", 15}, {"a[title=\"x]y\"]", 14},
        {"a[title=']']::after", 12}, {"a[href", -1},         {"a[title=\"]", -1},
    };
    for (const auto &[text, end] : cases)
        EXPECT_EQ(attributePartEnd(QString::fromUtf8(text), qsizetype(strchr(text, '[') - text)), end) << text;
    EXPECT_EQ(attributePartEnd(QStringLiteral("a[b]"), 0), -1) << "no bracket opens there";
}

TEST(CssStringsInHeads, AStringIsReadWhereItOpensUpToItsOwnQuote)
{
    const char *texts[] = {"plain", "with \"quotes\"", "back\\slash", "tab\there", "", "\u00fcn"};
    for (const char *text : texts) {
        const QString original = QString::fromUtf8(text);
        const QString line = QStringLiteral("x ") + QuoteCssString(original) + QStringLiteral("] y");
        qsizetype end = 0;
        EXPECT_EQ(readCssStringAt(line, 2, &end), original) << line.toStdString();
        EXPECT_EQ(line.mid(end).toStdString(), "] y");
    }
    EXPECT_EQ(readCssStringAt(QStringLiteral("'it\\'s' x"), 0), QStringLiteral("it's"));
    EXPECT_FALSE(readCssStringAt(QStringLiteral("\"open"), 0));
    EXPECT_FALSE(readCssStringAt(QStringLiteral("\"open\\\""), 0)) << "its last quote is escaped";
    EXPECT_FALSE(readCssStringAt(QStringLiteral("\"cut\nhere\""), 0)) << "a line break cuts a string";
    EXPECT_FALSE(readCssStringAt(QStringLiteral("bare"), 0));
}

} // namespace
