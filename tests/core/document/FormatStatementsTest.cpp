#include "DeclarationTestSupport.h"

#include "document/StatementFormatting.h"
#include "core/model/FixtureSheets.h"
#include "model/DeclarationBlock.h"
#include "model/StatementList.h"

#include <random>

namespace {

struct FormatCase {
    const char *name;
    const char *before;
    const char *after;
};

class FormatOneStatementTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatOneStatementTable, LaysOutWithDefaultSeparators)
{
    EXPECT_EQ(FormatOneStatement(QString::fromUtf8(GetParam().before), defaultSeparators()),
              QString::fromUtf8(GetParam().after));
}

const FormatCase kOne[] = {
    {"Compact", "a{color:red;font-size:12px}", "a {color:red;\nfont-size:12px}"},
    {"LastSemicolonKeepsNoBreak", "a {color: red;}", "a {color: red;}"},
    {"IndentationNotKept", "h1 {\n    color: red;\n    margin: 0;\n}", "h1 {color: red;\nmargin: 0;}"},
    {"InsideOfDeclarationsUntouched", "a  {color :  red ;  margin:0}", "a {color :  red ;\nmargin:0}"},
    {"SemicolonInStringPassedOver", "a {content: \"a;  b\"; color: red}", "a {content: \"a;  b\";\ncolor: red}"},
    {"SemicolonInCommentPassedOver", "a {color: red; /* x;  y */ margin: 0}",
     "a {color: red;\n/* x;  y */ margin: 0}"},
    {"SelectorLineBreaksStay", "h1,\nh2   {color: red}", "h1,\nh2 {color: red}"},
    {"MediaGivesItsHead", "@media print {p {color: black}}", "@media print {"},
    {"CommentUnchanged", "/* a;  b */", "/* a;  b */"},
    {"ImportUnchanged", "@import url(a.css);", "@import url(a.css);"},
    {"NoSelectorUnchanged", "{color: red}", "{color: red}"},
    {"OpenRuleUnchanged", "a {color: red", "a {color: red"},
    // A ";" inside brackets or braces ends nothing: a custom property's value stays byte for byte.
    {"CustomPropertyHoldingBraces", ".e { --v: {a;b}; color: green }", ".e {--v: {a;b};\ncolor: green}"},
    {"SemicolonInAFunction", "a{--x:fn(a; b)}", "a {--x:fn(a; b)}"},
    {"SemicolonInBrackets", "a{--y:[a;b];color:red}", "a {--y:[a;b];\ncolor:red}"},
    // A nested rule is laid out as the rules around it are, one indentation level deeper, after a property
    // separator of that level; what follows it (a declaration, the block's "}") after a property separator of the
    // block's level, never glued to its "}".
    {"NestedRuleDeclarations", ".a{color:red;& b{x:y;z:w}}", ".a {color:red;\n\t& b {x:y;\n\tz:w}\n}"},
    {"NestedRulesOfARule",
     ".dropdown{position:relative;& .dropdown-content{position:absolute}&.dropdown-close{display:none}}",
     ".dropdown {position:relative;\n\t& .dropdown-content {position:absolute}\n\t&.dropdown-close {display:none}\n}"},
    {"NestedThreeDeep", ".a{b{c{d:e;f:g}}}", ".a {\n\tb {\n\t\tc {d:e;\n\t\tf:g}\n\t}\n}"},
    {"DeclarationAfterANestedRule", ".a{color:red;& span{margin:0}padding:1px;}",
     ".a {color:red;\n\t& span {margin:0}\npadding:1px;}"},
    {"SemicolonAfterANestedRule", ".a{& b{x:y};color:red}", ".a {\n\t& b {x:y};\ncolor:red}"},
    {"SemicolonsAfterTheLastNestedRule", ".a{color:red;& b{x:y} ; ;}", ".a {color:red;\n\t& b {x:y};;\n}"},
    {"NestedConditionBlock", ".a{color:red;@media print{color:blue}}", ".a {color:red;\n\t@media print {color:blue}\n}"},
    {"CommentBesideANestedRule", ".a{/* x; */& b{x:y}}", ".a {/* x; */\n\t& b {x:y}\n}"},
    // A custom property whose value is a blank keeps it: `--t:` would be another value.
    {"CustomPropertyOfABlank", ".a{--t: }", ".a {--t: }"},
    {"CustomPropertyOfABlankBeforeOthers", ".a{--t: ;color:red }", ".a {--t: ;\ncolor:red}"},
};

