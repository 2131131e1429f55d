#include <gtest/gtest.h>

#include "properties/CssStrings.h"
#include "properties/GeneratedContent.h"

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

TEST(CssStrings, TypedTextBecomesAValidStringAndBack)
{
    const struct {
        const char *typed;
        const char *quoted;
    } cases[] = {
        {"Hello", "\"Hello\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"it's", "\"it's\""},
        {"both ' and \"", "\"both ' and \\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"\xc2\xab", "\"\xc2\xab\""},
        {"tab\there", "\"tab\\9 here\""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QuoteCssString(q(c.typed)), q(c.quoted)) << c.typed;
        EXPECT_EQ(UnquoteCssString(q(c.quoted)), q(c.typed)) << c.quoted;
    }
}

TEST(CssStrings, StringsReadFromASheetGiveTheTextTheyStandFor)
{
    const struct {
        const char *string;
        const char *text;
    } cases[] = {
        {"'\xc2\xbb'", "\xc2\xbb"},
        {"\"\\201C\"", "\xe2\x80\x9c"},
        {"\"\\201C x\"", "\xe2\x80\x9cx"},        // one blank after a hexadecimal escape belongs to it
        {"\"\\00201Cx\"", "\xe2\x80\x9cx"},       // six digits end the escape
        {"\"a\\\nb\"", "ab"},                     // an escaped line break continues the string
        {"\"\\'\"", "'"},
        {"\"unclosed", "unclosed"},
        {"\"a\\\\\"", "a\\"},                     // the closing quote follows an escaped backslash
        // A line break that is not escaped ends the string (a bad string): what follows is no part of it.
        {"\"a\nb\"", "a"},
        {"'a\r\nb'", "a"},
        {"\"a\fb", "a"},
        {"\"a\" b", "a"},                        // what follows the closing quote is no part of it
        {"plain", "plain"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnquoteCssString(q(c.string)), q(c.text)) << c.string;
}

TEST(CssStrings, ScannerFindsWholeStringsWithTheirEscapes)
{
    const struct {
        const char *value;
        QStringList strings;
    } cases[] = {
        {"\"\xc2\xab\" \"\xc2\xbb\"", list({"\"\xc2\xab\"", "\"\xc2\xbb\""})},
        {"'<' \">\"", list({"'<'", "\">\""})},
        {"\"it's\" '\"'", list({"\"it's\"", "'\"'"})},                 // the other quote is an ordinary character
        {"\"\\\"\" \"\\\\\" 'x'", list({"\"\\\"\"", "\"\\\\\"", "'x'"})},  // escaped quote and backslash
        {"none", list({})},
        {"\"a\" \"open", list({"\"a\""})},                               // a string open at the end is not found
        {"\"a b\" !important", list({"\"a b\""})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScanCssStrings(q(c.value)), c.strings) << c.value;
}

TEST(ContentValue, ItemsAreSplitOutsideStringsAndBrackets)
{
    const struct {
        const char *value;
        QStringList rows;
    } cases[] = {
        {"\"Note: \" attr(title)", list({"\"Note: \"", "attr(title)"})},
        {"open-quote \"x\" close-quote", list({"open-quote", "\"x\"", "close-quote"})},
        {"\"a\"  \"b\"", list({"\"a\"", "", "\"b\""})},   // two blanks: an empty row between
        {"\"a\"   \"b\"", list({"\"a\"", "", "", "\"b\""})},
        {"attr( x ) \"a b\"", list({"attr( x )", "\"a b\""})},
        {"'it is' \"say \\\"hi\\\" now\"", list({"'it is'", "\"say \\\"hi\\\" now\""})},
        {"\"a\"\n\tcounter(item, decimal)", list({"\"a\"", "counter(item, decimal)"})},
        {"\"x\" !important", list({"\"x\""})},
        {"", list({})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContentRows(q(c.value)), c.rows) << c.value;
}

TEST(ContentValue, InheritModeAndWrittenValue)
{
    for (const char *value : {"inherit", "INHERIT", "inherit !important"})
        EXPECT_TRUE(IsInheritContent(q(value))) << value;
    for (const char *value : {"\"inherit\"", "inherit x", ""})
        EXPECT_FALSE(IsInheritContent(q(value))) << value;

    EXPECT_EQ(ContentValueFromRows(list({"\"a\"", "\"Hello\""})), q("\"a\" \"Hello\""));
    EXPECT_EQ(ContentValueFromRows({}), QString());
    EXPECT_EQ(ContentStringRow(q("Hello")), q("\"Hello\""));
    EXPECT_EQ(ContentStringRow(q("6\" tall")), q("\"6\\\" tall\""));
    EXPECT_EQ(ContentAttributeRow(q("title")), q("attr(title)"));
    EXPECT_EQ(ContentAttributeRow(q("data-x")), q("attr(data-x)"));
    // Typed punctuation stays inside the reference as escapes; it never closes attr().
    EXPECT_EQ(ContentAttributeRow(q("x) y")), q("attr(x\\)\\ y)"));
    EXPECT_EQ(ContentAttributeRow(q("1st")), q("attr(\\31 st)"));
    EXPECT_EQ(ContentValueFromRows(list({"\"a\"", "", "\"b\""})), q("\"a\"  \"b\""));
}

TEST(QuotesValue, KindAndPairs)
{
    const struct {
        const char *value;
        const char *kind;
        QStringList rows;
    } cases[] = {
        {"none", "none", {}},
        {"NONE", "none", {}},
        {"Inherit !important", "inherit", {}},
        {"\"\xc2\xab\" \"\xc2\xbb\" '<' '>'", "list", list({"\"\xc2\xab\" \"\xc2\xbb\"", "'<' '>'"})},
        {"\"a\" \"b\" \"c\"", "list", list({"\"a\" \"b\""})},                 // the third string has no partner
        {"'\xe2\x80\x98' \"\xe2\x80\x99\"", "list", list({"'\xe2\x80\x98' \"\xe2\x80\x99\""})},
        {"\"'\" \"'\"", "list", list({"\"'\" \"'\""})},                       // a single quote inside "" is text
        {"\"\\\"\" \"\\\"\"", "list", list({"\"\\\"\" \"\\\"\""})},           // escaped double quotes
        {"\"a\" \"b\" !important", "list", list({"\"a\" \"b\""})},
        // A value with no strings is shown as written, never as an empty list.
        {"var(--q)", "var(--q)", {}},
        {"auto !important", "auto", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QuotesKind(q(c.value)), q(c.kind)) << c.value;
        EXPECT_EQ(QuotePairRows(q(c.value)), c.rows) << c.value;
    }
    EXPECT_EQ(QuotesValueFromRows(list({"\"a\" \"b\"", "'c' 'd'"})), q("\"a\" \"b\" 'c' 'd'"));
    EXPECT_EQ(QuotesValueFromRows({}), QString());
}

// Add puts a new item among the generated items: never beside a keyword that stands alone, never into the
// alternative text.
TEST(ContentValue, AnAddedItemGoesAmongTheItems)
{
    const struct {
        const char *value;
        const char *added;
    } cases[] = {
        {"none", "\"x\""},
        {"NORMAL", "\"x\""},
        {"\"a\"", "\"a\" \"x\""},
        {"\"\\f101\" / \"\"", "\"\\f101\" \"x\" / \"\""},
        {"none / \"alt\"", "\"x\" / \"alt\""},
        {"", "\"x\""},
        {"open-quote none", "open-quote none \"x\""},   // no lone keyword: nothing of the value is lost
    };
    for (const auto &c : cases) {
        const QStringList rows = ContentRowsWithAdded(ContentRows(q(c.value)), q("\"x\""));
        EXPECT_EQ(ContentValueFromRows(rows), q(c.added)) << c.value;
    }
}

TEST(QuotesValue, RowsAreSplitIntoTheirMarksByTheScanner)
{
    const struct {
        const char *row;
        const char *opening;
        const char *closing;
    } cases[] = {
        {"\"\xc2\xab\" \"\xc2\xbb\"", "\xc2\xab", "\xc2\xbb"},
        {"\"\xc2\xab \" \" \xc2\xbb\"", "\xc2\xab ", " \xc2\xbb"},   // a blank inside a mark stays in it
        {"\"\\\"\" '\"'", "\"", "\""},
        {"\"\\201C\" \"\\201D\"", "\xe2\x80\x9c", "\xe2\x80\x9d"},
        {"\"only\"", "only", ""},
    };
    for (const auto &c : cases) {
        const auto [opening, closing] = QuoteRowMarks(q(c.row));
        EXPECT_EQ(opening, q(c.opening)) << c.row;
        EXPECT_EQ(closing, q(c.closing)) << c.row;
    }
    // Typed marks make a row that reads back as the same marks.
    for (const auto &[opening, closing] : {std::pair{"\"", "\""}, std::pair{"<<", ">>"}, std::pair{"\\", "'"}}) {
        const QString row = QuotePairRow(q(opening), q(closing));
        EXPECT_EQ(QuoteRowMarks(row), qMakePair(q(opening), q(closing))) << qPrintable(row);
        EXPECT_EQ(QuotePairRows(row), QStringList{row});
    }
    EXPECT_EQ(QuotePairRow(q("\""), q("\"")), q("\"\\\"\" \"\\\"\""));
}

} // namespace
