#include "model/ValueChecker.h"

#include "model/ColourValues.h"
#include "model/LengthValues.h"
#include "model/PropertyCodes.h"
#include "model/SuggestedValues.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"
#include "shell/StringTable.h"

#include <QHash>
#include <QSet>

#include <array>

namespace {

// Codes whose suggested values never change during a run: every property code and the list-only codes.
// Font-family (1011) is left out: its list follows the front style sheet, and the checker never asks for it
// as keywords.
constexpr int FirstCachedCode = 998;
constexpr int LastCachedCode = 1107;
constexpr int FontFamilyCode = 1011;
constexpr int FontStyleCode = 1012;
constexpr int TextDecorationCode = 1013;
constexpr int BorderStyleCode = 1059;

// The suggested values of one code as a set. The lexer asks for every value it colours, so the string-table
// entry is split once per run instead of on every call; the entries are read-only, so the answers are the same.
const QSet<QString> &keywordSet(int code)
{
    static const std::array<QSet<QString>, LastCachedCode - FirstCachedCode + 1> sets = [] {
        std::array<QSet<QString>, LastCachedCode - FirstCachedCode + 1> result;
        for (int c = FirstCachedCode; c <= LastCachedCode; ++c) {
            if (c == FontFamilyCode)
                continue;
            const QStringList words = GetValueKeywords(c);
            result[c - FirstCachedCode] = QSet<QString>(words.begin(), words.end());
        }
        return result;
    }();
    static const QSet<QString> none;
    if (code < FirstCachedCode || code > LastCachedCode || code == FontFamilyCode)
        return none;
    return sets[code - FirstCachedCode];
}

bool isKeywordOf(int code, const QString &value)
{
    return keywordSet(code).contains(value);
}

// The border-width list (thin, medium, thick and the units) that the edge rule tests by substring.
const QString &edgeWordText()
{
    static const QString text = LoadResText(1327);
    return text;
}

// Trimmed and lower-cased; a text that needs neither comes back shared, without a copy.
QString normalized(const QString &text)
{
    if (!text.isEmpty() && !isWhitespaceCode(text.front()) && !isWhitespaceCode(text.back()))
        return text.toLower();
    return TrimWhitespace(text).toLower();
}

QStringList tokensOf(const QString &value)
{
    return SplitToCollection(value, QStringLiteral(" "));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool isNumericText(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

bool IsValidFontStyleValue(const QString &token)
{
    return isKeywordOf(FontStyleCode, normalized(token));
}

// Which property rule judges a value that no keyword, length, URL or colour test accepted.
enum class ValueRule {
    None,
    TextDecoration,
    FontFamily,
    Number,
    Anything,
    Transparent,
    BackgroundPosition,
    Clip,
    Outline,
    Sides,
    Background,
    ListStyle,
    Font,
};

struct ValueChecker::Property {
    int code = PropertyCode::NoProperty;
    bool signedLength = false;
    bool url = false;
    bool unsignedLength = false;
    bool colour = false;
    bool border = false;   // judged by the border edge rule when nothing else accepts the value
    ValueRule rule = ValueRule::None;
};

namespace {

ValueRule ruleFor(const QString &n)
{
    static const QHash<QString, ValueRule> rules = {
        {QStringLiteral("text-decoration"), ValueRule::TextDecoration},
        {QStringLiteral("font-family"), ValueRule::FontFamily},
        {QStringLiteral("z-index"), ValueRule::Number},
        {QStringLiteral("line-height"), ValueRule::Number},
        {QStringLiteral("quotes"), ValueRule::Anything},
        {QStringLiteral("content"), ValueRule::Anything},
        {QStringLiteral("background-color"), ValueRule::Transparent},
        {QStringLiteral("background-position"), ValueRule::BackgroundPosition},
        {QStringLiteral("clip"), ValueRule::Clip},
        {QStringLiteral("outline"), ValueRule::Outline},
        {QStringLiteral("margin"), ValueRule::Sides},
        {QStringLiteral("padding"), ValueRule::Sides},
        {QStringLiteral("background"), ValueRule::Background},
        {QStringLiteral("list-style"), ValueRule::ListStyle},
        {QStringLiteral("font"), ValueRule::Font},
    };
    return rules.value(n, ValueRule::None);
}

} // namespace

const ValueChecker::Property &ValueChecker::property(const QString &lowerName, Property &scratch)
{
    const auto describe = [](const QString &n) {
        Property p;
        p.code = PropertyNameToNumber(n);
        p.signedLength = CollectionHasKey(SignedLengthPropertyList(), n);
        p.url = CollectionContains(URLPropertyList(), n);
        p.unsignedLength = CollectionHasKey(UnsignedLengthPropertyList(), n);
        p.colour = CollectionHasKey(ColorPropertyList(), n);
        p.border = n.startsWith(QLatin1String("border"));
        p.rule = ruleFor(n);
        return p;
    };
    // Every name the program knows is worked out once; the lexer asks about them for every value it colours.
    static const QHash<QString, Property> known = [&describe] {
        QHash<QString, Property> table;
        QStringList names = {QStringLiteral("font"), QStringLiteral("voice-family")};
        for (int code = PropertyCode::FirstNamed; code <= PropertyCode::LastNamed; ++code)
            names.append(PropertyNumberToName(code));
        for (const QString &name : names) {
            if (PropertyNameToNumber(name) != PropertyCode::NoProperty)
                table.insert(name, describe(name));
        }
        return table;
    }();
    const auto it = known.constFind(lowerName);
    if (it != known.constEnd())
        return *it;
    scratch = describe(lowerName);
    return scratch;
}

const ValueChecker::Property &ValueChecker::knownProperty(const char *lowerName)
{
    Property unused;
    return property(QString::fromLatin1(lowerName), unused);
}

ValueChecker::ValueChecker(QString familySeparator) : m_familySeparator(std::move(familySeparator)) {}

const ValueChecker &ValueChecker::forEditors()
{
    static const ValueChecker checker(QStringLiteral(", "));
    return checker;
}

const ValueChecker &ValueChecker::forLexer()
{
    static const ValueChecker checker(QStringLiteral(","));
    return checker;
}

bool ValueChecker::ValidPropertyValue(const QString &propertyName, const QString &value) const
{
    Property scratch;
    return checkValue(property(normalized(propertyName), scratch), value);
}

bool ValueChecker::checkValue(const Property &p, const QString &value) const
{
    // A value of only whitespace is as good as no value.
    const QString v = normalized(value);
    if (v.isEmpty())
        return true;
    // Only the value as written, in its own case: "Inherit" is not accepted here (colours accept it below).
    if (value == QLatin1String("inherit"))
        return true;
    return checkNormalized(p, v);
}

bool ValueChecker::checkNormalized(const Property &p, const QString &v) const
{
    if (p.code != FontFamilyCode && isKeywordOf(p.code, v))
        return true;
    if (p.signedLength && IsLengthValue(v))
        return true;
    if (p.url && IsURLValue(v))
        return true;
    if (p.unsignedLength && IsUnsignedLengthValue(v))
        return true;
    if (p.colour && IsColorValue(v))
        return true;

    switch (p.rule) {
    case ValueRule::TextDecoration:
        return isValidTextDecorationValue(QString(), v);
    case ValueRule::FontFamily:
        return isValidFontFamilyValue(QString(), v);
    case ValueRule::Number:
        if (isNumericText(v))
            return true;
        break;
    case ValueRule::Anything:
        return true;
    case ValueRule::Transparent:
        if (v == QLatin1String("transparent"))
            return true;
        break;
    case ValueRule::BackgroundPosition:
        return isValidBackgroundPositionValue(QStringLiteral("background-position"), v);
    case ValueRule::Clip:
        if (IsClipValue(v))
            return true;
        break;
    case ValueRule::Outline:
        return isValidEdgeValue(QStringLiteral("outline"), v);
    case ValueRule::Sides: {
        // One token is a plain margin or padding value, already judged above; only a list of sides is
        // taken apart, and each side must stand on its own.
        const QStringList tokens = tokensOf(v);
        if (tokens.size() < 2)
            break;
        for (const QString &token : tokens) {
            if (!checkValue(p, token))
                return false;
        }
        return true;
    }
    case ValueRule::Background: {
        static const Property &repeat = knownProperty("background-repeat");
        static const Property &attachment = knownProperty("background-attachment");
        static const Property &position = knownProperty("background-position");
        for (const QString &token : tokensOf(v)) {
            // The keyword look-ups first: they settle most tokens, and each is a part of the full test of its
            // property that comes after.
            const bool ok = isKeywordOf(repeat.code, token) || isKeywordOf(attachment.code, token)
                || isKeywordOf(position.code, token) || IsURLValue(token) || IsColorValue(token)
                || token == QLatin1String("transparent") || IsUnsignedLengthValue(token)
                || checkValue(repeat, token) || checkValue(attachment, token) || checkValue(position, token);
            if (!ok)
                return false;
        }
        return true;
    }
    case ValueRule::ListStyle: {
        static const Property &position = knownProperty("list-style-position");
        static const Property &type = knownProperty("list-style-type");
        for (const QString &token : tokensOf(v)) {
            if (!IsURLValue(token) && !checkValue(position, token) && !checkValue(type, token))
                return false;
        }
        return true;
    }
    case ValueRule::Font:
        return isValidFontValue(QStringLiteral("font"), v);
    case ValueRule::None:
        break;
    }

    // Every border property without a match of its own, border-collapse and border-spacing included.
    if (p.border)
        return isValidEdgeValue(QStringLiteral("border"), v);
    return false;
}

bool ValueChecker::isValidTextDecorationValue(const QString &, const QString &value) const
{
    for (const QString &token : tokensOf(value)) {
        if (!isKeywordOf(TextDecorationCode, token))
            return false;
    }
    return true;
}

bool ValueChecker::isValidFontFamilyValue(const QString &, const QString &value) const
{
    // Only a family name with a blank in it needs quoting; nothing else about a family is judged.
    for (const QString &piece : SplitToCollection(value, m_familySeparator)) {
        const QString family = TrimWhitespace(piece);
        if (!family.contains(QLatin1Char(' ')))
            continue;
        const QChar first = family.front();
        const bool quoted = family.size() >= 2 && (first == QLatin1Char('"') || first == QLatin1Char('\''))
            && family.back() == first;
        if (!quoted)
            return false;
    }
    return true;
}

bool ValueChecker::isValidBackgroundPositionValue(const QString &propertyName, const QString &value) const
{
    const int code = PropertyNameToNumber(propertyName);
    for (const QString &token : tokensOf(value)) {
        if (!IsUnsignedLengthValue(token) && !isKeywordOf(code, token))
            return false;
    }
    return true;
}

bool ValueChecker::isValidEdgeValue(const QString &edgeName, const QString &value) const
{
    // A border may be see-through; an outline may instead invert what lies under it.
    const QLatin1String edgeOnlyWord = edgeName == QLatin1String("border") ? QLatin1String("transparent")
                                                                         : QLatin1String("invert");
    for (const QString &token : tokensOf(value)) {
        const bool ok = IsColorValue(token) || IsUnsignedLengthValue(token) || edgeWordText().contains(token)
            || isKeywordOf(BorderStyleCode, token) || token == edgeOnlyWord;
        if (!ok)
            return false;
    }
    return true;
}

bool ValueChecker::isValidFontValue(const QString &, const QString &value) const
{
    static const Property &fontSize = knownProperty("font-size");
    static const Property &fontWeight = knownProperty("font-weight");
    static const Property &fontVariant = knownProperty("font-variant");
    static const Property &lineHeight = knownProperty("line-height");
    static const Property &fontFamily = knownProperty("font-family");

    // Every token sets the answer afresh: a size, weight, variant or style word to true, a size/line-height
    // pair to whether both halves are good, anything else to whether it is a family name. So the last token
    // alone decides, and only a bad pair can make the answer false (a token holds no blank, and only a family
    // name with a blank can fail). The lexer asks this for every font declaration, so the earlier tokens,
    // whose answers are overwritten, are not judged.
    const QStringList tokens = tokensOf(value);
    if (tokens.isEmpty())
        return false;
    const QString &token = tokens.last();
    if (checkValue(fontSize, token) || checkValue(fontWeight, token) || checkValue(fontVariant, token)
        || IsValidFontStyleValue(token))
        return true;
    if (const qsizetype slash = token.indexOf(QLatin1Char('/')); slash >= 0)
        return checkValue(fontSize, token.left(slash)) && checkValue(lineHeight, token.mid(slash + 1));
    return checkValue(fontFamily, token);
}

bool IsValidPropertyValue(const QString &propertyName, const QString &value)
{
    return ValueChecker::forEditors().ValidPropertyValue(propertyName, value);
}

bool ValidPropertyValueForLexer(const QString &propertyName, const QString &value)
{
    return ValueChecker::forLexer().ValidPropertyValue(propertyName, value);
}

bool IsValidTextDecorationValue(const QString &propertyName, const QString &value)
{
    return ValueChecker::forEditors().isValidTextDecorationValue(propertyName, value);
}

bool IsValidFontFamilyValue(const QString &propertyName, const QString &value)
{
    return ValueChecker::forEditors().isValidFontFamilyValue(propertyName, value);
}

bool IsValidBackgroundPositionValue(const QString &propertyName, const QString &value)
{
    return ValueChecker::forEditors().isValidBackgroundPositionValue(propertyName, value);
}

bool IsValidEdgeValue(const QString &edgeName, const QString &value)
{
    return ValueChecker::forEditors().isValidEdgeValue(edgeName, value);
}

bool IsValidFontValue(const QString &propertyName, const QString &value)
{
    return ValueChecker::forEditors().isValidFontValue(propertyName, value);
}
