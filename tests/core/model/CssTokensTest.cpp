/*
 * Checks the CSS tokenizer and the helpers built on it. tokenizeCss splits text into typed tokens
 * given by start and end offsets, and cssVerbatimTokens returns only the tokens holding verbatim
 * text. matchingBracket, splitTopLevel and splitValueParts must pass over brackets and separators
 * inside strings, comments and escapes. readSelectorList parses a selector list into compounds and
 * simple parts, with an error text on failure. Two tests also read every .css fixture under the
 * test-data folder, so sheets added there are covered without code changes.
 */
#include <gtest/gtest.h>

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

#include <QDir>
#include <QFile>

namespace {

QString t(const char *s)
{
    return QString::fromUtf8(s);
}

// The names are indexed by int(type), so their order must follow CssTokenType's enumerators. A
// type added there needs a name here in the same place.
QString tokenName(CssTokenType type)
{
    static const char *names[] = {"ws",  "comment", "ident", "fn",    "at", "hash", "str",   "badstr", "url",
                                  "badurl", "num", "pct",   "dim",   "delim", ":",  ";",    ",",     "[",
                                  "]",   "(",       ")",     "{",     "}",   "cdo", "cdc",  "end"};
    return QString::fromLatin1(names[int(type)]);
}

// The tokens of a text as "type:text" pairs joined by blanks, for compact expectations.
QString describe(const QString &text)
{
    // Each token shows as type|text, except whitespace, which shows only as ws. That way blanks
    // and line breaks in the expectations need not be spelled out.
    QStringList out;
    for (const CssToken &token : tokenizeCss(text)) {
        if (token.type == CssTokenType::Whitespace) {
            out << QStringLiteral("ws");
            continue;
        }
        out << tokenName(token.type) + u'|' + text.mid(token.start, token.length());
    }
    return out.join(u' ');
}

} // namespace

