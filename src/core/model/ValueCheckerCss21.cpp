#include "model/ValueCheckerCss21.h"

#include "model/ColourValues.h"
#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

#include <QVarLengthArray>

#include <algorithm>
#include <initializer_list>

qsizetype CssStringEnd(QStringView s, qsizetype i)
{
    const CssToken string = CssTokenizer(s, i).next();
    return string.is(CssTokenType::String) && !string.unclosed ? string.end : -1;
}

qsizetype CssParenthesisEnd(QStringView s, qsizetype i)
{
    if (i < 0 || i >= s.size() || s[i] != u'(')
        return -1;
    const qsizetype close = matchingBracket(s, i);
    return close < 0 ? -1 : close + 1;
}

namespace {

// ---- components ------------------------------------------------------------------------------------------------

enum class Kind { Ident, Number, Percentage, Dimension, String, Function, Hash, Comma, Slash };

struct Piece {
    Kind kind = Kind::Ident;
    QStringView text;    // the whole component
    QStringView name;    // a dimension's unit, a function's name, a hash's name
    QStringView inner;   // a function's arguments
    bool negative = false;
    bool integer = false;   // a number without a point
    bool zero = false;      // a number whose digits are all 0
};

using Pieces = QVarLengthArray<Piece, 12>;

// The value's components; false for anything that is no CSS component (an unclosed string or function, a
// stray character, a bad url).
bool parse(QStringView s, Pieces &out)
{
    const CssValueComponents components = readValueComponents(s);
    if (components.unclosed)
        return false;
    for (const CssValueComponent &c : components.items) {
        Piece p;
        p.text = c.range.in(s);
        switch (c.kind) {
        case CssValueComponent::Comma:
            p.kind = Kind::Comma;
            break;
        case CssValueComponent::Delim:
            if (c.delim != u'/')
                return false;
            p.kind = Kind::Slash;
            break;
        case CssValueComponent::String:
            p.kind = Kind::String;
            break;
        case CssValueComponent::Hash:
            p.kind = Kind::Hash;
            p.name = c.name.in(s);
            break;
        case CssValueComponent::Number:
        case CssValueComponent::Percentage:
        case CssValueComponent::Dimension:
            p.kind = c.kind == CssValueComponent::Number       ? Kind::Number
                     : c.kind == CssValueComponent::Percentage ? Kind::Percentage
                                                               : Kind::Dimension;
            p.negative = c.negative;
            p.integer = c.integer;
            p.zero = c.zero;
            if (c.kind == CssValueComponent::Dimension)
                p.name = c.name.in(s);
            break;
        case CssValueComponent::Ident:
            p.kind = Kind::Ident;
            break;
        case CssValueComponent::Function:
            p.kind = Kind::Function;
            p.name = c.name.in(s);
            p.inner = c.inner.in(s);
            break;
        case CssValueComponent::Url:
            // An address without quotes: the url() function with its address as the argument.
            p.kind = Kind::Function;
            p.name = s.sliced(c.range.start, 3);
            p.inner = c.name.in(s);
            break;
        default:
            return false;
        }
        out.append(p);
    }
    return true;
}

// ---- the basic value types -------------------------------------------------------------------------------------

bool isWord(const Piece &p, QStringView word)
{
    return p.kind == Kind::Ident && p.text == word;
}

bool isOneOf(const Piece &p, std::initializer_list<const char16_t *> words)
{
    if (p.kind != Kind::Ident)
        return false;
    return std::any_of(words.begin(), words.end(), [&](const char16_t *w) { return p.text == QStringView(w); });
}

bool isLength(const Piece &p, bool nonNegative = false)
{
    if (p.kind == Kind::Number)
        return p.zero;
    if (p.kind != Kind::Dimension || (nonNegative && p.negative && !p.zero))
        return false;
    static constexpr const char16_t *units[] = {u"em", u"ex", u"px", u"in", u"cm", u"mm", u"pt", u"pc"};
    return std::any_of(std::begin(units), std::end(units), [&](const char16_t *u) { return p.name == QStringView(u); });
}

bool isPercentage(const Piece &p, bool nonNegative = false)
{
    return p.kind == Kind::Percentage && !(nonNegative && p.negative && !p.zero);
}

bool isLengthOrPercentage(const Piece &p, bool nonNegative = false)
{
    return isLength(p, nonNegative) || isPercentage(p, nonNegative);
}

bool isInteger(const Piece &p)
{
    return p.kind == Kind::Number && p.integer;
}

bool isNumber(const Piece &p, bool nonNegative = false)
{
    return p.kind == Kind::Number && !(nonNegative && p.negative && !p.zero);
}

bool isUri(const Piece &p)
{
    return p.kind == Kind::Function && p.name == u"url";
}

bool isHexDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return IsHexDigit(c); });
}

