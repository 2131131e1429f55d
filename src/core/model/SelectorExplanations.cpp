#include "model/SelectorExplanations.h"

#include "model/SelectorType.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"
#include "properties/CssStrings.h"
#include "selectors/SelectorForms.h"
#include "selectors/StatementDialogTable.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"

#include <QStringList>

namespace {

// Classifying needs no text of a sheet, so an empty model serves every call.
int selectorKind(const QString &selector)
{
    const qnStyleSheet sheet;
    return sheet.GetSelectorType(selector);
}

// Selector texts come from the user, so they are put into the wording in one pass that never rescans them:
// a class named "x^1" stays "x^1".
QString format(int id, const QString &p0, const QString &p1 = QString())
{
    return FillTemplate(LoadResText(id), {p0, p1});
}

// Walks a selector the way CSS reads it: strings, escapes, and the insides of brackets and parentheses are
// passed over, so that a "," or ">" in ":not(a, b)" or "[title='x>y']" separates nothing. `visit` sees every
// index at the top level and answers how many characters it took (0: none, go on by one).
template <class Visit> void walkTopLevel(const QString &text, Visit visit)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = text.indexOf(c, i + 1);
            i = close < 0 ? text.size() : close + 1;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
        } else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0) {
            --depth;
        } else if (depth == 0) {
            const qsizetype taken = visit(i);
            if (taken > 0) {
                i += taken;
                continue;
            }
        }
        ++i;
    }
}

// The members of a group: the pieces between top-level commas, trimmed; an empty piece counts, but for the last.
QStringList groupMembers(const QString &selector)
{
    QStringList members;
    qsizetype start = 0;
    walkTopLevel(selector, [&](qsizetype i) -> qsizetype {
        if (selector[i] != QLatin1Char(','))
            return 0;
        members.append(TrimWhitespace(QStringView(selector).mid(start, i - start)));
        start = i + 1;
        return 1;
    });
    const QString rest = TrimWhitespace(QStringView(selector).mid(start));
    if (!rest.isEmpty())
        members.append(rest);
    return members;
}

bool isGroup(const QString &selector)
{
    bool comma = false;
    walkTopLevel(selector, [&](qsizetype i) -> qsizetype {
        comma = comma || selector[i] == QLatin1Char(',');
        return 0;
    });
    return comma;
}

// A complex selector: its compound selectors and the combinator between each two (' ', '>', '+' or '~'). A run
// of whitespace around a combinator belongs to it; whitespace alone is the descendant combinator.
struct ComplexSelector {
    QStringList compounds;
    QList<QChar> combinators;
};

ComplexSelector complexParts(const QString &selector)
{
    ComplexSelector parts;
    const QString text = TrimWhitespace(selector);
    qsizetype start = 0;
    walkTopLevel(text, [&](qsizetype i) -> qsizetype {
        const QChar c = text[i];
        const bool symbol = c == QLatin1Char('>') || c == QLatin1Char('+') || c == QLatin1Char('~');
        if (!symbol && !isWhitespaceCode(c))
            return 0;
        // The whole run: blanks, at most one symbol, blanks.
        qsizetype j = i;
        QChar combinator = QLatin1Char(' ');
        while (j < text.size() && isWhitespaceCode(text[j]))
            ++j;
        if (j < text.size() && (text[j] == QLatin1Char('>') || text[j] == QLatin1Char('+') || text[j] == QLatin1Char('~'))) {
            // "~=" belongs to an attribute test, which the walk never reaches at the top level.
            combinator = text[j++];
            while (j < text.size() && isWhitespaceCode(text[j]))
                ++j;
        }
        parts.compounds.append(text.mid(start, i - start));
        parts.combinators.append(combinator);
        start = j;
        return j - i;
    });
    parts.compounds.append(text.mid(start));
    return parts;
}

int combinatorWordsId(QChar combinator)
{
    switch (combinator.unicode()) {
    case u'>': return 1110;
    case u'+': return 1109;
    case u'~': return 1156;
    default: return 1108;
    }
}

struct Explanation {
    QString text;
    bool startsWithVerb = false;   // "apply to ...", "allow you to ..."
};

Explanation explain(const QString &selector);

// An explanation where it stands inside a longer one: "apply to" is said once, by the outer sentence.
QString asNoun(const Explanation &explanation)
{
    const QString verb = LoadResText(1107) + QLatin1Char(' ');
    return explanation.text.startsWith(verb) ? explanation.text.mid(verb.size()) : explanation.text;
}

