// What the wizards' fields may hold: each kind of field against the texts people type on purpose or by
// accident, and what the generators make of a text that got past a form.

#include <gtest/gtest.h>

#include "model/SelectorValidity.h"
#include "wizards/WizardFields.h"

namespace {

// One row: the field kind, the property a Length is checked against (empty for the kinds that
// ignore it), the typed text, and whether it must be accepted.
struct FieldCase {
    WizardField kind;
    const char *property;
    const char *text;
    // True means both IsWizardFieldText accepts the text and WizardFieldProblem returns an empty
    // string.
    bool good;
};

TEST(WizardFields, EachKindTakesItsOwnTextsOnly)
{
    // Number takes empty text or plain ASCII digits with a value up to 1000000. Leading zeros pass
    // ("007"), but 1000001, signs, points, exponents, units and blanks do not. Length applies the
    // same bound to a signed decimal's size ("-1000000.5" passes), and otherwise defers to the
    // value checker for the named property, which is why "-10" passes for margin but not for
    // padding. ClassName takes braces and colons, since WizardClassName escapes them, but refuses
    // empty text, blanks, line breaks and a leading ".".
    const FieldCase cases[] = {
        // A number of pixels.
        {WizardField::Number, "", "", true},
        {WizardField::Number, "", "300", true},
        {WizardField::Number, "", "1.5", false},
        {WizardField::Number, "", "1.", false},
        {WizardField::Number, "", "-3", false},
        {WizardField::Number, "", "10px", false},
        {WizardField::Number, "", "300}</style><h1>INJ</h1>", false},
        {WizardField::Number, "", "300}</style><h1>X", false},
        {WizardField::Number, "", "0", true},
        {WizardField::Number, "", "007", true},
        {WizardField::Number, "", "1000000", true},
        // Signs, exponents and numbers too large for a browser to keep are refused, never read as another number.
        {WizardField::Number, "", "-5", false},
        {WizardField::Number, "", "+5", false},
        {WizardField::Number, "", "1e3", false},
        {WizardField::Number, "", "1E3", false},
        {WizardField::Number, "", "1000001", false},
        {WizardField::Number, "", "99999999999", false},
        {WizardField::Number, "", "99999999999999999999999999", false},
        {WizardField::Number, "", " 10", false},
        {WizardField::Number, "", "\xd9\xa3", false},   // an Arabic-Indic digit is no digit of CSS
        // A length: a bare number (the wizard adds "px") or what the value checker accepts for the property.
        {WizardField::Length, "margin", "", true},
        {WizardField::Length, "margin", " ", true},
        {WizardField::Length, "margin", "10", true},
        {WizardField::Length, "margin", "-10", true},
        {WizardField::Length, "margin", "10px", true},
        {WizardField::Length, "margin", "1.5em", true},
        {WizardField::Length, "margin", "5%", true},
        {WizardField::Length, "margin", "auto", true},
        {WizardField::Length, "padding", "-10px", false},
        {WizardField::Length, "padding", "-10", false},
        {WizardField::Length, "padding", "10", true},
        {WizardField::Length, "margin", "10pxpx", false},
        {WizardField::Length, "padding", "5}</style><h1>INJ</h1>", false},
        {WizardField::Length, "margin", "5;color:red", false},
        {WizardField::Length, "margin", "5 /*", false},
        {WizardField::Length, "margin", "red", false},
        {WizardField::Length, "margin", "1e3", false},
        {WizardField::Length, "margin", "1000000", true},
        {WizardField::Length, "margin", "-1000000.5", true},
        {WizardField::Length, "margin", "99999999999", false},
        {WizardField::Length, "margin", "-99999999999.5", false},
        // A class name: one word, escaped when written.
        {WizardField::ClassName, "", "nav", true},
        {WizardField::ClassName, "", "nav}p{color:red", true},
        {WizardField::ClassName, "", "", false},
        {WizardField::ClassName, "", "nav bar", false},
        {WizardField::ClassName, "", "nav\nbar", false},
        {WizardField::ClassName, "", ".nav", false},
        {WizardField::ClassName, "", "9lives", true},
        {WizardField::ClassName, "", "-", true},
        {WizardField::ClassName, "", "--x", true},
        {WizardField::ClassName, "", "a[b", true},
        // The element of descendent links.
        {WizardField::Selector, "", "", true},
        {WizardField::Selector, "", "#menu ul", true},
        {WizardField::Selector, "", "div[title=\"a b\"]", true},
        {WizardField::Selector, "", "p}h1{", false},
        {WizardField::Selector, "", "p;", false},
        {WizardField::Selector, "", "div[title=\"x]", false},
        {WizardField::Selector, "", "p /* x */", false},
        {WizardField::Selector, "", "@media print", false},
        {WizardField::Selector, "", "p</style>", false},
        {WizardField::Selector, "", "p\\", false},
        // Read as a selector: what a browser cannot read, and what would run into the links after it, is refused.
        {WizardField::Selector, "", "div.menu > ul", true},
        {WizardField::Selector, "", "nav:not(.x, .y)", true},
        {WizardField::Selector, "", "div[x", false},
        {WizardField::Selector, "", "p,", false},
        {WizardField::Selector, "", "a:not(", false},
        {WizardField::Selector, "", ")", false},
        {WizardField::Selector, "", "p, ul", false},
        {WizardField::Selector, "", "ul >", false},
        {WizardField::Selector, "", "p::before", false},
        {WizardField::Selector, "", "div\tul", false},
        // what browsers drop although its form is a selector's: an unknown pseudo-class, an undeclared namespace
        // prefix, an An+B they cannot read
        {WizardField::Selector, "", "p:hovr", false},
        {WizardField::Selector, "", "svg|g", false},
        {WizardField::Selector, "", "li:nth-child(2n+)", false},
        {WizardField::Selector, "", "li:not(:hovr)", false},
        {WizardField::Selector, "", "li:nth-child(2n + 1 of .x:hovr)", false},
        {WizardField::Selector, "", "li:nth-child(2n + 1)", true},
        {WizardField::Selector, "", "li:nth-last-of-type(-n+3)", true},
        {WizardField::Selector, "", "tr:nth-child(odd of .row)", true},
        {WizardField::Selector, "", "nav:hover", true},
        {WizardField::Selector, "", "*|nav", true},
        {WizardField::Selector, "", "section:has(> h2)", true},
        {WizardField::Selector, "", "input::-webkit-inner-spin-button", false},   // a pseudo-element ends it
        // Another declaration value.
        {WizardField::Value, "", "\"Times New Roman\", serif", true},
        {WizardField::Value, "", "Arial}", false},
        {WizardField::Value, "", "\"Arial", false},
        {WizardField::Value, "", "a\\", false},
        // A link or breadcrumb text: plain text and closed inline markup.
        {WizardField::Markup, "", "about us", true},
        {WizardField::Markup, "", "Q&A <b>new</b>", true},
        {WizardField::Markup, "", "1 < 2 } { ; \" ' /* \\", true},
        {WizardField::Markup, "", "<img src=\"home.png\" alt=\"a > b\"> home<br>", true},
        {WizardField::Markup, "", "</a><script>x()</script>", false},
        {WizardField::Markup, "", "</style><h1>INJ</h1>", false},
        {WizardField::Markup, "", "<b>bold", false},
        {WizardField::Markup, "", "<b>a</i>", false},
        {WizardField::Markup, "", "<!-- hidden", false},
        {WizardField::Markup, "", "<div>block</div>", false},
        {WizardField::Markup, "", "<a href=x>y</a>", false},
        {WizardField::Markup, "", "<span title=\"x", false},
        {WizardField::Markup, "", "</", false},
        {WizardField::Markup, "", "</p", false},
        // "<b/>" opens an element HTML never closes; a void element may be written so
        {WizardField::Markup, "", "<b/>svc", false},
        {WizardField::Markup, "", "<span />x", false},
        {WizardField::Markup, "", "home<br/>page", true},
        // Tag names as a browser's tokenizer reads them: to a blank, "/" or ">".
        {WizardField::Markup, "", "<b=x>ok</b>", false},
        {WizardField::Markup, "", "<b.x>ok</b>", false},
        {WizardField::Markup, "", "<b>ok</b=x>", false},
        {WizardField::Markup, "", "<B>ok</b >", true},
        {WizardField::Markup, "", "<b\ttitle='a>b'>ok</b>", true},
        {WizardField::Markup, "", "<b title=x<y>ok</b>", true},
        {WizardField::Markup, "", "<b <i>ok</i>", false},
        {WizardField::Markup, "", "a <b", false},
        {WizardField::Markup, "", "<?php x ?>", false},
    };
    // Every row goes through both entry points with the same property, so a kind cannot pass one
    // check while failing the other.
    for (const FieldCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The kind is cast to int because the enum class has no stream operator for the failure
        // message.
        EXPECT_EQ(IsWizardFieldText(c.kind, text, QString::fromLatin1(c.property)), c.good)
            << int(c.kind) << " " << c.text;
        EXPECT_EQ(WizardFieldProblem(c.kind, text, QString::fromLatin1(c.property)).isEmpty(), c.good) << c.text;
    }
}

// Each message is matched on a fragment, not in full, and each fragment names the rule that was
// broken. The An+B row expects the message to offer a well-formed example, "2n+1". The Markup rows
// tell a non-void element written as self-closing from one never closed.
TEST(WizardFields, ARefusalSaysWhatIsWrong)
{
    const struct {
        WizardField kind;
        const char *text;
        const char *reason;
    } cases[] = {
        {WizardField::Number, "-5", "without a sign"},
        {WizardField::Number, "1e3", "plain digits"},
        {WizardField::Number, "1.5", "whole number"},
        {WizardField::Number, "99999999999", "too large"},
        {WizardField::Number, "10px", "digits"},
        {WizardField::Selector, "div[x", "the bracket [ is never closed"},
        {WizardField::Selector, "p,", "a selector is missing after ,"},
        {WizardField::Selector, "a:not(", "never closed"},
        {WizardField::Selector, ")", "the bracket ) closes nothing"},
        {WizardField::Selector, "p, ul", "one selector"},
        {WizardField::Selector, "p\\", "run into the links"},
        {WizardField::Selector, "p:hovr", "pseudo-class :hovr is unknown"},
        {WizardField::Selector, "svg|g", "namespace prefix svg is not declared"},
        {WizardField::Selector, "a:nth-child(2n+)", "2n+1"},
        {WizardField::Markup, "<b/>svc", "<b/> does not close itself"},
        {WizardField::Markup, "<b>svc", "<b> is never closed"},
    };
    // Called without a property, which these kinds do not need. It is called again in the failure
    // output so the whole message is shown.
    for (const auto &c : cases)
        EXPECT_TRUE(WizardFieldProblem(c.kind, QString::fromUtf8(c.text)).contains(QString::fromUtf8(c.reason)))
            << c.text << ": " << WizardFieldProblem(c.kind, QString::fromUtf8(c.text)).toStdString();
}

// A prefix the sheet declares with @namespace may stand in a selector field.
TEST(WizardFields, ANamespacePrefixTheSheetDeclaresIsTaken)
{
    // Only "@namespace svg url(...)" counts. The rule with no prefix declares no name, and the
    // look-alikes inside a comment and inside a string are not rules.
    const QStringList prefixes = declaredNamespacePrefixes(
        QStringLiteral("@charset \"utf-8\";\n@namespace svg url(http://www.w3.org/2000/svg);\n@namespace \"urn:x\";\n"
                       "/* @namespace no url(x); */ p { content: \"@namespace str url(y)\" }"));
    EXPECT_EQ(prefixes, QStringList{QStringLiteral("svg")});
    // WizardSelectorProblem judges a prefix by the list it is given. "svg|g" passes with svg
    // declared, a different prefix ("math") is refused, and an empty list refuses svg too.
    EXPECT_EQ(WizardSelectorProblem(QStringLiteral("svg|g"), prefixes), QString());
    EXPECT_FALSE(WizardSelectorProblem(QStringLiteral("math|g"), prefixes).isEmpty());
    EXPECT_FALSE(WizardSelectorProblem(QStringLiteral("svg|g"), {}).isEmpty());
}

// Inputs of 100000 characters must get the same verdicts that short ones get.
TEST(WizardFields, VeryLongTextsAreJudgedLikeShortOnes)
{
    const QString digits(100000, QLatin1Char('7'));
    // 100000 sevens are refused as too large, with the same reason a short over-limit number gets.
    EXPECT_TRUE(WizardFieldProblem(WizardField::Number, digits).contains(QStringLiteral("too large")));
    // 100000 zeros followed by a 7 pass, so the size is judged by the number's value, not by how
    // many digits it has.
    EXPECT_TRUE(IsWizardFieldText(WizardField::Number, QString(100000, QLatin1Char('0')) + QLatin1Char('7')));
    // A brace after 100000 digits is still found.
    EXPECT_FALSE(IsWizardFieldText(WizardField::Number, digits + QLatin1Char('}')));
    const QString word(100000, QLatin1Char('x'));
    EXPECT_TRUE(IsWizardFieldText(WizardField::ClassName, word));
    // A long name made only of letters is written unchanged, without escapes.
    EXPECT_EQ(WizardClassName(word), word);
    EXPECT_TRUE(IsWizardFieldText(WizardField::Markup, word));
    // An end tag with no matching start tag is still caught after 100000 characters of plain text.
    EXPECT_FALSE(IsWizardFieldText(WizardField::Markup, word + QStringLiteral("</p>")));
}

// WizardClassName keeps letters, digits, "-", "_" and non-ASCII characters as they are. Every
// other character becomes a backslash and six hex digits of its code. Six digits is the longest
// CSS escape, so no space is needed before the next character. A leading digit is escaped too ("9"
// is 0x39, giving "\000039lives"), as is a lone "-", while "--" stays, since CSS does not let an
// identifier start those ways.
TEST(WizardFields, AClassNameHoldsOnlyNameCharactersAndHexEscapes)
{
    const struct { const char *name; const char *written; } cases[] = {
        {"nav", "nav"},
        {"main-nav_2", "main-nav_2"},
        {"nav}p{color:red", "nav\\00007dp\\00007bcolor\\00003ared"},
        {"a;b", "a\\00003bb"},
        {"say\"hi\"", "say\\000022hi\\000022"},
        {"back\\slash", "back\\00005cslash"},
        {"/*x*/", "\\00002f\\00002ax\\00002a\\00002f"},
        {"@import", "\\000040import"},
        {"9lives", "\\000039lives"},
        {"-", "\\00002d"},
        {"--", "--"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    // The original name is printed on failure, because the escaped output is hard to trace back.
    for (const auto &c : cases)
        EXPECT_EQ(WizardClassName(QString::fromUtf8(c.name)), QString::fromUtf8(c.written)) << c.name;
}

TEST(WizardFields, MarkupThatWouldBreakThePageIsWrittenAsText)
{
    // Markup that passes as a Markup field is written unchanged, bare "&" included.
    EXPECT_EQ(WizardMarkupText(QStringLiteral("<b>home</b> & more")), QStringLiteral("<b>home</b> & more"));
    // Text that would not pass, such as stray block tags, has its angle brackets written as
    // entities, so it shows as text.
    EXPECT_EQ(WizardMarkupText(QStringLiteral("</p><p>")), QStringLiteral("&lt;/p&gt;&lt;p&gt;"));
}

TEST(WizardFields, ListsOfferOnlyValuesThatCanStandInADeclaration)
{
    // Order is kept, and any entry that could not stand as a declaration value, here "x}y", is
    // dropped from the offered list.
    EXPECT_EQ(WizardValueChoices({QStringLiteral("serif"), QStringLiteral("x}y"), QStringLiteral("\"Open Sans\"")}),
              QStringList({QStringLiteral("serif"), QStringLiteral("\"Open Sans\"")}));
}

} // namespace
