#include "model/CssValueSyntax.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

#include "model/PropertyCodes.h"
#include "model/ValueCheckerCss21.h"
#include "shell/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// ---- value components --------------------------------------------------------------------------------------------

enum class TokKind : quint8 { Ident, Function, Number, Percentage, Dimension, String, Hash, Url, Delim, Comma, Block,
                              UnicodeRange };

struct Tok {
    TokKind kind = TokKind::Ident;
    char16_t delim = 0;
    bool integer = false;   // a number written without a point or an exponent
    double number = 0;
    QStringView text;        // an ident, a function's name, a dimension's unit, a hash's name, a string's content
    quint32 nameHash = 0;    // an ident's or a function's name, by foldedNameHash
    int childBegin = 0;      // a function's or parenthesis block's arguments: tokens [childBegin, +childCount)
    int childCount = 0;
};

struct Tokens {
    std::vector<Tok> toks;
    int topCount = 0;
    bool substitution = false;   // var(), env() or attr() somewhere: only the browser can judge the value
    bool vendor = false;         // a vendor's own keyword or function somewhere
    bool bad = false;            // a stray ")" or another piece no value may hold
    bool unclosed = false;       // a string, comment or parenthesis left open at the end
    // Names written with escapes, as CSS reads them ("bol\\64" is bold): the components' text points into these
    // strings' characters, which stay where they are when the list grows (a vector makes no allocation while
    // empty, as it nearly always is).
    std::vector<QString> unescaped;
};

// A hash of a name with ASCII letters in lower case, so that a name in any case hashes as it does in lower case.
quint32 foldedNameHash(QStringView name)
{
    quint32 h = 2166136261u;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + (u'a' - u'A'));
        h = (h ^ u) * 16777619u;
    }
    return h ^ (h >> 15);
}

