#include "selectors/SelectorForms.h"

#include <algorithm>

#include "properties/CssStrings.h"
#include "model/TextUtils.h"

namespace {
QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && IsWhitespaceChar(text.mid(end - 1, 1)))
        --end;
    return text.left(end);
}

} // namespace

// ------------------------------------------------------------------------------------------ class and ID

NamedSelectorParts splitNamedSelector(const QString &text, QChar separator)
{
    NamedSelectorParts parts;
    const qsizetype p = text.indexOf(separator);
    if (p < 0) {
        parts.element = text;
        return parts;
    }
    if (p > 0)
        parts.element = text.left(p);
    parts.name = text.mid(p + 1);
    return parts;
}

QString joinNamedSelector(const QString &element, QChar separator, const QString &name)
{
    if (element.isEmpty() && name.isEmpty())
        return QString();
    return element + separator + name;
}

// ------------------------------------------------------------------------------------------------ pseudo

std::optional<PseudoSelectorParts> splitPseudoSelector(const QString &text)
{
    const qsizetype p = text.indexOf(QLatin1Char(':'));
    if (p < 0)
        return std::nullopt;
    return PseudoSelectorParts{text.left(p), rightTrimmed(text.mid(p).toLower())};
}

std::optional<QString> firstChildElement(const QString &text)
{
    const qsizetype p = text.indexOf(QLatin1String(":first-child"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return std::nullopt;
    return text.left(p);
}

QString joinPseudoSelector(const QString &element, const QString &pseudo)
{
    return element.isEmpty() ? QString() : element + pseudo;
}

// ------------------------------------------------------------------------------------------------- state

StateSelectorParts readStateSelector(const QString &text)
{
    StateSelectorParts parts;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    QString element = colon < 0 ? text : text.left(colon);
    if (colon >= 0)
        parts.state = rightTrimmed(text.mid(colon).toLower());
    // The first "." or "#" begins the name, and the name runs to the state: "a.x#y" is the class "x#y" on "a",
    // so the parts join back to the text as it was.
    const qsizetype dot = element.indexOf(QLatin1Char('.'));
    const qsizetype hash = element.indexOf(QLatin1Char('#'));
    const qsizetype cut = dot < 0 ? hash : hash < 0 ? dot : std::min(dot, hash);
    if (cut >= 0) {
        parts.qualifier = cut == dot ? StateQualifier::Class : StateQualifier::ID;
        parts.name = element.mid(cut + 1);
        element.truncate(cut);
    }
    parts.element = element;
    return parts;
}

std::optional<StateSelectorParts> splitStateSelector(const QString &text)
{
    if (!text.contains(QLatin1Char(':')))
        return std::nullopt;
    return readStateSelector(text);
}

QString joinStateSelector(const QString &element, StateQualifier qualifier, const QString &name,
                          const QString &state)
{
    QString qualified = element;
    if (!name.isEmpty() && qualifier == StateQualifier::Class)
        qualified += QLatin1Char('.') + name;
    else if (!name.isEmpty() && qualifier == StateQualifier::ID)
        qualified += QLatin1Char('#') + name;
    return qualified + state;
}

// ---------------------------------------------------------------------------------------------- language

const QList<LanguageChoice> &languageChoices()
{
    static const QList<LanguageChoice> choices{
        {"english", "en"}, {"french", "fr"},   {"german", "de"},   {"italian", "it"},
        {"dutch", "nl"},   {"spanish", "es"},  {"greek", "el"},    {"portugese", "pt"},
        {"arabic", "ar"},  {"hebrew", "he"},   {"russian", "ru"},  {"chinese", "zh"},
        {"japanese", "ja"}, {"hindi", "hi"},   {"urdu", "ur"},     {"sanskrit", "sa"},
    };
    return choices;
}

int languageIndexOfCode(const QString &code)
{
    const QList<LanguageChoice> &choices = languageChoices();
    for (int i = 0; i < choices.size(); ++i) {
        if (code == QLatin1String(choices[i].code))
            return i;
    }
    return -1;
}

LanguageSelectorParts splitLanguageSelector(const QString &text)
{
    LanguageSelectorParts parts;
    const qsizetype p = text.indexOf(QLatin1String(":lang"), 0, Qt::CaseInsensitive);
    parts.element = p < 0 ? text : text.left(p);
    const QString lower = text.toLower();
    for (const LanguageChoice &choice : languageChoices()) {
        if (lower.contains(languagePart(QLatin1String(choice.code))))
            parts.code = QLatin1String(choice.code);
    }
    if (parts.code.isEmpty() && p >= 0) {
        const qsizetype open = text.indexOf(QLatin1Char('('), p);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(')'), open);
        if (open == p + 5 && close > open)
            parts.code = TrimWhitespace(text.mid(open + 1, close - open - 1));
    }
    return parts;
}

QString languagePart(const QString &code)
{
    return QStringLiteral(":lang(") + code + QLatin1Char(')');
}

// --------------------------------------------------------------------------------------------- attribute

QString attributePart(const AttributeTest &test)
{
    if (test.name.isEmpty())
        return QString();
    if (test.value.isEmpty() || test.kind == AttributeTestKind::Any)
        return QLatin1Char('[') + test.name + QLatin1Char(']');
    const QString op = test.kind == AttributeTestKind::Includes ? QStringLiteral("~=") : QStringLiteral("=");
    return QLatin1Char('[') + test.name + op + QuoteCssString(test.value) + QLatin1Char(']');
}

std::optional<AttributeSelectorParts> splitAttributeSelector(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('['));
    if (open < 0)
        return std::nullopt;
    AttributeSelectorParts parts;
    parts.element = text.left(open);
    qsizetype i = open + 1;
    qsizetype nameEnd = i;
    while (nameEnd < text.size() && !QStringLiteral("~=]").contains(text[nameEnd]))
        ++nameEnd;
    parts.test.name = TrimWhitespace(text.mid(i, nameEnd - i));
    if (parts.test.name.isEmpty() || nameEnd >= text.size())
        return std::nullopt;
    i = nameEnd;
    if (text[i] == QLatin1Char(']'))
        return parts;
    if (text[i] == QLatin1Char('~')) {
        if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('='))
            return std::nullopt;
        parts.test.kind = AttributeTestKind::Includes;
        i += 2;
    } else {
        parts.test.kind = AttributeTestKind::Equals;
        i += 1;
    }
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
        qsizetype end = 0;
        const auto value = readCssStringAt(text, i, &end);
        if (!value)
            return std::nullopt;
        parts.test.value = *value;
        i = end;
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i >= text.size() || text[i] != QLatin1Char(']'))
            return std::nullopt;
    } else {
        const qsizetype close = text.indexOf(QLatin1Char(']'), i);
        if (close < 0)
            return std::nullopt;
        parts.test.value = TrimWhitespace(text.mid(i, close - i));
    }
    if (parts.test.value.isEmpty())
        return std::nullopt;
    return parts;
}

qsizetype attributePartEnd(const QString &text, qsizetype open)
{
    for (qsizetype i = open + 1; i < text.size();) {
        if (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\'')) {
            qsizetype end = 0;
            if (!readCssStringAt(text, i, &end))
                return -1;
            i = end;
            continue;
        }
        if (text[i] == QLatin1Char(']'))
            return i + 1;
        ++i;
    }
    return -1;
}

// ------------------------------------------------------------------------------------------- CSS strings

std::optional<QString> readCssStringAt(const QString &text, qsizetype from, qsizetype *end)
{
    if (from < 0 || from >= text.size() || (text[from] != QLatin1Char('"') && text[from] != QLatin1Char('\'')))
        return std::nullopt;
    // A string left open runs to the end and is not found.
    const QStringList strings = ScanCssStrings(text.mid(from));
    if (strings.isEmpty())
        return std::nullopt;
    if (end)
        *end = from + strings.first().size();
    return UnquoteCssString(strings.first());
}