// The rightmost (selected) element comes first, then each enclosing or preceding one, each after the
// combinator's words: "apply to E(last) that are inside E(previous) ... E(first)".
Explanation explainComplex(const ComplexSelector &parts)
{
    QString result = LoadResText(1107);
    for (qsizetype i = parts.compounds.size() - 1; i >= 1; --i) {
        result += QLatin1Char(' ');
        result += asNoun(explain(parts.compounds[i]));
        result += LoadResText(combinatorWordsId(parts.combinators[i - 1]));
    }
    result += QLatin1Char(' ');
    result += asNoun(explain(parts.compounds.first()));
    return {result, true};
}

Explanation explainGroup(const QString &selector)
{
    const QStringList members = groupMembers(selector);
    if (members.isEmpty())
        return {};
    QString result = LoadResText(1106);
    for (const QString &member : members) {
        result += QLatin1Char(' ');
        result += asNoun(explain(member));
    }
    return {result, true};
}

// The pseudo-classes and pseudo-elements the sentences can say (with one colon or two); anything else in a
// compound is a condition the explanation names without explaining it.
bool isExplainedPseudo(const QString &pseudo)
{
    static const QStringList explained{QStringLiteral("link"),         QStringLiteral("visited"),
                                       QStringLiteral("hover"),        QStringLiteral("active"),
                                       QStringLiteral("focus"),        QStringLiteral("first-line"),
                                       QStringLiteral("first-letter"), QStringLiteral("before"),
                                       QStringLiteral("after"),        QStringLiteral("first-child")};
    QString name = pseudo.toLower();
    while (name.startsWith(QLatin1Char(':')))
        name.remove(0, 1);
    if (name.startsWith(QLatin1String("lang(")))
        return true;
    return explained.contains(name);
}

// Cuts the pseudo-classes the sentences cannot say out of a compound (":not([multiple])", ":focus-visible",
// "::-moz-focus-inner"); `cut` gets them as written.
QString withoutUnexplainedPseudos(const QString &compound, QStringList &cut)
{
    QString kept;
    qsizetype keptFrom = 0;
    walkTopLevel(compound, [&](qsizetype i) -> qsizetype {
        if (compound[i] != QLatin1Char(':'))
            return 0;
        qsizetype j = i + 1;
        if (j < compound.size() && compound[j] == QLatin1Char(':'))
            ++j;
        while (j < compound.size() && !QStringLiteral(".#[:(").contains(compound[j]) && !isWhitespaceCode(compound[j]))
            j += compound[j] == QLatin1Char('\\') ? 2 : 1;
        if (j < compound.size() && compound[j] == QLatin1Char('(')) {
            int depth = 0;
            for (; j < compound.size(); ++j) {
                if (compound[j] == QLatin1Char('('))
                    ++depth;
                else if (compound[j] == QLatin1Char(')') && --depth == 0) {
                    ++j;
                    break;
                }
            }
        }
        j = std::min(j, compound.size());
        const QString pseudo = compound.mid(i, j - i);
        if (!isExplainedPseudo(pseudo)) {
            kept += compound.mid(keptFrom, i - keptFrom);
            keptFrom = j;
            cut << pseudo;
        }
        return j - i;
    });
    return kept + compound.mid(keptFrom);
}

Explanation explainByKind(const QString &compound);

Explanation explainCompound(const QString &compound)
{
    QStringList cut;
    const QString rest = withoutUnexplainedPseudos(compound, cut);
    Explanation explanation = TrimWhitespace(rest).isEmpty() && !cut.isEmpty()
                                  ? Explanation{LoadResText(1132), false}
                                  : explainByKind(rest);
    if (explanation.text.isEmpty() || cut.isEmpty())
        return explanation;
    explanation.text += format(cut.size() == 1 ? 1157 : 1158, cut.join(QStringLiteral(", ")));
    return explanation;
}

Explanation explain(const QString &selector)
{
    const QString trimmed = TrimWhitespace(selector);
    // At-rules, keyframe selectors and comments select no elements.
    if (trimmed.startsWith(QLatin1Char('@')) || trimmed.startsWith(QLatin1String("/*")) || isHeadWithoutDialog(trimmed))
        return {};
    const QString text = TrimWhitespace(ReplaceCommentsWithSpaces(selector));
    if (text.isEmpty())
        return {};
    if (isGroup(text))
        return explainGroup(text);
    const ComplexSelector parts = complexParts(text);
    if (parts.compounds.size() > 1)
        return explainComplex(parts);
    return explainCompound(text);
}

// The first unescaped occurrence of a character; -1 for none.
qsizetype firstUnescaped(const QString &text, QChar c)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == c)
            return i;
    }
    return -1;
}