bool startsWithVendorPrefix(QStringView name)
{
    static const std::array<QLatin1StringView, 13> prefixes = {
        QLatin1StringView("-webkit-"), QLatin1StringView("-moz-"),  QLatin1StringView("-ms-"),
        QLatin1StringView("-o-"),      QLatin1StringView("-khtml-"), QLatin1StringView("-apple-"),
        QLatin1StringView("-epub-"),   QLatin1StringView("-xv-"),   QLatin1StringView("-atsc-"),
        QLatin1StringView("-wap-"),    QLatin1StringView("-ah-"),   QLatin1StringView("-hp-"),
        QLatin1StringView("-ro-"),
    };
    if (name.size() < 3 || name[0] != u'-' || name[1] == u'-')
        return false;
    for (const QLatin1StringView prefix : prefixes) {
        if (name.size() > prefix.size() && name.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The number a numeric component writes, as QStringView::toDouble reads it. Most are a few digits with or without
// a point: their digits, read as a whole number below 2^53, divided by a power of ten below 10^23, are the nearest
// double to what they write, as the full reading gives it, without its cost (one for every number of every value
// the colouring judges).
double numberValue(QStringView text)
{
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    quint64 digits = 0;
    int significant = 0;
    int fraction = 0;
    bool point = false;
    bool any = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        any = true;
        if (digits == 0 && c == u'0') {
            if (point)
                ++fraction;
            continue;
        }
        if (++significant > 15)
            break;
        digits = digits * 10 + quint64(c - u'0');
        if (point)
            ++fraction;
    }
    if (i != n || !any || fraction > 22)
        return text.toDouble();
    const double value = double(digits) / powersOfTen[fraction];
    return negative ? -value : value;
}

// Takes one level of a value apart (the whole value, or the arguments of one function), appending its components;
// the levels inside its functions are taken apart afterwards, each into a run of its own.
void tokenizeLevel(QStringView s, Tokens &out, std::vector<std::pair<int, QStringView>> &inner)
{
    const CssValueComponents components = readValueComponents(s);
    if (components.unclosed)
        out.unclosed = true;
    for (const CssValueComponent &c : components.items) {
        Tok t;
        switch (c.kind) {
        case CssValueComponent::Ident:
            t.kind = TokKind::Ident;
            t.text = c.name.in(s);
            if (t.text.contains(u'\\')) {
                out.unescaped.push_back(cssUnescape(t.text).toLower());
                t.text = out.unescaped.back();
            }
            if (startsWithVendorPrefix(t.text))
                out.vendor = true;
            break;
        case CssValueComponent::Function: {
            t.kind = TokKind::Function;
            t.text = c.name.in(s);
            if (startsWithVendorPrefix(t.text))
                out.vendor = true;
            if (t.text.compare(u"var", Qt::CaseInsensitive) == 0 || t.text.compare(u"env", Qt::CaseInsensitive) == 0
                || t.text.compare(u"attr", Qt::CaseInsensitive) == 0)
                out.substitution = true;
            inner.emplace_back(int(out.toks.size()), c.inner.in(s));
            break;
        }
        case CssValueComponent::Block:
            t.kind = TokKind::Block;
            inner.emplace_back(int(out.toks.size()), c.inner.in(s));
            break;
        case CssValueComponent::Number:
        case CssValueComponent::Percentage:
        case CssValueComponent::Dimension:
            t.kind = c.kind == CssValueComponent::Number       ? TokKind::Number
                     : c.kind == CssValueComponent::Percentage ? TokKind::Percentage
                                                               : TokKind::Dimension;
            t.integer = c.integer;
            t.number = numberValue(c.number.in(s));
            t.text = c.kind == CssValueComponent::Dimension ? c.name.in(s) : c.number.in(s);
            break;
        case CssValueComponent::String:
            t.kind = TokKind::String;
            t.text = c.name.in(s);
            break;
        case CssValueComponent::Hash:
            t.kind = TokKind::Hash;
            t.text = c.name.in(s);
            break;
        case CssValueComponent::Url:
            // An address without quotes is one component, whatever it holds.
            t.kind = TokKind::Url;
            t.text = c.name.in(s);
            break;
        case CssValueComponent::UnicodeRange:
            t.kind = TokKind::UnicodeRange;
            t.text = c.name.in(s);
            break;
        case CssValueComponent::Comma:
            t.kind = TokKind::Comma;
            t.delim = u',';
            break;
        case CssValueComponent::Bad:
            out.bad = true;
            t.kind = TokKind::Delim;
            t.delim = c.delim;
            break;
        case CssValueComponent::Delim:
            t.kind = TokKind::Delim;
            t.delim = c.delim;
            break;
        }
        if (t.kind == TokKind::Ident || t.kind == TokKind::Function)
            t.nameHash = foldedNameHash(t.text);
        out.toks.push_back(t);
    }
}

void tokenize(QStringView value, Tokens &out)
{
    std::vector<std::pair<int, QStringView>> inner;
    tokenizeLevel(value, out, inner);
    out.topCount = int(out.toks.size());
    // Each function's arguments become a run of their own once the level holding the function is complete.
    for (size_t k = 0; k < inner.size(); ++k) {
        const auto [index, args] = inner[k];
        const int begin = int(out.toks.size());
        tokenizeLevel(args, out, inner);
        out.toks[size_t(index)].childBegin = begin;
        out.toks[size_t(index)].childCount = int(out.toks.size()) - begin;
    }
}

// ---- sets of positions -----------------------------------------------------------------------------------------

// Positions 0..MaxPositions-1 in a run of components. A run longer than that is not judged.
constexpr int MaxPositions = 128;

struct PosSet {
    quint64 w[2] = {0, 0};
    void add(int p) { w[p >> 6] |= quint64(1) << (p & 63); }
    void remove(int p) { w[p >> 6] &= ~(quint64(1) << (p & 63)); }
    bool has(int p) const { return (w[p >> 6] >> (p & 63)) & 1; }
    bool empty() const { return (w[0] | w[1]) == 0; }
    PosSet &operator|=(const PosSet &o)
    {
        w[0] |= o.w[0];
        w[1] |= o.w[1];
        return *this;
    }
    PosSet without(const PosSet &o) const
    {
        PosSet r;
        r.w[0] = w[0] & ~o.w[0];
        r.w[1] = w[1] & ~o.w[1];
        return r;
    }
    static PosSet one(int p)
    {
        PosSet r;
        r.add(p);
        return r;
    }
    static PosSet from(int p, int last)   // p..last
    {
        PosSet r;
        for (int q = p; q <= last; ++q)
            r.add(q);
        return r;
    }
    template <typename F>
    void each(F f) const
    {
        for (int k = 0; k < 2; ++k) {
            quint64 bits = w[k];
            while (bits) {
                const int b = std::countr_zero(bits);
                bits &= bits - 1;
                f(k * 64 + b);
            }
        }
    }
};

} // namespace

// ---- the grammar -------------------------------------------------------------------------------------------------

namespace {

enum class NodeKind : quint8 { Keyword, Delim, Builtin, Ref, Function, Block, Seq, All, Any, One, Repeat, Unknown };

// The basic data types, matched by code.
enum class Basic : quint8 {
    Length, Percentage, LengthPercentage, Number, Integer, Angle, AnglePercentage, Time, TimePercentage, Frequency,
    FrequencyPercentage, Resolution, Flex, Dimension, String, Url, Ident, CustomIdent, DashedIdent, HexColor,
    AnyValue, Zero, Hash, FunctionToken, UnicodeRange,
};

struct Node {
    NodeKind kind = NodeKind::Unknown;
    Basic basic = Basic::Number;
    bool hash = false;       // a comma-separated repetition
    bool nonEmpty = false;   // "!": the group must match at least one component
    bool ranged = false;
    int min = 1;
    int max = 1;
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    QString text;   // keyword (lower case), function name, delimiter
    int child = -1;
    std::vector<int> kids;
    std::vector<QString> keywords;   // a "|" node: its keyword members, sorted, looked up at once; a
                                     // <custom-ident>: the words it may not be (sorted)
    std::vector<int> others;         // a "|" node: its other members
};

struct BasicName {
    const char *name;
    Basic basic;
};

// Types matched in code rather than through the data: the data leaves most of them undefined, and it defines
// <integer> as any number.
constexpr BasicName basicNames[] = {
    {"length", Basic::Length},
    {"percentage", Basic::Percentage},
    {"length-percentage", Basic::LengthPercentage},
    {"number", Basic::Number},
    {"number-token", Basic::Number},
    {"x", Basic::Number},
    {"y", Basic::Number},
    {"integer", Basic::Integer},
    {"angle", Basic::Angle},
    {"angle-percentage", Basic::AnglePercentage},
    {"time", Basic::Time},
    {"time-percentage", Basic::TimePercentage},
    {"frequency", Basic::Frequency},
    {"frequency-percentage", Basic::FrequencyPercentage},
    {"resolution", Basic::Resolution},
    {"flex", Basic::Flex},
    {"dimension", Basic::Dimension},
    {"dimension-token", Basic::Dimension},
    {"string", Basic::String},
    {"string-token", Basic::String},
    {"url", Basic::Url},
    {"ident", Basic::Ident},
    {"ident-token", Basic::Ident},
    {"attr-name", Basic::Ident},
    {"custom-ident", Basic::CustomIdent},
    {"dashed-ident", Basic::DashedIdent},
    {"custom-property-name", Basic::DashedIdent},
    {"hex-color", Basic::HexColor},
    {"declaration-value", Basic::AnyValue},
    {"any-value", Basic::AnyValue},
    {"zero", Basic::Zero},
    {"hash-token", Basic::Hash},
    {"function-token", Basic::FunctionToken},
    {"unicode-range-token", Basic::UnicodeRange},
    {"urange", Basic::UnicodeRange},
};

} // namespace

namespace {

// What a node's match can begin with, worked out once from the grammar: a match that cannot take the component
// at its position, and cannot be empty, finds nothing there, which is told without trying its parts. Names are
// kept as bits of their hashes, so a name may seem to be there when it is not (then the parts are tried as
// before), but never the other way round.
struct NodeStart {
    bool any = false;        // any component may begin it, or it cannot be told
    bool nullable = false;   // it may match no component at all (an over-estimate: true whenever it might)
    quint16 kinds = 0;       // bits of TokKind taken whatever their text
    quint64 idents[4] = {};  // keywords, two bits of 256 each
    quint64 functions[2] = {};   // function names, two bits of 128 each
    quint64 delims[2] = {};      // delimiters below 128
    int chain = 0;   // the most calls nested at one position its match makes, itself included; 0: no bound

    bool operator==(const NodeStart &) const = default;
    void addKind(TokKind k) { kinds |= quint16(1u << unsigned(k)); }
    bool hasKind(TokKind k) const { return kinds & (1u << unsigned(k)); }
    void addIdent(quint32 h)
    {
        idents[(h & 255) >> 6] |= quint64(1) << (h & 63);
        idents[((h >> 8) & 255) >> 6] |= quint64(1) << ((h >> 8) & 63);
    }
    bool mayHaveIdent(quint32 h) const
    {
        return ((idents[(h & 255) >> 6] >> (h & 63)) & 1) && ((idents[((h >> 8) & 255) >> 6] >> ((h >> 8) & 63)) & 1);
    }
    void addFunction(quint32 h)
    {
        functions[(h & 127) >> 6] |= quint64(1) << (h & 63);
        functions[((h >> 7) & 127) >> 6] |= quint64(1) << ((h >> 7) & 63);
    }
    bool mayHaveFunction(quint32 h) const
    {
        return ((functions[(h & 127) >> 6] >> (h & 63)) & 1)
               && ((functions[((h >> 7) & 127) >> 6] >> ((h >> 7) & 63)) & 1);
    }
    void addDelim(char16_t c)
    {
        if (c < 128)
            delims[c >> 6] |= quint64(1) << (c & 63);
        else
            addKind(TokKind::Delim), addKind(TokKind::Comma);
    }
    // What the other can begin with, this one can too.
    void take(const NodeStart &o)
    {
        any = any || o.any;
        kinds |= o.kinds;
        for (int k = 0; k < 4; ++k)
            idents[k] |= o.idents[k];
        for (int k = 0; k < 2; ++k) {
            functions[k] |= o.functions[k];
            delims[k] |= o.delims[k];
        }
    }
    // Whether a match may begin with the component (never false for one it can begin with).
    bool mayBeginWith(const Tok &t) const
    {
        if (any || hasKind(t.kind))
            return true;
        switch (t.kind) {
        case TokKind::Ident:
            return mayHaveIdent(t.nameHash);
        case TokKind::Function:
            return mayHaveFunction(t.nameHash);
        case TokKind::Delim:
        case TokKind::Comma:
            return t.delim < 128 && ((delims[t.delim >> 6] >> (t.delim & 63)) & 1);
        default:
            return false;
        }
    }
};

} // namespace

struct CssSyntaxData::Grammar {
    std::vector<Node> nodes;
    // By node, for nodes [0, firstUnanalysed): what its match can begin with (see analyseStarts).
    std::vector<NodeStart> starts;
    int firstUnanalysed = 0;
    QHash<QString, QString> typeSyntax;                    // named type or function -> its syntax
    QHash<QString, QString> propertySyntax;                // property -> its syntax
    QHash<QString, QStringList> nameSyntaxes;              // property or descriptor -> every syntax of it
    QHash<QString, int> compiledTypes;                     // "<name>" or "<'property'>" -> node
    QHash<QString, std::vector<int>> compiledNames;        // property or descriptor -> its nodes
    // Property or descriptor -> the keywords its own syntaxes write (sorted): no <custom-ident> of its value
    // may be one of them ("counter-reset: none 1" names no counter "none").
    QHash<QString, std::vector<QString>> nameKeywords;
    // A name's nodes and the keywords of its syntaxes, found with one look-up (see compiledName).
    struct CompiledName {
        const std::vector<int> *nodes = nullptr;
        const std::vector<QString> *keywords = nullptr;
    };
    QHash<QString, CompiledName> compiledNameLookup;
    // Every bound a range of the compiled syntaxes writes ("<number [0,∞]>"), with 0 (a length may be a bare 0):
    // all a number is compared with.
    std::vector<double> bounds{0.0};
    // Verdicts by the shape of a value (see shapeKey), in two generations like the checker's own.
    QHash<QByteArray, quint8> shapeVerdicts;
    QHash<QByteArray, quint8> olderShapeVerdicts;

    int add(Node n)
    {
        nodes.push_back(std::move(n));
        return int(nodes.size()) - 1;
    }
    // `keywords`, when given, gets the keywords the syntax itself writes.
    int compile(QStringView syntax, std::vector<QString> *keywords = nullptr);
    int typeNode(const QString &name, bool property);
    const std::vector<int> &nodesOf(const QString &name);
    CompiledName compiledName(const QString &name);
    void finishOne(int index);
    // Works out the starts of the nodes compiled since the last time.
    void analyseStarts();
    NodeStart startOf(int index) const;
    bool isCommaMember(const Node &seqKid) const;
    int chainOf(int index, std::vector<int> &state);
};

namespace {

// Reads one value definition syntax into nodes.
class SyntaxParser
{
public:
    SyntaxParser(CssSyntaxData::Grammar &g, QStringView s) : m_g(g), m_s(s) {}

    int parse()
    {
        int node = parseOne();
        skipSpace();
        if (m_i < m_s.size())
            node = unknown();   // a syntax this reader does not follow: nothing it matches is called invalid
        // A <custom-ident> is none of the keywords written beside it in its own syntax: a grid line is no line
        // named "auto" or "span", a transition's property no "all". Other words are names, "none" included
        // where the syntax does not write it.
        std::sort(m_keywords.begin(), m_keywords.end());
        m_keywords.erase(std::unique(m_keywords.begin(), m_keywords.end()), m_keywords.end());
        for (const int ident : m_customIdents)
            m_g.nodes[size_t(ident)].keywords = m_keywords;
        return node;
    }
    const std::vector<QString> &keywords() const { return m_keywords; }

private:
    int unknown()
    {
        Node n;
        n.kind = NodeKind::Unknown;
        return m_g.add(std::move(n));
    }
    void skipSpace()
    {
        while (m_i < m_s.size() && cssIsBlank(m_s[m_i].unicode()))
            ++m_i;
    }
    bool at(QStringView what)
    {
        skipSpace();
        return m_s.sliced(m_i).startsWith(what);
    }
    bool atBar()   // "|" but not "||"
    {
        return at(u"|") && !at(u"||");
    }

    template <typename Next, typename Sep>
    int parseList(NodeKind kind, Next next, Sep separator, qsizetype width)
    {
        std::vector<int> kids{next()};
        while (separator()) {
            m_i += width;
            kids.push_back(next());
        }
        if (kids.size() == 1)
            return kids.front();
        Node n;
        n.kind = kind;
        n.kids = std::move(kids);
        const int index = m_g.add(std::move(n));
        if (kind == NodeKind::One)
            m_g.finishOne(index);
        return index;
    }
    int parseOne()
    {
        return parseList(NodeKind::One, [this] { return parseAny(); }, [this] { return atBar(); }, 1);
    }
    int parseAny()
    {
        return parseList(NodeKind::Any, [this] { return parseAll(); }, [this] { return at(u"||"); }, 2);
    }
    int parseAll()
    {
        return parseList(NodeKind::All, [this] { return parseSeq(); }, [this] { return at(u"&&"); }, 2);
    }
    int parseSeq()
    {
        std::vector<int> kids;
        for (;;) {
            skipSpace();
            if (m_i >= m_s.size() || at(u"]") || at(u")") || at(u"|") || at(u"&&"))
                break;
            const qsizetype before = m_i;
            kids.push_back(parseTerm());
            if (m_i == before) {
                ++m_i;   // never stand still on a character no rule takes
                kids.back() = unknown();
            }
        }
        if (kids.size() == 1)
            return kids.front();
        Node n;
        n.kind = NodeKind::Seq;
        n.kids = std::move(kids);
        return m_g.add(std::move(n));
    }

    double rangeNumber(QStringView t)
    {
        t = t.trimmed();
        if (t == u"∞" || t == u"+∞")
            return std::numeric_limits<double>::infinity();
        if (t == u"-∞" || t == u"−∞")
            return -std::numeric_limits<double>::infinity();
        qsizetype j = 0;
        while (j < t.size() && (cssIsDigit(t[j].unicode()) || t[j] == u'.' || t[j] == u'-' || t[j] == u'+'))
            ++j;
        bool ok = false;
        const double v = t.first(j).toDouble(&ok);
        return ok ? v : 0;
    }

    int parsePrimary()
    {
        skipSpace();
        const char16_t c = m_s[m_i].unicode();
        if (c == u'[') {
            ++m_i;
            const int inner = parseOne();
            if (at(u"]"))
                ++m_i;
            return inner;
        }
        if (c == u'<') {
            const qsizetype close = m_s.indexOf(u'>', m_i + 1);
            if (close < 0) {
                m_i = m_s.size();
                return unknown();
            }
            QStringView inside = m_s.sliced(m_i + 1, close - m_i - 1).trimmed();
            m_i = close + 1;
            Node range;
            if (const qsizetype open = inside.indexOf(u'['); open > 0) {
                const QStringView bounds = inside.sliced(open + 1).chopped(inside.endsWith(u']') ? 1 : 0);
                const qsizetype comma = bounds.indexOf(u',');
                if (comma > 0) {
                    range.ranged = true;
                    range.lo = rangeNumber(bounds.first(comma));
                    range.hi = rangeNumber(bounds.sliced(comma + 1));
                }
                inside = inside.first(open).trimmed();
            }
            const bool property = inside.startsWith(u'\'');
            const QString name = (property ? inside.sliced(1).chopped(inside.endsWith(u'\'') ? 1 : 0) : inside)
                                     .toString()
                                     .toLower();
            if (!property && name == u"custom-ident") {
                // A node of its own: what it may not be depends on the syntax it is written in.
                Node n;
                n.kind = NodeKind::Builtin;
                n.basic = Basic::CustomIdent;
                m_customIdents.push_back(m_g.add(std::move(n)));
                return m_customIdents.back();
            }
            const int target = m_g.typeNode(name, property);
            if (!range.ranged)
                return target;
            // A range narrows a basic type: a node of its own with the bounds.
            if (m_g.nodes[size_t(target)].kind != NodeKind::Builtin)
                return target;
            Node n = m_g.nodes[size_t(target)];
            n.ranged = true;
            n.lo = range.lo;
            n.hi = range.hi;
            return m_g.add(std::move(n));
        }
        if (c == u'\'') {
            const qsizetype close = m_s.indexOf(u'\'', m_i + 1);
            const QStringView literal = close < 0 ? m_s.sliced(m_i + 1) : m_s.sliced(m_i + 1, close - m_i - 1);
            m_i = close < 0 ? m_s.size() : close + 1;
            Node n;
            if (literal.size() == 1 && !cssIsNameStart(literal[0].unicode())) {
                n.kind = NodeKind::Delim;
                n.text = literal.toString();
            } else if (!literal.isEmpty() && CssTokenizer(literal).next().is(CssTokenType::Ident)) {
                n.kind = NodeKind::Keyword;
                n.text = literal.toString().toLower();
                m_keywords.push_back(n.text);
            } else {
                n.kind = NodeKind::Unknown;   // several delimiters in one ('<='): only media queries use those
            }
            return m_g.add(std::move(n));
        }
        if (c == u'(') {
            ++m_i;
            Node n;
            n.kind = NodeKind::Block;
            n.child = parseOne();
            if (at(u")"))
                ++m_i;
            return m_g.add(std::move(n));
        }
        if (cssIsNameCode(c)) {
            qsizetype j = m_i;
            while (j < m_s.size() && cssIsNameCode(m_s[j].unicode()))
                ++j;
            const QString word = m_s.sliced(m_i, j - m_i).toString().toLower();
            m_i = j;
            Node n;
            if (m_i < m_s.size() && m_s[m_i] == u'(') {
                ++m_i;
                n.kind = NodeKind::Function;
                n.text = word;
                n.child = parseOne();
                if (at(u")"))
                    ++m_i;
            } else {
                n.kind = NodeKind::Keyword;
                n.text = word;
                m_keywords.push_back(word);
            }
            return m_g.add(std::move(n));
        }
        ++m_i;
        Node n;
        n.kind = NodeKind::Delim;
        n.text = QString(QChar(c));
        return m_g.add(std::move(n));
    }

    int repeat(int child, int min, int max, bool hash)
    {
        Node n;
        n.kind = NodeKind::Repeat;
        n.child = child;
        n.min = min;
        n.max = max;
        n.hash = hash;
        return m_g.add(std::move(n));
    }

    // "{A}", "{A,}", "{A,B}" at m_i; false when none is there.
    bool readBraces(int &min, int &max)
    {
        if (m_i >= m_s.size() || m_s[m_i] != u'{')
            return false;
        const qsizetype close = m_s.indexOf(u'}', m_i);
        if (close < 0)
            return false;
        const QStringView inside = m_s.sliced(m_i + 1, close - m_i - 1);
        m_i = close + 1;
        const qsizetype comma = inside.indexOf(u',');
        if (comma < 0) {
            min = max = inside.trimmed().toInt();
        } else {
            min = inside.first(comma).trimmed().toInt();
            const QStringView upper = inside.sliced(comma + 1).trimmed();
            max = upper.isEmpty() ? std::numeric_limits<int>::max() : upper.toInt();
        }
        return true;
    }

    int parseTerm()
    {
        int node = parsePrimary();
        constexpr int many = std::numeric_limits<int>::max();
        // Multipliers follow their term without a blank.
        while (m_i < m_s.size()) {
            const char16_t c = m_s[m_i].unicode();
            int min = 0;
            int max = 0;
            if (c == u'*') {
                ++m_i;
                node = repeat(node, 0, many, false);
            } else if (c == u'+') {
                ++m_i;
                node = repeat(node, 1, many, false);
            } else if (c == u'?') {
                ++m_i;
                node = repeat(node, 0, 1, false);
            } else if (c == u'#') {
                ++m_i;
                min = 1;
                max = many;
                readBraces(min, max);
                node = repeat(node, min, max, true);
            } else if (c == u'{') {
                if (!readBraces(min, max))
                    break;
                node = repeat(node, min, max, false);
            } else if (c == u'!') {
                ++m_i;
                Node n = m_g.nodes[size_t(node)];
                n.nonEmpty = true;
                node = m_g.add(std::move(n));
            } else {
                break;
            }
        }
        return node;
    }

    CssSyntaxData::Grammar &m_g;
    QStringView m_s;
    qsizetype m_i = 0;
    std::vector<QString> m_keywords;
    std::vector<int> m_customIdents;
};

} // namespace

int CssSyntaxData::Grammar::compile(QStringView syntax, std::vector<QString> *keywords)
{
    SyntaxParser parser(*this, syntax);
    const int node = parser.parse();
    if (keywords)
        keywords->insert(keywords->end(), parser.keywords().begin(), parser.keywords().end());
    return node;
}

void CssSyntaxData::Grammar::finishOne(int index)
{
    Node &n = nodes[size_t(index)];
    for (const int kid : n.kids) {
        const Node &k = nodes[size_t(kid)];
        if (k.kind == NodeKind::Keyword && !k.nonEmpty)
            n.keywords.push_back(k.text);
        else
            n.others.push_back(kid);
    }
    std::sort(n.keywords.begin(), n.keywords.end());
}

int CssSyntaxData::Grammar::typeNode(const QString &name, bool property)
{
    const QString key = property ? QLatin1Char('\'') + name : name;
    if (const auto it = compiledTypes.constFind(key); it != compiledTypes.constEnd())
        return *it;
    if (!property) {
        for (const BasicName &b : basicNames) {
            if (name == QLatin1StringView(b.name)) {
                Node n;
                n.kind = NodeKind::Builtin;
                n.basic = b.basic;
                const int index = add(std::move(n));
                compiledTypes.insert(key, index);
                return index;
            }
        }
    }
    const auto &table = property ? propertySyntax : typeSyntax;
    const auto found = table.constFind(name);
    Node ref;
    ref.kind = found == table.constEnd() ? NodeKind::Unknown : NodeKind::Ref;
    const int index = add(std::move(ref));
    // Registered before the syntax is read: types refer to themselves through others (calc-sum, calc-value).
    compiledTypes.insert(key, index);
    if (found != table.constEnd()) {
        const int body = compile(*found);
        nodes[size_t(index)].child = body;
    }
    return index;
}

const std::vector<int> &CssSyntaxData::Grammar::nodesOf(const QString &name)
{
    if (const auto it = compiledNames.constFind(name); it != compiledNames.constEnd())
        return *it;
    std::vector<int> list;
    std::vector<QString> keywords;
    for (const QString &syntax : nameSyntaxes.value(name))
        list.push_back(compile(syntax, &keywords));
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    nameKeywords.insert(name, std::move(keywords));
    analyseStarts();
    // The hashes' entries move as they grow: what the look-up points at is found anew.
    compiledNameLookup.clear();
    return *compiledNames.insert(name, std::move(list));
}

CssSyntaxData::Grammar::CompiledName CssSyntaxData::Grammar::compiledName(const QString &name)
{
    if (const auto it = compiledNameLookup.constFind(name); it != compiledNameLookup.constEnd())
        return *it;
    CompiledName found;
    found.nodes = &nodesOf(name);
    found.keywords = &*nameKeywords.constFind(name);
    compiledNameLookup.insert(name, found);
    return found;
}

namespace {
// Math functions stand wherever a number, a length or another quantity may.
const std::array<QLatin1StringView, 21> &mathFunctionNames();
constexpr int CombinationMembersJudged = 30;   // a "||" or "&&" of more members is not judged
} // namespace

// A comma of a juxtaposition, which the matcher leaves out in places: what follows it may begin where it stands.
bool CssSyntaxData::Grammar::isCommaMember(const Node &kid) const
{
    return kid.kind == NodeKind::Delim && kid.text == QLatin1StringView(",");
}

NodeStart CssSyntaxData::Grammar::startOf(int index) const
{
    const Node &n = nodes[size_t(index)];
    NodeStart s;
    const auto anything = [&s] {
        s.any = true;
        s.nullable = true;
        return s;
    };
    switch (n.kind) {
    case NodeKind::Keyword:
        s.addIdent(foldedNameHash(n.text));
        return s;
    case NodeKind::Delim:
        if (n.text.size() == 1)
            s.addDelim(n.text[0].unicode());
        return s;
    case NodeKind::Function:
        s.addFunction(foldedNameHash(n.text));
        return s;
    case NodeKind::Block:
        s.addKind(TokKind::Block);
        return s;
    case NodeKind::Unknown:
        return anything();
    case NodeKind::Builtin:
        switch (n.basic) {
        case Basic::AnyValue:
            s.any = true;
            return s;
        case Basic::String:
            s.addKind(TokKind::String);
            return s;
        case Basic::Url:
            s.addKind(TokKind::Url);
            s.addFunction(foldedNameHash(u"url"));
            s.addFunction(foldedNameHash(u"src"));
            return s;
        case Basic::Ident:
        case Basic::CustomIdent:
        case Basic::DashedIdent:
            s.addKind(TokKind::Ident);
            return s;
        case Basic::HexColor:
        case Basic::Hash:
            s.addKind(TokKind::Hash);
            return s;
        case Basic::FunctionToken:
            s.addKind(TokKind::Function);
            return s;
        case Basic::UnicodeRange:
            s.addKind(TokKind::UnicodeRange);
            return s;
        default:
            // A quantity: a number, percentage or dimension, or a math function giving one.
            s.addKind(TokKind::Number);
            s.addKind(TokKind::Percentage);
            s.addKind(TokKind::Dimension);
            for (const QLatin1StringView name : mathFunctionNames())
                s.addFunction(foldedNameHash(QString(name)));
            return s;
        }
    case NodeKind::Ref:
        if (n.child < 0)
            return anything();
        return starts[size_t(n.child)];
    case NodeKind::Repeat:
        s = starts[size_t(n.child)];
        s.nullable = s.nullable || n.min == 0;
        return s;
    case NodeKind::Seq:
        s.nullable = true;
        for (const int kid : n.kids) {
            const NodeStart &k = starts[size_t(kid)];
            s.take(k);
            if (!k.nullable && !isCommaMember(nodes[size_t(kid)])) {
                s.nullable = false;
                break;
            }
        }
        return s;
    case NodeKind::One:
    case NodeKind::Any:
    case NodeKind::All: {
        if (n.kind != NodeKind::One && int(n.kids.size()) > CombinationMembersJudged)
            return anything();
        int nullableKids = 0;
        for (const int kid : n.kids) {
            const NodeStart &k = starts[size_t(kid)];
            s.take(k);
            if (k.nullable)
                ++nullableKids;
        }
        s.nullable = nullableKids > 0;
        // Members that may match nothing can be taken in many orders at one position; past a dozen of them the
        // matcher may give up counting them (and then judges nothing), so such a combination is not told apart.
        if (n.kind != NodeKind::One && nullableKids >= 12)
            return anything();
        return s;
    }
    }
    return anything();
}

// The most match calls nested at one position under the node, itself included: the kids tried at the position
// the node is tried at. 0 when a kid leads back to the node without taking a component (then only the matcher's
// depth limit ends it). `state`: 0 not visited, -1 under way, else the answer + 1 (an answer of 0 stored as 1).
int CssSyntaxData::Grammar::chainOf(int index, std::vector<int> &state)
{
    if (index < firstUnanalysed)
        return starts[size_t(index)].chain;
    int &mark = state[size_t(index)];
    if (mark == -1)
        return 0;
    if (mark > 0)
        return mark - 1;
    mark = -1;
    const Node &n = nodes[size_t(index)];
    std::vector<int> atStart;
    switch (n.kind) {
    case NodeKind::Ref:
    case NodeKind::Repeat:
        if (n.child >= 0)
            atStart.push_back(n.child);
        break;
    case NodeKind::Seq:
        for (const int kid : n.kids) {
            atStart.push_back(kid);
            if (!starts[size_t(kid)].nullable && !isCommaMember(nodes[size_t(kid)]))
                break;
        }
        break;
    case NodeKind::One:
    case NodeKind::Any:
    case NodeKind::All:
        atStart = n.kids;
        break;
    default:
        break;
    }
    int chain = 1;
    for (const int kid : atStart) {
        const int c = chainOf(kid, state);
        if (c == 0) {
            chain = 0;
            break;
        }
        chain = std::max(chain, c + 1);
    }
    state[size_t(index)] = chain + 1;
    return chain;
}

void CssSyntaxData::Grammar::analyseStarts()
{
    const size_t from = size_t(firstUnanalysed);
    const size_t to = nodes.size();
    if (from >= to)
        return;
    starts.resize(to);
    // The least answer every node agrees with: each node's start is made of its parts' starts, which may refer
    // back to it, so they grow together until none changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = from; i < to; ++i) {
            NodeStart s = startOf(int(i));
            s.chain = 0;
            if (!(s == starts[i])) {
                starts[i] = s;
                changed = true;
            }
        }
    }
    std::vector<int> state(to, 0);
    for (size_t i = from; i < to; ++i)
        starts[i].chain = chainOf(int(i), state);
    for (size_t i = from; i < to; ++i) {
        const Node &n = nodes[i];
        if (!n.ranged)
            continue;
        for (const double b : {n.lo, n.hi}) {
            if (std::isfinite(b))
                bounds.push_back(b);
        }
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    firstUnanalysed = int(to);
}