// rgb() with three integers or three percentages, separated by commas (any blanks around them).
bool isRgbFunction(const Piece &p)
{
    if (p.kind != Kind::Function || p.name != u"rgb")
        return false;
    Pieces args;
    if (!parse(p.inner, args) || args.size() != 5 || args[1].kind != Kind::Comma || args[3].kind != Kind::Comma)
        return false;
    const Kind kind = args[0].kind;
    if (kind == Kind::Number) {
        return isInteger(args[0]) && isInteger(args[2]) && isInteger(args[4]);
    }
    return kind == Kind::Percentage && args[2].kind == kind && args[4].kind == kind;
}

bool isColour(const Piece &p)
{
    switch (p.kind) {
    case Kind::Hash:
        return (p.name.size() == 3 || p.name.size() == 6) && isHexDigits(p.name);
    case Kind::Function:
        return isRgbFunction(p);
    case Kind::Ident:
        // The two system colours the program's own list lacks.
        return (IsColorKeyword(p.text) && p.text != u"inherit") || IsSystemColorKeyword(p.text)
            || p.text == u"buttonshadow" || p.text == u"threedlightshadow";
    default:
        return false;
    }
}

bool isBorderStyle(const Piece &p, bool hiddenAllowed = true)
{
    return isOneOf(p, {u"none", u"dotted", u"dashed", u"solid", u"double", u"groove", u"ridge", u"inset",
                       u"outset"})
        || (hiddenAllowed && isWord(p, u"hidden"));
}

bool isBorderWidth(const Piece &p)
{
    return isOneOf(p, {u"thin", u"medium", u"thick"}) || isLength(p, true);
}

// ---- combinators ----------------------------------------------------------------------------------------------

// Judges the value's components: false when it is no CSS value or holds none, true for "inherit" alone (which
// every property takes), and otherwise what `judge` says of the components.
template <typename Judge>
bool withComponents(QStringView v, Judge judge)
{
    Pieces ps;
    if (!parse(v, ps) || ps.isEmpty())
        return false;
    if (ps.size() == 1 && isWord(ps[0], u"inherit"))
        return true;
    return judge(ps);
}

// The whole value is "inherit", or between min and max components that each pass the test.
template <typename Test>
bool repeated(QStringView v, qsizetype min, qsizetype max, Test test)
{
    return withComponents(v, [&](const Pieces &ps) {
        return ps.size() >= min && ps.size() <= max && std::all_of(ps.begin(), ps.end(), test);
    });
}

template <typename Test>
bool single(QStringView v, Test test)
{
    return repeated(v, 1, 1, test);
}

// "a || b || c": one or more of the parts, each at most once, in any order. A component goes to the first
// part it fits that is still free.
bool anyOrder(const Piece *ps, qsizetype n, std::initializer_list<bool (*)(const Piece &)> parts)
{
    if (n == 0 || n > qsizetype(parts.size()))
        return false;
    unsigned used = 0;
    for (qsizetype i = 0; i < n; ++i) {
        unsigned bit = 1;
        bool taken = false;
        for (auto part : parts) {
            if (!(used & bit) && part(ps[i])) {
                used |= bit;
                taken = true;
                break;
            }
            bit <<= 1;
        }
        if (!taken)
            return false;
    }
    return true;
}

bool anyOrderValue(QStringView v, std::initializer_list<bool (*)(const Piece &)> parts)
{
    return withComponents(v, [&](const Pieces &ps) { return anyOrder(ps.data(), ps.size(), parts); });
}

// ---- positions ---------------------------------------------------------------------------------------------------

bool isHorizontalWord(const Piece &p)
{
    return isOneOf(p, {u"left", u"center", u"right"});
}

bool isVerticalWord(const Piece &p)
{
    return isOneOf(p, {u"top", u"center", u"bottom"});
}

bool isPositionPart(const Piece &p)
{
    return isLengthOrPercentage(p) || isHorizontalWord(p) || isVerticalWord(p);
}

// One or two components of a background position.
bool isPosition(const Piece *ps, qsizetype n)
{
    if (n == 1)
        return isPositionPart(ps[0]);
    if (n != 2)
        return false;
    const Piece &a = ps[0];
    const Piece &b = ps[1];
    if ((isLengthOrPercentage(a) || isHorizontalWord(a)) && (isLengthOrPercentage(b) || isVerticalWord(b)))
        return true;
    // Two words may come in either order.
    return isVerticalWord(a) && isHorizontalWord(b);
}