INSTANTIATE_TEST_SUITE_P(Statements, FormatOneStatementTable, ::testing::ValuesIn(kOne),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormatOneStatementSeparators, EachSeparatorGoesInItsPlace)
{
    FormattingSeparators sep;
    sep.selectorDeclaration = QStringLiteral("\n");
    sep.firstProperty = QStringLiteral("\n  ");
    sep.property = QStringLiteral("\n  ");
    sep.lastProperty = QStringLiteral("\n");
    EXPECT_EQ(FormatOneStatement(QStringLiteral("a {color: red; margin: 0;}"), sep),
              QStringLiteral("a\n{\n  color: red;\n  margin: 0;\n}"));
    FormattingSeparators last;
    last.lastProperty = QStringLiteral("\n");
    EXPECT_EQ(FormatOneStatement(QStringLiteral("a {color: red;}"), last), QStringLiteral("a {color: red;\n}"));
}

class FormatStyleSheetTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStyleSheetTable, FormatsTheWholeText)
{
    const auto out = formatStyleSheetText(QString::fromUtf8(GetParam().before), defaultSeparators());
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, QString::fromUtf8(GetParam().after));
}

const FormatCase kSheets[] = {
    {"WorkedExample", "h1{color:red;\n  margin: 0 }\n\n\n/* note */ @media print {p {color: black}}",
     "h1 {color:red;\nmargin: 0}\n\n/* note */\n\n@media print {\n\np {color: black}\n\n}"},
    {"CommentAndImportUnchanged", "  @import url(a.css);\n/* x */\na{}",
     "@import url(a.css);\n\n/* x */\n\na {}"},
    {"TwoMediaBlocksInARow", "@media print {a {color: red}}\n@media screen {b {margin: 0}}",
     "@media print {\n\na {color: red}\n\n}\n\n@media screen {\n\nb {margin: 0}\n\n}"},
    {"RuleAfterBlockIsOutside", "@media print {a {color: red}}\na {color: red}",
     "@media print {\n\na {color: red}\n\n}\n\na {color: red}"},
    {"MediaInCommentOpensNoBlock", "/* @media print */\na {color: red;margin: 0}\nb {}",
     "/* @media print */\n\na {color: red;\nmargin: 0}\n\nb {}"},
    {"WhitespaceOnly", " \n\t\n ", ""},
    {"BlockStillOpenKeptAsWritten", "a {}\n@media print {\n  p {color: red}", "a {}\n\n@media print {\n  p {color: red}"},
    // strings, comments and addresses keep their text; only the rule's own braces and semicolons are laid out
    {"BraceInAddressString", "x{y:url(\"a/{\")}", "x {y:url(\"a/{\")}"},
    {"BraceInAttributeSelector", "a[href=\"x{y\"]{color:red}", "a[href=\"x{y\"] {color:red}"},
    {"SemicolonInDataAddress", "a{background:url(data:image/png;base64,iVBO);color:red}",
     "a {background:url(data:image/png;base64,iVBO);\ncolor:red}"},
    {"EscapedBlankBeforeBrace", ".a\\ {color:red}", ".a\\  {color:red}"},
    // a brace inside a string or a comment ends no rule, so the rule is laid out whole
    {"BraceInsideAString", "q { content: \"}\"; color: blue }\n\nb{}", "q {content: \"}\";\ncolor: blue}\n\nb {}"},
    {"BraceInsideAComment", "p { a: b /* } */ ; c: d } h1 {}", "p {a: b /* } */ ;\nc: d}\n\nh1 {}"},
    {"OpenCommentKeepsItsBlanks", "a{}\n/* open  ", "a {}\n\n/* open  "},
    // minified icon-font rules are rules of their own
    {"IconFontRules", "a:before{content:\"\\f000\"}b:before{content:\"\\f001\"}",
     "a:before {content:\"\\f000\"}\n\nb:before {content:\"\\f001\"}"},
    // every brace stays in its block
    // Nested rules go one level of the sheet's own indentation deeper.
    {"NestedRuleInASheetIndentedByTwoBlanks", "a {\n  b: c;\n  & d {e:f}\n}\n", "a {b: c;\n  & d {e:f}\n}"},
    {"DeclarationBesideANestedBlockKeptAsWritten", "@media x{@supports y{a{b:c}}d:e}", "@media x{@supports y{a{b:c}}d:e}"},
    {"EmptyNestedBlock", "@media screen { @media print { } }\np{}",
     "@media screen {\n\n@media print {\n\n}\n\n}\n\np {}"},
    {"NestedBlocks", "@media print{@supports (display:grid){a{b:c;d:e}}p{q:r}}",
     "@media print{\n\n@supports (display:grid){\n\na {b:c;\nd:e}\n\n}\n\np {q:r}\n\n}"},
    {"Keyframes", "@keyframes k{from{a:b}to{c:d}}", "@keyframes k{\n\nfrom {a:b}\n\nto {c:d}\n\n}"},
    {"CustomPropertiesInASheet", ".e { --v: {a;b}; color: green }\na{--x:fn(a; b)}",
     ".e {--v: {a;b};\ncolor: green}\n\na {--x:fn(a; b)}"},
    {"AtRulesWithoutBlock", "@charset \"UTF-8\";@layer a, b;a{b:c}", "@charset \"UTF-8\";\n\n@layer a, b;\n\na {b:c}"},
};

