#include "model/SelectorExplanations.h"

#include "model/CssTokens.h"
#include "model/SelectorType.h"
#include "model/qnStyleSheet.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"

#include <QStringList>

#include <optional>

namespace {

// Selector texts come from the user, so they are put into the wording in one pass that never rescans them:
// a class named "x^1" stays "x^1".
QString format(int id, const QString &p0, const QString &p1 = QString())
{
    return FillTemplate(LoadResText(id), {p0, p1});
}

// What a rule styles of the elements its selector names: the elements themselves, or a part of each that a
// pseudo-element of the selector's subject names.
enum class Part { Elements, FirstLine, FirstLetter, Before, After, ShadowPart, Slotted };

// A selector read: a noun phrase for the elements it selects ("elements marked up as <p> that are inside ..."),
// and the part of them the rule styles.
struct Reading {
    QString noun;
    Part part = Part::Elements;
    QString partWords;      // ShadowPart: the part's name(s); Slotted: the noun of the elements put into the slot
    bool complex = false;   // more than one compound: the sentence walks its combinators after "apply to"
};

struct Explanation {
    QString text;
    bool startsWithVerb = false;   // "apply to ...", "allow you to ..."
};

Explanation asSentencePart(const Reading &reading)
{
    switch (reading.part) {
    case Part::FirstLine: return {format(1095, reading.noun), true};
    case Part::FirstLetter: return {format(1094, reading.noun), true};
    case Part::Before: return {format(1097, reading.noun), true};
    case Part::After: return {format(1098, reading.noun), true};
    case Part::ShadowPart: return {format(1174, reading.noun, reading.partWords), true};
    case Part::Slotted:
        // "::slotted(span)" alone: the slot is any slot of the shadow tree the sheet styles.
        if (reading.noun == LoadResText(1132))
            return {format(1176, reading.partWords), true};
        return {format(1175, reading.noun, reading.partWords), true};
    case Part::Elements: break;
    }
    if (reading.complex)
        return {LoadResText(1107) + QLatin1Char(' ') + reading.noun, true};
    return {reading.noun, false};
}

// The reading where it stands inside a longer explanation (a member of a group, an alternative of :is()):
// "apply to" and "allow you to" are said once, by the outer sentence.
QString asNoun(const Reading &reading)
{
    switch (reading.part) {
    case Part::Before: return format(1166, reading.noun);
    case Part::After: return format(1167, reading.noun);
    case Part::FirstLine:
    case Part::FirstLetter:
    case Part::ShadowPart:
    case Part::Slotted: {
        const QString verb = LoadResText(1107) + QLatin1Char(' ');
        const QString text = asSentencePart(reading).text;
        return text.startsWith(verb) ? text.mid(verb.size()) : text;
    }
    case Part::Elements: break;
    }
    return reading.noun;
}

std::optional<Reading> readComplex(QStringView text);

// The language a :lang() names, in the sentence's words; "" when it names none.
QString languageWords(QStringView argument)
{
    static const char *const codes[] = {"en", "fr", "de", "it", "nl", "es", "el", "pt",
                                        "ar", "he", "ru", "zh", "ja", "ur", "sa"};
    const QString code = argument.trimmed().toString().toLower();
    if (code.isEmpty())
        return QString();
    for (int i = 0; i < int(std::size(codes)); ++i) {
        if (code == QLatin1StringView(codes[i]))
            return LoadResText(1111 + i);
    }
    // A code the string table has no sentence for (Hindi, which the dialog offers, or any other) is named all
    // the same.
    return QStringLiteral("when its language encoding is ")
           + (code == QLatin1String("hi") ? QStringLiteral("Hindi") : QLatin1Char('"') + code + QLatin1Char('"'));
}

// The alternatives of ":is(h1, h2)" as one noun: "elements marked up as <h1> or elements marked up as <h2>".
// Nothing when one of them cannot be said.
std::optional<QString> alternativesNoun(QStringView argument)
{
    QStringList nouns;
    for (const CssRange &piece : splitTopLevel(argument, u',')) {
        const auto reading = readComplex(piece.in(argument));
        if (!reading || reading->part != Part::Elements)
            return std::nullopt;
        nouns << reading->noun;
    }
    if (nouns.isEmpty())
        return std::nullopt;
    return nouns.join(LoadResText(1160) + QLatin1Char(' '));
}

int stateWordsId(const QString &state)
{
    if (state == QLatin1String("link"))
        return 1100;
    if (state == QLatin1String("visited"))
        return 1101;
    if (state == QLatin1String("active"))
        return 1102;
    if (state == QLatin1String("hover"))
        return 1103;
    return 1105;   // focus
}

// The noun of one compound selector ("a.x:hover"), and the part a pseudo-element names. Nothing when the
// compound holds what no sentence can say without saying something wrong.
std::optional<QString> compoundNoun(QStringView text, const CompoundSelector &compound, Part &part,
                                    QString &partWords)
{
    QString element;
    const SelectorSimple *nameSpaced = nullptr;
    QStringList classes, ids, attributeClauses, unexplained, states;
    QString language;
    bool firstChild = false;
    std::vector<const SelectorSimple *> alternatives;
    for (const SelectorSimple &simple : compound.simples) {
        const QString written = simple.range.in(text).toString();
        const QString name = simple.name.toLower();
        switch (simple.kind) {
        case SelectorSimple::Type:
            element = simple.hasNameSpace ? simple.name : written;
            nameSpaced = simple.hasNameSpace ? &simple : nullptr;
            break;
        case SelectorSimple::Universal:
            nameSpaced = simple.hasNameSpace ? &simple : nullptr;
            break;
        // A class or an ID as a page's markup writes it: escapes undone (".\31 0" is class="10", ".md\:flex"
        // is class="md:flex").
        case SelectorSimple::Id: ids << simple.name; break;
        case SelectorSimple::Class: classes << simple.name; break;
        case SelectorSimple::Attribute: {
            QString clause;
            if (simple.matcher.isEmpty())
                clause = format(1126, simple.name);
            else if (simple.matcher == QLatin1String("="))
                clause = format(1127, simple.name, simple.value);
            else if (simple.matcher == QLatin1String("~="))
                clause = format(1128, simple.name, simple.value);
            else if (simple.matcher == QLatin1String("|="))
                clause = format(1150, simple.name, simple.value);
            else if (simple.matcher == QLatin1String("^="))
                clause = format(1151, simple.name, simple.value);
            else if (simple.matcher == QLatin1String("$="))
                clause = format(1152, simple.name, simple.value);
            else
                clause = format(1153, simple.name, simple.value);
            if (simple.modifier == QLatin1String("i"))
                clause += LoadResText(1154);
            else if (simple.modifier == QLatin1String("s"))
                clause += LoadResText(1155);
            attributeClauses << clause;
            break;
        }
        case SelectorSimple::PseudoClass:
            if (!simple.isFunction
                && (name == QLatin1String("link") || name == QLatin1String("visited") || name == QLatin1String("active")
                    || name == QLatin1String("hover") || name == QLatin1String("focus")))
                states << name;
            else if (!simple.isFunction && name == QLatin1String("first-child"))
                firstChild = true;
            else if (simple.isFunction && name == QLatin1String("lang"))
                language = languageWords(simple.argument.in(text));
            else if (simple.isFunction
                     && (name == QLatin1String("is") || name == QLatin1String("where") || name == QLatin1String("matches")
                         || name == QLatin1String("-webkit-any") || name == QLatin1String("-moz-any")))
                alternatives.push_back(&simple);
            else
                unexplained << written;
            break;
        case SelectorSimple::PseudoElement: {
            // "::part(label)" and "::slotted(span)" name what the rule applies to, as "::before" does.
            if (simple.isFunction && part == Part::Elements
                && (name == QLatin1String("part") || name == QLatin1String("slotted"))) {
                const QStringView argument = simple.argument.in(text).trimmed();
                if (name == QLatin1String("part")) {
                    part = Part::ShadowPart;
                    partWords = argument.toString();
                    break;
                }
                const auto slotted = readComplex(argument);
                if (slotted && slotted->part == Part::Elements && !slotted->complex) {
                    part = Part::Slotted;
                    partWords = slotted->noun;
                    break;
                }
            }
            const Part named = simple.isFunction                         ? Part::Elements
                               : name == QLatin1String("first-line")   ? Part::FirstLine
                               : name == QLatin1String("first-letter") ? Part::FirstLetter
                               : name == QLatin1String("before")       ? Part::Before
                               : name == QLatin1String("after")        ? Part::After
                                                                       : Part::Elements;
            if (named != Part::Elements && part == Part::Elements)
                part = named;
            else
                unexplained << written;
            break;
        }
        case SelectorSimple::Nesting: unexplained << written; break;
        }
    }

    // The subject: the element with its classes and IDs, as the markup of such an element would read.
    const auto attribute = [](const char *name, const QStringList &values) {
        return QLatin1String(name) + QStringLiteral("=\"") + values.join(QLatin1Char(' ')) + QLatin1Char('"');
    };
    QString noun;
    if (!element.isEmpty()) {
        if (classes.isEmpty() && ids.isEmpty())
            noun = format(1088, element);
        else if (ids.isEmpty())
            noun = format(1089, element, classes.join(QLatin1Char(' ')));
        else if (classes.isEmpty())
            noun = format(1091, element, ids.join(QLatin1Char(' ')));
        else
            noun = format(1162, element, attribute("ID", ids) + QLatin1Char(' ') + attribute("class", classes));
    } else if (!classes.isEmpty() || !ids.isEmpty()) {
        if (ids.isEmpty())
            noun = format(1090, classes.join(QLatin1Char(' ')));
        else if (classes.isEmpty())
            noun = format(1092, ids.join(QLatin1Char(' ')));
        else
            noun = format(1161, attribute("ID", ids) + QLatin1Char(' ') + attribute("class", classes));
    }
    // ":is(h1, h2)" alone names the elements; beside an element, a class or another :is() it is a condition.
    if (noun.isEmpty() && alternatives.size() == 1 && !nameSpaced) {
        if (const auto said = alternativesNoun(alternatives.front()->argument.in(text))) {
            noun = *said;
            alternatives.clear();
        }
    }
    for (const SelectorSimple *alternative : alternatives)
        unexplained << alternative->range.in(text).toString();
    if (noun.isEmpty())
        noun = LoadResText(1132);
    if (nameSpaced) {
        const QString &prefix = nameSpaced->nameSpace;
        noun += prefix == QLatin1String("*") ? LoadResText(1164)
                : prefix.isEmpty()           ? LoadResText(1165)
                                             : format(1163, prefix);
    }

    // The conditions, each around what it narrows.
    noun += attributeClauses.join(LoadResText(1159));
    if (!language.isEmpty())
        noun += QLatin1Char(' ') + language;
    if (firstChild)
        noun = format(1093, noun);
    // A link state and a user action together ("a:visited:hover") are said in one clause; two link states or
    // two actions ("li:active:hover") get no sentence rather than a wrong one.
    const auto isLinkState = [](const QString &state) {
        return state == QLatin1String("link") || state == QLatin1String("visited");
    };
    if (states.size() == 2 && isLinkState(states[0]) != isLinkState(states[1])) {
        const QString linkState = isLinkState(states[0]) ? states[0] : states[1];
        const QString action = isLinkState(states[0]) ? states[1] : states[0];
        // A link selector's sentences know no keyboard focus ("a:focus" gives none).
        if (action == QLatin1String("focus"))
            return std::nullopt;
        const QString linkWords = LoadResText(linkState == QLatin1String("link") ? 1168 : 1169);
        const QString actionWords = LoadResText(action == QLatin1String("active") ? 1170 : 1171);
        noun = FillTemplate(LoadResText(1173), {noun, linkWords, actionWords});
    } else if (states.size() > 1) {
        return std::nullopt;
    } else if (states.size() == 1) {
        // A link selector's sentences know no keyboard focus ("a:focus" gives none).
        if (states.front() == QLatin1String("focus")
            && qnStyleSheet::GetSelectorType(compound.range.in(text)) == SelectorType::Link)
            return std::nullopt;
        noun = format(stateWordsId(states.front()), noun);
    }
    if (!unexplained.isEmpty())
        noun += format(unexplained.size() == 1 ? 1157 : 1158, unexplained.join(QStringLiteral(", ")));
    return noun;
}

int combinatorWordsId(const QString &combinator)
{
    if (combinator == QLatin1String(">"))
        return 1110;
    if (combinator == QLatin1String("+"))
        return 1109;
    if (combinator == QLatin1String("~"))
        return 1156;
    return 1108;
}

// One selector without top-level commas, read as a browser reads it. The rightmost (selected) element comes
// first, then each enclosing or preceding one after the combinator's words: "E(last) that are inside
// E(previous) ... E(first)". Nothing for a text that is no selector.
std::optional<Reading> readComplex(QStringView text)
{
    const SelectorReading read = readSelectorList(text);
    if (!read.ok() || read.selectors.size() != 1)
        return std::nullopt;
    const ComplexSelector &complex = read.selectors.front();
    Reading reading;
    reading.complex = complex.compounds.size() > 1;
    for (qsizetype i = qsizetype(complex.compounds.size()) - 1; i >= 0; --i) {
        // A pseudo-element names a part of the selected elements only: it stands in the last compound.
        Part part = Part::Elements;
        QString partWords;
        const auto noun = compoundNoun(text, complex.compounds[size_t(i)], part, partWords);
        if (!noun || (part != Part::Elements && i != qsizetype(complex.compounds.size()) - 1))
            return std::nullopt;
        if (part != Part::Elements) {
            reading.part = part;
            reading.partWords = partWords;
        }
        reading.noun += *noun;
        if (i > 0)
            reading.noun += LoadResText(combinatorWordsId(complex.combinators[size_t(i)])) + QLatin1Char(' ');
    }
    return reading;
}

Explanation explain(const QString &selector)
{
    // At-rules, keyframe selectors and comments select no elements.
    if (SelectorType::selectsNoElements(qnStyleSheet::GetSelectorType(selector)))
        return {};
    const std::vector<CssRange> members = splitTopLevel(selector, u',');
    if (members.size() > 1) {
        // A group: every member after the opening words, an empty one included but for a last one ("h1,").
        const qsizetype count = qsizetype(members.size()) - (members.back().length() == 0 ? 1 : 0);
        QString result = LoadResText(1106);
        for (qsizetype i = 0; i < count; ++i) {
            const auto reading = readComplex(members[size_t(i)].in(selector));
            result += QLatin1Char(' ');
            if (reading)
                result += asNoun(*reading);
        }
        return {result, true};
    }
    const auto reading = readComplex(selector);
    if (!reading)
        return {};
    return asSentencePart(*reading);
}

} // namespace