// ---- the property grammars -------------------------------------------------------------------------------------

bool offsetValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isLengthOrPercentage(p) || isWord(p, u"auto"); });
}

bool sizeValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isLengthOrPercentage(p, true) || isWord(p, u"auto"); });
}

bool minSizeValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isLengthOrPercentage(p, true); });
}

bool maxSizeValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isLengthOrPercentage(p, true) || isWord(p, u"none"); });
}

bool marginValue(QStringView v)
{
    return repeated(v, 1, 4, [](const Piece &p) { return isLengthOrPercentage(p) || isWord(p, u"auto"); });
}

bool paddingValue(QStringView v)
{
    return repeated(v, 1, 4, [](const Piece &p) { return isLengthOrPercentage(p, true); });
}

bool lineHeightValue(QStringView v)
{
    return single(v, [](const Piece &p) {
        return isWord(p, u"normal") || isNumber(p, true) || isLengthOrPercentage(p, true);
    });
}

bool fontSizeValue(QStringView v)
{
    return single(v, [](const Piece &p) {
        return isOneOf(p, {u"xx-small", u"x-small", u"small", u"medium", u"large", u"x-large", u"xx-large",
                           u"larger", u"smaller"})
            || isLengthOrPercentage(p, true);
    });
}

bool spacingValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isWord(p, u"normal") || isLength(p); });
}

bool textIndentValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isLengthOrPercentage(p); });
}

bool verticalAlignValue(QStringView v)
{
    return single(v, [](const Piece &p) {
        return isOneOf(p, {u"baseline", u"sub", u"super", u"top", u"text-top", u"middle", u"bottom",
                           u"text-bottom"})
            || isLengthOrPercentage(p);
    });
}

bool zIndexValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isWord(p, u"auto") || isInteger(p); });
}

bool integerValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isInteger(p); });
}

bool colourValue(QStringView v)
{
    return single(v, isColour);
}

bool colourOrTransparent(const Piece &p)
{
    return isColour(p) || isWord(p, u"transparent");
}

bool backgroundColourValue(QStringView v)
{
    return single(v, colourOrTransparent);
}

bool borderColoursValue(QStringView v)
{
    return repeated(v, 1, 4, colourOrTransparent);
}

bool borderStylesValue(QStringView v)
{
    return repeated(v, 1, 4, [](const Piece &p) { return isBorderStyle(p); });
}

bool borderStyleValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isBorderStyle(p); });
}

bool borderWidthsValue(QStringView v)
{
    return repeated(v, 1, 4, isBorderWidth);
}

bool borderWidthValue(QStringView v)
{
    return single(v, isBorderWidth);
}

bool borderValue(QStringView v)
{
    return anyOrderValue(v, {isBorderWidth, [](const Piece &p) { return isBorderStyle(p); }, colourOrTransparent});
}

bool outlineColour(const Piece &p)
{
    return isColour(p) || isWord(p, u"invert");
}

bool outlineStyle(const Piece &p)
{
    return isBorderStyle(p, false);
}

bool outlineValue(QStringView v)
{
    return anyOrderValue(v, {outlineColour, outlineStyle, isBorderWidth});
}

bool outlineColourValue(QStringView v)
{
    return single(v, outlineColour);
}

bool outlineStyleValue(QStringView v)
{
    return single(v, outlineStyle);
}

bool borderSpacingValue(QStringView v)
{
    return repeated(v, 1, 2, [](const Piece &p) { return isLength(p, true); });
}

bool imageValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isUri(p) || isWord(p, u"none"); });
}

bool backgroundPositionValue(QStringView v)
{
    return withComponents(v, [](const Pieces &ps) { return isPosition(ps.data(), ps.size()); });
}

bool isRepeat(const Piece &p)
{
    return isOneOf(p, {u"repeat", u"repeat-x", u"repeat-y", u"no-repeat"});
}

bool isAttachment(const Piece &p)
{
    return isOneOf(p, {u"scroll", u"fixed"});
}

