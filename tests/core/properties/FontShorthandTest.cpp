#include <gtest/gtest.h>

#include <functional>

#include "properties/FontShorthand.h"

// Readable failures: gtest finds this by the type's namespace.
void PrintTo(const FontParts &p, std::ostream *os)
{
    *os << "{weight '" << p.weight.toStdString() << "' style '" << p.style.toStdString() << "' variant '"
        << p.variant.toStdString() << "' size '" << p.size.toStdString() << "' lh '"
        << p.lineHeight.toStdString() << "' family '" << p.family.toStdString() << "' system '"
        << p.systemFont.toStdString() << "' important " << p.important << "}";
}

namespace {

struct ReadCase {
    const char *value;
    FontParts expected;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << '"' << c.value << '"';
}

FontParts parts(const char *weight, const char *style, const char *variant, const char *size,
                const char *lineHeight, const char *family, bool important = false)
{
    FontParts p;
    p.weight = QString::fromUtf8(weight);
    p.style = QString::fromUtf8(style);
    p.variant = QString::fromUtf8(variant);
    p.size = QString::fromUtf8(size);
    p.lineHeight = QString::fromUtf8(lineHeight);
    p.family = QString::fromUtf8(family);
    p.important = important;
    return p;
}

// The writes one to a line ("font-size: 14px", "... (after the others)"), for readable failures.
std::string writesText(const QList<PropertyWrite> &writes)
{
    std::string out;
    for (const PropertyWrite &w : writes)
        out += w.name.toStdString() + ": " + w.value.toStdString() + (w.toEnd ? " (after the others)" : "") + "\n";
    return out;
}

FontParts undecided(FontParts p, const char *var)
{
    p.undecidedPart = QString::fromUtf8(var);
    return p;
}

class FontShorthandRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FontShorthandRead, SplitsTheValueIntoItsParts)
{
    const ReadCase &c = GetParam();
    const FontParts got = ReadFontShorthand(QString::fromUtf8(c.value));
    EXPECT_EQ(got, c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FontShorthandRead,
    ::testing::Values(
        ReadCase{"italic bold 12px/1.5 Georgia, serif", parts("bold", "italic", "", "12px", "1.5", "Georgia, serif")},
        ReadCase{"small-caps 900 14px Verdana", parts("900", "", "small-caps", "14px", "", "Verdana")},
        ReadCase{"bold 12px/1.2 Arial", parts("bold", "", "", "12px", "1.2", "Arial")},
        // Two blanks make no empty token, so the size survives.
        ReadCase{"12px  Arial", parts("", "", "", "12px", "", "Arial")},
        // Once the size is read the rest is the family, keyword-like words included.
        ReadCase{"12px Small Fonts", parts("", "", "", "12px", "", "Small Fonts")},
        ReadCase{"bold 12px/1.5 'Times New Roman', serif !important",
                 parts("bold", "", "", "12px", "1.5", "'Times New Roman', serif", true)},
        ReadCase{"bold 12px \"Normal Bold\"", parts("bold", "", "", "12px", "", "\"Normal Bold\"")},
        // Whole words only: "med" and "ital" are no keywords, so they start the family.
        ReadCase{"ital med Arial", parts("", "", "", "", "", "ital med Arial")},
        ReadCase{"BOLD Italic 12PX Arial", parts("BOLD", "Italic", "", "12PX", "", "Arial")},
        ReadCase{"12px / 1.5 Arial", parts("", "", "", "12px", "1.5", "Arial")},
        ReadCase{"12px /1.5 Arial", parts("", "", "", "12px", "1.5", "Arial")},
        // "normal" takes the first keyword slot left, as the grammar reads it.
        ReadCase{"normal normal bold 10pt serif", parts("bold", "normal", "normal", "10pt", "", "serif")},
        ReadCase{"bold Arial", parts("bold", "", "", "", "", "Arial")},
        ReadCase{"", parts("", "", "", "", "", "")},
        ReadCase{"12px Arial,\tHelvetica ,  sans-serif", parts("", "", "", "12px", "", "Arial,\tHelvetica ,  sans-serif")},
        ReadCase{"x-large/2 url(\"a b\").woff", parts("", "", "", "x-large", "2", "url(\"a b\").woff")},
        // uikit's base code font: blanks around the slash.
        ReadCase{"0.875rem / 1.5 Consolas, monaco, monospace",
                 parts("", "", "", "0.875rem", "1.5", "Consolas, monaco, monospace")},
        ReadCase{"bold 12px/ 1.5 \"Helvetica Neue\", Georgia, serif",
                 parts("bold", "", "", "12px", "1.5", "\"Helvetica Neue\", Georgia, serif")},
        // A var() may stand for several parts: it is a part only where every reading makes it that part (the last
        // is the family whatever the others hold; the first may be a keyword and the size).
        ReadCase{"var(--pico-font-size) / var(--pico-line-height) var(--pico-font-family)",
                 undecided(parts("", "", "", "", "", "var(--pico-font-family)"), "var(--pico-font-size)")},
        ReadCase{"700 var(--size) Arial, sans-serif",
                 undecided(parts("700", "", "", "", "", "Arial, sans-serif"), "var(--size)")},
        ReadCase{"italic 1rem/calc(1em + 4px) var(--f)",
                 parts("", "italic", "", "1rem", "calc(1em + 4px)", "var(--f)")},
        // A comment after the value is no part of it: the field shows the family, and a write replaces the value's
        // tokens and keeps the comment in the sheet.
        ReadCase{"12px/1.5 Arial /* note */", parts("", "", "", "12px", "1.5", "Arial")}));

// A part a var() may already hold is never written into the shorthand beside it (it would stand there twice, and
// browsers drop the declaration): it goes into its longhand after the shorthand. A part every reading places is
// rewritten where it stands.
TEST(FontShorthand, APartAVarMayHoldGoesAfterTheShorthand)
{
    struct Case {
        const char *value;
        const char *longhand;
        const char *text;
        QList<PropertyWrite> writes;
    };
    const Case cases[] = {
        {"var(--pico-font)", "font-weight", "bold", {{"font-weight", "bold", true}}},
        {"bold var(--f)", "font-style", "italic", {{"font-style", "italic", true}}},
        {"var(--a) var(--b) 12px Arial", "font-weight", "bold", {{"font-weight", "bold", true}}},
        {"italic var(--s) Arial !important", "font-size", "14px", {{"font-size", "14px !important", true}}},
        // The size and the family stand where they are whatever the var() holds.
        {"var(--k) 12px Arial", "font-size", "14px",
         {{"font-size", ""}, {"font-family", ""}, {"font", "var(--k) 14px Arial"}}},
        {"var(--k) 12px Arial", "font-family", "serif",
         {{"font-size", ""}, {"font-family", ""}, {"font", "var(--k) 12px serif"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const FontParts got = ReadFontShorthand(QString::fromUtf8(c.value));
        bool declared = true;
        EXPECT_EQ(writesText(fontPartChangeWrites(got, QString::fromUtf8(c.longhand), QString::fromUtf8(c.text),
                                                  declared)),
                  writesText(c.writes));
        EXPECT_TRUE(declared);
    }
    FontParts variant = ReadFontShorthand(QStringLiteral("var(--k) 12px Arial"));
    variant.variant = QStringLiteral("small-caps");
    bool declared = true;
    EXPECT_EQ(writesText(fontVariantChangeWrites(variant, declared)),
              writesText({{"font-variant", "small-caps", true}}));
    FontParts height = ReadFontShorthand(QStringLiteral("12px var(--f)"));
    height.lineHeight = QStringLiteral("2");
    EXPECT_EQ(writesText(lineHeightChangeWrites(height, true)), writesText({{"font", "12px/2 var(--f)"}}));
}

TEST(FontShorthand, ACssWideKeywordIsTheWholeValueAndGivesWayToAChange)
{
    for (const char *keyword : {"inherit", "initial", "unset", "revert"}) {
        SCOPED_TRACE(keyword);
        FontParts got = ReadFontShorthand(QString::fromUtf8(keyword));
        EXPECT_EQ(got.wideKeyword, QString::fromUtf8(keyword));
        EXPECT_TRUE(got.size.isEmpty() && got.family.isEmpty());
        bool declared = true;
        EXPECT_EQ(fontPartChangeWrites(got, QStringLiteral("font-weight"), QStringLiteral("bold"), declared),
                  (QList<PropertyWrite>{{"font", ""}, {"font-weight", "bold"}}));
        EXPECT_FALSE(declared);
    }
}

TEST(FontShorthand, SystemFontAloneIsKeptAsSuch)
{
    const FontParts got = ReadFontShorthand(QStringLiteral("message-box"));
    EXPECT_EQ(got.systemFont, QStringLiteral("message-box"));
    EXPECT_TRUE(got.family.isEmpty());
    EXPECT_EQ(WriteFontShorthand(got), QStringLiteral("message-box"));
}

TEST(FontShorthand, ImportantIsSplitOffOnlyAtTheEnd)
{
    bool important = false;
    EXPECT_EQ(splitImportant(QStringLiteral("12px Arial ! IMPORTANT "), &important), QStringLiteral("12px Arial"));
    EXPECT_TRUE(important);
    EXPECT_EQ(splitImportant(QStringLiteral("12px \"Odd!important\""), &important),
              QStringLiteral("12px \"Odd!important\""));
    EXPECT_FALSE(important);
    EXPECT_EQ(splitImportant(QStringLiteral("12px Arial !importantly"), &important),
              QStringLiteral("12px Arial !importantly"));
    EXPECT_FALSE(important);
}

TEST(FontShorthand, WritesPartsInShorthandOrder)
{
    EXPECT_EQ(WriteFontShorthand(parts("normal", "italic", "", "12px", "1.5", "Georgia, serif")),
              QStringLiteral("normal italic 12px/1.5 Georgia, serif"));
    EXPECT_EQ(WriteFontShorthand(parts("900", "", "small-caps", "16px", "", "Verdana")),
              QStringLiteral("900 small-caps 16px Verdana"));
    EXPECT_EQ(WriteFontShorthand(parts("bold", "", "", "12px", "1.5", "'Times New Roman', serif", true)),
              QStringLiteral("bold 12px/1.5 'Times New Roman', serif !important"));
    EXPECT_EQ(WriteFontShorthand(FontParts{}), QString());
}

TEST(FontShorthand, ReadThenWriteGivesTheValueBack)
{
    for (const char *value : {"bold 12px/1.5 'Times New Roman', serif !important", "bold italic small-caps 1em/2 a",
                              "12px Small Fonts"}) {
        EXPECT_EQ(WriteFontShorthand(ReadFontShorthand(QString::fromUtf8(value))), QString::fromUtf8(value));
    }
}

using Writes = QList<PropertyWrite>;

TEST(FontShorthandWrites, CompletePartsRewriteTheShorthandAndDropTheLonghands)
{
    bool declared = true;
    const Writes writes = fontPartChangeWrites(parts("normal", "italic", "", "12px", "1.5", "Georgia, serif"),
                                               QStringLiteral("font-weight"), QStringLiteral("normal"), declared);
    EXPECT_EQ(writes, (Writes{{"font-weight", ""},
                              {"font-style", ""},
                              {"font-size", ""},
                              {"font-family", ""},
                              {"font", "normal italic 12px/1.5 Georgia, serif"}}));
    EXPECT_TRUE(declared);
}

TEST(FontShorthandWrites, VariantLonghandIsRemovedOnlyWhenTheShorthandCarriesOne)
{
    bool declared = false;
    const Writes writes = fontPartChangeWrites(parts("900", "", "small-caps", "16px", "", "Verdana"),
                                               QStringLiteral("font-size"), QStringLiteral("16px"), declared);
    EXPECT_EQ(writes, (Writes{{"font-weight", ""},
                              {"font-variant", ""},
                              {"font-size", ""},
                              {"font-family", ""},
                              {"font", "900 small-caps 16px Verdana"}}));
    EXPECT_TRUE(declared);
}

TEST(FontShorthandWrites, WithoutSizeOrFamilyNoShorthandIsWritten)
{
    // No font declaration yet: only the changed longhand.
    bool declared = false;
    EXPECT_EQ(fontPartChangeWrites(parts("bold", "", "", "", "", ""), QStringLiteral("font-weight"),
                                   QStringLiteral("bold"), declared),
              (Writes{{"font-weight", "bold"}}));
    EXPECT_FALSE(declared);

    // A font declaration whose family was cleared: it becomes longhands, line height and marker included.
    declared = true;
    FontParts left = parts("bold", "", "", "12px", "1.5", "", true);
    EXPECT_EQ(fontPartChangeWrites(left, QStringLiteral("font-family"), QString(), declared),
              (Writes{{"font", ""},
                      {"font-weight", "bold !important"},
                      {"font-size", "12px !important"},
                      {"line-height", "1.5 !important"},
                      {"font-family", ""}}));
    EXPECT_FALSE(declared);
}

TEST(FontShorthandWrites, SystemFontStaysAndTheChangedLonghandOverridesIt)
{
    bool declared = true;
    FontParts system = ReadFontShorthand(QStringLiteral("caption"));
    system.weight = QStringLiteral("bold");
    EXPECT_EQ(fontPartChangeWrites(system, QStringLiteral("font-weight"), QStringLiteral("bold"), declared),
              (Writes{{"font-weight", "bold"}}));
    EXPECT_TRUE(declared);
}

TEST(FontShorthandWrites, LineHeightIsNeverLost)
{
    EXPECT_EQ(lineHeightChangeWrites(parts("bold", "", "", "12px", "1.5", "Arial"), true),
              (Writes{{"font", "bold 12px/1.5 Arial"}}));
    EXPECT_EQ(lineHeightChangeWrites(parts("bold", "", "", "", "1.5", "Arial"), true),
              (Writes{{"line-height", "1.5"}}));
    EXPECT_EQ(lineHeightChangeWrites(parts("", "", "", "", "2", ""), false), (Writes{{"line-height", "2"}}));
    // Cleared line height inside a complete shorthand: the shorthand loses its "/".
    EXPECT_EQ(lineHeightChangeWrites(parts("", "", "", "12px", "", "Arial"), true),
              (Writes{{"font", "12px Arial"}}));
}

TEST(FontShorthandWrites, VariantChangeKeepsTheOtherLonghandsOfTheRule)
{
    struct Case {
        const char *what;
        FontParts parts;
        bool declared;
        Writes expected;
        bool declaredAfter;
    };
    FontParts system = ReadFontShorthand(QStringLiteral("menu"));
    system.variant = QStringLiteral("small-caps");
    const Case cases[] = {
        {"complete shorthand: rewritten, no longhand removed",
         parts("bold", "italic", "small-caps", "12px", "1.5", "Georgia, serif"), true,
         {{"font", "bold italic small-caps 12px/1.5 Georgia, serif"}}, true},
        {"the empty variant leaves the shorthand without one",
         parts("bold", "", "", "12px", "", "Arial", true), true, {{"font", "bold 12px Arial !important"}}, true},
        {"a shorthand without size cannot be written: longhands in its place",
         parts("bold", "", "small-caps", "", "", "", false), true,
         {{"font", ""}, {"font-weight", "bold"}, {"font-variant", "small-caps"}}, false},
        {"no font declaration: the longhand", parts("", "", "small-caps", "", "", ""), false,
         {{"font-variant", "small-caps"}}, false},
        {"a system font stays", system, true, {{"font-variant", "small-caps"}}, true},
    };
    for (const Case &c : cases) {
        bool declared = c.declared;
        EXPECT_EQ(fontVariantChangeWrites(c.parts, declared), c.expected) << c.what;
        EXPECT_EQ(declared, c.declaredAfter) << c.what;
    }
}

TEST(FontShorthand, OnlyTheFourShownLonghandsArePartsOfTheShorthandMode)
{
    for (const char *name : {"font-family", "font-size", "font-weight", "font-style", "FONT-SIZE"})
        EXPECT_TRUE(IsFontShorthandPart(QString::fromUtf8(name))) << name;
    for (const char *name : {"font", "font-variant", "color", "size", "", "text-decoration"})
        EXPECT_FALSE(IsFontShorthandPart(QString::fromUtf8(name))) << name;
}

} // namespace

// A CSS-wide keyword cannot stand for one part inside `font` (browsers drop the whole declaration): the part
// goes into its longhand after the shorthand, which stays as it is, and stays there when the shorthand is
// written again for another part.
TEST(FontShorthandWrites, AKeywordForOnePartGoesAfterTheShorthand)
{
    const FontParts shown = parts("bold", "italic", "small-caps", "1rem", "1.5", "\"Helvetica Neue\", Arial", true);
    struct Case {
        const char *name;
        std::function<Writes(bool &)> writes;
        Writes expected;
        bool declaredAfter;
    };
    const Case cases[] = {
        {"weight",
         [&](bool &declared) {
             FontParts p = shown;
             p.weight = QStringLiteral("inherit");
             return fontPartChangeWrites(p, QStringLiteral("font-weight"), QStringLiteral("inherit"), declared);
         },
         {{"font-weight", "inherit !important", true}}, true},
        {"variant",
         [&](bool &declared) {
             FontParts p = shown;
             p.variant = QStringLiteral("unset");
             return fontVariantChangeWrites(p, declared);
         },
         {{"font-variant", "unset !important", true}}, true},
        {"line height",
         [&](bool &declared) {
             FontParts p = shown;
             p.lineHeight = QStringLiteral("initial");
             return lineHeightChangeWrites(p, declared);
         },
         {{"line-height", "initial !important", true}}, true},
        {"another part while the weight shows inherit",
         [&](bool &declared) {
             FontParts p = shown;
             p.weight = QStringLiteral("inherit");
             p.style = QStringLiteral("normal");
             return fontPartChangeWrites(p, QStringLiteral("font-style"), QStringLiteral("normal"), declared);
         },
         {{"font-style", ""},
          {"font-variant", ""},
          {"font-size", ""},
          {"font-family", ""},
          {"font", "normal small-caps 1rem/1.5 \"Helvetica Neue\", Arial !important"},
          {"font-weight", "inherit !important", true}},
         true},
        {"the size itself",
         [&](bool &declared) {
             FontParts p = shown;
             p.size = QStringLiteral("revert");
             return fontPartChangeWrites(p, QStringLiteral("font-size"), QStringLiteral("revert"), declared);
         },
         {{"font-size", "revert !important", true}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool declared = true;
        EXPECT_EQ(c.writes(declared), c.expected);
        EXPECT_EQ(declared, c.declaredAfter);
    }
    // Without a `font` in the rule a keyword is just the longhand.
    bool declared = false;
    FontParts loose = parts("", "", "", "", "", "");
    loose.weight = QStringLiteral("inherit");
    EXPECT_EQ(fontPartChangeWrites(loose, QStringLiteral("font-weight"), QStringLiteral("inherit"), declared),
              (Writes{{"font-weight", "inherit"}}));
}