namespace {

// ---- numbers and units -------------------------------------------------------------------------------------------

// What a numeric component or a math function gives: one kind, or a length (angle, time...) mixed with a
// percentage. Any stands for what only the browser can tell.
enum NumType : unsigned {
    NtNone = 0,
    NtNumber = 1,
    NtLength = 2,
    NtPercentage = 4,
    NtAngle = 8,
    NtTime = 16,
    NtFrequency = 32,
    NtResolution = 64,
    NtFlex = 128,
    NtOtherDimension = 256,
    NtAny = 0xFFFF,
};

unsigned unitType(QStringView unit)
{
    struct Unit {
        QLatin1StringView name;
        unsigned type;
    };
    // Sorted by name, for a search that copies nothing (a unit is looked up for every dimension judged).
    static const std::vector<Unit> units = [] {
        std::vector<Unit> u;
        for (const char *l : {"px", "em", "rem", "ex", "rex", "ch", "rch", "cap", "rcap", "ic", "ric", "lh", "rlh",
                              "vw", "vh", "vi", "vb", "vmin", "vmax", "svw", "svh", "svi", "svb", "svmin", "svmax",
                              "lvw", "lvh", "lvi", "lvb", "lvmin", "lvmax", "dvw", "dvh", "dvi", "dvb", "dvmin",
                              "dvmax", "cqw", "cqh", "cqi", "cqb", "cqmin", "cqmax", "cm", "mm", "q", "in", "pt",
                              "pc"})
            u.push_back({QLatin1StringView(l), NtLength});
        for (const char *a : {"deg", "grad", "rad", "turn"})
            u.push_back({QLatin1StringView(a), NtAngle});
        for (const char *t : {"s", "ms"})
            u.push_back({QLatin1StringView(t), NtTime});
        for (const char *f : {"hz", "khz"})
            u.push_back({QLatin1StringView(f), NtFrequency});
        for (const char *r : {"dpi", "dpcm", "dppx", "x"})
            u.push_back({QLatin1StringView(r), NtResolution});
        u.push_back({QLatin1StringView("fr"), NtFlex});
        std::sort(u.begin(), u.end(), [](const Unit &a, const Unit &b) { return a.name < b.name; });
        return u;
    }();
    const auto find = [](QStringView name) {
        const auto it = std::lower_bound(units.begin(), units.end(), name,
                                         [](const Unit &a, QStringView b) { return a.name < b; });
        return it != units.end() && it->name == name ? it->type : unsigned(NtOtherDimension);
    };
    // Units are matched in lower case; a value reaches here lowered already, so only odd input needs a copy.
    for (const QChar ch : unit) {
        if (ch.isUpper())
            return find(unit.toString().toLower());
    }
    return find(unit);
}

const std::array<QLatin1StringView, 21> &mathFunctionNames()
{
    static const std::array<QLatin1StringView, 21> names = {
        QLatin1StringView("calc"),  QLatin1StringView("min"),   QLatin1StringView("max"),
        QLatin1StringView("clamp"), QLatin1StringView("round"), QLatin1StringView("mod"),
        QLatin1StringView("rem"),   QLatin1StringView("abs"),   QLatin1StringView("sign"),
        QLatin1StringView("sin"),   QLatin1StringView("cos"),   QLatin1StringView("tan"),
        QLatin1StringView("asin"),  QLatin1StringView("acos"),  QLatin1StringView("atan"),
        QLatin1StringView("atan2"), QLatin1StringView("pow"),   QLatin1StringView("sqrt"),
        QLatin1StringView("hypot"), QLatin1StringView("log"),   QLatin1StringView("exp"),
    };
    return names;
}

bool isMathFunction(QStringView name)
{
    for (const QLatin1StringView n : mathFunctionNames()) {
        if (name.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

class MathTyper
{
public:
    // `channels`: the channel keywords of the relative colour the math stands in (`rgb(from red calc(r * 0.5) g b)`),
    // each a number there; none elsewhere.
    explicit MathTyper(const Tokens &t, const std::vector<QString> *channels = nullptr) : m_t(t), m_channels(channels)
    {
    }

    unsigned ofToken(const Tok &tok) const
    {
        switch (tok.kind) {
        case TokKind::Number:
            return NtNumber;
        case TokKind::Percentage:
            return NtPercentage;
        case TokKind::Dimension:
            return unitType(tok.text);
        case TokKind::Ident:
            if (m_channels && std::find(m_channels->begin(), m_channels->end(), tok.text) != m_channels->end())
                return NtNumber;
            return (tok.text == u"e" || tok.text == u"pi" || tok.text == u"infinity" || tok.text == u"-infinity"
                    || tok.text == u"nan")
                       ? NtNumber
                       : NtNone;
        case TokKind::Block:
            return sum(tok.childBegin, tok.childCount);
        case TokKind::Function:
            return isMathFunction(tok.text) ? ofFunction(tok) : NtNone;
        default:
            return NtNone;
        }
    }

    unsigned ofFunction(const Tok &f) const
    {
        // The arguments, split at their commas.
        QVarLengthArray<std::pair<int, int>, 4> args;
        int start = f.childBegin;
        const int end = f.childBegin + f.childCount;
        for (int k = start; k <= end; ++k) {
            if (k == end || m_t.toks[size_t(k)].kind == TokKind::Comma) {
                args.append({start, k - start});
                start = k + 1;
            }
        }
        const QStringView name = f.text;
        if (name == u"calc")
            return args.size() == 1 ? sum(args[0].first, args[0].second) : NtNone;
        if (name == u"sign" || name == u"sin" || name == u"cos" || name == u"tan" || name == u"pow"
            || name == u"sqrt" || name == u"log" || name == u"exp") {
            for (const auto &[b, c] : args) {
                if (sum(b, c) == NtNone)
                    return NtNone;
            }
            return NtNumber;
        }
        if (name == u"asin" || name == u"acos" || name == u"atan" || name == u"atan2") {
            for (const auto &[b, c] : args) {
                if (sum(b, c) == NtNone)
                    return NtNone;
            }
            return NtAngle;
        }
        // min(), max(), clamp(), round(), mod(), rem(), abs(), hypot(): the arguments share one type.
        unsigned type = NtNone;
        bool first = true;
        for (const auto &[b, c] : args) {
            if (c == 1) {
                const Tok &only = m_t.toks[size_t(b)];
                // round()'s strategy and clamp()'s open ends are words, not terms.
                if (only.kind == TokKind::Ident
                    && (only.text == u"none" || only.text == u"nearest" || only.text == u"up"
                        || only.text == u"down" || only.text == u"to-zero"))
                    continue;
            }
            const unsigned arg = sum(b, c);
            type = first ? arg : combineSum(type, arg);
            first = false;
            if (type == NtNone)
                return NtNone;
        }
        return type;
    }

    static unsigned combineSum(unsigned a, unsigned b)
    {
        if (a == NtNone || b == NtNone)
            return NtNone;
        if (a == NtAny || b == NtAny)
            return NtAny;
        if (a == b)
            return a;
        const unsigned both = a | b;
        const unsigned dims = both & ~unsigned(NtPercentage);
        // A percentage goes with one kind of dimension (it stands for a part of some length, angle...).
        if ((both & NtPercentage) && dims != 0 && !(dims & NtNumber) && std::has_single_bit(dims))
            return both;
        return NtNone;
    }

    // A sum of products over tokens [begin, begin+count).
    unsigned sum(int begin, int count) const
    {
        if (count == 0)
            return NtNone;
        unsigned type = NtNone;
        unsigned term = NtNone;
        bool expectOperand = true;
        char16_t pendingProduct = 0;
        bool haveTerm = false;
        for (int k = begin; k < begin + count; ++k) {
            const Tok &tok = m_t.toks[size_t(k)];
            if (expectOperand) {
                const unsigned operand = ofToken(tok);
                if (operand == NtNone)
                    return NtNone;
                if (pendingProduct == u'*')
                    term = term == NtNumber ? operand : operand == NtNumber ? term : NtAny;
                else if (pendingProduct == u'/')
                    term = operand == NtNumber ? term : operand == term ? NtNumber : NtAny;
                else
                    term = operand;
                pendingProduct = 0;
                expectOperand = false;
                haveTerm = true;
                continue;
            }
            if (tok.kind != TokKind::Delim)
                return NtNone;
            if (tok.delim == u'*' || tok.delim == u'/') {
                pendingProduct = tok.delim;
            } else if (tok.delim == u'+' || tok.delim == u'-') {
                type = type == NtNone ? term : combineSum(type, term);
                if (type == NtNone)
                    return NtNone;
                haveTerm = false;
            } else {
                return NtNone;
            }
            expectOperand = true;
        }
        if (expectOperand || !haveTerm)
            return NtNone;
        return type == NtNone ? term : combineSum(type, term);
    }

private:
    const Tokens &m_t;
    const std::vector<QString> *m_channels;
};

// ---- matching ----------------------------------------------------------------------------------------------------

struct Run {
    int begin;
    int count;
    bool top;
};

// Naming a value's parts: a top-level component no production must take (kFreePart), one no named production
// takes (kNoPart), or the index of the named production that must take it.
constexpr int kFreePart = -3;
constexpr int kNoPart = -1;
enum WildKind : quint8 { NotWild = 0, WildAny = 1, WildFunction = 2, WildWord = 3 };

class Matcher
{
public:
    // `nameKeywords`: the keywords of the judged name's own syntaxes, which none of its <custom-ident>s may be.
    Matcher(const CssSyntaxData::Grammar &g, const Tokens &t, bool prefix,
            const std::vector<QString> *nameKeywords = nullptr)
        : m_g(g), m_t(t), m_prefix(prefix), m_nameKeywords(nameKeywords)
    {
    }

    // Naming the parts of a value (CssSyntaxData::partsOf): which top-level components stand for what only the
    // browser knows (a var() or a vendor's word: `wild`), which production each must fill (`constraint`, by the
    // index of the named production in `roleNodes`), so a reading can be asked for with some parts placed.
    struct PartRules {
        const std::vector<quint8> *wild = nullptr;
        const std::vector<int> *constraint = nullptr;
        const QHash<int, int> *roleNodes = nullptr;
    };
    void setPartRules(const PartRules &rules)
    {
        m_parts = rules;
        // What a node matches then depends on the part being filled as well as on the place: not kept.
        m_keepAnswers = false;
    }

    bool matchesWhole(int node)
    {
        const Run top{0, m_t.topCount, true};
        const PosSet ends = match(node, top, 0);
        return ends.has(top.count) || m_prefixHit;
    }

private:
    static bool holds(const std::vector<QString> &sorted, QStringView word)
    {
        return std::binary_search(sorted.begin(), sorted.end(), word,
                                  [](const auto &a, const auto &b) { return QStringView(a) < QStringView(b); });
    }
    const Tok *tokenAt(const Run &r, int p) const
    {
        return p < r.count ? &m_t.toks[size_t(r.begin + p)] : nullptr;
    }
    // Whether the top-level component at p may be taken by the production being matched (always, unless parts
    // are being placed).
    bool allowed(const Run &r, int p) const
    {
        if (!m_parts.constraint || !r.top || p >= r.count)
            return true;
        const int wanted = (*m_parts.constraint)[size_t(p)];
        return wanted == kFreePart || wanted == m_role;
    }
    PosSet allowedEnds(const Run &r, int p, PosSet ends) const
    {
        if (!m_parts.constraint || !r.top)
            return ends;
        // A run of components (any value, a syntax not followed) ends before the first one it may not take.
        for (int q = p; q < r.count; ++q) {
            if (!allowed(r, q)) {
                PosSet kept;
                ends.each([&](int e) {
                    if (e <= q)
                        kept.add(e);
                });
                return kept;
            }
        }
        return ends;
    }
    // A component standing for what only the browser knows: what it may be taken for.
    quint8 wildAt(const Run &r, int p) const
    {
        return m_parts.wild && r.top && p < r.count ? (*m_parts.wild)[size_t(p)] : quint8(0);
    }
    // A value cut off at the end of a line may go on where a component is wanted at its end.
    void wantMore(const Run &r, int p)
    {
        if (m_prefix && r.top && p == r.count)
            m_prefixHit = true;
    }

    bool basicNumeric(const Node &n, const Tok &t, unsigned type)
    {
        bool ok = false;
        switch (n.basic) {
        case Basic::Length:
            ok = type == NtLength || (t.kind == TokKind::Number && t.number == 0);
            break;
        case Basic::Percentage:
            ok = type == NtPercentage;
            break;
        case Basic::LengthPercentage:
            ok = ((type & ~unsigned(NtLength | NtPercentage)) == 0 && type != NtNone)
                 || (t.kind == TokKind::Number && t.number == 0);
            break;
        case Basic::Number:
            ok = type == NtNumber;
            break;
        case Basic::Integer:
            ok = type == NtNumber && (t.kind != TokKind::Number || t.integer);
            break;
        case Basic::Zero:
            ok = t.kind == TokKind::Number && t.number == 0;
            break;
        case Basic::Angle:
            ok = type == NtAngle || (t.kind == TokKind::Number && t.number == 0);
            break;
        case Basic::AnglePercentage:
            ok = (type & ~unsigned(NtAngle | NtPercentage)) == 0 && type != NtNone;
            break;
        case Basic::Time:
            ok = type == NtTime;
            break;
        case Basic::TimePercentage:
            ok = (type & ~unsigned(NtTime | NtPercentage)) == 0 && type != NtNone;
            break;
        case Basic::Frequency:
            ok = type == NtFrequency;
            break;
        case Basic::FrequencyPercentage:
            ok = (type & ~unsigned(NtFrequency | NtPercentage)) == 0 && type != NtNone;
            break;
        case Basic::Resolution:
            ok = type == NtResolution;
            break;
        case Basic::Flex:
            ok = type == NtFlex;
            break;
        case Basic::Dimension:
            ok = t.kind == TokKind::Dimension;
            break;
        default:
            break;
        }
        if (type == NtAny && t.kind == TokKind::Function)
            ok = true;
        if (ok && n.ranged && t.kind != TokKind::Function && (t.number < n.lo || t.number > n.hi))
            ok = false;
        return ok;
    }

    bool basic(const Node &n, const Tok &t)
    {
        switch (n.basic) {
        case Basic::String:
            return t.kind == TokKind::String;
        case Basic::Url:
            if (t.kind == TokKind::Url)
                return true;
            if (t.kind == TokKind::Function && (t.text == u"url" || t.text == u"src")) {
                const Tok *first = t.childCount > 0 ? &m_t.toks[size_t(t.childBegin)] : nullptr;
                return first && first->kind == TokKind::String;
            }
            return false;
        case Basic::Ident:
            return t.kind == TokKind::Ident;
        case Basic::CustomIdent:
            return t.kind == TokKind::Ident && !isCssWideKeyword(t.text) && t.text != u"default"
                   && !holds(n.keywords, t.text) && !(m_nameKeywords && holds(*m_nameKeywords, t.text));
        case Basic::DashedIdent:
            return t.kind == TokKind::Ident && t.text.startsWith(u"--");
        case Basic::HexColor:
            if (t.kind != TokKind::Hash)
                return false;
            if (t.text.size() != 3 && t.text.size() != 4 && t.text.size() != 6 && t.text.size() != 8)
                return false;
            return std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return cssIsHexDigit(c.unicode()); });
        case Basic::Hash:
            return t.kind == TokKind::Hash;
        case Basic::FunctionToken:
            return t.kind == TokKind::Function;
        case Basic::UnicodeRange:
            return t.kind == TokKind::UnicodeRange;
        default:
            break;
        }
        unsigned type = NtNone;
        if (t.kind == TokKind::Number || t.kind == TokKind::Percentage || t.kind == TokKind::Dimension)
            type = MathTyper(m_t, m_channels).ofToken(t);
        else if (t.kind == TokKind::Function && isMathFunction(t.text))
            type = MathTyper(m_t, m_channels).ofFunction(t);
        else
            return false;
        return basicNumeric(n, t, type);
    }

    // The positions after a run of the node's matches from p.
    PosSet match(int index, const Run &r, int p)
    {
        // A syntax that refers to itself before taking a component would never end: not judged.
        if (m_depth > MaxDepth) {
            m_deepest = CutOff;
            return PosSet::from(p, r.count);
        }
        // A node that can neither begin with the component here (or, past the last one, take one) nor match
        // nothing finds nothing here. Told without trying its parts only where trying them could not reach the
        // depth limit, which would have judged nothing, and where the end of a value cut off at a line's end
        // is not in question.
        if (size_t(index) < m_g.starts.size()) {
            const NodeStart &start = m_g.starts[size_t(index)];
            if (!start.nullable && start.chain > 0 && m_depth + start.chain - 1 <= MaxDepth) {
                // A component only the browser knows (parts being placed) may begin anything.
                const Tok *t = tokenAt(r, p);
                if (t ? !wildAt(r, p) && !start.mayBeginWith(*t) : !(m_prefix && r.top))
                    return {};
            }
        }
        const Node &n = m_g.nodes[size_t(index)];
        // A grammar meets the same type at the same place by many roads (a background's last layer is tried
        // where each layer before it might end, a colour wherever a shadow's parts may stand): what such a node
        // matched there is kept and given again, so the work grows with the value and not with the roads. It is
        // given again only where working it out anew could not reach the depth limit either, so it is the
        // answer the work would give.
        AnswerSlot *slot = nullptr;
        quint64 key = 0;
        if (m_keepAnswers && (n.kind == NodeKind::Ref || n.kind == NodeKind::Any || n.kind == NodeKind::All)) {
            key = (quint64(quint32(index)) << 32) | (quint64(r.begin) << 16) | (quint64(r.count) << 8) | quint64(p);
            slot = &answerSlots()[size_t((key * 0x9E3779B97F4A7C15ull) >> 52)];
            if (slot->generation == m_generation && slot->key == key && m_depth + slot->reach <= MaxDepth) {
                m_deepest = std::max(m_deepest, m_depth + slot->reach);
                return slot->ends;
            }
        }
        const int outer = m_deepest;
        m_deepest = m_depth;
        ++m_depth;
        PosSet ends;
        // The outermost named production a component is taken under is the part it stands for.
        if (m_parts.roleNodes && m_role == kNoPart && n.kind == NodeKind::Ref) {
            if (const auto role = m_parts.roleNodes->constFind(index); role != m_parts.roleNodes->constEnd()) {
                m_role = *role;
                ends = matchKind(n, r, p);
                m_role = kNoPart;
                --m_depth;
                if (n.nonEmpty)
                    ends.remove(p);
                return ends;
            }
        }
        ends = matchKind(n, r, p);
        --m_depth;
        if (n.nonEmpty)
            ends.remove(p);
        if (slot && m_deepest <= MaxDepth) {
            slot->key = key;
            slot->generation = m_generation;
            slot->reach = m_deepest - m_depth;
            slot->ends = ends;
        }
        m_deepest = std::max(outer, m_deepest);
        return ends;
    }

    // Answers kept for one matcher at a time (its generation marks them), in a table of the thread's own that
    // is never cleared: a slot another answer took is worked out anew.
    struct AnswerSlot {
        quint64 key = 0;
        quint32 generation = 0;
        int reach = 0;   // how much deeper than its own call the work for it went
        PosSet ends;
    };
    static std::array<AnswerSlot, 4096> &answerSlots()
    {
        thread_local std::array<AnswerSlot, 4096> table;
        return table;
    }
    static quint32 nextGeneration()
    {
        thread_local quint32 generation = 0;
        if (++generation == 0) {
            answerSlots().fill(AnswerSlot{});
            generation = 1;
        }
        return generation;
    }

    PosSet matchKind(const Node &n, const Run &r, int p)
    {
        switch (n.kind) {
        case NodeKind::Keyword: {
            const Tok *t = tokenAt(r, p);
            if (!t) {
                wantMore(r, p);
                return {};
            }
            if (!allowed(r, p))
                return {};
            return (t->kind == TokKind::Ident && t->text == n.text) || wildAt(r, p) == WildAny
                           || wildAt(r, p) == WildWord
                       ? PosSet::one(p + 1)
                       : PosSet{};
        }
        case NodeKind::Delim: {
            const Tok *t = tokenAt(r, p);
            if (!t) {
                wantMore(r, p);
                return {};
            }
            return (t->kind == TokKind::Delim || t->kind == TokKind::Comma) && n.text.size() == 1
                           && t->delim == n.text[0].unicode() && allowed(r, p)
                       ? PosSet::one(p + 1)
                       : PosSet{};
        }
        case NodeKind::Builtin: {
            if (n.basic == Basic::AnyValue) {
                if (p >= r.count) {
                    wantMore(r, p);
                    return {};
                }
                return allowedEnds(r, p, PosSet::from(p + 1, r.count));
            }
            const Tok *t = tokenAt(r, p);
            if (!t) {
                wantMore(r, p);
                return {};
            }
            if (!allowed(r, p))
                return {};
            return basic(n, *t) || wildFits(n, *t, wildAt(r, p)) ? PosSet::one(p + 1) : PosSet{};
        }
        case NodeKind::Ref:
            return n.child < 0 ? allowedEnds(r, p, PosSet::from(p, r.count)) : match(n.child, r, p);
        case NodeKind::Unknown:
            wantMore(r, p);
            return allowedEnds(r, p, PosSet::from(p, r.count));
        case NodeKind::Function:
        case NodeKind::Block: {
            const Tok *t = tokenAt(r, p);
            if (!t) {
                wantMore(r, p);
                return {};
            }
            const bool fits = n.kind == NodeKind::Function ? t->kind == TokKind::Function && t->text == n.text
                                                           : t->kind == TokKind::Block;
            if (!allowed(r, p))
                return {};
            // What only the browser knows inside it: taken for the function it is, or for any function.
            if (const quint8 wild = wildAt(r, p);
                wild == WildAny || (wild == WildFunction && (fits || t->kind == TokKind::Block || startsWithVendorPrefix(t->text))))
                return PosSet::one(p + 1);
            if (!fits)
                return {};
            const Run inner{t->childBegin, t->childCount, false};
            // A relative colour (`from <color>` first): its channels are numbers in the math of its arguments.
            const std::vector<QString> *outer = m_channels;
            std::vector<QString> channels;
            if (n.kind == NodeKind::Function && inner.count > 0 && m_t.toks[size_t(inner.begin)].kind == TokKind::Ident
                && m_t.toks[size_t(inner.begin)].text == u"from") {
                channels = channelKeywords(n.text);
                m_channels = &channels;
            }
            const bool whole = match(n.child, inner, 0).has(inner.count);
            m_channels = outer;
            return whole ? PosSet::one(p + 1) : PosSet{};
        }
        case NodeKind::Seq:
            return sequence(n, 0, PosSet::one(p), r, p);
        case NodeKind::One: {
            PosSet ends;
            if (!n.keywords.empty()) {
                const Tok *t = tokenAt(r, p);
                if (!t)
                    wantMore(r, p);
                else if (allowed(r, p)
                         && ((t->kind == TokKind::Ident
                              && std::binary_search(n.keywords.begin(), n.keywords.end(), t->text,
                                                    [](const auto &a, const auto &b) {
                                                        return QStringView(a) < QStringView(b);
                                                    }))
                             || wildAt(r, p) == WildAny || wildAt(r, p) == WildWord))
                    ends.add(p + 1);
            }
            for (const int kid : n.others)
                ends |= match(kid, r, p);
            return ends;
        }
        case NodeKind::Any:
        case NodeKind::All:
            return combination(n, r, p);
        case NodeKind::Repeat:
            return repetition(n, r, p);
        }
        return {};
    }

    // The members of a juxtaposition from member `from` on, starting at the positions `at`. A comma of the
    // syntax may be left out where what comes before it or after it in the sequence is left out.
    PosSet sequence(const Node &n, size_t from, PosSet at, const Run &r, int start)
    {
        PosSet result;
        for (size_t k = from; k < n.kids.size(); ++k) {
            const Node &kid = m_g.nodes[size_t(n.kids[k])];
            PosSet next;
            if (kid.kind == NodeKind::Delim && kid.text == QLatin1StringView(",")) {
                // A comma that ends the sequence ("[ <url> , ]*") is written whenever something came before it:
                // nothing of the sequence follows it that could be left out with it.
                const bool closing = k + 1 == n.kids.size();
                at.each([&](int q) {
                    // Left out after nothing, or after another comma.
                    if (q == start || (q > 0 && tokenAt(r, q - 1)->kind == TokKind::Comma)) {
                        next.add(q);
                        return;
                    }
                    const Tok *t = tokenAt(r, q);
                    // A comma the production being matched may not take is none of its commas.
                    const bool comma = t && t->kind == TokKind::Comma && allowed(r, q);
                    if (closing) {
                        if (comma)
                            result.add(q + 1);
                        else if (!t)
                            wantMore(r, q);
                        return;
                    }
                    if (comma) {
                        // Written: something must follow it.
                        PosSet rest = sequence(n, k + 1, PosSet::one(q + 1), r, start);
                        rest.remove(q + 1);
                        result |= rest;
                    } else if (!t) {
                        wantMore(r, q);
                    }
                    if (sequence(n, k + 1, PosSet::one(q), r, start).has(q))
                        result.add(q);   // left out with everything after it
                });
                if (!next.empty())
                    result |= sequence(n, k + 1, next, r, start);
                return result;
            } else {
                at.each([&](int q) { next |= match(n.kids[k], r, q); });
            }
            at = next;
            if (at.empty())
                break;
        }
        result |= at;
        return result;
    }

    // "||" (one or more members, in any order) and "&&" (all members, in any order).
    PosSet combination(const Node &n, const Run &r, int p)
    {
        const int members = int(n.kids.size());
        if (members > CombinationMembersJudged)
            return PosSet::from(p, r.count);
        const quint32 all = (quint32(1) << members) - 1;
        struct State {
            quint32 used;
            int pos;
        };
        QVarLengthArray<State, 32> states;
        states.append({0, p});
        struct Known {
            int member;
            int pos;
            PosSet ends;
        };
        QVarLengthArray<Known, 32> known;
        const auto endsOf = [&](int member, int pos) {
            for (const Known &k : known) {
                if (k.member == member && k.pos == pos)
                    return k.ends;
            }
            const PosSet e = match(n.kids[size_t(member)], r, pos);
            known.append({member, pos, e});
            return e;
        };
        PosSet result;
        for (qsizetype s = 0; s < states.size(); ++s) {
            const State st = states[s];
            if (st.used != 0 && (n.kind == NodeKind::Any || st.used == all))
                result.add(st.pos);
            for (int m = 0; m < members; ++m) {
                if (st.used & (quint32(1) << m))
                    continue;
                endsOf(m, st.pos).each([&](int e) {
                    const State next{st.used | (quint32(1) << m), e};
                    for (const State &seen : states) {
                        if (seen.used == next.used && seen.pos == next.pos)
                            return;
                    }
                    states.append(next);
                });
            }
            if (states.size() > 4096)
                return PosSet::from(p, r.count);   // too many ways to tell: not judged
        }
        return result;
    }

    PosSet repetition(const Node &n, const Run &r, int p)
    {
        PosSet result;
        if (n.min == 0)
            result.add(p);
        PosSet at = PosSet::one(p);
        for (int count = 1; count <= n.max; ++count) {
            PosSet next;
            at.each([&](int q) {
                if (n.hash && count > 1) {
                    const Tok *t = tokenAt(r, q);
                    if (!t) {
                        wantMore(r, q);
                        return;
                    }
                    if (t->kind != TokKind::Comma || !allowed(r, q))
                        return;
                    ++q;
                }
                next |= match(n.child, r, q);
            });
            if (next.empty())
                break;
            if (count >= n.min) {
                const PosSet fresh = next.without(result);
                result |= next;
                if (fresh.empty())
                    break;
                at = fresh;
            } else {
                at = next;
            }
        }
        return result;
    }

    // A component that stands for what only the browser knows (WildAny: a var(), any one component; WildWord: a
    // vendor's word; WildFunction: a function holding one of them, or a vendor's function) is taken by a basic
    // type it may be.
    bool wildFits(const Node &n, const Tok &t, quint8 wild) const
    {
        if (wild == WildAny)
            return true;
        if (wild == WildWord)
            return n.basic == Basic::Ident || n.basic == Basic::CustomIdent;
        if (wild != WildFunction || t.kind != TokKind::Function)
            return false;
        switch (n.basic) {
        case Basic::Ident:
        case Basic::CustomIdent:
        case Basic::DashedIdent:
        case Basic::String:
        case Basic::Hash:
        case Basic::HexColor:
        case Basic::UnicodeRange:
            return false;
        case Basic::Url:
            return t.text == u"url" || t.text == u"src";
        default:
            return isMathFunction(t.text) || n.basic == Basic::FunctionToken;
        }
    }

    // The channel keywords of a colour function: those of the "<...-channel>" types its own syntax refers to
    // (rgb() names <rgb-channel>: r, g, b, alpha).
    std::vector<QString> channelKeywords(QStringView function) const
    {
        std::vector<QString> keywords;
        const QString syntax = m_g.typeSyntax.value(function.toString() + QStringLiteral("()"));
        for (qsizetype at = syntax.indexOf(u'<'); at >= 0; at = syntax.indexOf(u'<', at + 1)) {
            const qsizetype close = syntax.indexOf(u'>', at);
            if (close < 0)
                break;
            const QString type = syntax.sliced(at + 1, close - at - 1);
            if (!type.endsWith(QLatin1StringView("-channel")))
                continue;
            for (const QString &word : m_g.typeSyntax.value(type).split(u'|'))
                keywords.push_back(word.trimmed());
        }
        return keywords;
    }

    static constexpr int MaxDepth = 256;
    static constexpr int CutOff = 1 << 24;   // deeper than any limit: what met the limit is not kept

    const CssSyntaxData::Grammar &m_g;
    const Tokens &m_t;
    const std::vector<QString> *m_channels = nullptr;
    bool m_prefix;
    const std::vector<QString> *m_nameKeywords;
    bool m_prefixHit = false;
    int m_depth = 0;
    PartRules m_parts;
    int m_role = kNoPart;
    int m_deepest = 0;   // the deepest call in the work under way
    // A key holds a run's first index below 2^16, its count and a position below 2^8 (MaxPositions).
    bool m_keepAnswers = m_t.toks.size() < (size_t(1) << 16);
    const quint32 m_generation = nextGeneration();
};

QString &programFilePath()
{
    static QString path;
    return path;
}

} // namespace

CssSyntaxData::CssSyntaxData() : m_grammar(std::make_unique<Grammar>()) {}

CssSyntaxData::~CssSyntaxData() = default;

bool CssSyntaxData::load(const QString &text)
{
    m_grammar = std::make_unique<Grammar>();
    Grammar &g = *m_grammar;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab1 = line.indexOf(u'\t');
        const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf(u'\t', tab1 + 1);
        if (tab2 < 0)
            continue;
        const QStringView kind = line.first(tab1);
        const QString name = line.sliced(tab1 + 1, tab2 - tab1 - 1).toString().toLower();
        const QString syntax = line.sliced(tab2 + 1).trimmed().toString();
        if (name.isEmpty() || syntax.isEmpty())
            continue;
        if (kind == u"type") {
            g.typeSyntax.insert(name, syntax);
        } else if (kind == u"property" || kind == u"descriptor") {
            if (kind == u"property")
                g.propertySyntax.insert(name, syntax);
            g.nameSyntaxes[name].append(syntax);
        }
    }
    // Types the syntaxes name that CSS defines in words only.
    for (const char *side : {"top", "right", "bottom", "left"}) {
        if (!g.typeSyntax.contains(QLatin1StringView(side)))
            g.typeSyntax.insert(QString::fromLatin1(side), QStringLiteral("<length> | auto"));
    }
    // Bounds CSS gives these properties in words that the data does not write into their syntaxes: a browser
    // drops "line-height: -1" and "flex-grow: -1". Each is applied only while the data still writes the syntax
    // below, so a later edition that writes something else is read as it stands.
    static const struct {
        const char *name;
        const char *written;
        const char *bounded;
    } bounds[] = {
        {"line-height", "normal | <number> | <length> | <percentage>",
         "normal | <number [0,∞]> | <length [0,∞]> | <percentage [0,∞]>"},
        {"flex-grow", "<number>", "<number [0,∞]>"},
        {"flex-shrink", "<number>", "<number [0,∞]>"},
        {"column-gap", "normal | <length-percentage>", "normal | <length-percentage [0,∞]>"},
        {"row-gap", "normal | <length-percentage>", "normal | <length-percentage [0,∞]>"},
        {"orphans", "<integer>", "<integer [1,∞]>"},
        {"widows", "<integer>", "<integer [1,∞]>"},
        {"column-count", "<integer> | auto", "<integer [1,∞]> | auto"},
        {"border-spacing", "<length>{1,2}", "<length [0,∞]>{1,2}"},
        {"perspective", "none | <length>", "none | <length [0,∞]>"},
        {"tab-size", "<integer> | <length>", "<integer [0,∞]> | <length [0,∞]>"},
    };
    for (const auto &b : bounds) {
        const QString name = QString::fromLatin1(b.name);
        const QString written = QString::fromUtf8(b.written);
        if (g.propertySyntax.value(name) != written)
            continue;
        const QString bounded = QString::fromUtf8(b.bounded);
        g.propertySyntax.insert(name, bounded);
        for (QString &syntax : g.nameSyntaxes[name]) {
            if (syntax == written)
                syntax = bounded;
        }
    }
    return isLoaded();
}