// Colour, image, repeat, attachment and position in any order, each at most once; the one or two components
// of the position stand together.
bool backgroundComponents(const Pieces &ps)
{
    bool colour = false, image = false, repeat = false, attachment = false, position = false;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const Piece &p = ps[i];
        if (!colour && colourOrTransparent(p)) {
            colour = true;
        } else if (!image && (isUri(p) || isWord(p, u"none"))) {
            image = true;
        } else if (!repeat && isRepeat(p)) {
            repeat = true;
        } else if (!attachment && isAttachment(p)) {
            attachment = true;
        } else if (!position && isPositionPart(p)) {
            position = true;
            if (i + 1 < ps.size() && isPositionPart(ps[i + 1]) && isPosition(ps.data() + i, 2))
                ++i;
        } else {
            return false;
        }
    }
    return true;
}

bool backgroundValue(QStringView v)
{
    return withComponents(v, backgroundComponents);
}

bool isListStyleType(const Piece &p)
{
    return isOneOf(p, {u"disc", u"circle", u"square", u"decimal", u"decimal-leading-zero", u"lower-roman",
                       u"upper-roman", u"lower-greek", u"lower-latin", u"upper-latin", u"armenian", u"georgian",
                       u"lower-alpha", u"upper-alpha", u"none"});
}

bool listStyleValue(QStringView v)
{
    return anyOrderValue(v, {isListStyleType,
                             [](const Piece &p) { return isOneOf(p, {u"inside", u"outside"}); },
                             [](const Piece &p) { return isUri(p) || isWord(p, u"none"); }});
}

// rect(top, right, bottom, left), each side a length or "auto"; the sides may also be separated by blanks
// alone, as older sheets write them.
bool clipValue(QStringView v)
{
    Pieces ps;
    if (!parse(v, ps) || ps.size() != 1)
        return false;
    const Piece &p = ps[0];
    if (isOneOf(p, {u"auto", u"inherit"}))
        return true;
    if (p.kind != Kind::Function || p.name != u"rect")
        return false;
    Pieces sides;
    if (!parse(p.inner, sides))
        return false;
    const auto side = [](const Piece &s) { return isLength(s) || isWord(s, u"auto"); };
    if (sides.size() == 4)
        return std::all_of(sides.begin(), sides.end(), side);
    return sides.size() == 7 && side(sides[0]) && sides[1].kind == Kind::Comma && side(sides[2])
        && sides[3].kind == Kind::Comma && side(sides[4]) && sides[5].kind == Kind::Comma && side(sides[6]);
}

// "none", or counter names each followed by an optional integer.
bool counterComponents(const Pieces &ps)
{
    if (ps.size() == 1 && isWord(ps[0], u"none"))
        return true;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        if (ps[i].kind != Kind::Ident || isOneOf(ps[i], {u"none", u"inherit"}))
            return false;
        if (i + 1 < ps.size() && isInteger(ps[i + 1]))
            ++i;
    }
    return true;
}

bool counterValue(QStringView v)
{
    return withComponents(v, counterComponents);
}

bool isCursorWord(const Piece &p)
{
    return isOneOf(p, {u"auto", u"crosshair", u"default", u"pointer", u"move", u"e-resize", u"ne-resize",
                       u"nw-resize", u"n-resize", u"se-resize", u"sw-resize", u"s-resize", u"w-resize", u"text",
                       u"wait", u"help", u"progress"});
}

// Any number of "url(...)," before one cursor word.
bool cursorComponents(const Pieces &ps)
{
    const qsizetype n = ps.size();
    if (!isCursorWord(ps[n - 1]) || (n - 1) % 2 != 0)
        return false;
    for (qsizetype i = 0; i + 1 < n; i += 2) {
        if (!isUri(ps[i]) || ps[i + 1].kind != Kind::Comma)
            return false;
    }
    return true;
}

bool cursorValue(QStringView v)
{
    return withComponents(v, cursorComponents);
}

// One shadow: two or three lengths together, with a colour before or after them.
bool isShadow(const Piece *ps, qsizetype n)
{
    qsizetype from = 0, to = n;
    if (n > 0 && isColour(ps[0]))
        from = 1;
    else if (n > 0 && isColour(ps[n - 1]))
        to = n - 1;
    const qsizetype lengths = to - from;
    if (lengths < 2 || lengths > 3)
        return false;
    return std::all_of(ps + from, ps + to, [](const Piece &p) { return isLength(p); });
}

// "none", or shadows separated by commas.
bool textShadowComponents(const Pieces &ps)
{
    if (ps.size() == 1 && isWord(ps[0], u"none"))
        return true;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= ps.size(); ++i) {
        if (i == ps.size() || ps[i].kind == Kind::Comma) {
            if (!isShadow(ps.data() + start, i - start))
                return false;
            start = i + 1;
        }
    }
    return true;
}

