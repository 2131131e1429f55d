#include "model/SelectorValidity.h"

#include <QRegularExpression>
#include <QSet>

#include "model/CssTokens.h"

namespace {

// The pseudo-classes browsers know, without the colon; those written as functions have their own list.
const QSet<QString> &knownPseudoClasses()
{
    static const QSet<QString> names = {
        QStringLiteral("active"), QStringLiteral("any-link"), QStringLiteral("autofill"), QStringLiteral("blank"),
        QStringLiteral("buffering"), QStringLiteral("checked"), QStringLiteral("closed"), QStringLiteral("current"),
        QStringLiteral("default"), QStringLiteral("defined"), QStringLiteral("disabled"), QStringLiteral("empty"),
        QStringLiteral("enabled"), QStringLiteral("first"), QStringLiteral("first-child"),
        QStringLiteral("first-of-type"), QStringLiteral("focus"), QStringLiteral("focus-visible"),
        QStringLiteral("focus-within"), QStringLiteral("fullscreen"), QStringLiteral("future"), QStringLiteral("host"),
        QStringLiteral("hover"), QStringLiteral("in-range"), QStringLiteral("indeterminate"),
        QStringLiteral("invalid"), QStringLiteral("last-child"), QStringLiteral("last-of-type"),
        QStringLiteral("left"), QStringLiteral("link"), QStringLiteral("local-link"), QStringLiteral("modal"),
        QStringLiteral("muted"), QStringLiteral("only-child"), QStringLiteral("only-of-type"), QStringLiteral("open"),
        QStringLiteral("optional"), QStringLiteral("out-of-range"), QStringLiteral("past"), QStringLiteral("paused"),
        QStringLiteral("picture-in-picture"), QStringLiteral("placeholder-shown"), QStringLiteral("playing"),
        QStringLiteral("popover-open"), QStringLiteral("read-only"), QStringLiteral("read-write"),
        QStringLiteral("required"), QStringLiteral("right"), QStringLiteral("root"), QStringLiteral("scope"),
        QStringLiteral("seeking"), QStringLiteral("stalled"), QStringLiteral("target"),
        QStringLiteral("target-within"), QStringLiteral("user-invalid"), QStringLiteral("user-valid"),
        QStringLiteral("valid"), QStringLiteral("visited"), QStringLiteral("volume-locked"),
    };
    return names;
}

const QSet<QString> &knownPseudoClassFunctions()
{
    static const QSet<QString> names = {
        QStringLiteral("dir"),          QStringLiteral("has"),           QStringLiteral("host"),
        QStringLiteral("host-context"), QStringLiteral("is"),            QStringLiteral("lang"),
        QStringLiteral("not"),          QStringLiteral("nth-child"),     QStringLiteral("nth-col"),
        QStringLiteral("nth-last-child"), QStringLiteral("nth-last-col"), QStringLiteral("nth-last-of-type"),
        QStringLiteral("nth-of-type"),  QStringLiteral("state"),         QStringLiteral("where"),
        QStringLiteral("current"),      QStringLiteral("past"),          QStringLiteral("future"),
    };
    return names;
}

const QSet<QString> &knownPseudoElements()
{
    static const QSet<QString> names = {
        QStringLiteral("after"),        QStringLiteral("backdrop"),     QStringLiteral("before"),
        QStringLiteral("cue"),          QStringLiteral("details-content"), QStringLiteral("file-selector-button"),
        QStringLiteral("first-letter"), QStringLiteral("first-line"),   QStringLiteral("grammar-error"),
        QStringLiteral("marker"),       QStringLiteral("placeholder"),  QStringLiteral("selection"),
        QStringLiteral("spelling-error"), QStringLiteral("target-text"), QStringLiteral("view-transition"),
    };
    return names;
}

const QSet<QString> &knownPseudoElementFunctions()
{
    static const QSet<QString> names = {
        QStringLiteral("cue"), QStringLiteral("highlight"), QStringLiteral("part"), QStringLiteral("slotted"),
        QStringLiteral("view-transition-group"), QStringLiteral("view-transition-image-pair"),
        QStringLiteral("view-transition-old"), QStringLiteral("view-transition-new"),
    };
    return names;
}

QString listProblem(QStringView text, const QStringList &prefixes, bool relative);

// Each engine knows its own prefixed names, which no list here can follow.
bool isVendorName(const QString &name)
{
    return name.startsWith(QLatin1String("-webkit-")) || name.startsWith(QLatin1String("-moz-"))
           || name.startsWith(QLatin1String("-ms-")) || name.startsWith(QLatin1String("-o-"));
}

bool takesSelectorList(const QString &name)
{
    return name == QLatin1String("not") || name == QLatin1String("has") || name == QLatin1String("host")
           || name == QLatin1String("host-context") || name == QLatin1String("slotted");
}

// The An+B of an :nth-*() argument, with the " of S" part of :nth-child() and :nth-last-child() checked as the
// selector list it is.
QString nthProblem(const QString &name, QStringView argument, const QStringList &prefixes)
{
    QStringView anPlusB = argument;
    if (name == QLatin1String("nth-child") || name == QLatin1String("nth-last-child")) {
        // " of " at the top level, as tokens: an identifier "of" between blanks.
        for (const CssToken &token : topLevelTokens(argument)) {
            if (token.is(CssTokenType::Ident) && argument.sliced(token.start, token.length()).compare(u"of", Qt::CaseInsensitive) == 0) {
                anPlusB = argument.first(token.start);
                const QString inner = listProblem(argument.sliced(token.end), prefixes, false);
                if (!inner.isEmpty())
                    return QStringLiteral("in :%1(): %2").arg(name, inner);
                break;
            }
        }
    }
    if (!isAnPlusB(anPlusB))
        return QStringLiteral(":%1() needs a number or a form such as 2n+1, odd or even, not \"%2\"")
            .arg(name, argument.trimmed().toString());
    return QString();
}

QString simpleProblem(QStringView text, const SelectorSimple &simple, const QStringList &prefixes)
{
    if (simple.hasNameSpace && !simple.nameSpace.isEmpty() && simple.nameSpace != QLatin1String("*")
        && !prefixes.contains(simple.nameSpace))
        return QStringLiteral("the namespace prefix %1 is not declared by an @namespace rule of the sheet")
            .arg(simple.nameSpace);
    if (simple.kind != SelectorSimple::PseudoClass && simple.kind != SelectorSimple::PseudoElement)
        return QString();
    const QString name = simple.name.toLower();
    const bool element = simple.kind == SelectorSimple::PseudoElement;
    if (isVendorName(name))
        return QString();
    const QSet<QString> &known = simple.isFunction ? (element ? knownPseudoElementFunctions() : knownPseudoClassFunctions())
                                                   : (element ? knownPseudoElements() : knownPseudoClasses());
    if (!known.contains(name))
        return QStringLiteral("the %1 %2 is unknown")
            .arg(element ? QStringLiteral("pseudo-element") : QStringLiteral("pseudo-class"),
                 (element ? QStringLiteral("::") : QStringLiteral(":")) + simple.name
                     + (simple.isFunction ? QStringLiteral("()") : QString()));
    if (!simple.isFunction)
        return QString();
    const QStringView argument = simple.argument.in(text);
    if (name.startsWith(QLatin1String("nth-")))
        return nthProblem(name, argument, prefixes);
    if (takesSelectorList(name)) {
        // :has() takes relative selectors ("> img").
        const QString inner = listProblem(argument, prefixes, name == QLatin1String("has"));
        if (!inner.isEmpty())
            return QStringLiteral("in :%1(): %2").arg(name, inner);
    }
    return QString();
}

QString listProblem(QStringView text, const QStringList &prefixes, bool relative)
{
    const SelectorReading reading = readSelectorList(text, relative);
    if (!reading.ok())
        return reading.error;
    for (const ComplexSelector &complex : reading.selectors) {
        for (const CompoundSelector &compound : complex.compounds) {
            for (const SelectorSimple &simple : compound.simples) {
                const QString problem = simpleProblem(text, simple, prefixes);
                if (!problem.isEmpty())
                    return problem;
            }
        }
    }
    return QString();
}

} // namespace