bool CssSyntaxData::isLoaded() const
{
    return !m_grammar->nameSyntaxes.isEmpty();
}

void CssSyntaxData::setProgramFile(const QString &path)
{
    programFilePath() = path;
}

const CssSyntaxData &CssSyntaxData::program()
{
    static CssSyntaxData data;
    static const bool loaded = [] {
        CssSyntaxData &d = data;
        QString path = programFilePath();
        const QString inFolder = QStringLiteral("Syntax/css-syntax.txt");
        if (path.isEmpty())
            path = QDir(programDataFolder()).filePath(inFolder);
        // Asked before the application object exists (a benchmark, a tool), the program's folder is that of the
        // running executable.
        if (!QFileInfo::exists(path) && !QCoreApplication::instance()) {
            const QString besideExecutable =
                QDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()).filePath(inFolder);
            if (QFileInfo::exists(besideExecutable))
                path = besideExecutable;
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            d.load(QString::fromUtf8(file.readAll()));
        else
            qWarning("The CSS value syntaxes (%s) cannot be read: values are judged by CSS 2.1 alone.",
                     qPrintable(path));
        return d.isLoaded();
    }();
    Q_UNUSED(loaded);
    // A const object whose grammar compiles each syntax on first use: the program asks from one thread only.
    return data;
}

