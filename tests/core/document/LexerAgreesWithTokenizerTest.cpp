#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "LexedSheet.h"
#include "model/CssTokens.h"

#include <algorithm>

// The colouring lexer reads one line at a time; it must still see every comment, string, url( address and brace
// where the tokenizer sees them in the whole text: a comment is coloured as a comment exactly where one is, no
// brace, ":" or ";" the lexer colours as the rule's own stands inside a string, a comment or an address, and the
// braces are the same both ways (every brace of the tokenizer outside brackets is painted as a brace, every
// painted brace is one). Checked on the fixture sheets, the published sheets kept with them and, where they have been fetched
// (scripts/fetch-bench-sheets.sh), the published framework sheets.
namespace {

struct Sheet {
    QString name;
    QString text;
};

std::vector<Sheet> sheetsToCompare()
{
    std::vector<Sheet> sheets;
    auto addFolder = [&](const QString &folder) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                sheets.push_back({name, QString::fromUtf8(file.readAll())});
        }
    };
    addFolder(QStringLiteral(QUENLITH_TEST_DATA "/sheets"));
    addFolder(QStringLiteral(QUENLITH_TEST_DATA "/sheets/published"));
    QString cache = qEnvironmentVariable("QUENLITH_BENCH_CACHE");
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache/quenlith-bench");
    addFolder(cache);
    return sheets;
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\f';
}

// Where the first disagreement in a text lies, described, or "" when the two readings agree.
std::string firstDisagreement(const QString &text)
{
    const std::vector<LexedToken> lexed = lexWholeText(text);
    // Which characters the lexer colours as comment, and where its tokens begin and end.
    std::vector<char> lexComment(size_t(text.size()), 0);
    std::vector<char> structure(size_t(text.size()), 0);
    for (const LexedToken &t : lexed) {
        for (qsizetype k = t.start; k < t.end; ++k) {
            lexComment[size_t(k)] = t.comment ? 1 : 0;
            structure[size_t(k)] = t.structure ? 1 : 0;
        }
    }
    std::vector<char> lexBrace(size_t(text.size()), 0);
    std::vector<char> inMediaHead(size_t(text.size()), 0);
    std::vector<char> mediaStart(size_t(text.size()), 0);
    for (const LexedToken &t : lexed) {
        if (t.kind == 25)
            mediaStart[size_t(t.start)] = 1;
        if (t.kind == 23 && t.end == t.start + 1)
            lexBrace[size_t(t.start)] = 1;
        // "@media" at the start of a line takes its block's "{" into its own token (a quirk kept).
        if (t.kind == 25 && text[t.end - 1] == u'{')
            inMediaHead[size_t(t.end - 1)] = 1;
    }
    std::vector<char> tokComment(size_t(text.size()), 0);
    std::vector<char> tokBrace(size_t(text.size()), 0);
    auto where = [&](qsizetype at) {
        const qsizetype from = std::max<qsizetype>(0, at - 30);
        return "at " + std::to_string(at) + ": ..." + text.mid(from, 60).toStdString();
    };
    // The brackets open at each token ("(", "[" and functions): a brace inside them opens and closes nothing, in
    // a value as in an at-rule's head (`@supports (--x:{})`), as the statement list reads it.
    int brackets = 0;
    for (const CssToken &t : tokenizeCss(text)) {
        if (t.opensBracket() && !t.is(CssTokenType::OpenCurly))
            ++brackets;
        else if ((t.is(CssTokenType::CloseParen) || t.is(CssTokenType::CloseSquare)) && brackets > 0)
            --brackets;
        switch (t.type) {
        case CssTokenType::Comment:
            for (qsizetype k = t.start; k < t.end; ++k) {
                tokComment[size_t(k)] = 1;
                if (structure[size_t(k)])
                    return "the lexer takes a character inside a comment for the rule's own " + where(k);
            }
            break;
        case CssTokenType::String:
        case CssTokenType::BadString:
        case CssTokenType::Url:
        case CssTokenType::BadUrl:
            for (qsizetype k = t.start + 1; k < t.end; ++k) {
                if (structure[size_t(k)])
                    return "the lexer takes a character inside a string or address for the rule's own " + where(k);
                if (mediaStart[size_t(k)])
                    return "the lexer takes an \"@media\" inside a string or address for a rule " + where(k);
            }
            break;
        case CssTokenType::OpenCurly:
        case CssTokenType::CloseCurly:
            if (brackets == 0)
                tokBrace[size_t(t.start)] = 1;
            break;
        default:
            break;
        }
    }
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (inMediaHead[size_t(k)])
            continue;
        if (tokBrace[size_t(k)] && !lexBrace[size_t(k)])
            return "the lexer does not paint a brace as a brace " + where(k);
        if (lexBrace[size_t(k)] && !tokBrace[size_t(k)])
            return "the lexer paints a brace that is none " + where(k);
    }
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (isLineBreak(text[k]))
            continue;
        if (lexComment[size_t(k)] != tokComment[size_t(k)])
            return std::string(tokComment[size_t(k)] ? "the lexer misses a comment " : "the lexer sees a comment that is none ")
                   + where(k);
    }
    return {};
}

} // namespace

