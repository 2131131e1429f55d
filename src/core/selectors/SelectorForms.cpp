#include "selectors/SelectorForms.h"

#include <algorithm>

#include "model/CssTokens.h"
#include "model/TextUtils.h"
#include "properties/CssStrings.h"
#include "selectors/IdentifierNames.h"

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
    // The first separator at the top level: one inside brackets (":not(.x)", "[href=\"#top\"]"), a string or
    // an escape (".sm\.x") belongs to the part it stands in.
    NamedSelectorParts parts;
    qsizetype p = -1;
    for (const CssToken &token : topLevelTokens(text)) {
        const bool numeric = token.is(CssTokenType::Number) || token.is(CssTokenType::Percentage)
                             || token.is(CssTokenType::Dimension);   // ".5col" reads as a number
        if (token.isDelim(separator.unicode()) || (separator == u'#' && token.is(CssTokenType::Hash))
            || (numeric && text[token.start] == separator)) {
            p = token.start;
            break;
        }
    }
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
    // The first ":" at the top level (not in a string, an escape or brackets) that opens no functional
    // pseudo-class: ":where(nav li)" and ":not(.x)" are conditions on the element, like a class.
    const std::vector<CssToken> tokens = topLevelTokens(text);
    qsizetype first = -1;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].is(CssTokenType::Colon))
            continue;
        if (first < 0)
            first = tokens[i].start;
        if (i + 1 < tokens.size() && tokens[i + 1].is(CssTokenType::Function))
            continue;
        first = tokens[i].start;
        break;
    }
    if (first < 0)
        return std::nullopt;
    return PseudoSelectorParts{text.left(first), rightTrimmed(text.mid(first))};
}

std::optional<FirstChildParts> splitFirstChildSelector(const QString &text)
{
    // The compound's own ":first-child" (any case): one inside ":not(...)", a string or a comment is not it.
    const std::vector<CssToken> tokens = topLevelTokens(text);
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const CssToken &colon = tokens[i];
        const CssToken &name = tokens[i + 1];
        if (!colon.is(CssTokenType::Colon) || !name.is(CssTokenType::Ident) || name.start != colon.end
            || QStringView(text).sliced(name.start, name.length()).compare(u"first-child", Qt::CaseInsensitive) != 0)
            continue;
        // A "::" before it makes no pseudo-class.
        if (i > 0 && tokens[i - 1].is(CssTokenType::Colon) && tokens[i - 1].end == colon.start)
            continue;
        return FirstChildParts{text.left(colon.start), rightTrimmed(text.mid(name.end))};
    }
    return std::nullopt;
}

QString joinPseudoSelector(const QString &element, const QString &pseudo)
{
    return element.isEmpty() ? QString() : element + pseudo;
}

// ------------------------------------------------------------------------------------------------- state