bool CssSyntaxData::definesName(const QString &lowerName) const
{
    return m_grammar->nameSyntaxes.contains(lowerName);
}

namespace {
enum class TokensVerdict { Valid, Invalid, Undecided };
} // namespace

// The value's verdict by the name's syntaxes; Undecided where only the browser can tell (a var(), a vendor's own
// word, a run too long to judge).
// What of a value its verdict can depend on: each component's kind and place; a keyword's or function's name and a
// delimiter as written; of a number, its kind, unit, whether it is whole and where it stands against every bound
// the grammar compares numbers with; of a hash, its length and whether it is all hexadecimal digits; of a string,
// an address or a range nothing more. Values of one shape get one verdict: "0 12px 4px rgba(0, 0, 0, .5)" and
// "0 3px 9px rgba(0, 0, 0, .2)" are one shape, which a sheet of distinct numbers and colours repeats endlessly.
static QByteArray shapeKey(const CssSyntaxData::Grammar &grammar, const QString &name, const Tokens &tokens,
                           CssValueExtent extent)
{
    QByteArray key;
    key.reserve(qsizetype(tokens.toks.size()) * 8 + name.size() * 2 + 8);
    const auto addText = [&key](QStringView text) {
        key.append(char(text.size() & 0xFF)).append(char((text.size() >> 8) & 0xFF));
        key.append(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    };
    key.append(extent == CssValueExtent::Whole ? 'w' : 's');
    addText(name);
    key.append(char(tokens.topCount & 0xFF)).append(char(tokens.topCount >> 8));
    for (const Tok &t : tokens.toks) {
        key.append(char(t.kind));
        switch (t.kind) {
        case TokKind::Ident:
        case TokKind::Function:
            addText(t.text);
            break;
        case TokKind::Number:
        case TokKind::Percentage:
        case TokKind::Dimension: {
            if (t.kind == TokKind::Dimension)
                addText(t.text);
            key.append(t.integer ? 'i' : 'r');
            if (std::isnan(t.number)) {
                key.append('n');
                break;
            }
            for (const double b : grammar.bounds)
                key.append(t.number < b ? '<' : t.number > b ? '>' : '=');
            break;
        }
        case TokKind::Hash:
            key.append(char(t.text.size() & 0xFF));
            key.append(std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return cssIsHexDigit(c.unicode()); })
                           ? 'x'
                           : 'n');
            break;
        case TokKind::Delim:
        case TokKind::Comma:
            key.append(char(t.delim & 0xFF)).append(char(t.delim >> 8));
            break;
        default:
            break;
        }
        if (t.kind == TokKind::Function || t.kind == TokKind::Block) {
            key.append(char(t.childBegin & 0xFF)).append(char((t.childBegin >> 8) & 0xFF));
            key.append(char(t.childBegin >> 16)).append(char(t.childCount & 0xFF));
        }
    }
    return key;
}