bool textShadowValue(QStringView v)
{
    return withComponents(v, textShadowComponents);
}

bool whiteSpaceValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isOneOf(p, {u"normal", u"pre", u"nowrap", u"pre-wrap", u"pre-line"}); });
}

bool visibilityValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isOneOf(p, {u"visible", u"hidden", u"collapse"}); });
}

bool fontSizeAdjustValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isWord(p, u"none") || isNumber(p, true); });
}

bool pageSizeValue(QStringView v)
{
    return withComponents(v, [](const Pieces &ps) {
        if (ps.size() == 1 && isOneOf(ps[0], {u"auto", u"portrait", u"landscape"}))
            return true;
        return ps.size() <= 2 && std::all_of(ps.begin(), ps.end(), [](const Piece &p) { return isLength(p, true); });
    });
}

bool markerOffsetValue(QStringView v)
{
    return single(v, [](const Piece &p) { return isLength(p) || isWord(p, u"auto"); });
}

bool pageValue(QStringView v)
{
    return single(v, [](const Piece &p) { return p.kind == Kind::Ident; });
}

struct Entry {
    const char16_t *name;
    Css21Grammar grammar;
};

constexpr Entry kGrammars[] = {
    {u"top", offsetValue},
    {u"right", offsetValue},
    {u"bottom", offsetValue},
    {u"left", offsetValue},
    {u"width", sizeValue},
    {u"height", sizeValue},
    {u"min-width", minSizeValue},
    {u"min-height", minSizeValue},
    {u"max-width", maxSizeValue},
    {u"max-height", maxSizeValue},
    {u"margin", marginValue},
    {u"margin-top", offsetValue},
    {u"margin-right", offsetValue},
    {u"margin-bottom", offsetValue},
    {u"margin-left", offsetValue},
    {u"padding", paddingValue},
    {u"padding-top", minSizeValue},
    {u"padding-right", minSizeValue},
    {u"padding-bottom", minSizeValue},
    {u"padding-left", minSizeValue},
    {u"line-height", lineHeightValue},
    {u"font-size", fontSizeValue},
    {u"letter-spacing", spacingValue},
    {u"word-spacing", spacingValue},
    {u"text-indent", textIndentValue},
    {u"vertical-align", verticalAlignValue},
    {u"z-index", zIndexValue},
    {u"widows", integerValue},
    {u"orphans", integerValue},
    {u"color", colourValue},
    {u"background-color", backgroundColourValue},
    {u"background-image", imageValue},
    {u"background-position", backgroundPositionValue},
    {u"background", backgroundValue},
    {u"border-color", borderColoursValue},
    {u"border-top-color", backgroundColourValue},
    {u"border-right-color", backgroundColourValue},
    {u"border-bottom-color", backgroundColourValue},
    {u"border-left-color", backgroundColourValue},
    {u"border-style", borderStylesValue},
    {u"border-top-style", borderStyleValue},
    {u"border-right-style", borderStyleValue},
    {u"border-bottom-style", borderStyleValue},
    {u"border-left-style", borderStyleValue},
    {u"border-width", borderWidthsValue},
    {u"border-top-width", borderWidthValue},
    {u"border-right-width", borderWidthValue},
    {u"border-bottom-width", borderWidthValue},
    {u"border-left-width", borderWidthValue},
    {u"border", borderValue},
    {u"border-top", borderValue},
    {u"border-right", borderValue},
    {u"border-bottom", borderValue},
    {u"border-left", borderValue},
    {u"border-spacing", borderSpacingValue},
    {u"outline", outlineValue},
    {u"outline-color", outlineColourValue},
    {u"outline-style", outlineStyleValue},
    {u"outline-width", borderWidthValue},
    {u"list-style", listStyleValue},
    {u"list-style-image", imageValue},
    {u"clip", clipValue},
    {u"counter-reset", counterValue},
    {u"counter-increment", counterValue},
    {u"cursor", cursorValue},
    {u"text-shadow", textShadowValue},
    {u"white-space", whiteSpaceValue},
    {u"visibility", visibilityValue},
    {u"font-size-adjust", fontSizeAdjustValue},
    {u"size", pageSizeValue},
    {u"marker-offset", markerOffsetValue},
    {u"page", pageValue},
};

} // namespace

Css21Grammar css21GrammarFor(QStringView lowerName)
{
    for (const Entry &e : kGrammars) {
        if (lowerName == QStringView(e.name))
            return e.grammar;
    }
    return nullptr;
}
