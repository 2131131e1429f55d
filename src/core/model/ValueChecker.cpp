#include "model/ValueChecker.h"

#include "model/ColourValues.h"
#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/DeclarationBlock.h"
#include "model/CssValueSyntax.h"
#include "model/LengthValues.h"
#include "model/PropertyCodes.h"
#include "model/SuggestedValues.h"
#include "model/TextUtils.h"
#include "model/ValueCheckerCss21.h"
#include "model/ValueLists.h"
#include "model/WordSet.h"
#include "shell/StringTable.h"

#include <QHash>

#include <algorithm>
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

// The lexer asks for every value it colours, so each string-table entry is split once per run instead of on
// every call; the entries are read-only, so the answers are the same.
const WordSet &keywordSet(int code)
{
    static const std::array<WordSet, LastCachedCode - FirstCachedCode + 1> sets = [] {
        std::array<WordSet, LastCachedCode - FirstCachedCode + 1> result;
        for (int c = FirstCachedCode; c <= LastCachedCode; ++c) {
            if (c != FontFamilyCode)
                result[c - FirstCachedCode] = WordSet(GetValueKeywords(c));
        }
        return result;
    }();
    static const WordSet none;
    if (code < FirstCachedCode || code > LastCachedCode || code == FontFamilyCode)
        return none;
    return sets[code - FirstCachedCode];
}

bool isKeywordOf(int code, QStringView value)
{
    return keywordSet(code).contains(value);
}

// A plain substring test for short texts (the matcher QString::contains builds costs more than the search).
bool occursIn(QStringView text, QStringView piece)
{
    if (piece.isEmpty())
        return true;
    for (qsizetype i = 0; i + piece.size() <= text.size(); ++i) {
        if (text[i] == piece[0] && text.sliced(i, piece.size()) == piece)
            return true;
    }
    return false;
}

// The border-width list (thin, medium, thick and the units) that the edge rule tests by substring.
const QString &edgeWordText()
{
    static const QString text = LoadResText(1327);
    return text;
}

// Trimmed and lower-cased. Text that is already lower case (nearly every value) comes back as a view of
// itself; anything else is lowered into the buffer, which the view then refers to.
QStringView normalized(QStringView text, QString &buffer)
{
    const QStringView trimmed = trimWhitespaceView(text);
    for (const QChar c : trimmed) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || u >= 0x80) {
            buffer = trimmed.toString().toLower();
            return buffer;
        }
    }
    return trimmed;
}

// The pieces SplitToCollection(value, " ") gives, as views: only the first of several blanks separates, the
// others stay at the front of the next piece.
template <typename Visit>
bool allTokens(QStringView value, Visit visit)
{
    if (value.isEmpty())
        return true;
    qsizetype pieceStart = 0;
    for (qsizetype p = 0; p < value.size(); ++p) {
        if (p > pieceStart && value[p] == u' ') {
            if (!visit(value.sliced(pieceStart, p - pieceStart)))
                return false;
            pieceStart = p + 1;
        }
    }
    return visit(value.sliced(std::min(pieceStart, value.size())));
}

qsizetype tokenCount(QStringView value)
{
    qsizetype count = 0;
    allTokens(value, [&count](QStringView) {
        ++count;
        return true;
    });
    return count;
}

QStringView lastToken(QStringView value)
{
    QStringView last;
    allTokens(value, [&last](QStringView token) {
        last = token;
        return true;
    });
    return last;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNumericView(QStringView text)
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

} // namespace

bool isNumericText(const QString &text)
{
    return isNumericView(text);
}

bool IsValidFontStyleValue(const QString &token)
{
    QString buffer;
    return isKeywordOf(FontStyleCode, normalized(token, buffer));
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
    // The forms CSS 2.1 allows, asked last: the rules above are lenient in their own ways, and what they turn
    // away may still be a valid value.
    Css21Grammar grammar = nullptr;
};

namespace {

const QHash<QString, ValueRule> &valueRules()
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
    return rules;
}

ValueRule ruleFor(const QString &n)
{
    return valueRules().value(n, ValueRule::None);
}

} // namespace