static TokensVerdict matchTokens(CssSyntaxData::Grammar &grammar, const QString &name, const Tokens &tokens,
                                 CssValueExtent extent)
{
    const CssSyntaxData::Grammar::CompiledName compiled = grammar.compiledName(name);
    const std::vector<int> &nodes = *compiled.nodes;
    const std::vector<QString> &nameKeywords = *compiled.keywords;
    for (const int node : nodes) {
        Matcher matcher(grammar, tokens, extent == CssValueExtent::Start, &nameKeywords);
        if (matcher.matchesWhole(node))
            return TokensVerdict::Valid;
    }
    return TokensVerdict::Invalid;
}

static TokensVerdict judgeTokens(CssSyntaxData::Grammar &grammar, const QString &name, QStringView lowerValue,
                                 CssValueExtent extent)
{
    Tokens tokens;
    tokens.toks.reserve(16);
    tokenize(lowerValue, tokens);
    if (tokens.substitution || tokens.vendor)
        return TokensVerdict::Undecided;
    if (tokens.unclosed)
        return extent == CssValueExtent::Start ? TokensVerdict::Undecided : TokensVerdict::Invalid;
    if (tokens.bad)
        return TokensVerdict::Invalid;
    // Runs too long for the position sets are not judged.
    if (tokens.topCount >= MaxPositions)
        return TokensVerdict::Undecided;
    for (const Tok &t : tokens.toks) {
        if ((t.kind == TokKind::Function || t.kind == TokKind::Block) && t.childCount >= MaxPositions)
            return TokensVerdict::Undecided;
    }
    // The name's syntaxes are compiled (and the bounds they write known) before the shape is taken.
    grammar.compiledName(name);
    const QByteArray key = shapeKey(grammar, name, tokens, extent);
    if (const auto it = grammar.shapeVerdicts.constFind(key); it != grammar.shapeVerdicts.constEnd())
        return TokensVerdict(*it);
    TokensVerdict verdict;
    if (const auto it = grammar.olderShapeVerdicts.constFind(key); it != grammar.olderShapeVerdicts.constEnd())
        verdict = TokensVerdict(*it);
    else
        verdict = matchTokens(grammar, name, tokens, extent);
    if (grammar.shapeVerdicts.size() >= 5000) {
        grammar.olderShapeVerdicts = std::move(grammar.shapeVerdicts);
        grammar.shapeVerdicts = QHash<QByteArray, quint8>();
    }
    grammar.shapeVerdicts.insert(key, quint8(verdict));
    return verdict;
}

