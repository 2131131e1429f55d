#include "model/SelectorExplanations.h"

#include "model/SelectorType.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"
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

// The pieces of a selector between its separators, each trimmed. Every separator ends a piece, so two
// separators in a row give an empty piece; what follows the last separator counts only when not blank. For the
// descendant combinator the separator is a run of whitespace (blanks, tabs, line breaks).
QStringList membersOf(const QString &selector, QChar separator)
{
    const bool whitespace = isWhitespaceCode(separator);
    QStringList members;
    qsizetype start = 0;
    for (qsizetype i = 0; i < selector.size(); ++i) {
        const bool separates = whitespace ? isWhitespaceCode(selector[i]) : selector[i] == separator;
        if (!separates)
            continue;
        members.append(TrimWhitespace(QStringView(selector).mid(start, i - start)));
        if (whitespace) {
            while (i + 1 < selector.size() && isWhitespaceCode(selector[i + 1]))
                ++i;
        }
        start = i + 1;
    }
    const QString rest = TrimWhitespace(QStringView(selector).mid(start));
    if (!rest.isEmpty())
        members.append(rest);
    return members;
}

// One member of a combinator or group of the given kind. A member that is the whole selector again, of the same
// kind (nothing separated it), would lead back to the same explanation without end, so it is explained as the
// simple selector it is.
QString describeMember(const QString &member, const QString &whole, int kind)
{
    if (member == TrimWhitespace(whole) && selectorKind(member) == kind)
        return DescribeTypeSelector(member);
    return DescribeSelector(member);
}

// The rightmost (selected) element comes first, then each enclosing or preceding one, each after the
// combinator's words: "apply to E(last) that are inside E(previous) ... E(first)".
QString describeCombinator(const QString &selector, QChar separator, int wordsId, int kind)
{
    const QStringList members = membersOf(selector, separator);
    if (members.isEmpty())
        return QString();
    const QString words = LoadResText(wordsId);
    QString result = LoadResText(1107);
    for (qsizetype i = members.size() - 1; i >= 1; --i) {
        result += QLatin1Char(' ');
        result += describeMember(members[i], selector, kind);
        result += words;
    }
    result += QLatin1Char(' ');
    result += describeMember(members.first(), selector, kind);
    return result;
}

// For the pseudo-class kinds: the explanation of the element before the first ":" and the lower-cased
// pseudo-class from that ":" on. False when the selector has no ":".
bool splitPseudo(const QString &selector, QString &elementExplanation, QString &pseudo)
{
    const qsizetype colon = selector.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    elementExplanation = DescribeSelector(selector.left(colon));
    pseudo = selector.mid(colon).toLower();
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
    const qsizetype p = selector.indexOf(marker);
    if (p < 0)
        return QString();
    const QString element = selector.left(p);
    const QString name = selector.mid(p + 1);
    if (name.isEmpty())
        return QString();
    if (element.isEmpty())
        return format(withoutElementId, name);
    return format(withElementId, element, name);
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
    return describeCombinator(selector, QLatin1Char(' '), 1108, SelectorType::Descendant);
}

QString DescribeGroupSelector(const QString &selector)
{
    const QStringList members = membersOf(selector, QLatin1Char(','));
    if (members.isEmpty())
        return QString();
    QString result = LoadResText(1106);
    for (const QString &member : members) {
        result += QLatin1Char(' ');
        result += describeMember(member, selector, SelectorType::Group);
    }
    return result;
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
    return describeCombinator(selector, QLatin1Char('>'), 1110, SelectorType::Child);
}

QString DescribeAdjacentSiblingSelector(const QString &selector)
{
    return describeCombinator(selector, QLatin1Char('+'), 1109, SelectorType::AdjacentSibling);
}

QString DescribeAttributeSelector(const QString &selector)
{
    const qsizetype open = selector.indexOf(QLatin1Char('['));
    if (open < 0)
        return QString();
    // A bracket part alone ("[lang]") applies to every element that has the attribute.
    const QString element =
        TrimWhitespace(selector.left(open)).isEmpty() ? LoadResText(1132) : DescribeSelector(selector.left(open));

    const qsizetype equals = selector.indexOf(QLatin1Char('='));
    if (equals < 0) {
        const qsizetype close = selector.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            return QString();   // an unclosed bracket: no sentence rather than a guess
        return element + format(1126, selector.mid(open + 1, close - open - 1));
    }

    const bool includes = selector.contains(QLatin1Char('~'));
    const qsizetype attributeEnd = selector.indexOf(QLatin1Char(includes ? '~' : '='), open + 1);
    const qsizetype close = selector.indexOf(QLatin1Char(']'), equals + 1);
    // Malformed selectors (no "]" after the value, an operator before the bracket, an empty value) get no
    // sentence; the dialogs never build them.
    if (attributeEnd < 0 || close < 0)
        return QString();
    QString value = selector.mid(equals + 1, close - equals - 1);
    if (value.isEmpty() || value == QLatin1String("\""))
        return QString();
    if (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    if (value.endsWith(QLatin1Char('"')))
        value.chop(1);
    const QString attribute = selector.mid(open + 1, attributeEnd - open - 1);
    return element + format(includes ? 1128 : 1127, attribute, value);
}

QString DescribeSelector(const QString &selector)
{
    switch (selectorKind(selector)) {
    case SelectorType::Type:
        return DescribeTypeSelector(selector);
    case SelectorType::Link:
        return DescribeLinkSelector(selector);
    case SelectorType::Class:
        return DescribeClassSelector(selector);
    case SelectorType::ID:
        return DescribeIDSelector(selector);
    case SelectorType::Descendant:
        return DescribeDescendantSelector(selector);
    case SelectorType::Group:
        return DescribeGroupSelector(selector);
    case SelectorType::Dynamic:
        return DescribeDynamicSelector(selector);
    case SelectorType::Language:
        return DescribeLanguageSelector(selector);
    case SelectorType::Typographical:
        return DescribeTypographicalSelector(selector);
    case SelectorType::GeneratedContent:
        return DescribeGeneratedContentSelector(selector);
    case SelectorType::FirstChild:
        return DescribeFirstChildSelector(selector);
    case SelectorType::Child:
        return DescribeChildSelector(selector);
    case SelectorType::AdjacentSibling:
        return DescribeAdjacentSiblingSelector(selector);
    case SelectorType::Attribute:
        return DescribeAttributeSelector(selector);
    default:
        // Nothing, at-rules and comments are not explained.
        return QString();
    }
}

QString DescribeNewRule(const QString &selector)
{
    const QString explanation = DescribeSelector(selector);
    if (explanation.isEmpty())
        return QString();
    switch (selectorKind(selector)) {
    case SelectorType::Descendant:
    case SelectorType::Group:
    case SelectorType::Typographical:
    case SelectorType::GeneratedContent:
    case SelectorType::Child:
    case SelectorType::AdjacentSibling:
        // These explanations start with their own verb ("apply to", "allow you to").
        return format(1099, explanation);
    default:
        return format(1096, explanation);
    }
}