StateSelectorParts readStateSelector(const QString &text)
{
    StateSelectorParts parts;
    // The pseudo-classes begin at the first ":" outside brackets, strings and escapes; the state is the last of
    // them (the first ":" of a "::").
    qsizetype colon = -1;
    qsizetype last = -1;
    qsizetype previousEnd = -1;
    bool previousColon = false;
    for (const CssToken &token : topLevelTokens(text)) {
        if (token.is(CssTokenType::Colon)) {
            if (colon < 0)
                colon = token.start;
            if (!(previousColon && previousEnd == token.start))
                last = token.start;
        }
        previousColon = token.is(CssTokenType::Colon);
        previousEnd = token.end;
    }
    QString element = colon < 0 ? text : text.left(colon);
    if (colon >= 0) {
        parts.rest = text.mid(colon, last - colon);
        parts.state = rightTrimmed(text.mid(last));
    }
    // The first "." or "#" begins the name, which runs to the next part of the compound: "a.x#y" is the class
    // "x" on "a" with "#y" kept after it, so the parts join back to the text as it was.
    // A "." or "#" inside brackets, a string, a comment or an escape is none.
    qsizetype cut = -1;
    for (const CssToken &token : topLevelTokens(element)) {
        const bool numeric = token.is(CssTokenType::Number) || token.is(CssTokenType::Percentage)
                             || token.is(CssTokenType::Dimension);   // ".5col" reads as a number
        if (token.isDelim(u'.') || token.isDelim(u'#') || token.is(CssTokenType::Hash)
            || (numeric && element[token.start] == u'.')) {
            cut = token.start;
            break;
        }
    }
    if (cut >= 0) {
        parts.qualifier = element[cut] == u'.' ? StateQualifier::Class : StateQualifier::ID;
        const QString named = element.mid(cut + 1);
        const qsizetype length = cssNameLength(named);
        parts.name = named.left(length);
        parts.rest.prepend(named.mid(length));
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
                          const QString &state, const QString &rest)
{
    QString qualified = element;
    if (!name.isEmpty() && qualifier == StateQualifier::Class)
        qualified += QLatin1Char('.') + name;
    else if (!name.isEmpty() && qualifier == StateQualifier::ID)
        qualified += QLatin1Char('#') + name;
    return qualified + rest + state;
}

namespace {
bool isLinkState(QStringView name)
{
    return name.compare(u"link", Qt::CaseInsensitive) == 0 || name.compare(u"visited", Qt::CaseInsensitive) == 0;
}
} // namespace

QString restBeforeState(const QString &rest, const QString &state)
{
    const QStringView trimmed = QStringView(state).trimmed();
    if (!trimmed.startsWith(u':') || trimmed.startsWith(u"::") || !isLinkState(trimmed.sliced(1)))
        return rest;
    // Each ":link" or ":visited" of the compound itself; one inside ":not()" or after "::" is another matter.
    QString out;
    qsizetype from = 0;
    const std::vector<CssToken> tokens = topLevelTokens(rest);
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        const CssToken &colon = tokens[k];
        const CssToken &name = tokens[k + 1];
        const bool pseudoElement = k > 0 && tokens[k - 1].is(CssTokenType::Colon) && tokens[k - 1].end == colon.start;
        if (!colon.is(CssTokenType::Colon) || pseudoElement || !name.is(CssTokenType::Ident) || name.start != colon.end
            || !isLinkState(QStringView(rest).sliced(name.start, name.length())))
            continue;
        out += rest.mid(from, colon.start - from);
        from = name.end;
    }
    return out + rest.mid(from);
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

std::optional<LanguagePartRange> languagePartRange(const QString &text)
{
    const std::vector<CssToken> tokens = topLevelTokens(text);
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        const CssToken &colon = tokens[k];
        const CssToken &function = tokens[k + 1];
        if (!colon.is(CssTokenType::Colon) || !function.is(CssTokenType::Function) || function.start != colon.end)
            continue;
        // topLevelTokens gives the function with its arguments; its name ends at the first "(".
        const qsizetype open = text.indexOf(QLatin1Char('('), function.start);
        if (QStringView(text).sliced(function.start, open - function.start).compare(u"lang", Qt::CaseInsensitive) != 0)
            continue;
        const bool closed = matchingBracket(text, open) >= 0;
        return LanguagePartRange{colon.start, function.end, open + 1, closed ? function.end - 1 : function.end};
    }
    return std::nullopt;
}

LanguageSelectorParts splitLanguageSelector(const QString &text)
{
    LanguageSelectorParts parts;
    const auto range = languagePartRange(text);
    parts.element = range ? text.left(range->start) : text;
    if (!range)
        return parts;
    // The code of the compound's own :lang(): one inside ":not(...)" or a comment says nothing about it. Codes
    // match without regard to case ("EN" is the listed "en"); one the list does not name stays as written.
    parts.code = TrimWhitespace(text.mid(range->argumentStart, range->argumentEnd - range->argumentStart));
    if (languageIndexOfCode(parts.code.toLower()) >= 0)
        parts.code = parts.code.toLower();
    return parts;
}

QString languagePart(const QString &code)
{
    return QStringLiteral(":lang(") + code + QLatin1Char(')');
}

// --------------------------------------------------------------------------------------------- attribute