ValueChecker::Property ValueChecker::describe(const QString &n)
{
    Property p;
    p.code = PropertyNameToNumber(n);
    p.signedLength = CollectionHasKey(SignedLengthPropertyList(), n);
    p.url = CollectionContains(URLPropertyList(), n);
    p.unsignedLength = CollectionHasKey(UnsignedLengthPropertyList(), n);
    p.colour = CollectionHasKey(ColorPropertyList(), n);
    p.border = n.startsWith(QLatin1String("border"));
    p.rule = ruleFor(n);
    p.grammar = css21GrammarFor(n);
    return p;
}

const ValueChecker::Property &ValueChecker::property(QStringView lowerName)
{
    // Every name the program knows is worked out once; the lexer asks about them for every value it colours.
    struct Known {
        QStringList names;   // the storage the keys below point into
        QHash<QStringView, Property> table;
    };
    static const Known known = [] {
        Known k;
        // The table's names, and the names a rule or a value list knows beyond them (list-style).
        k.names = {QStringLiteral("font"), QStringLiteral("voice-family")};
        for (int code = PropertyCode::FirstNamed; code <= PropertyCode::LastNamed; ++code) {
            const QString name = PropertyNumberToName(code);
            if (PropertyNameToNumber(name) != PropertyCode::NoProperty)
                k.names.append(name);
        }
        k.names += valueRules().keys();
        for (const KeyedCollection *list : {&SignedLengthPropertyList(), &UnsignedLengthPropertyList(),
                                            &URLPropertyList(), &ColorPropertyList()})
            k.names += list->items();
        k.names.removeAll(QString());
        k.names.removeDuplicates();
        for (const QString &name : std::as_const(k.names))
            k.table.insert(QStringView(name), describe(name));
        return k;
    }();
    const auto it = known.table.constFind(lowerName);
    if (it != known.table.constEnd())
        return *it;
    // Any other name is in no list and has no rule of its own; only whether it names a border part tells
    // such names apart. The empty name is the odd one: the length lists end in an empty
    // item, so it takes lengths.
    static const Property emptyName = describe(QString());
    static const Property otherName = describe(QStringLiteral("x-unknown"));
    static const Property borderName = describe(QStringLiteral("border-x-unknown"));
    if (lowerName.isEmpty())
        return emptyName;
    return lowerName.startsWith(QLatin1String("border")) ? borderName : otherName;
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

namespace {
// Whether the value can hold no piece that holdsBadComponent finds, told from its characters alone: none of the
// characters such a piece needs (a ";", a brace or square bracket, a quote, a backslash, "<" or ">", a comment,
// an address without quotes), and no ")" that closes nothing. Most values are such (names, numbers, colours and
// functions of them), and are told so without being read into components.
bool plainlyHoldsNoBadComponent(QStringView value)
{
    int depth = 0;
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        switch (value[i].unicode()) {
        case u';':
        case u'{':
        case u'}':
        case u'[':
        case u']':
        case u'"':
        case u'\'':
        case u'\\':
        case u'<':
        case u'>':
            return false;
        case u'/':
            if (i + 1 < n && value[i + 1] == u'*')
                return false;
            break;
        case u'(':
            // "url(" opens an address, which may be a bad one; the value is lower case here, so are its letters.
            if (i >= 3 && value[i - 1] == u'l' && value[i - 2] == u'r' && value[i - 3] == u'u')
                return false;
            ++depth;
            break;
        case u')':
            if (--depth < 0)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

// A piece a browser drops the whole declaration for: a bad url (a blank, a quote or a "(" in an address without
// quotes) or a string cut by a line break at any depth, a ")", "}" or "]" that closes nothing, a "{" left open,
// or a ";" outside all (), [] and {} blocks (inside one it is part of the block: "var(--c, (a;b))", "--x: {a;b}").
// The rules below take "url(" at its word, so this is asked first.
bool holdsBadComponent(QStringView value, CssValueExtent extent, bool inBrackets = false)
{
    if (plainlyHoldsNoBadComponent(value))
        return false;
    const CssValueComponents components = readValueComponents(value);
    qsizetype blockEnd = 0;   // past the {} or [] block read last: its components are read as that block's
    for (const CssValueComponent &c : components.items) {
        if (c.range.start < blockEnd)
            continue;
        const bool opensBlock = (c.kind == CssValueComponent::Bad && c.delim == u'{')
                                || (c.kind == CssValueComponent::Delim && c.delim == u'[');
        if (opensBlock) {
            const qsizetype close = matchingBracket(value, c.range.start);
            if (close < 0) {
                // A "[" may close on a later line (the grammar judges a value left open); a "{" belongs only to
                // a value that goes on past the end of its line (a custom property's block written over lines).
                if (c.delim == u'{' && extent == CssValueExtent::Whole)
                    return true;
                continue;
            }
            if (holdsBadComponent(value.sliced(c.range.start + 1, close - c.range.start - 1), extent, true))
                return true;
            blockEnd = close + 1;
            continue;
        }
        if (c.kind == CssValueComponent::Bad && !(inBrackets && c.delim == u';'))
            return true;
        if (c.kind == CssValueComponent::Delim && c.delim == u']')
            return true;
        // A function's arguments are a level of their own (a ";" there ends var()'s fallback: "var(--x, ;)").
        if ((c.kind == CssValueComponent::Function || c.kind == CssValueComponent::Block)
            && holdsBadComponent(c.inner.in(value), extent, c.kind == CssValueComponent::Block))
            return true;
    }
    return false;
}
} // namespace

bool ValueChecker::ValidPropertyValue(const QString &propertyName, const QString &value) const
{
    return judge(propertyName, value, CssValueExtent::Whole);
}

bool ValueChecker::ValidPropertyValueStart(const QString &propertyName, const QString &value) const
{
    return judge(propertyName, value, CssValueExtent::Start);
}

bool ValueChecker::judge(const QString &propertyName, const QString &value, CssValueExtent extent) const
{
    QString nameBuffer;
    const QStringView name = normalized(propertyName, nameBuffer);
    QString valueBuffer;
    const QStringView v = normalized(value, valueBuffer);
    // A sheet says the same things many times over (display: flex, margin: 0 auto): each declaration is judged
    // once and its verdict kept. The verdict depends on nothing else, so a kept one never goes stale. The store
    // keeps two generations: when the newer is full the older is dropped and the newer takes its place, and a
    // verdict found in the older is carried into the newer, so the verdicts asked for again and again stay
    // however many distinct values pass by. "inherit" is told by its own letter case, so that value is not kept.
    const bool keep = v.size() <= 200 && name.size() <= 200 && v != QLatin1String("inherit");
    if (!keep)
        return verdictOf(name, value, v, extent);
    // The name's length first, so no name and value run into another pair's.
    QString key;
    key.reserve(name.size() + v.size() + 2);
    key.append(extent == CssValueExtent::Whole ? u'w' : u's').append(QChar(char16_t(name.size()))).append(name).append(v);
    if (const auto it = m_verdicts.constFind(key); it != m_verdicts.constEnd())
        return *it;
    bool valid;
    if (const auto it = m_olderVerdicts.constFind(key); it != m_olderVerdicts.constEnd())
        valid = *it;
    else
        valid = verdictOf(name, value, v, extent);
    // Two generations of 10,000 hold as many verdicts as one store of 20,000 did.
    if (m_verdicts.size() >= 10000) {
        m_olderVerdicts = std::move(m_verdicts);
        m_verdicts = QHash<QString, bool>();
    }
    m_verdicts.insert(key, valid);
    return valid;
}

bool ValueChecker::judgeUnkept(const QString &propertyName, const QString &value, CssValueExtent extent) const
{
    QString nameBuffer;
    const QStringView name = normalized(propertyName, nameBuffer);
    QString valueBuffer;
    const QStringView v = normalized(value, valueBuffer);
    return verdictOf(name, value, v, extent);
}

bool ValueChecker::verdictOf(QStringView name, const QString &value, QStringView v, CssValueExtent extent) const
{
    return !holdsBadComponent(v, extent) && judgeValue(name, value, v, extent);
}

bool ValueChecker::judgeValue(QStringView name, const QString &value, QStringView v, CssValueExtent extent) const
{
    // Current CSS decides for every property it defines: a value its grammar turns away is one a browser drops
    // (five margins, a z-index of 1.5), with the few older forms browsers still take. The program's own lenient
    // rules judge only the names current CSS does not define, and every value when the grammar cannot be read.
    switch (CssSyntaxData::program().judge(name, v, extent)) {
    case CssVerdict::Valid:
        return true;
    case CssVerdict::Invalid:
        return isLegacyFormBrowsersAccept(name, v, extent);
    case CssVerdict::UnknownProperty:
        break;
    }
    return checkValue(property(name), value);
}

bool ValueChecker::isLegacyFormBrowsersAccept(QStringView name, QStringView v, CssValueExtent extent) const
{
    // rect() with its four edges separated by blanks instead of commas (`rect( 1px 1px 1px 1px )`): the form of
    // the first CSS, which every browser still reads for clip. It is judged as the same edges with commas.
    if (name != QLatin1String("clip"))
        return false;
    CssTokenizer tokens(v);
    CssToken token = tokens.next();
    while (token.type == CssTokenType::Whitespace || token.type == CssTokenType::Comment)
        token = tokens.next();
    if (token.type != CssTokenType::Function || v.sliced(token.start, token.end - token.start) != u"rect(")
        return false;
    QString withCommas = QStringLiteral("rect(");
    int edges = 0;
    for (token = tokens.next(); token.type != CssTokenType::CloseParen; token = tokens.next()) {
        if (token.type == CssTokenType::Whitespace || token.type == CssTokenType::Comment)
            continue;
        // One token an edge (a length or auto); a comma, a bracket or the end of the text is no blank form.
        if (token.type == CssTokenType::End || token.type == CssTokenType::Comma || token.opensBracket())
            return false;
        if (edges++ > 0)
            withCommas += QLatin1StringView(", ");
        withCommas += v.sliced(token.start, token.end - token.start);
    }
    withCommas += v.sliced(token.start);
    return edges == 4 && CssSyntaxData::program().judge(name, withCommas, extent) == CssVerdict::Valid;
}

bool ValueChecker::checkValue(const Property &p, QStringView value) const
{
    // A value of only whitespace is as good as no value.
    QString buffer;
    const QStringView v = normalized(value, buffer);
    if (v.isEmpty())
        return true;
    // Only the value as written, in its own case: "Inherit" is not accepted here (colours accept it below).
    if (value == QLatin1String("inherit"))
        return true;
    return checkNormalized(p, v);
}

bool ValueChecker::checkNormalized(const Property &p, QStringView v) const
{
    return checkByRules(p, v) || (p.grammar && p.grammar(v));
}

bool ValueChecker::checkByRules(const Property &p, QStringView v) const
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
        return textDecorationRule(v);
    case ValueRule::FontFamily:
        return fontFamilyRule(v);
    case ValueRule::Number:
        if (isNumericView(v))
            return true;
        break;
    case ValueRule::Anything:
        return true;
    case ValueRule::Transparent:
        if (v == QLatin1String("transparent"))
            return true;
        break;
    case ValueRule::BackgroundPosition:
        return backgroundPositionRule(p.code, v);
    case ValueRule::Clip:
        if (IsClipValue(v.toString()))
            return true;
        break;
    case ValueRule::Outline:
        return edgeRule(false, v);
    case ValueRule::Sides:
        // One token is a plain margin or padding value, already judged above; only a list of sides is
        // taken apart, and each side must stand on its own.
        if (tokenCount(v) < 2)
            break;
        return allTokens(v, [&](QStringView token) { return checkValue(p, token); });
    case ValueRule::Background: {
        static const Property repeat = knownProperty("background-repeat");
        static const Property attachment = knownProperty("background-attachment");
        static const Property position = knownProperty("background-position");
        return allTokens(v, [&](QStringView token) {
            // The keyword look-ups first: they settle most tokens, and each is a part of the full test of its
            // property that comes after.
            return isKeywordOf(repeat.code, token) || isKeywordOf(attachment.code, token)
                || isKeywordOf(position.code, token) || IsURLValue(token) || IsColorValue(token)
                || token == QLatin1String("transparent") || IsUnsignedLengthValue(token)
                || checkValue(repeat, token) || checkValue(attachment, token) || checkValue(position, token);
        });
    }
    case ValueRule::ListStyle: {
        static const Property position = knownProperty("list-style-position");
        static const Property type = knownProperty("list-style-type");
        return allTokens(v, [&](QStringView token) {
            return IsURLValue(token) || checkValue(position, token) || checkValue(type, token);
        });
    }
    case ValueRule::Font:
        return fontRule(v);
    case ValueRule::None:
        break;
    }

    // Every border property without a match of its own, border-collapse and border-spacing included.
    if (p.border)
        return edgeRule(true, v);
    return false;
}

ValueChecker::Property ValueChecker::knownProperty(const char *lowerName)
{
    return property(QString::fromLatin1(lowerName));
}

bool ValueChecker::textDecorationRule(QStringView value) const
{
    return allTokens(value, [](QStringView token) { return isKeywordOf(TextDecorationCode, token); });
}

bool ValueChecker::fontFamilyRule(QStringView value) const
{
    // Only a family name with a blank in it needs quoting; nothing else about a family is judged.
    const QStringView separator(m_familySeparator);
    qsizetype from = 0;
    for (;;) {
        // As SplitToCollection: a separator right at a piece's start stays in the piece.
        qsizetype at = value.indexOf(separator, from);
        while (at == from && at >= 0 && !value.isEmpty())
            at = value.indexOf(separator, at + 1);
        const QStringView family = trimWhitespaceView(at < 0 ? value.sliced(from) : value.sliced(from, at - from));
        if (family.contains(QLatin1Char(' '))) {
            const QChar first = family.front();
            const bool quoted = family.size() >= 2 && (first == QLatin1Char('"') || first == QLatin1Char('\''))
                && family.back() == first;
            if (!quoted)
                return false;
        }
        if (at < 0)
            return true;
        from = at + separator.size();
    }
}

bool ValueChecker::backgroundPositionRule(int code, QStringView value) const
{
    return allTokens(value, [code](QStringView token) {
        return IsUnsignedLengthValue(token) || isKeywordOf(code, token);
    });
}

bool ValueChecker::edgeRule(bool border, QStringView value) const
{
    // A border may be see-through; an outline may instead invert what lies under it.
    const QLatin1String edgeOnlyWord = border ? QLatin1String("transparent") : QLatin1String("invert");
    return allTokens(value, [&](QStringView token) {
        return IsColorValue(token) || IsUnsignedLengthValue(token) || occursIn(edgeWordText(), token)
            || isKeywordOf(BorderStyleCode, token) || token == edgeOnlyWord;
    });
}

bool ValueChecker::fontRule(QStringView value) const
{
    static const Property fontSize = knownProperty("font-size");
    static const Property fontWeight = knownProperty("font-weight");
    static const Property fontVariant = knownProperty("font-variant");
    static const Property lineHeight = knownProperty("line-height");
    static const Property fontFamily = knownProperty("font-family");

    // Every token sets the answer afresh: a size, weight, variant or style word to true, a size/line-height
    // pair to whether both halves are good, anything else to whether it is a family name. So the last token
    // alone decides, and only a bad pair can make the answer false (a token holds no blank, and only a family
    // name with a blank can fail). The lexer asks this for every font declaration, so the earlier tokens,
    // whose answers are overwritten, are not judged.
    if (value.isEmpty())
        return false;
    const QStringView token = lastToken(value);
    QString buffer;
    if (checkValue(fontSize, token) || checkValue(fontWeight, token) || checkValue(fontVariant, token)
        || isKeywordOf(FontStyleCode, normalized(token, buffer)))
        return true;
    if (const qsizetype slash = token.indexOf(QLatin1Char('/')); slash >= 0)
        return checkValue(fontSize, token.left(slash)) && checkValue(lineHeight, token.mid(slash + 1));
    return checkValue(fontFamily, token);
}

bool ValueChecker::isValidTextDecorationValue(const QString &, const QString &value) const
{
    return textDecorationRule(value);
}

bool ValueChecker::isValidFontFamilyValue(const QString &, const QString &value) const
{
    return fontFamilyRule(value);
}

bool ValueChecker::isValidBackgroundPositionValue(const QString &propertyName, const QString &value) const
{
    return backgroundPositionRule(PropertyNameToNumber(propertyName), value);
}

bool ValueChecker::isValidEdgeValue(const QString &edgeName, const QString &value) const
{
    return edgeRule(edgeName == QLatin1String("border"), value);
}

bool ValueChecker::isValidFontValue(const QString &, const QString &value) const
{
    return fontRule(value);
}

bool isValidPriority(QStringView text, bool whole)
{
    // "!", then "important", with only blanks and comments around them.
    enum { Bang, Word, After } expect = Bang;
    CssTokenizer tokens(text);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        if (t.isBlank())
            continue;
        if (expect == Bang && t.isDelim(u'!')) {
            expect = Word;
        } else if (expect == Word && t.is(CssTokenType::Ident)
                   && text.sliced(t.start, t.length()).compare(QLatin1StringView("important"), Qt::CaseInsensitive) == 0) {
            expect = After;
        } else if (!whole && expect == Word && t.is(CssTokenType::Ident) && t.end == text.size()
                   && QLatin1StringView("important").startsWith(text.sliced(t.start, t.length()), Qt::CaseInsensitive)) {
            expect = After;   // the word being typed at the line's end
        } else {
            return false;
        }
    }
    return expect == After || (!whole && expect != Bang);
}

