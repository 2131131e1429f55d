// Which part of a value each component is, as the property's grammar reads the whole value: the one reading every
// editor of a shorthand takes its parts from.

#include <gtest/gtest.h>

#include "core/model/ModelTestText.h"

#include "model/CssValueSyntax.h"

namespace {

using modeltest::q;

// The roles of a value's components, one word each, "-" for a component of no role asked for and "?" for one
// left undecided; "no reading" when the grammar reads the value in no way.
std::string rolesOf(const char *property, const char *value, const QStringList &roles, const QStringList &words)
{
    const CssValueParts parts = CssSyntaxData::program().partsOf(q(property), q(value), roles);
    if (!parts.fits)
        return "no reading";
    QStringList out;
    for (const int role : parts.roleOf)
        out << (role == CssValueParts::kNoRole ? QStringLiteral("-")
                : role == CssValueParts::kUndecidedRole ? QStringLiteral("?")
                                                         : words.at(role));
    return out.join(QLatin1Char(' ')).toStdString();
}

struct PartsCase {
    const char *value;
    const char *roles;
};

const QStringList kFontRoles{q("'font-style'"),  q("font-variant-css2"), q("'font-weight'"), q("font-width-css3"),
                             q("'font-size'"),   q("'line-height'"),     q("'font-family'"), q("system-family-name")};
const QStringList kFontWords{q("style"), q("variant"), q("weight"), q("stretch"),
                             q("size"),  q("height"),  q("family"), q("system")};

TEST(ValuePartsByGrammar, FontByItsWholeReading)
{
    const PartsCase cases[] = {
        {"italic small-caps 700 condensed 12px/1.5 \"Helvetica Neue\", Arial, sans-serif",
         "style variant weight stretch size - height family family family family family"},
        // An angle belongs to "oblique"; a relative size is a size; a stretch before the weight is the stretch.
        {"oblique 10deg 12px Arial", "style style size family"},
        {"ultra-expanded bolder larger Arial", "stretch weight size family"},
        // "normal" may stand in any keyword slot: it takes the first one left.
        {"normal small-caps 700 12px/1.5 \"A\", serif", "style variant weight size - height family family family"},
        {"normal 700 12px Arial", "style weight size family"},
        {"normal normal normal normal 12px a", "style variant weight stretch size family"},
        {"12px Small Fonts", "size family family"},
        {"x-small/2 serif", "size - height family"},
        {"caption", "system"},
        // A var() may stand for one keyword or for several: what follows it is still the size and the family,
        // but the var() itself is no one part.
        {"var(--f) 12px Arial", "? size family"},
        {"bold var(--s) Arial", "weight ? family"},
        {"var(--whole)", "?"},
        {"bold", "no reading"},
    };
    for (const PartsCase &c : cases)
        EXPECT_EQ(rolesOf("font", c.value, kFontRoles, kFontWords), c.roles) << c.value;
}

TEST(ValuePartsByGrammar, VendorWordsAndVarsByElimination)
{
    const QStringList roles{q("'outline-width'"), q("'outline-style'"), q("'outline-color'")};
    const QStringList words{q("width"), q("style"), q("color")};
    const PartsCase outline[] = {
        // "auto" may be a style or a colour: the grammar's own first reading makes it the style, and the vendor's
        // word is the part left, the colour.
        {"-webkit-focus-ring-color auto 5px", "color style width"},
        {"auto -webkit-focus-ring-color", "style color"},
        {"2px solid var(--c)", "width style color"},
        {"2px var(--c)", "width ?"},
        {"calc(var(--w) * 2) dotted red", "width style color"},
        {"rgb(var(--r), 0, 0) dotted 1px", "color style width"},
    };
    for (const PartsCase &c : outline)
        EXPECT_EQ(rolesOf("outline", c.value, roles, words), c.roles) << c.value;

    const QStringList border{q("line-width"), q("line-style"), q("color")};
    EXPECT_EQ(rolesOf("border", "1PX HIDDEN Red", border, words), "width style color");
    EXPECT_EQ(rolesOf("border", "thin solid -moz-mac-focusring", border, words), "width style color");
}

TEST(ValuePartsByGrammar, AVarTypedIntoOneFieldStandsForThatField)
{
    const QString value = q("italic var(--s) Arial");
    const CssValueParts free = CssSyntaxData::program().partsOf(q("font"), value, kFontRoles);
    EXPECT_EQ(free.roleOf[1], CssValueParts::kUndecidedRole);
    const CssValueParts single = CssSyntaxData::program().partsOf(q("font"), value, kFontRoles, {7, 15});
    ASSERT_TRUE(single.fits);
    EXPECT_EQ(single.roleOf[1], 4);   // the size
}

} // namespace
