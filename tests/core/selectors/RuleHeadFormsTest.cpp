// Reading and writing the heads of @import and @media rules and of comments.
#include <gtest/gtest.h>

#include "selectors/RuleHeadForms.h"

namespace {

std::string joined(const QStringList &list)
{
    return list.join(QLatin1Char('|')).toStdString();
}

TEST(ImportRuleForms, AddressesInEveryFormAndMediaSplitAtCommas)
{
    struct Case {
        const char *rule;
        const char *address;   // nullptr: the rule cannot be read
        const char *media;
        const char *rewritten;  // composed again from what was read
    };
    const Case cases[] = {
        {"@import url(base.css) screen, print;", "base.css", "screen|print", "@import url(base.css) screen, print;"},
        {"@import url(base.css);", "base.css", "", "@import url(base.css);"},
        {"@import url(\"base.css\");", "base.css", "", "@import url(base.css);"},
        {"@import url( 'base.css' ) print;", "base.css", "print", "@import url(base.css) print;"},
        {"@import \"base.css\" print,screen;", "base.css", "print|screen", "@import url(base.css) print, screen;"},
        {"@IMPORT 'my file.css'  tv ;  /* later */", "\"my file.css\"", "tv", "@import url(\"my file.css\") tv;"},
        {"@import url(\"a\\\"b.css\");", "\"a\\\"b.css\"", "", "@import url(\"a\\\"b.css\");"},
        // a ";", ")", quote or comma inside the address's string, an escape, a comment or brackets ends nothing
        {"@import url(\"a;b.css\") screen;", "\"a;b.css\"", "screen", "@import url(\"a;b.css\") screen;"},
        {"@import url('a)b.css');", "\"a)b.css\"", "", "@import url(\"a)b.css\");"},
        {"@import url(a\\;b.css) print;", "a\\;b.css", "print", "@import url(a\\;b.css) print;"},
        // a cascade layer and a support condition are no media
        {"@import \"x.css\" layer(base) supports(display:grid) print;", "x.css", "print",
         "@import url(x.css) layer(base) supports(display:grid) print;"},
        {"@import url(a.css) layer(base);", "a.css", "", "@import url(a.css) layer(base);"},
        {"@import url(a.css) LAYER;", "a.css", "", "@import url(a.css) LAYER;"},
        {"@import url(a.css) layer supports(not (display: grid)) screen, tv;", "a.css", "screen|tv",
         "@import url(a.css) layer supports(not (display: grid)) screen, tv;"},
        {"@import url(a.css) supports(display: grid);", "a.css", "", "@import url(a.css) supports(display: grid);"},
        // out of order, a second layer is a medium as written (browsers drop the rule)
        {"@import url(a.css) supports(x: y) layer(b);", "a.css", "layer(b)",
         "@import url(a.css) supports(x: y) layer(b);"},
        {"@import url(a.css) print layer(b);", "a.css", "print layer(b)", "@import url(a.css) print layer(b);"},
        {"@import /* a; */ url(a.css) /* b, c; */ screen /* d */, print; /* e; */", "a.css", "screen|print",
         "@import url(a.css) screen, print;"},
        {"@import url(a.css) supports(x: \"a;b\") tv;", "a.css", "tv",
         "@import url(a.css) supports(x: \"a;b\") tv;"},
        {"@import url(a.css); /* open", nullptr, "", ""},
        {"@import url(a.css)/**/print;", "a.css", "print", "@import url(a.css) print;"},
        {"@import url(base.css) print; p {}", nullptr, "", ""},
        {"@import base.css;", nullptr, "", ""},
        {"@import url(base.css) print", nullptr, "", ""},
        {"@import url(\"base.css) print;", nullptr, "", ""},
        {"@import url() print;", nullptr, "", ""},
        {"@media print", nullptr, "", ""},
    };
    for (const Case &c : cases) {
        const auto parts = parseImportRule(QString::fromUtf8(c.rule));
        ASSERT_EQ(parts.has_value(), c.address != nullptr) << c.rule;
        if (!parts)
            continue;
        EXPECT_EQ(parts->address.toStdString(), c.address) << c.rule;
        EXPECT_EQ(joined(parts->media), c.media) << c.rule;
        EXPECT_EQ(composeImportRule(QStringLiteral("url(") + parts->address + QLatin1Char(')'), parts->media,
                                    parts->conditions)
                      .toStdString(),
                  c.rewritten);
    }
    EXPECT_EQ(composeImportRule(QString(), {QStringLiteral("print")}), QString());
    EXPECT_EQ(composeImportRule(QStringLiteral("none"), {}), QStringLiteral("@import none;"));
    EXPECT_EQ(composeImportRule(QStringLiteral("url(a.css)"), {QStringLiteral("screen"), QStringLiteral("screen")}),
              QStringLiteral("@import url(a.css) screen, screen;"));
}

TEST(ImportRuleForms, NewMediaKeepTheAddressAndTheEndAsWritten)
{
    const std::tuple<const char *, QStringList, const char *> cases[] = {
        {"@import url('https://fonts.googleapis.com/css?family=Lato&subset=latin');", {QStringLiteral("screen")},
         "@import url('https://fonts.googleapis.com/css?family=Lato&subset=latin') screen;"},
        {"@import \"my file.css\" print,screen;", {QStringLiteral("print")}, "@import \"my file.css\" print;"},
        {"@IMPORT url( a.css ) tv; /* later */", {}, "@IMPORT url( a.css ); /* later */"},
        // media go after the layer and the support condition, never before them or after a comma
        {"@import url(a.css) layer(base);", {QStringLiteral("print")}, "@import url(a.css) layer(base) print;"},
        {"@import url(a.css) layer(base) supports(display:grid) tv;", {QStringLiteral("print"), QStringLiteral("tv")},
         "@import url(a.css) layer(base) supports(display:grid) print, tv;"},
        {"@import url(a.css) supports(display:grid) tv;", {}, "@import url(a.css) supports(display:grid);"},
    };
    for (const auto &[rule, media, rewritten] : cases) {
        const auto parts = parseImportRule(QString::fromUtf8(rule));
        ASSERT_TRUE(parts) << rule;
        EXPECT_EQ(withImportMedia(*parts, media).toStdString(), rewritten);
    }
}

TEST(MediaRuleForms, MediaOfAHeadAndTheHeadOfMedia)
{
    struct Case {
        const char *head;
        const char *media;
    };
    const Case cases[] = {
        {"@media screen, print", "screen|print"},
        {"@media print,screen", "print|screen"},
        {"@MEDIA   tv ,, braille {", "tv|braille"},
        {"/* @media x */ @media print, (x: \"{,\") {", "print|(x: \"{,\")"},
        {"@media", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(joined(parseMediaHead(QString::fromUtf8(c.head))), c.media) << c.head;
    EXPECT_EQ(composeMediaHead({QStringLiteral("print"), QStringLiteral("print")}), QStringLiteral("@media print, print"));
    EXPECT_EQ(composeMediaHead({}), QString());
}

TEST(CommentForms, CompletedWithItsMarksAndNoInnerEnd)
{
    struct Case {
        const char *text;
        const char *comment;
    };
    const Case cases[] = {
        {"note", "/*note*/"},
        {"/* a", "/* a*/"},
        {"a */", "/*a */"},
        {"*/", "/**/"},
        {"/* Keep CASE */", "/* Keep CASE */"},
        {"one */ two", "/*one * / two*/"},
        {"/*/", "/*/*/"},
        {"line one\nline two", "/*line one\nline two*/"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(completeComment(QString::fromUtf8(c.text)).toStdString(), c.comment) << c.text;
}

} // namespace