bool isFeatureValueBlock(QStringView atKeyword)
{
    static const QStringList blocks = CssSyntaxData::program().typeAlternatives(QStringLiteral("feature-type"));
    for (const QString &block : blocks) {
        if (atKeyword.compare(block, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsValidFeatureValue(const QString &value, CssValueExtent extent)
{
    // CSS Fonts 4, 6.9.1: <feature-value-declaration> = <custom-ident> : <integer [0,∞]>+ ;
    static const QString syntax = QStringLiteral("<integer [0,∞]>+");
    QString buffer;
    const QStringView v = normalized(value, buffer);
    if (v.isEmpty())
        return extent == CssValueExtent::Start;
    return CssSyntaxData::program().judgeSyntax(syntax, v, extent) != CssVerdict::Invalid;
}

bool mayHaveEmptyValue(QStringView lowerName)
{
    return isCustomPropertyName(lowerName);
}

bool IsValidDeclarationValue(const QString &propertyName, const QString &valueAsWritten)
{
    const ValueReading reading = readDeclarationValue(valueAsWritten);
    // What stands from the first "!" outside brackets on: the marker, or whatever a browser finds in its place.
    qsizetype priority = valueAsWritten.size();
    for (const CssToken &t : topLevelTokens(valueAsWritten)) {
        if (t.isDelim(u'!')) {
            priority = t.start;
            break;
        }
    }
    if (priority < valueAsWritten.size() && !isValidPriority(QStringView(valueAsWritten).sliced(priority)))
        return false;
    QString nameBuffer;
    const QStringView name = normalized(propertyName, nameBuffer);
    const QStringView value = QStringView(valueAsWritten).first(std::min(priority, reading.value.end));
    if (trimWhitespaceView(value).isEmpty() || reading.value.length() == 0)
        return mayHaveEmptyValue(name);
    return IsValidPropertyValue(propertyName, value.toString());
}

bool IsValidPropertyValue(const QString &propertyName, const QString &value)
{
    return ValueChecker::forEditors().ValidPropertyValue(propertyName, value);
}

bool ValidPropertyValueForLexer(const QString &propertyName, const QString &value)
{
    return ValueChecker::forLexer().ValidPropertyValue(propertyName, value);
}

bool ValidPropertyValueStartForLexer(const QString &propertyName, const QString &value)
{
    return ValueChecker::forLexer().ValidPropertyValueStart(propertyName, value);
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