bool isAnPlusB(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(odd|even|[+-]?\\d+|[+-]?\\d*n(\\s*[+-]\\s*\\d+)?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return form.match(text).hasMatch();
}

QString selectorDroppedBecause(QStringView text, const QStringList &declaredPrefixes)
{
    return listProblem(text, declaredPrefixes, false);
}

QString selectorHeadProblem(QStringView head, const QStringList &declaredPrefixes)
{
    if (head.isEmpty())
        return QString();
    const std::vector<CssToken> own = tokenizeCss(head);
    for (const CssToken &token : own) {
        if (token.is(CssTokenType::OpenCurly) || token.is(CssTokenType::CloseCurly)
            || token.is(CssTokenType::Semicolon))
            return QStringLiteral("A selector can't hold \"%1\": it would end the rule and change the rules after it.")
                .arg(head[token.start]);
        if (token.is(CssTokenType::Comment) && (token.length() < 4 || !head.sliced(token.start, token.length()).endsWith(u"*/")))
            return QStringLiteral("The comment /* is never closed: it would take in the rule after it.");
        if (token.is(CssTokenType::String) && token.unclosed)
            return QStringLiteral("The quote %1 is never closed: it would take in the rule after it.")
                .arg(head[token.start]);
    }
    // The head is followed by " {" in the sheet: every token of the head must read the same with it, so that the
    // brace opens the block (a trailing backslash would escape the blank and take the brace into the name).
    const std::vector<CssToken> written = tokenizeCss(QString(head.toString() + QStringLiteral(" {")));
    for (size_t i = 0; i < own.size(); ++i) {
        if (i + 1 == own.size() && own[i].is(CssTokenType::Whitespace))
            break;
        if (i >= written.size() || written[i].type != own[i].type || written[i].end != own[i].end)
            return QStringLiteral("The end of this selector would run into the rule's \"{\": remove the last "
                                  "\"\\\".");
    }
    const QString dropped = selectorDroppedBecause(head, declaredPrefixes);
    if (!dropped.isEmpty())
        return QStringLiteral("Browsers would drop this rule: %1.").arg(dropped);
    return QString();
}

QStringList declaredNamespacePrefixes(QStringView sheet)
{
    // "@namespace prefix url(...)" or "@namespace prefix "..."" at the top level; a default namespace (no
    // prefix) declares none.
    QStringList prefixes;
    const std::vector<CssToken> tokens = topLevelTokens(sheet);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].is(CssTokenType::AtKeyword)
            || sheet.sliced(tokens[i].start, tokens[i].length()).compare(u"@namespace", Qt::CaseInsensitive) != 0)
            continue;
        size_t k = i + 1;
        while (k < tokens.size() && tokens[k].isBlank())
            ++k;
        if (k < tokens.size() && tokens[k].is(CssTokenType::Ident))
            prefixes << sheet.sliced(tokens[k].start, tokens[k].length()).toString();
    }
    return prefixes;
}
