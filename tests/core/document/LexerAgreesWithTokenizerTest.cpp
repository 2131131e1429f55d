#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "LexedSheet.h"
#include "model/CssTokens.h"

#include <algorithm>

// The colouring lexer keeps its own line-by-line loop; it must still see every comment, string and url( address
// where the tokenizer sees it: a comment is coloured as a comment exactly where one is, and no brace, ":" or ";"
// the lexer colours as the rule's own stands inside a string, a comment or an address. Checked on the fixture sheets and, where they have been fetched
// (scripts/fetch-bench-sheets.sh), on the published framework sheets.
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
    std::vector<char> tokComment(size_t(text.size()), 0);
    auto where = [&](qsizetype at) {
        const qsizetype from = std::max<qsizetype>(0, at - 30);
        return "at " + std::to_string(at) + ": ..." + text.mid(from, 60).toStdString();
    };
    for (const CssToken &t : tokenizeCss(text)) {
        switch (t.type) {
        case CssTokenType::Comment:
            // "/*/" closes a comment for the lexer as for the statement splitter (a quirk both keep).
            if (text.mid(t.start, 3) == QLatin1String("/*/")) {
                const qsizetype quirkEnd = std::min(t.start + 3, t.end);
                for (qsizetype k = t.start; k < t.end; ++k)
                    tokComment[size_t(k)] = k < quirkEnd ? 1 : lexComment[size_t(k)];
                break;
            }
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
            }
            break;
        default:
            break;
        }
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
    };
    for (const char *text : texts)
        EXPECT_EQ(firstDisagreement(QString::fromUtf8(text)), std::string()) << text;
}