// For the pseudo-class kinds: the explanation of the element before the first ":" and the lower-cased
// pseudo-class from that ":" on. False when the selector has no ":".
bool splitPseudo(const QString &selector, QString &elementExplanation, QString &pseudo)
{
    const qsizetype colon = firstUnescaped(selector, QLatin1Char(':'));
    if (colon < 0)
        return false;
    elementExplanation = DescribeSelector(selector.left(colon));
    pseudo = selector.mid(colon).toLower();
    // "::before" is the pseudo-element ":before" written the way CSS 3 writes it.
    if (pseudo.startsWith(QLatin1String("::")))
        pseudo.remove(0, 1);
    return true;
}

struct PseudoWording {
    const char *pseudo;
    int id;
};

// Link and dynamic selectors: the element's explanation in the wording of its state; a state outside the
// kind's table gives no sentence.
QString describeStatePseudoClass(const QString &selector, std::initializer_list<PseudoWording> wordings)
{
    QString element, pseudo;
    if (!splitPseudo(selector, element, pseudo))
        return QString();
    for (const PseudoWording &w : wordings) {
        if (pseudo == QLatin1String(w.pseudo))
            return format(w.id, element);
    }
    return QString();
}

QString describeNamedSelector(const QString &selector, QChar marker, int withElementId, int withoutElementId)
{
    const qsizetype p = firstUnescaped(selector, marker);
    if (p < 0)
        return QString();
    const QString element = selector.left(p);
    // The name as the sheet writes it ("sm\:flex"), so the reader finds it in the text they see.
    const QString name = selector.mid(p + 1);
    if (name.isEmpty())
        return QString();
    if (element.isEmpty())
        return format(withoutElementId, name);
    return format(withElementId, element, name);
}

Explanation explainByKind(const QString &compound)
{
    switch (selectorKind(compound)) {
    case SelectorType::Type: return {DescribeTypeSelector(compound)};
    case SelectorType::Link: return {DescribeLinkSelector(compound)};
    case SelectorType::Class: return {DescribeClassSelector(compound)};
    case SelectorType::ID: return {DescribeIDSelector(compound)};
    case SelectorType::Dynamic: return {DescribeDynamicSelector(compound)};
    case SelectorType::Language: return {DescribeLanguageSelector(compound)};
    case SelectorType::Typographical: return {DescribeTypographicalSelector(compound), true};
    case SelectorType::GeneratedContent: return {DescribeGeneratedContentSelector(compound), true};
    case SelectorType::FirstChild: return {DescribeFirstChildSelector(compound)};
    case SelectorType::Attribute: return {DescribeAttributeSelector(compound)};
    case SelectorType::Group:
    case SelectorType::Descendant:
    case SelectorType::Child:
    case SelectorType::AdjacentSibling:
        // A "," or blank inside a bracket part ("[title='a, b']") makes no group or combinator.
        if (firstAttributeBracket(compound) >= 0)
            return {DescribeAttributeSelector(compound)};
        return {};
    // A compound holds no combinator or comma outside brackets and parentheses; one inside them (":not(a b)"
    // was cut out before) leaves nothing the kind's sentence can say.
    default: return {};
    }
}

} // namespace

QString DescribeTypeSelector(const QString &selector)
{
    if (selector.isEmpty())
        return QString();
    return format(1088, selector);
}

QString DescribeLinkSelector(const QString &selector)
{
    return describeStatePseudoClass(selector,
                                    {{":link", 1100}, {":visited", 1101}, {":active", 1102}, {":hover", 1103}});
}

QString DescribeClassSelector(const QString &selector)
{
    return describeNamedSelector(selector, QLatin1Char('.'), 1089, 1090);
}

QString DescribeIDSelector(const QString &selector)
{
    return describeNamedSelector(selector, QLatin1Char('#'), 1091, 1092);
}

QString DescribeDescendantSelector(const QString &selector)
{
    return explainComplex(complexParts(ReplaceCommentsWithSpaces(selector))).text;
}

QString DescribeGroupSelector(const QString &selector)
{
    return explainGroup(ReplaceCommentsWithSpaces(selector)).text;
}

QString DescribeDynamicSelector(const QString &selector)
{
    return describeStatePseudoClass(selector, {{":active", 1102}, {":focus", 1105}, {":hover", 1103}});
}

