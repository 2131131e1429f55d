#include <gtest/gtest.h>

#include "properties/DeclarationList.h"

namespace {
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}
} // namespace

TEST(PaletteDeclarationList, SplittingRules)
{
    const struct {
        const char *block;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {"{}", {}},
        {"x", {}},
        {"{ color: red }", L({"color: red"})},
        {"{color: red;}", L({"color: red"})},
        {"{color: red; }", L({"color: red", ""})},
        {"{\n  color: red;\n  font-weight: bold;\n}", L({"color: red", "font-weight: bold", ""})},
        // two semicolons in a row: the next item keeps the second one
        {"{a: 1;;b: 2;}", L({"a: 1", ";b: 2"})},
        // a semicolon, a blank and a semicolon: an empty item, and the next declaration is clean
        {"{a: 1; ;b: 2;}", L({"a: 1", "", "b: 2"})},
        {"{/* note */ color: red;}", L({"/* note */", "color: red"})},
        // a comment before the ";" stays with its declaration, and the next item begins with ";"
        {"{color: red /* why */; font-weight: bold;}", L({"color: red /* why */", "; font-weight: bold"})},
        {"{color: red; /* never closed; font-weight: bold;}", L({"color: red"})},
        // the block without braces, as the window passes a rule whose closing brace is not typed yet
        {"color: red; font-weight: bold", L({"color: red"})},
        // a ";" inside a string or brackets is part of the declaration (data: addresses)
        {"{content: \"a;b\";}", L({"content: \"a;b\""})},
        {"{background:url(\"data:image/gif;base64,R0l\") no-repeat;color:red}",
         L({"background:url(\"data:image/gif;base64,R0l\") no-repeat", "color:red"})},
        {"{background:url(data:image/gif;base64,R0l);color:red}",
         L({"background:url(data:image/gif;base64,R0l)", "color:red"})},
        // a string ends at its line: the next line's declarations are not swallowed
        {"{content: \"a;\n color: red;}", L({"content: \"a;\n color: red"})},
        // one character after the closing brace is dropped
        {"{color: red;}\n", L({"color: red"})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildPaletteDeclarationList(QString::fromUtf8(c.block)), c.expected) << c.block;
}

TEST(PaletteDeclarationList, LongBlocksAreNotCutAt16Bits)
{
    QString block = QStringLiteral("{");
    for (int i = 0; i < 5000; ++i)
        block += QStringLiteral("margin-left: %1px;").arg(i);
    block += QLatin1Char('}');
    ASSERT_GT(block.size(), 70000);
    const DeclarationList list = BuildPaletteDeclarationList(block);
    ASSERT_EQ(list.size(), 5000);
    EXPECT_EQ(list.last(), QStringLiteral("margin-left: 4999px"));
}

TEST(PaletteDeclarationList, DeclaredNames)
{
    EXPECT_EQ(DeclaredPropertyNames(L({"color : red", "/* x: y */", "", "MARGIN: 0", ";\n  b: 2 /* c */"})),
              L({"color", "MARGIN", "b"}));
}
