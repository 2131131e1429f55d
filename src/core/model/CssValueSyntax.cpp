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
#include <deque>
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
    // Names written with escapes, as CSS reads them ("bol\\64" is bold): the components' text points here.
    std::deque<QString> unescaped;
};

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
            t.number = c.number.in(s).toDouble();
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

struct CssSyntaxData::Grammar {
    std::vector<Node> nodes;
    QHash<QString, QString> typeSyntax;                    // named type or function -> its syntax
    QHash<QString, QString> propertySyntax;                // property -> its syntax
    QHash<QString, QStringList> nameSyntaxes;              // property or descriptor -> every syntax of it
    QHash<QString, int> compiledTypes;                     // "<name>" or "<'property'>" -> node
    QHash<QString, std::vector<int>> compiledNames;        // property or descriptor -> its nodes
    // Property or descriptor -> the keywords its own syntaxes write (sorted): no <custom-ident> of its value
    // may be one of them ("counter-reset: none 1" names no counter "none").
    QHash<QString, std::vector<QString>> nameKeywords;

    int add(Node n)
    {
        nodes.push_back(std::move(n));
        return int(nodes.size()) - 1;
    }
    // `keywords`, when given, gets the keywords the syntax itself writes.
    int compile(QStringView syntax, std::vector<QString> *keywords = nullptr);
    int typeNode(const QString &name, bool property);
    const std::vector<int> &nodesOf(const QString &name);
    void finishOne(int index);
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
    return *compiledNames.insert(name, std::move(list));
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
    static const QHash<QString, unsigned> units = [] {
        QHash<QString, unsigned> u;
        for (const char *l : {"px", "em", "rem", "ex", "rex", "ch", "rch", "cap", "rcap", "ic", "ric", "lh", "rlh",
                              "vw", "vh", "vi", "vb", "vmin", "vmax", "svw", "svh", "svi", "svb", "svmin", "svmax",
                              "lvw", "lvh", "lvi", "lvb", "lvmin", "lvmax", "dvw", "dvh", "dvi", "dvb", "dvmin",
                              "dvmax", "cqw", "cqh", "cqi", "cqb", "cqmin", "cqmax", "cm", "mm", "q", "in", "pt",
                              "pc"})
            u.insert(QString::fromLatin1(l), NtLength);
        for (const char *a : {"deg", "grad", "rad", "turn"})
            u.insert(QString::fromLatin1(a), NtAngle);
        for (const char *t : {"s", "ms"})
            u.insert(QString::fromLatin1(t), NtTime);
        for (const char *f : {"hz", "khz"})
            u.insert(QString::fromLatin1(f), NtFrequency);
        for (const char *r : {"dpi", "dpcm", "dppx", "x"})
            u.insert(QString::fromLatin1(r), NtResolution);
        u.insert(QStringLiteral("fr"), NtFlex);
        return u;
    }();
    // Units are matched in lower case; a value reaches here lowered already, so only odd input needs a copy.
    for (const QChar ch : unit) {
        if (ch.isUpper())
            return units.value(unit.toString().toLower(), NtOtherDimension);
    }
    return units.value(unit.toString(), NtOtherDimension);
}

bool isMathFunction(QStringView name)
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
    for (const QLatin1StringView n : names) {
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
    void setPartRules(const PartRules &rules) { m_parts = rules; }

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
        if (m_depth > 256)
            return PosSet::from(p, r.count);
        const Node &n = m_g.nodes[size_t(index)];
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
        return ends;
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
        if (members > 30)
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

    const CssSyntaxData::Grammar &m_g;
    const Tokens &m_t;
    const std::vector<QString> *m_channels = nullptr;
    bool m_prefix;
    const std::vector<QString> *m_nameKeywords;
    bool m_prefixHit = false;
    int m_depth = 0;
    PartRules m_parts;
    int m_role = kNoPart;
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
    const auto &nodes = grammar.nodesOf(name);
    const std::vector<QString> &nameKeywords = grammar.nameKeywords[name];
    for (const int node : nodes) {
        Matcher matcher(grammar, tokens, extent == CssValueExtent::Start, &nameKeywords);
        if (matcher.matchesWhole(node))
            return TokensVerdict::Valid;
    }
    return TokensVerdict::Invalid;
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