TEST(LexerAgreesWithTokenizer, CommentsStringsAndAddressesOfEverySheet)
{
    const std::vector<Sheet> sheets = sheetsToCompare();
    ASSERT_FALSE(sheets.empty());
    for (const Sheet &sheet : sheets)
        EXPECT_EQ(firstDisagreement(sheet.text), std::string()) << sheet.name.toStdString();
}

TEST(LexerAgreesWithTokenizer, HostileTexts)
{
    const char *const texts[] = {
        ".s::after { content: \"}\"; color: red; }\n.v { color: red; }",
        ".k { text-align: left; /* x } y */ color: red; }",
        ".b {\n  font-weight: 400;\n  /* note; with } brace */\n  font-weight: bold !important;\n}",
        ".u\\{x\\} { color: red; }",
        "a { background: url(data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7) repeat-x }",
        "a { content: '/*'; color: red } /* \"x\" */ b { content: \"*/\" }",
        "a { content: \"a\\\"}\"; } b { font-family: \"A;B\", 'C{D' }",
        "a[title=\"}\"] { x: y }",
        // Icon-font sheets: quote-backslash strings with no ";" before the "}".
        ".fa-a:before{content:\"\\f000\"}.fa-b:before{content:\"\\f001\"}\n.x{color:red}",
        ".i:before{content:\"\\e900\";}.j:before{content:'\\e901'}.k{color:red}",
        // A string whose line break is escaped goes on on the next line, braces and all.
        "a { content: \"one } \\\ntwo { three\"; color: red }\nb { color: blue }",
        "a { content: 'x\\\n}\\\n{'; }\nb { c: d }",
        // An unquoted address over two lines.
        "a { background: url(\nimg/{x}.png) }\nb { color: red }",
        "a { background: url(img/a\n}.png) red }\nb { color: red }",
        // "@media" inside a string is text.
        "a { content: \"x:@media y\" }\nb { color: red }\n@media print { c { color: red } }",
        // A hack that ends at its ";".
        "a { voice-family: \"\\\"}\\\"\"; voice-family: inherit; }\nb { color: red }",        // A comment ends at the first "*/" after its "/*", never at the "*" of its own opening.
        "/*/ a{color:red} */ p { color: blue }",
        "/*x*/*{color:red}b{color:blue}c{top:1px}/*y*/d{left:0}",
        "/**/*{a:b}\n/*/\na { b: c }\n*/ p { q: r }",
        // Braces in brackets, of a head or of a value, open and close nothing.
        "@supports (--x:{}){c{color:red}}\np { color: var(--y, }) }\nq { top: 0 }",
        "@supports (--element(\".minwidth\", { \"minWidth\": 300 })) {\n  [--self] { top: 0 }\n}\nr{}",
    };
    for (const char *text : texts)
        EXPECT_EQ(firstDisagreement(QString::fromUtf8(text)), std::string()) << text;
}