// Each kind's sentence is a case of the one reading of the selector: the kind tells the dialog, the reading
// tells the sentence, so a selector that is more than its kind ("#nav a:hover") is said whole.
QString DescribeTypeSelector(const QString &selector) { return explain(selector).text; }
QString DescribeLinkSelector(const QString &selector) { return explain(selector).text; }
QString DescribeClassSelector(const QString &selector) { return explain(selector).text; }
QString DescribeIDSelector(const QString &selector) { return explain(selector).text; }
QString DescribeDescendantSelector(const QString &selector) { return explain(selector).text; }
QString DescribeGroupSelector(const QString &selector) { return explain(selector).text; }
QString DescribeDynamicSelector(const QString &selector) { return explain(selector).text; }
QString DescribeLanguageSelector(const QString &selector) { return explain(selector).text; }
QString DescribeTypographicalSelector(const QString &selector) { return explain(selector).text; }
QString DescribeGeneratedContentSelector(const QString &selector) { return explain(selector).text; }
QString DescribeFirstChildSelector(const QString &selector) { return explain(selector).text; }
QString DescribeChildSelector(const QString &selector) { return explain(selector).text; }
QString DescribeAdjacentSiblingSelector(const QString &selector) { return explain(selector).text; }
QString DescribeAttributeSelector(const QString &selector) { return explain(selector).text; }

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