QString DescribeLanguageSelector(const QString &selector)
{
    static const char *const codes[] = {":lang(en)", ":lang(fr)", ":lang(de)", ":lang(it)", ":lang(nl)",
                                        ":lang(es)", ":lang(el)", ":lang(pt)", ":lang(ar)", ":lang(he)",
                                        ":lang(ru)", ":lang(zh)", ":lang(ja)", ":lang(ur)", ":lang(sa)"};
    const QString lower = selector.toLower();
    // The last language of the table that the selector names wins.
    QString language;
    for (int i = 0; i < int(std::size(codes)); ++i) {
        if (lower.contains(QLatin1String(codes[i])))
            language = LoadResText(1111 + i);
    }
    const qsizetype p = lower.indexOf(QLatin1String(":lang"));
    if (p < 0)
        return QString();
    if (language.isEmpty()) {
        // A code the string table has no sentence for (Hindi, which the dialog offers, or any other) is
        // named all the same.
        const qsizetype open = lower.indexOf(QLatin1Char('('), p);
        const qsizetype close = open < 0 ? -1 : lower.indexOf(QLatin1Char(')'), open);
        const QString code = close > open + 1 ? TrimWhitespace(lower.mid(open + 1, close - open - 1)) : QString();
        if (!code.isEmpty())
            language = QStringLiteral("when its language encoding is ")
                       + (code == QLatin1String("hi") ? QStringLiteral("Hindi") : QLatin1Char('"') + code + QLatin1Char('"'));
    }
    const QString element = DescribeSelector(selector.left(p));
    if (language.isEmpty())
        return element;
    return element.isEmpty() ? language : element + QLatin1Char(' ') + language;
}

QString DescribeTypographicalSelector(const QString &selector)
{
    QString element, pseudo;
    if (!splitPseudo(selector, element, pseudo))
        return QString();
    return format(pseudo == QLatin1String(":first-line") ? 1095 : 1094, element);
}

QString DescribeGeneratedContentSelector(const QString &selector)
{
    QString element, pseudo;
    if (!splitPseudo(selector, element, pseudo))
        return QString();
    return format(pseudo == QLatin1String(":before") ? 1097 : 1098, element);
}

QString DescribeFirstChildSelector(const QString &selector)
{
    QString element, pseudo;
    if (!splitPseudo(selector, element, pseudo))
        return QString();
    return format(1093, element);
}

QString DescribeChildSelector(const QString &selector)
{
    return explainComplex(complexParts(ReplaceCommentsWithSpaces(selector))).text;
}

QString DescribeAdjacentSiblingSelector(const QString &selector)
{
    return explainComplex(complexParts(ReplaceCommentsWithSpaces(selector))).text;
}

QString DescribeAttributeSelector(const QString &selector)
{
    // Every bracket part of the compound is one test; what stands around them names the elements.
    QString rest;
    QStringList tests;
    qsizetype from = 0;
    bool unreadable = false;
    for (qsizetype open = firstAttributeBracket(selector); open >= 0;) {
        qsizetype end = 0;
        const auto part = readAttributePart(selector, open, &end);
        if (!part) {
            unreadable = true;   // an unclosed bracket, an empty value: no sentence rather than a guess
            break;
        }
        rest += selector.mid(from, open - from);
        from = end;
        const AttributeTest &test = part->test;
        QString clause;
        switch (test.kind) {
        case AttributeTestKind::Any: clause = format(1126, test.name); break;
        case AttributeTestKind::Equals: clause = format(1127, test.name, test.value); break;
        case AttributeTestKind::Includes: clause = format(1128, test.name, test.value); break;
        case AttributeTestKind::DashMatch: clause = format(1150, test.name, test.value); break;
        case AttributeTestKind::Prefix: clause = format(1151, test.name, test.value); break;
        case AttributeTestKind::Suffix: clause = format(1152, test.name, test.value); break;
        case AttributeTestKind::Substring: clause = format(1153, test.name, test.value); break;
        }
        if (test.flag == AttributeCase::Insensitive)
            clause += LoadResText(1154);
        else if (test.flag == AttributeCase::Sensitive)
            clause += LoadResText(1155);
        tests << clause;
        const qsizetype next = selector.indexOf(QLatin1Char('['), end);
        open = next < 0 ? -1 : next;
    }
    if (unreadable || tests.isEmpty())
        return QString();
    rest += selector.mid(from);
    // A bracket part alone ("[lang]") applies to every element that has the attribute.
    const QString element = TrimWhitespace(rest).isEmpty() ? LoadResText(1132) : DescribeSelector(rest);
    if (element.isEmpty())
        return QString();
    return element + tests.join(LoadResText(1159));
}

QString DescribeSelector(const QString &selector)
{
    return explain(selector).text;
}

QString DescribeNewRule(const QString &selector)
{
    const Explanation explanation = explain(selector);
    if (explanation.text.isEmpty())
        return QString();
    // Explanations that start with their own verb ("apply to", "allow you to") go into the other frame.
    return format(explanation.startsWithVerb ? 1099 : 1096, explanation.text);
}