INSTANTIATE_TEST_SUITE_P(Sheets, FormatStyleSheetTable, ::testing::ValuesIn(kSheets),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormatStyleSheetText, AnOpenRuleStopsTheCommand)
{
    EXPECT_FALSE(formatStyleSheetText(QStringLiteral("a {color: red}\n\nb {margin: 0"), defaultSeparators()));
    EXPECT_FALSE(formatStyleSheetText(QStringLiteral("a {color: red}\n\nb {}\n\nc, d {margin: 0"), defaultSeparators()));
}

// The comments and strings of a text, each as written.
QStringList commentsAndStrings(const QString &text)
{
    QStringList out;
    for (const VerbatimSpan &span : verbatimSpans(text)) {
        const QStringView piece = QStringView(text).sliced(span.start, span.end - span.start);
        if (piece.startsWith(u"/*") || piece.startsWith(u'"') || piece.startsWith(u'\''))
            out.append(piece.toString());
    }
    return out;
}

QString withoutWhitespace(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (!isWhitespaceCode(c))
            out += c;
    }
    return out;
}

TEST(FormatStyleSheetText, StringsCommentsAndEveryOtherCharacterStayAsWritten)
{
    FormattingSeparators wide;
    wide.selectorDeclaration = QStringLiteral("\n");
    wide.firstProperty = QStringLiteral("\n\t");
    wide.property = QStringLiteral("\n\t");
    wide.lastProperty = QStringLiteral("\n");
    wide.statement = QStringLiteral("\n");
    QStringList texts = fixtureSheets();
    ASSERT_GE(texts.size(), 6);
    texts << QStringLiteral("a{content:\"a ; b\";b:'{ ; }'}/* x ; { */c{d:url(a;b)}")
          << QStringLiteral("a { b: \"open string ;\n  c: d; }\ne{f:g}")
          << QStringLiteral("@media x{a{b:\"}\"}} c{d:e}")
          << QStringLiteral("<!--url(a;b)") << QStringLiteral("a{b:\"x\r\n}");
    int formattedSheets = 0;
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(60).toStdString());
        // Sheets with a rule left open are not formatted at all; the others keep their text.
        for (const FormattingSeparators &separators : {defaultSeparators(), wide}) {
            const auto formatted = formatStyleSheetText(text, separators);
            if (!formatted)
                continue;
            ++formattedSheets;
            EXPECT_EQ(commentsAndStrings(*formatted), commentsAndStrings(text));
            EXPECT_EQ(withoutWhitespace(*formatted), withoutWhitespace(text));
            // The statements stay the same statements, each in the block it was in.
            const QStringList before = StatementList::split(text).toStringList();
            const QStringList after = StatementList::split(*formatted).toStringList();
            ASSERT_EQ(after.size(), before.size());
            for (qsizetype i = 0; i < before.size(); ++i)
                EXPECT_EQ(withoutWhitespace(after[i]), withoutWhitespace(before[i])) << i;
        }
    }
    // A block left open at the end goes through as written, so every one of these sheets is formatted.
    EXPECT_EQ(formattedSheets, 2 * texts.size());
}