namespace {
QString flagText(AttributeCase flag)
{
    switch (flag) {
    case AttributeCase::Insensitive: return QStringLiteral(" i");
    case AttributeCase::Sensitive: return QStringLiteral(" s");
    default: return QString();
    }
}

// A value the user typed, written the way the value it replaces was: in single quotes after single quotes,
// bare after a bare word when it is a plain name, else as a double-quoted string.
QString valueLike(const QString &value, const QString &written)
{
    if (written.startsWith(QLatin1Char('\''))) {
        QString inner = QuoteCssString(value);
        inner = inner.mid(1, inner.size() - 2);
        inner.replace(QLatin1String("\\\""), QLatin1String("\""));
        inner.replace(QLatin1Char('\''), QLatin1String("\\'"));
        return QLatin1Char('\'') + inner + QLatin1Char('\'');
    }
    const bool bare = !written.isEmpty() && written[0] != QLatin1Char('"');
    if (bare && isIdentifierText(value))
        return value;
    return QuoteCssString(value);
}
} // namespace

QString attributeOperator(AttributeTestKind kind)
{
    static const char *const operators[] = {"", "=", "~=", "|=", "^=", "$=", "*="};
    const int index = int(kind);
    return index >= 0 && index < int(std::size(operators)) ? QLatin1String(operators[index]) : QString();
}

QString WrittenAttributePart::text() const
{
    return open + name + beforeOperator + op + afterOperator + value + beforeFlag + flag + close;
}

std::optional<WrittenAttributePart> readAttributePart(const QString &text, qsizetype open, qsizetype *end)
{
    if (open < 0 || open >= text.size() || text[open] != QLatin1Char('['))
        return std::nullopt;
    // Read by tokens, so a "]", a quote or a blank inside a string, an escape or a comment ends nothing.
    CssTokenizer tokenizer(text, open + 1);
    CssToken token = tokenizer.next();
    auto skipBlanks = [&] {
        while (token.isBlank())
            token = tokenizer.next();
    };
    // "=", or one of "~|^$*" with "=" just after it ("|" and "*" alone stand in names: "xlink|href", "*|lang").
    auto operatorLength = [&](const CssToken &t) -> qsizetype {
        if (t.isDelim(u'='))
            return 1;
        if (t.type != CssTokenType::Delim || !QStringView(u"~|^$*").contains(QChar(t.delim)))
            return 0;
        const CssToken after = CssTokenizer(text, t.end).next();
        return after.isDelim(u'=') && after.start == t.end ? 2 : 0;
    };
    // A piece of a name or a bare value: no blank, bracket, string or "]".
    auto isWordPiece = [](const CssToken &t) {
        return !t.isBlank() && !t.is(CssTokenType::End) && !t.is(CssTokenType::String) && !t.is(CssTokenType::BadString)
               && !t.opensBracket() && !t.closesBracket() && !t.is(CssTokenType::Semicolon)
               && !t.is(CssTokenType::Comma);
    };
    auto piece = [&](qsizetype from, qsizetype to) { return text.mid(from, to - from); };

    WrittenAttributePart part;
    skipBlanks();
    const qsizetype nameStart = token.start;
    part.open = piece(open, nameStart);
    qsizetype nameEnd = nameStart;
    while (token.start == nameEnd && isWordPiece(token) && operatorLength(token) == 0) {
        nameEnd = token.end;
        token = tokenizer.next();
    }
    part.name = piece(nameStart, nameEnd);
    part.test.name = part.name;
    if (part.name.isEmpty())
        return std::nullopt;
    skipBlanks();
    qsizetype valueEnd = nameEnd;   // where the blanks before "]" (or before the flag) begin
    if (!token.is(CssTokenType::CloseSquare)) {
        const qsizetype opLength = operatorLength(token);
        if (opLength == 0)
            return std::nullopt;
        part.beforeOperator = piece(nameEnd, token.start);
        part.op = text.mid(token.start, opLength);
        for (int kind = 1; kind <= int(AttributeTestKind::Substring); ++kind) {
            if (attributeOperator(AttributeTestKind(kind)) == part.op)
                part.test.kind = AttributeTestKind(kind);
        }
        const qsizetype opEnd = token.start + opLength;
        tokenizer.setPosition(opEnd);
        token = tokenizer.next();
        skipBlanks();
        part.afterOperator = piece(opEnd, token.start);
        const qsizetype valueStart = token.start;
        if (token.is(CssTokenType::String)) {
            if (token.unclosed)
                return std::nullopt;
            valueEnd = token.end;
            token = tokenizer.next();
        } else {
            valueEnd = valueStart;
            while (token.start == valueEnd && isWordPiece(token)) {
                valueEnd = token.end;
                token = tokenizer.next();
            }
        }
        part.value = piece(valueStart, valueEnd);
        part.test.value = UnquoteCssString(part.value);
        if (part.test.value.isEmpty())
            return std::nullopt;
        skipBlanks();
        if (token.is(CssTokenType::Ident)) {
            const QString flag = piece(token.start, token.end);
            if (flag.compare(QLatin1String("i"), Qt::CaseInsensitive) == 0)
                part.test.flag = AttributeCase::Insensitive;
            else if (flag.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0)
                part.test.flag = AttributeCase::Sensitive;
            else
                return std::nullopt;
            part.beforeFlag = piece(valueEnd, token.start);
            part.flag = flag;
            valueEnd = token.end;
            token = tokenizer.next();
            skipBlanks();
        }
    }
    if (!token.is(CssTokenType::CloseSquare))
        return std::nullopt;
    part.close = piece(valueEnd, token.end);
    if (end)
        *end = token.end;
    return part;
}