CssVerdict CssSyntaxData::judge(QStringView lowerName, QStringView lowerValue, CssValueExtent extent) const
{
    const QString name = lowerName.toString();
    if (!m_grammar->nameSyntaxes.contains(name)) {
        if (isCustomPropertyName(lowerName) || isVendorPrefixedName(lowerName))
            return CssVerdict::Valid;   // any value, or a syntax its vendor keeps
        return CssVerdict::UnknownProperty;
    }
    if (lowerValue.isEmpty() || isCssWideKeyword(lowerValue))
        return CssVerdict::Valid;
    return judgeTokens(*m_grammar, name, lowerValue, extent) == TokensVerdict::Invalid ? CssVerdict::Invalid
                                                                                       : CssVerdict::Valid;
}

CssVerdict CssSyntaxData::judgeSyntax(const QString &syntax, QStringView lowerValue, CssValueExtent extent) const
{
    if (!isLoaded() || lowerValue.isEmpty() || isCssWideKeyword(lowerValue))
        return CssVerdict::Valid;
    // Compiled once per syntax, kept beside the named types under a key no name can have.
    const QString key = QStringLiteral("=") + syntax;
    int node = m_grammar->compiledTypes.value(key, -1);
    if (node < 0) {
        node = m_grammar->compile(syntax);
        m_grammar->compiledTypes.insert(key, node);
    }
    Tokens tokens;
    tokenize(lowerValue, tokens);
    if (tokens.substitution || tokens.vendor || tokens.topCount >= MaxPositions)
        return CssVerdict::Valid;
    if (tokens.unclosed)
        return extent == CssValueExtent::Start ? CssVerdict::Valid : CssVerdict::Invalid;
    if (tokens.bad)
        return CssVerdict::Invalid;
    Matcher matcher(*m_grammar, tokens, extent == CssValueExtent::Start);
    return matcher.matchesWhole(node) ? CssVerdict::Valid : CssVerdict::Invalid;
}

QStringList CssSyntaxData::typeAlternatives(const QString &typeName) const
{
    QStringList out;
    for (const QString &word : m_grammar->typeSyntax.value(typeName).split(u'|', Qt::SkipEmptyParts))
        out.append(word.trimmed());
    return out;
}

CssFit CssSyntaxData::fits(QStringView lowerName, QStringView value) const
{
    const QString name = lowerName.toString();
    if (!m_grammar->nameSyntaxes.contains(name))
        return CssFit::Undecided;
    const QString lower = value.trimmed().toString().toLower();
    if (lower.isEmpty())
        return CssFit::DoesNotFit;
    switch (judgeTokens(*m_grammar, name, lower, CssValueExtent::Whole)) {
    case TokensVerdict::Valid:
        return CssFit::Fits;
    case TokensVerdict::Invalid:
        return CssFit::DoesNotFit;
    case TokensVerdict::Undecided:
        break;
    }
    return CssFit::Undecided;
}