// What a sheet says, read back by the split: each statement (its kind, the statement that holds it, its text
// without whitespace) and each rule's own declarations (name, value and priority, without whitespace).
std::vector<QString> meaning(const QString &text)
{
    const StatementList list = StatementList::split(text);
    std::vector<QString> out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        const StatementList::Item &item = list.item(i);
        out.push_back(QStringLiteral("%1 %2 %3 %4 %5: ")
                          .arg(int(item.kind))
                          .arg(item.parent)
                          .arg(item.copies)
                          .arg(item.block)
                          .arg(item.nested)
                      + withoutWhitespace(list.text(i).toString()));
        if (item.block)
            continue;
        const DeclarationBlock block = readRuleBlock(text, item.start, item.end);
        for (const BlockDeclaration &d : block.items) {
            if (d.comment)
                continue;
            out.push_back(QStringLiteral("  ") + withoutWhitespace(d.name.in(text).toString()) + u':'
                          + withoutWhitespace(d.value.in(text).toString()) + (d.isImportant() ? QStringLiteral("!") : QString()));
        }
    }
    return out;
}

// Formatting changes the layout, never the meaning: on generated sheets of nested rules, declarations before and
// after them, condition blocks in rules and at the top, braces in brackets of a head, at-rules the program does
// not know, "-->" in blocks and custom properties holding braces, the formatted sheet splits into the same
// statements with the same declarations, and so does the sheet formatted again.
TEST(FormatStyleSheetText, GeneratedNestedSheetsKeepTheirStatementsAndDeclarations)
{
    static const char *const pieces[] = {
        ".a{", "}", "color:red;", "top:0", "& b{x:y}", "& c{", "@media print{", "@supports (--x:{}){", "@foo{",
        "--x:{a;b};", "/*c*/", "content:\"s;}\";", " ", "\n", "  ", "-->", ";", "background:url(a;b);", "d:e !important;",
        "@bar{color:red}", "--> &:hover{d:e}", "p{q:r}", ":is(.x){y:z}",
    };
    FormattingSeparators wide;
    wide.selectorDeclaration = QStringLiteral("\n");
    wide.firstProperty = QStringLiteral("\n\t");
    wide.property = QStringLiteral("\n\t");
    wide.lastProperty = QStringLiteral("\n");
    wide.statement = QStringLiteral("\n");
    constexpr size_t count = sizeof(pieces) / sizeof(pieces[0]);
    std::mt19937 random(109);
    std::uniform_int_distribution<size_t> piece(0, count - 1);
    std::uniform_int_distribution<int> length(1, 14);
    int formatted = 0;
    for (int sheet = 0; sheet < 4000; ++sheet) {
        QString text;
        for (int k = length(random); k > 0; --k)
            text += QString::fromUtf8(pieces[piece(random)]);
        for (const FormattingSeparators &separators : {defaultSeparators(), wide}) {
            const auto out = formatStyleSheetText(text, separators);
            if (!out)
                continue;   // a rule left open: nothing is formatted
            ++formatted;
            ASSERT_EQ(meaning(*out), meaning(text)) << text.toStdString() << "\n--\n" << out->toStdString();
            const auto again = formatStyleSheetText(*out, separators);
            ASSERT_TRUE(again.has_value()) << out->toStdString();
            ASSERT_EQ(meaning(*again), meaning(text)) << out->toStdString();
        }
    }
    EXPECT_GT(formatted, 1000);
}