TEST(CssTokens, WhereStringsCommentsEscapesAndUrlsEnd)
{
    // A string ends at its own unescaped quote, but a line break ends it as a bad string and
    // leaves the break as whitespace; an escaped line break continues it. An unquoted url( address
    // runs to its ")" even past ";". A quoted address makes url a plain function, and a quote or
    // blank inside an unquoted one makes a bad url. Escaped names count too: \75 is u, so \75 Rl(
    // opens a url, while \76 rl( is only a function.
    const struct {
        const char *text;
        const char *tokens;
    } cases[] = {
        {"content: \"}\";", "ident|content :|: ws str|\"}\" ;|;"},
        {"a /* x } y */ b", "ident|a ws comment|/* x } y */ ws ident|b"},
        {"/* open", "comment|/* open"},
        {".u\\{x\\} {", "delim|. ident|u\\{x\\} ws {|{"},
        {"\"a\\\"b\" c", "str|\"a\\\"b\" ws ident|c"},
        {"'it''s'", "str|'it' str|'s'"},
        {"\"line\nnext\"", "badstr|\"line ws ident|next str|\""},
        {"\"a\\\nb\"", "str|\"a\\\nb\""},
        {"url(data:image/gif;base64,R0l=) x", "url|url(data:image/gif;base64,R0l=) ws ident|x"},
        {"url( a.png )", "url|url( a.png )"},
        {"url(\"a;b\")", "fn|url( str|\"a;b\" )|)"},
        {"URL(a\"b)", "badurl|URL(a\"b)"},
        {"url(a b) c", "badurl|url(a b) ws ident|c"},
        {"\\f000", "ident|\\f000"},
        {"\\31 0px", "ident|\\31 0px"},
        {"#main.wide", "hash|#main delim|. ident|wide"},
        {"12px/1.5", "dim|12px delim|/ num|1.5"},
        {"-1 +.5e3 50%", "num|-1 ws num|+.5e3 ws pct|50%"},
        {"--x:a", "ident|--x :|: ident|a"},
        {"<!-- -->", "cdo|<!-- ws cdc|-->"},
        {"@media{", "at|@media {|{"},
        {"a\\", "ident|a\\"},   // a backslash at the very end escapes the end
        {"calc(1px + (2px))", "fn|calc( dim|1px ws delim|+ ws (|( dim|2px )|) )|)"},
        // "url(" spelled with escapes is the same name, so the address is read as an unquoted one.
        {"\\75 Rl(foo;bar) x", "url|\\75 Rl(foo;bar) ws ident|x"},
        {"uR\\6c (foo) x", "url|uR\\6c (foo) ws ident|x"},
        {"\\75 rl(\"a\")", "fn|\\75 rl( str|\"a\" )|)"},
        {"\\76 rl(foo)", "fn|\\76 rl( ident|foo )|)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(t(c.text)), t(c.tokens)) << c.text;
}

// A NUL is read as U+FFFD, as it is after a browser's preprocessing: a character a name may hold.
TEST(CssTokens, ANulIsANameCharacter)
{
    // Each text's tokens are listed by kind only. The NUL must stay inside the dimension, function
    // name, ident, hash or url it stands in rather than split it.
    const QChar nul(0);
    const struct {
        QString text;
        const char *tokens;
    } cases[] = {
        {t("10a") + nul + t(" x"), "dim ws ident"},
        {t("a") + nul + t("(b)"), "fn ident )"},
        {nul + t("b:c"), "ident : ident"},
        {t("#") + nul, "hash"},
        {t("url(a") + nul + t("b)"), "url"},
    };
    for (const auto &c : cases) {
        QStringList kinds;
        for (const CssToken &token : tokenizeCss(c.text))
            kinds << tokenName(token.type);
        EXPECT_EQ(kinds.join(u' '), t(c.tokens)) << c.tokens;
    }
    // What such a name stands for: the replacement character.
    EXPECT_EQ(cssUnescape(t("a") + nul), t("a\uFFFD"));
    // An escape of code zero also unescapes to the replacement character, and the blank after its
    // hex digits is consumed as the escape's end.
    EXPECT_EQ(cssUnescape(t("a\\0 b")), t("a\uFFFDb"));
}

TEST(CssTokens, EveryCharacterBelongsToExactlyOneToken)
{
    const QString text = t("a{b:\"x\\\"}\";c:url(d;e)/*}*/}\r\n.f\\{g{h:'i\n}@j k;--l:{m};\\");
    // at holds the end of the previous token. Each token must start there and be non-empty, and
    // the last must end at the text's end, so no character is skipped or read twice.
    qsizetype at = 0;
    for (const CssToken &token : tokenizeCss(text)) {
        EXPECT_EQ(token.start, at);
        EXPECT_GT(token.end, token.start);
        at = token.end;
    }
    EXPECT_EQ(at, text.size());

    // And over every fixture sheet, whatever it holds.
    QDir sheets(QStringLiteral(QUENLITH_TEST_DATA "/sheets"));
    const QStringList names = sheets.entryList({QStringLiteral("*.css")}, QDir::Files);
    // The fixture folder must hold at least one sheet; otherwise this half of the test would pass
    // without checking anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(sheets.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString sheet = QString::fromUtf8(file.readAll());
        qsizetype end = 0;
        for (const CssToken &token : tokenizeCss(sheet)) {
            ASSERT_EQ(token.start, end) << name.toStdString();
            ASSERT_GT(token.end, token.start) << name.toStdString();
            end = token.end;
        }
        EXPECT_EQ(end, sheet.size()) << name.toStdString();
    }
}

// The tokens that hold verbatim text, found by jumping between the characters they hold, are those that reading
// every token gives: wherever a url( begins a token or lies inside a longer name, whatever an escape ends with.
TEST(CssTokens, VerbatimTokensAreThoseOfTheFullReading)
{
    // Unlike describe, this lists every token it is given, whitespace included, with its text.
    const auto describeAll = [](const QString &text, const std::vector<CssToken> &tokens) {
        QStringList out;
        for (const CssToken &token : tokens)
            out << tokenName(token.type) + u'|' + text.mid(token.start, token.length());
        return out.join(u' ');
    };
    // This is the reference set. From a full tokenization it keeps strings, bad strings, comments,
    // urls, bad urls and any token whose text holds a backslash, and cssVerbatimTokens must return
    // exactly these tokens.
    const auto picked = [](const QString &text) {
        std::vector<CssToken> tokens;
        for (const CssToken &token : tokenizeCss(text)) {
            const bool verbatim = token.type == CssTokenType::String || token.type == CssTokenType::BadString
                                  || token.type == CssTokenType::Comment || token.type == CssTokenType::Url
                                  || token.type == CssTokenType::BadUrl
                                  || text.mid(token.start, token.length()).contains(u'\\');
            if (verbatim)
                tokens.push_back(token);
        }
        return tokens;
    };
    const struct {
        const char *text;
        const char *verbatim;
    } cases[] = {
        {"a{b:url(c)}", "url|url(c)"},
        {"#url(a) @url(b) -url(c) 5url(d) blurl(e)", ""},
        {".url(a) +url(b) >url(c)", "url|url(a) url|url(b) url|url(c)"},
        {"\\31 url(a) x\\: url(b)", "fn|\\31 url( ident|x\\: url|url(b)"},
        {"a/**/url(b)\"c\"URL(d)", "comment|/**/ url|url(b) str|\"c\" url|URL(d)"},
        {"x:y\\\nz 'cut\nq", "delim|\\ badstr|'cut"},
        {"u U uu \\75 rl(a b) url(\"s\")", "badurl|\\75 rl(a b) str|\"s\""},
        {"a/b //* c */", "comment|/* c */"},
    };
    for (const auto &c : cases) {
        const QString text = t(c.text);
        EXPECT_EQ(describeAll(text, cssVerbatimTokens(text)), t(c.verbatim)) << c.text;
        EXPECT_EQ(describeAll(text, cssVerbatimTokens(text)), describeAll(text, picked(text))) << c.text;
    }
    // Both fixture folders are compared. Unlike the earlier fixture loop, an empty folder passes
    // here.
    for (const QString &folder : {QStringLiteral("/sheets"), QStringLiteral("/sheets/published")}) {
        const QDir sheets(QStringLiteral(QUENLITH_TEST_DATA) + folder);
        for (const QString &name : sheets.entryList({QStringLiteral("*.css")}, QDir::Files)) {
            QFile file(sheets.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QString sheet = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(describeAll(sheet, cssVerbatimTokens(sheet)) == describeAll(sheet, picked(sheet)))
                << name.toStdString();
        }
    }
}

TEST(CssTokens, MatchingBracketsPassOverStringsCommentsAndEscapes)
{
    // open is the index of an opening bracket and close the index of its match, or -1 when the
    // text ends first. Brackets inside strings, comments and escapes are passed over, and an index
    // inside a function's name stands for its "(". A ")" inside braces does not close them: in "(a
    // { ) }" the brace at 3 closes at 7.
    const struct {
        const char *text;
        qsizetype open;
        qsizetype close;
    } cases[] = {
        {"a { content: \"}\"; } b", 2, 18},
        {"a { x /* } */ ; } b", 2, 16},
        {"a { & b { c: d } e: f }", 2, 22},
        {":where(nav li)", 6, 13},
        {":where(nav li)", 1, 13},   // inside the function's name: its "("
        {"a[x=\"]\"] b", 1, 7},
        {"a { \\} }", 2, 7},
        {"a { b: c", 2, -1},
        {"(a { ) }", 3, 7},   // a stray ")" inside braces is passed over
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchingBracket(t(c.text), c.open), c.close) << c.text;
}

TEST(CssTokens, TopLevelSplitsAndValueParts)
{
    // A separator at the very end leaves an empty last piece, and pieces are trimmed. A comment
    // holding the separator neither splits the text nor appears in it, and a text holding only a
    // comment gives no pieces.
    EXPECT_EQ(splitTopLevelText(t(":where(ul, ol), a[title=\"a,b\"] , /* , */ p,"), u','),
              (QStringList{t(":where(ul, ol)"), t("a[title=\"a,b\"]"), t("p"), QString()}));
    EXPECT_EQ(splitTopLevelText(t("a: \"x;y\"; b: url(c;d); /* ; */ e: f"), u';'),
              (QStringList{t("a: \"x;y\""), t("b: url(c;d)"), t("e: f")}));
    EXPECT_TRUE(splitTopLevel(t("  /* only */ "), u',').empty());

    // Value parts are split at blanks and comments, with "/" and "," as parts of their own. A
    // function stays one part with all its nested arguments, and a url() keeps its ";" inside.
    const struct {
        const char *value;
        QStringList parts;
    } values[] = {
        {"0.875rem / 1.5 Consolas, monaco, monospace",
         {"0.875rem", "/", "1.5", "Consolas", ",", "monaco", ",", "monospace"}},
        {"12px/1.5 \"Helvetica Neue\",serif", {"12px", "/", "1.5", "\"Helvetica Neue\"", ",", "serif"}},
        {"var(--w) solid var(--c, rgb(0 0 0 / 50%))", {"var(--w)", "solid", "var(--c, rgb(0 0 0 / 50%))"}},
        {"url(data:image/gif;base64,R0l=) repeat-x", {"url(data:image/gif;base64,R0l=)", "repeat-x"}},
        {"red/* c */blue", {"red", "blue"}},
        {"1px solid red !important", {"1px", "solid", "red", "!important"}},
    };
    for (const auto &c : values)
        EXPECT_EQ(splitValuePartsText(t(c.value)), c.parts) << c.value;
}

TEST(CssTokens, ValueKinds)
{
    // A deferred value is one whole var, calc, env or clamp call, in any letter case; a trailing
    // part or another function disqualifies it. CSS-wide keywords are matched ignoring case and
    // surrounding blanks, but must stand alone.
    for (const char *deferred : {"var(--x)", "CALC(1px + 2px)", "env(safe-area-inset-top)", "clamp(1px,2vw,3px)"})
        EXPECT_TRUE(isDeferredValueFunction(t(deferred))) << deferred;
    for (const char *other : {"rgb(0,0,0)", "var", "url(a)", "var(--x) solid"})
        EXPECT_FALSE(isDeferredValueFunction(t(other))) << other;
    for (const char *keyword : {"inherit", " INITIAL ", "unset", "revert", "revert-layer"})
        EXPECT_TRUE(isCssWideKeyword(t(keyword))) << keyword;
    EXPECT_FALSE(isCssWideKeyword(t("revert dotted")));
}

TEST(CssTokens, SelectorListsAreReadAsABrowserReadsThem)
{
    // relative lets a list start with a combinator, so "> img" passes only with it. A trailing
    // comma or combinator, an unclosed bracket, a stray string, a doubled dot and an id starting
    // with a digit all fail. Every failure must also carry an error text.
    const struct {
        const char *selector;
        bool valid;
        bool relative;
    } cases[] = {
        {"div a:link", true, false},
        {":where(nav li)::before", true, false},
        {"figure:has(> img) > figcaption", true, false},
        {"li:nth-child(2n+1) + li", true, false},
        {"*,:after,:before", true, false},
        {"svg|a, *|*, |p", true, false},
        {".u\\{x\\}", true, false},
        {"a[title='x' i]", true, false},
        {"input[type=\"a]b\"]", true, false},
        {"div[x", false, false},
        {"p,", false, false},
        {"a:not(", false, false},
        {")", false, false},
        {", p", false, false},
        {"a > ", false, false},
        {"> img", false, false},
        {"> img", true, true},
        {"a..b", false, false},
        {"#1x", false, false},
        {"a:not(p,)", false, false},
        {"a b {", false, false},
        {"a\"b", false, false},
        // A pseudo-element ends its selector: only pseudo-classes may follow it.
        {"p::before:hover", true, false},
        {"p:after", true, false},
        {"::part(label)::before", true, false},
        {"p::before a", false, false},
        {"p:before > a", false, false},
        {"p::before.x", false, false},
        {"p::after[title]", false, false},
        {"", false, false},
    };
    for (const auto &c : cases) {
        const SelectorReading reading = readSelectorList(t(c.selector), c.relative);
        EXPECT_EQ(reading.ok(), c.valid) << c.selector << " : " << reading.error.toStdString();
        if (!c.valid)
            EXPECT_FALSE(reading.error.isEmpty()) << c.selector;
    }
    // A string the text ends in is never closed, even when its last character is an escaped quote.
    EXPECT_EQ(readSelectorList(t("a[title=\"x\\\"")).error, t("the quote \" is never closed"));
    EXPECT_EQ(readSelectorList(t("a \"x\\\"")).error, t("the quote \" is never closed"));
    EXPECT_EQ(readSelectorList(t("a \"x\"")).error, t("a string cannot stand here"));
    // Each pair gives a one-token text and whether its string token is flagged unclosed; an
    // escaped last quote leaves the string open.
    const std::pair<const char *, bool> strings[] = {{"\"x\"", false}, {"\"x", true}, {"\"x\\\"", true},
                                                     {"'", true}, {"\"\"", false}};
    for (const auto &[text, unclosed] : strings)
        EXPECT_EQ(tokenizeCss(t(text)).front().unclosed, unclosed) << text;
}

TEST(CssTokens, TheSimplePartsOfASelector)
{
    // The first selector holds two compounds, and combinators holds one entry per compound, empty
    // before the first. A type with a namespace keeps svg apart from a, and an attribute keeps its
    // matcher and unquoted value. A function pseudo-class keeps its argument as a range that in()
    // reads back from the text.
    const QString text = t("#main.wide.btn-primary > svg|a[href^=\"http\"]:hover::before, :is(h1, h2):hover");
    const SelectorReading reading = readSelectorList(text);
    ASSERT_TRUE(reading.ok()) << reading.error.toStdString();
    ASSERT_EQ(reading.selectors.size(), 2u);
    const ComplexSelector &first = reading.selectors[0];
    ASSERT_EQ(first.compounds.size(), 2u);
    EXPECT_EQ(first.combinators, (QStringList{QString(), t(">")}));
    const auto &main = first.compounds[0].simples;
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main[0].kind, SelectorSimple::Id);
    EXPECT_EQ(main[0].name, t("main"));
    EXPECT_EQ(main[1].kind, SelectorSimple::Class);
    EXPECT_EQ(main[2].name, t("btn-primary"));
    const auto &link = first.compounds[1].simples;
    ASSERT_EQ(link.size(), 4u);
    EXPECT_EQ(link[0].kind, SelectorSimple::Type);
    EXPECT_EQ(link[0].nameSpace, t("svg"));
    EXPECT_EQ(link[0].name, t("a"));
    EXPECT_EQ(link[1].kind, SelectorSimple::Attribute);
    EXPECT_EQ(link[1].matcher, t("^="));
    EXPECT_EQ(link[1].value, t("http"));
    EXPECT_EQ(link[2].kind, SelectorSimple::PseudoClass);
    EXPECT_EQ(link[3].kind, SelectorSimple::PseudoElement);
    EXPECT_EQ(link[3].name, t("before"));
    const auto &is = reading.selectors[1].compounds[0].simples;
    ASSERT_EQ(is.size(), 2u);
    EXPECT_TRUE(is[0].isFunction);
    EXPECT_EQ(is[0].argument.in(text), t("h1, h2"));
    EXPECT_EQ(reading.selectors[1].range.in(text), t(":is(h1, h2):hover"));
}