namespace {

bool isSubstitutionName(QStringView name)
{
    return name == u"var" || name == u"env" || name == u"attr";
}

// Whether a function's or block's arguments hold what only the browser knows: a var(), env() or attr(), or a
// vendor's own word or function.
bool holdsUnknowable(const Tokens &t, const Tok &tok)
{
    for (int k = tok.childBegin; k < tok.childBegin + tok.childCount; ++k) {
        const Tok &child = t.toks[size_t(k)];
        if ((child.kind == TokKind::Ident || child.kind == TokKind::Function) && startsWithVendorPrefix(child.text))
            return true;
        if (child.kind == TokKind::Function && isSubstitutionName(child.text))
            return true;
        if ((child.kind == TokKind::Function || child.kind == TokKind::Block) && holdsUnknowable(t, child))
            return true;
    }
    return false;
}

QString asciiLower(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return out;
}

// Every way of giving each var() of a value one to `most` components, while there are no more than `limit`.
std::vector<std::vector<int>> substitutionCounts(int vars, int most, int limit)
{
    std::vector<std::vector<int>> all{{}};
    for (int v = 0; v < vars; ++v) {
        std::vector<std::vector<int>> next;
        for (const auto &counts : all) {
            for (int k = 1; k <= most; ++k) {
                next.push_back(counts);
                next.back().push_back(k);
                if (int(next.size()) > limit)
                    return {};
            }
        }
        all = std::move(next);
    }
    return all;
}

} // namespace

CssValueParts CssSyntaxData::partsOf(QStringView lowerName, QStringView value, const QStringList &roles,
                                     CssRange single, int askedRole, const std::vector<int> *fixed) const
{
    CssValueParts parts;
    const CssValueComponents components = readValueComponents(value);
    for (const CssValueComponent &c : components.items)
        parts.components.push_back(c.range);
    parts.roleOf.assign(parts.components.size(), CssValueParts::kUndecidedRole);
    const QString name = lowerName.toString();
    if (!m_grammar->nameSyntaxes.contains(name) || components.unclosed || parts.components.empty())
        return parts;
    for (const CssValueComponent &c : components.items) {
        if (c.kind == CssValueComponent::Bad)
            return parts;
    }
    Grammar &grammar = *m_grammar;
    const auto &nodes = grammar.nodesOf(name);
    const std::vector<QString> &nameKeywords = grammar.nameKeywords[name];
    QHash<int, int> roleNodes;
    for (qsizetype i = 0; i < roles.size(); ++i) {
        const QString &role = roles[i];
        const bool property = role.startsWith(u'\'');
        const QString key = property ? role.chopped(role.endsWith(u'\'') ? 1 : 0) : role;
        if (const auto found = grammar.compiledTypes.constFind(key); found != grammar.compiledTypes.constEnd())
            roleNodes.insert(*found, int(i));
    }

    const QString lower = asciiLower(value);
    Tokens base;
    tokenize(lower, base);
    const int count = int(parts.components.size());
    if (base.topCount != count || base.bad)
        return parts;
    // What each component is to a reading: itself, one component only the browser knows, or a var() that may
    // stand for several.
    std::vector<quint8> wildOf(size_t(count), NotWild);
    std::vector<int> vars;
    for (int i = 0; i < count; ++i) {
        const Tok &t = base.toks[size_t(i)];
        const CssRange range = parts.components[size_t(i)];
        const bool alone = range.start >= single.start && range.end <= single.end;
        if (t.kind == TokKind::Function && isSubstitutionName(t.text)) {
            wildOf[size_t(i)] = WildAny;
            if (!alone)
                vars.push_back(i);
        } else if (t.kind == TokKind::Ident && startsWithVendorPrefix(t.text)) {
            wildOf[size_t(i)] = WildWord;
        } else if ((t.kind == TokKind::Function || t.kind == TokKind::Block)
                   && (startsWithVendorPrefix(t.text) || holdsUnknowable(base, t))) {
            wildOf[size_t(i)] = WildFunction;
        }
    }
    // A var() may stand for several components: each reading gives it one to four (an empty one is left aside).
    const std::vector<std::vector<int>> readings = substitutionCounts(int(vars.size()), 4, 64);
    if (readings.empty())
        return parts;

    std::vector<std::vector<int>> roleInReading;
    for (const std::vector<int> &reading : readings) {
        // The value with each var() written as as many components as this reading gives it.
        Tokens t;
        std::vector<int> origin;
        std::vector<quint8> wild;
        for (int i = 0; i < count; ++i) {
            const auto var = std::find(vars.begin(), vars.end(), i);
            const int copies = var == vars.end() ? 1 : reading[size_t(var - vars.begin())];
            for (int c = 0; c < copies; ++c) {
                t.toks.push_back(base.toks[size_t(i)]);
                origin.push_back(i);
                wild.push_back(wildOf[size_t(i)]);
            }
        }
        t.topCount = int(t.toks.size());
        if (t.topCount >= MaxPositions)
            continue;
        const int shift = t.topCount - base.topCount;
        t.toks.insert(t.toks.end(), base.toks.begin() + base.topCount, base.toks.end());
        for (Tok &tok : t.toks) {
            if (tok.kind == TokKind::Function || tok.kind == TokKind::Block)
                tok.childBegin += shift;
        }
        // The parts the caller gives are taken as given; the others are free to be read.
        std::vector<int> constraint(size_t(t.topCount), kFreePart);
        if (fixed) {
            for (int j = 0; j < t.topCount; ++j) {
                const int given = (*fixed)[size_t(origin[size_t(j)])];
                constraint[size_t(j)] = given == CssValueParts::kUndecidedRole ? kFreePart
                                        : given == CssValueParts::kNoRole      ? kNoPart
                                                                               : given;
            }
        }
        const auto reads = [&] {
            for (const int node : nodes) {
                Matcher matcher(grammar, t, false, &nameKeywords);
                matcher.setPartRules({&wild, &constraint, &roleNodes});
                if (matcher.matchesWhole(node))
                    return true;
            }
            return false;
        };
        if (!reads())
            continue;
        // Whether one of the var()s may be the part asked about, in some reading of it.
        for (int j = 0; askedRole >= 0 && !parts.substitutionMayHold && j < t.topCount; ++j) {
            if (std::find(vars.begin(), vars.end(), origin[size_t(j)]) == vars.end() || constraint[size_t(j)] != kFreePart)
                continue;
            constraint[size_t(j)] = askedRole;
            parts.substitutionMayHold = reads();
            constraint[size_t(j)] = kFreePart;
        }
        // Each component takes the first production it may fill while the rest still reads: first the
        // components the grammar knows, left to right, then (by elimination) those only the browser knows. A
        // vendor's word left more than one part takes the last the grammar names (a shorthand names its colour
        // last, and a vendor's word there is mostly a colour of its own).
        std::vector<int> order;
        for (const quint8 pass : {quint8(NotWild), quint8(WildFunction), quint8(WildWord), quint8(WildAny)}) {
            for (int j = 0; j < t.topCount; ++j) {
                if (wild[size_t(j)] == pass)
                    order.push_back(j);
            }
        }
        for (const int j : order) {
            if (constraint[size_t(j)] != kFreePart)
                continue;
            bool placed = false;
            const bool lastFirst = wild[size_t(j)] == WildWord;
            for (int k = 0; k < int(roles.size()) && !placed; ++k) {
                constraint[size_t(j)] = lastFirst ? int(roles.size()) - 1 - k : k;
                placed = reads();
            }
            if (!placed) {
                constraint[size_t(j)] = kNoPart;
                if (!reads())
                    constraint[size_t(j)] = kFreePart;
            }
        }
        // A var() given several components stands for a part only when they are all of it.
        std::vector<int> roleOf(size_t(count), kFreePart);
        for (int j = 0; j < t.topCount; ++j) {
            int &role = roleOf[size_t(origin[size_t(j)])];
            const int here = constraint[size_t(j)] == kFreePart ? CssValueParts::kUndecidedRole : constraint[size_t(j)];
            role = role == kFreePart || role == here ? here : CssValueParts::kUndecidedRole;
        }
        roleInReading.push_back(std::move(roleOf));
        parts.readings.push_back(reading);
    }
    if (roleInReading.empty())
        return parts;
    parts.fits = true;
    parts.substitutions = vars;
    // A part is what every reading makes it.
    for (int i = 0; i < count; ++i) {
        int role = roleInReading.front()[size_t(i)];
        for (const auto &other : roleInReading) {
            if (other[size_t(i)] != role)
                role = CssValueParts::kUndecidedRole;
        }
        parts.roleOf[size_t(i)] = role == kNoPart ? CssValueParts::kNoRole : role;
    }
    return parts;
}

bool CssSyntaxData::isCommaList(QStringView lowerName) const
{
    const QString name = lowerName.toString();
    if (!m_grammar->nameSyntaxes.contains(name))
        return false;
    const Grammar &g = *m_grammar;
    const auto isList = [&g](int index) {
        while (index >= 0 && g.nodes[size_t(index)].kind == NodeKind::Ref)
            index = g.nodes[size_t(index)].child;
        return index >= 0 && g.nodes[size_t(index)].kind == NodeKind::Repeat && g.nodes[size_t(index)].hash
               && g.nodes[size_t(index)].max > 1;
    };
    for (int index : m_grammar->nodesOf(name)) {
        while (index >= 0 && g.nodes[size_t(index)].kind == NodeKind::Ref)
            index = g.nodes[size_t(index)].child;
        if (index < 0)
            continue;
        const Node &n = g.nodes[size_t(index)];
        // "<item>#", "none | <item>#", or layers before a final one of their own ("<layer>#? , <final-layer>").
        if (isList(index))
            return true;
        if (n.kind == NodeKind::One && std::any_of(n.others.begin(), n.others.end(), isList))
            return true;
        if (n.kind == NodeKind::Seq && !n.kids.empty()) {
            const Node &first = g.nodes[size_t(n.kids.front())];
            if (isList(n.kids.front()) || (first.kind == NodeKind::Repeat && first.max == 1 && isList(first.child)))
                return true;
        }
    }
    return false;
}

bool isCustomPropertyName(QStringView lowerName)
{
    return lowerName.size() >= 2 && lowerName[0] == u'-' && lowerName[1] == u'-';
}

bool isVendorPrefixedName(QStringView lowerName)
{
    return startsWithVendorPrefix(lowerName);
}

bool IsKnownPropertyName(const QString &name)
{
    // The colouring passes names already trimmed and lowered: those are used as they are.
    const bool plain = std::none_of(name.begin(), name.end(), [](QChar c) { return c.isUpper() || c.isSpace(); });
    const QString key = plain ? name : name.trimmed().toLower();
    if (key.isEmpty())
        return false;
    return IsPropertyName(key) || isCustomPropertyName(key) || isVendorPrefixedName(key)
           || CssSyntaxData::program().definesName(key);
}

bool isCssLengthUnit(QStringView unit)
{
    return unitType(unit) == NtLength;
}