QString rewriteAttributePart(const WrittenAttributePart &written, const AttributeTest &test)
{
    if (test.name.isEmpty())
        return QString();
    const QString name = test.name == written.test.name ? written.name : test.name;
    if (test.kind == AttributeTestKind::Any || test.value.isEmpty())
        return written.open + name + written.close;
    const bool hadValue = written.test.kind != AttributeTestKind::Any;
    QString result = written.open + name;
    if (hadValue)
        result += written.beforeOperator;
    result += hadValue && test.kind == written.test.kind ? written.op : attributeOperator(test.kind);
    if (hadValue)
        result += written.afterOperator;
    result += hadValue && test.value == written.test.value ? written.value : valueLike(test.value, written.value);
    result += hadValue && test.flag == written.test.flag ? written.beforeFlag + written.flag : flagText(test.flag);
    return result + written.close;
}

QString attributePart(const AttributeTest &test)
{
    WrittenAttributePart fresh;
    fresh.open = QStringLiteral("[");
    fresh.close = QStringLiteral("]");
    return rewriteAttributePart(fresh, test);
}

qsizetype firstAttributeBracket(const QString &text)
{
    for (const CssToken &token : topLevelTokens(text)) {
        if (token.is(CssTokenType::OpenSquare))
            return token.start;
    }
    for (const CssToken &token : tokenizeCss(text)) {
        if (token.is(CssTokenType::OpenSquare))
            return token.start;
    }
    return -1;
}

std::optional<AttributeSelectorParts> splitAttributeSelector(const QString &text)
{
    const qsizetype open = firstAttributeBracket(text);
    const auto part = readAttributePart(text, open);
    if (!part)
        return std::nullopt;
    return AttributeSelectorParts{text.left(open), part->test};
}

// ------------------------------------------------------------------------------------------ leading element

qsizetype leadingElementLength(QStringView compound)
{
    // A name or "*", with "|" joining a namespace to it, each touching the one before.
    qsizetype end = 0;
    CssTokenizer tokenizer(compound);
    for (CssToken token = tokenizer.next(); token.start == end && !token.is(CssTokenType::End);
         token = tokenizer.next()) {
        if (!token.is(CssTokenType::Ident) && !token.isDelim(u'*') && !token.isDelim(u'|'))
            break;
        end = token.end;
    }
    return end;
}

QString withLeadingElement(const QString &compound, const QString &element)
{
    return element + compound.mid(leadingElementLength(compound));
}

qsizetype attributePartEnd(const QString &text, qsizetype open)
{
    if (open < 0 || open >= text.size() || text[open] != QLatin1Char('['))
        return -1;
    const qsizetype close = matchingBracket(text, open);
    return close < 0 ? -1 : close + 1;
}

// ------------------------------------------------------------------------------------------- CSS strings

std::optional<QString> readCssStringAt(const QString &text, qsizetype from, qsizetype *end)
{
    if (from < 0 || from >= text.size() || (text[from] != QLatin1Char('"') && text[from] != QLatin1Char('\'')))
        return std::nullopt;
    // A string left open (at the end, or cut by a line break) is not found.
    CssTokenizer tokenizer(text, from);
    const CssToken string = tokenizer.next();
    if (!string.is(CssTokenType::String) || string.unclosed)
        return std::nullopt;
    if (end)
        *end = string.end;
    return UnquoteCssString(text.sliced(string.start, string.length()));
}