// A big text is laid out in pieces side by side, each starting from where the statements say the text before it
// ends. Cut before every top-level statement or block (and at coarser places), every sheet comes out as formatted
// whole: the table's sheets one after another, generated sheets of nested rules and blocks, open comments and
// strings between statements, and the fixture and published sheets.
TEST(FormatStyleSheetText, PiecesFormattedSideBySideMakeTheTextFormattedWhole)
{
    QStringList texts;
    QString table;
    for (const FormatCase &c : kSheets) {
        texts << QString::fromUtf8(c.before);
        table += QString::fromUtf8(c.before) + u'\n';
    }
    texts << table;
    static const char *const parts[] = {
        ".a{", "}", "color:red;", "& b{x:y}", "@media print{", "@supports (--x:{}){", "/*c*/", "/* open ",
        "content:\"s;}\";", " ", "\n", "p{q:r}", "@charset \"x\";", "\"open", "@bar{color:red}",
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> part(0, std::size(parts) - 1);
    std::uniform_int_distribution<int> length(1, 30);
    for (int sheet = 0; sheet < 400; ++sheet) {
        QString text;
        for (int k = length(random); k > 0; --k)
            text += QString::fromUtf8(parts[part(random)]);
        texts << text;
    }
    texts << fixtureSheets();
    const QDir published(QStringLiteral(QUENLITH_TEST_DATA "/sheets/published"));
    for (const QString &name : published.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name)) {
        QFile file(published.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        texts << QString::fromUtf8(file.readAll());
    }
    for (const QString &text : std::as_const(texts)) {
        const auto whole = formatStyleSheetText(text, defaultSeparators(), text.size() + 1);
        for (const qsizetype piece : {qsizetype(1), qsizetype(40), std::max<qsizetype>(1, text.size() / 7)}) {
            if (text.size() > 20000 && piece < 4000)
                continue;   // a thread for each of thousands of rules
            const auto inPieces = formatStyleSheetText(text, defaultSeparators(), piece);
            ASSERT_EQ(inPieces.has_value(), whole.has_value()) << piece << ": " << text.left(200).toStdString();
            if (whole)
                ASSERT_EQ(*inPieces, *whole) << piece << ": " << text.left(200).toStdString();
        }
    }
}

TEST(FormatStyleSheetText, FormattingTwiceChangesNothingMore)
{
    const QString sheet = QStringLiteral(
        "body{margin:0;padding:0}\n@media screen{\n  .nav  {float:left;width:10em;}\n  #main{margin-left:11em}\n}\n"
        "/* end */");
    const auto once = formatStyleSheetText(sheet, defaultSeparators());
    ASSERT_TRUE(once);
    const auto twice = formatStyleSheetText(*once, defaultSeparators());
    ASSERT_TRUE(twice);
    EXPECT_EQ(*twice, *once);
}

TEST(FormatStyleSheetText, APlaceStaysAtItsCharacterOfItsRule)
{
    // "|" marks the place before formatting; the formatted text must have it at the same character.
    struct Case {
        const char *before;
        const char *after;
    };
    const Case cases[] = {
        // The start of a rule's line after a comment: on the rule, not on the blank line formatting adds.
        {"/* head */\n|.a { color: red; }\n.b{color:blue}", "/* head */\n\n|.a {color: red;}\n\n.b {color:blue}"},
        {"/* head */\n.a { co|lor: red; }", "/* head */\n\n.a {co|lor: red;}"},
        // Right after a word, before blanks formatting takes away: still right after it.
        {"h1{color:red|   }", "h1 {color:red|}"},
        {"h1{color:red;}|\n\n\np{}", "h1 {color:red;}|\n\np {}"},
        {"|a{}", "|a {}"},
        {"a{}\n|", "a {}|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        QString before = QString::fromUtf8(c.before);
        const qsizetype place = before.indexOf(u'|');
        before.remove(place, 1);
        QString expected = QString::fromUtf8(c.after);
        const qsizetype expectedPlace = expected.indexOf(u'|');
        expected.remove(expectedPlace, 1);
        const auto out = formatStyleSheetText(before, defaultSeparators());
        ASSERT_TRUE(out.has_value());
        ASSERT_EQ(*out, expected);
        EXPECT_EQ(formattedPosition(before, place, *out), expectedPlace);
    }
}

// Far into a text, past blanks of every kind (no-break and wide spaces, tabs, form feeds), ";" and letters beyond
// ASCII, the place is still found at its character.
TEST(FormatStyleSheetText, APlaceIsFoundPastBlanksOfEveryKind)
{
    const struct {
        const char16_t *before;
        const char16_t *after;
    } cases[] = {
        {u"\u03b1\u03b2\u03b3 \u03b4\u03b5\u03b6  \u03b7\u03b8\u03b9|  \u03ba",
         u"\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9|\u03ba"},
        {u"a\u00a0b\u00a0c\u2003d\u2003e\u0085f\u0085g\u00a0h\u00a0|i", u"a b c d e f g h ;;;;;;;;|i"},
        {u"a;\tb;\tc;\fd;\ve;\rf;\ng;\th;\t|i;j", u"abcdefgh|i;;;;;;;;;;j"},
        {u"x{color:red;background:blue;border:0;margin:0|;padding:0}",
         u"x{color:red;\nbackground:blue;\nborder:0;\nmargin:0|;\npadding:0}"},
    };
    for (const auto &c : cases) {
        QString before = QString::fromUtf16(c.before);
        SCOPED_TRACE(before.toStdString());
        const qsizetype place = before.indexOf(u'|');
        before.remove(place, 1);
        QString after = QString::fromUtf16(c.after);
        const qsizetype expected = after.indexOf(u'|');
        after.remove(expected, 1);
        EXPECT_EQ(formattedPosition(before, place, after), expected);
    }
}

} // namespace
