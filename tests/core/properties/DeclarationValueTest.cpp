#include <gtest/gtest.h>

#include "properties/DeclarationValue.h"

namespace {

TEST(DeclarationValue, OnlyValuesThatCannotEndTheirDeclarationAreSafe)
{
    const struct {
        const char *value;
        bool safe;
    } cases[] = {
        {"", true},
        {"1px solid var(--c, #ccc)", true},
        {"url(\"a.png;bc\")", true},                 // inside a string a ";" is text
        {"\"}\" attr(x) '{'", true},
        {"calc(100% - (2 * 1rem))", true},
        {"a /* note; } */ b", true},
        {"\"a\\\"b\"", true},                        // an escaped quote leaves the string open until the next
        {"url(a.png;bc)", true},                     // an unquoted url( is one token, ";" and all
        {"url(data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7) repeat-x", true},
        {"url(a.png;bc", false},
        {"url(a\"b)", false},                       // a quote makes a bad url, which runs to its ")"
        {"url(a b)", false},                         // a bad address runs on to a ")" past the declaration
        {"f(a;b)", false},                           // inside brackets a ";" still ends the declaration
        {"a\\\\", true},                               // an escaped backslash escapes nothing after it
        {"a\\", false},
        {"url(a.png;bc);b);", false},
        {"red; } p { color: red", false},
        {"x }", false},
        {"{", false},
        {"attr(x\\;y)", false},                      // an escaped ";" outside strings reads as the real one
        {"\"open", false},
        {"'open\"", false},
        {"\"line\nbreak\"", false},
        {"calc(1px", false},
        {"1px)", false},
        {"a /* open", false},
        {"a\\", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsSafeDeclarationValue(QString::fromUtf8(c.value)), c.safe) << c.value;
}

TEST(DeclarationValue, NamesBecomeIdentifiersAndAddressesQuotedUrls)
{
    EXPECT_EQ(CssIdentifier(QStringLiteral("data-title")), QStringLiteral("data-title"));
    EXPECT_EQ(CssIdentifier(QStringLiteral("x) y")), QStringLiteral("x\\)\\ y"));
    EXPECT_EQ(CssIdentifier(QStringLiteral("2nd")), QStringLiteral("\\32 nd"));
    EXPECT_EQ(CssIdentifier(QStringLiteral("-9")), QStringLiteral("-\\39 "));
    EXPECT_EQ(CssIdentifier(QStringLiteral("-")), QStringLiteral("\\-"));
    EXPECT_EQ(CssIdentifier(QStringLiteral("--")), QStringLiteral("--"));
    EXPECT_EQ(CssUrl(QStringLiteral("a \"b\".png")), QStringLiteral("url(\"a \\\"b\\\".png\")"));
}

TEST(DeclarationValue, TheDeclarationInEffectIsTheLastUnlessAnEarlierIsMarked)
{
    const struct {
        const char *name;
        DeclarationList list;
        DeclarationList inEffect;
    } cases[] = {
        {"later wins", {"display: -webkit-box", "display: -ms-flexbox", "Display: flex", "color: red"},
         {"Display: flex", "color: red"}},
        {"marked earlier wins over unmarked later",
         {"page-break-before: always !important", "page-break-before: left"},
         {"page-break-before: always !important"}},
        {"marked later wins over marked earlier", {"color: red !important", "color: blue ! IMPORTANT"},
         {"color: blue ! IMPORTANT"}},
        {"comments and empty items are left out", {"/* color: red */", "", "color: blue"}, {"color: blue"}},
        // A value ending in the escape "\\9" is a hack every current browser drops: the earlier one stays in effect.
        {"a later \\9 hack", {"font-weight: bold", "font-weight: normal\\9"}, {"font-weight: bold"}},
        {"a \\9 hack alone", {"font-weight: normal\\9"}, {"font-weight: normal\\9"}},
        {"an escaped backslash before the 9 is no hack", {"content: a", "content: x\\\\9"},
         {"content: x\\\\9"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeclarationsInEffect(c.list), c.inEffect) << c.name;
}

TEST(DeclarationValue, AnItemsValueKeepsWhatStringsAndBracketsHold)
{
    const struct {
        const char *item, *value;
    } cases[] = {
        {"color: red", "red"},
        {" background : url(\"data:image/gif;base64,R0l\") no-repeat ", "url(\"data:image/gif;base64,R0l\") no-repeat"},
        {"background:url(data:image/gif;base64,R0l)", "url(data:image/gif;base64,R0l)"},
        {"content: 'a;b' !important", "'a;b' !important"},
        {"color: red; x", "red"},   // a ";" outside strings and brackets still ends the value
        {"red", "red"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeclarationItemValue(QString::fromLatin1(c.item)), QString::fromLatin1(c.value)) << c.item;
}

} // namespace
