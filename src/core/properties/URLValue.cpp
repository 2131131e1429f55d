#include "properties/URLValue.h"

#include <optional>

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/CssValueSyntax.h"
#include "properties/CssStrings.h"
#include "properties/DeclarationValue.h"


#include "shell/HtmlPages.h"
#include "shell/TextFiles.h"

namespace {
// The quoted string a text opens with, as CSS reads it (CssTokens): its length, or -1 when the text opens with
// no string or the string is never closed (cut by a line break, or still open at the end).
qsizetype leadingStringLength(const QString &text)
{
    const QString probe = text + QLatin1Char('\n');
    CssTokenizer tokens(probe);
    const CssToken first = tokens.next();
    return first.is(CssTokenType::String) && first.end <= text.size() ? first.length() : -1;
}
} // namespace

namespace {
// The text between the brackets of the first url() of a value, as the tokenizer reads it (a ")" or ";" in its
// string or after a backslash ends nothing; a url() inside a comment or a string is none); nothing without one.
std::optional<QString> firstURLInside(const QString &text)
{
    CssTokenizer tokens(text);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        const QStringView written = QStringView(text).sliced(t.start, t.length());
        if (t.is(CssTokenType::Url) || t.is(CssTokenType::BadUrl)) {
            // Unquoted: to its ")" (to the end of the text when it is never closed). One written with escapes
            // gives the address it stands for, as a quoted one does, so that writing it back quotes it.
            const bool closed = written.endsWith(u')');
            const QString inside = written.sliced(4, written.size() - 4 - (closed ? 1 : 0)).toString();
            return inside.contains(u'\\') && t.is(CssTokenType::Url) ? UnquoteCssString(inside.trimmed()) : inside;
        }
        if (t.is(CssTokenType::Function) && written.compare(QLatin1String("url("), Qt::CaseInsensitive) == 0) {
            const qsizetype close = matchingBracket(text, t.start);
            return text.mid(t.end, (close < 0 ? text.size() : close) - t.end);
        }
    }
    return std::nullopt;
}
} // namespace

QString StripURL(const QString &text)
{
    // An image function around its addresses (image-set(url(a.png) 1x, url(b.png) 2x)) is no one address: it is
    // shown whole, so nothing in it is lost by showing one of its images.
    const QString trimmed = text.trimmed();
    const CssValueComponents parts = readValueComponents(trimmed);
    if (parts.items.size() == 1 && parts.items[0].kind == CssValueComponent::Function
        && parts.items[0].name.in(trimmed).compare(QLatin1String("url"), Qt::CaseInsensitive) != 0)
        return trimmed;
    const std::optional<QString> inside = firstURLInside(text);
    QString rest = inside.value_or(text);
    if (!inside && IsCssFunctionValue(text.trimmed())) {
        // A gradient or another image function is no address: shown whole, brackets and all.
        return text.trimmed();
    }

    // A url() holding a string (in either quote, blanks around it) stands for the address the string holds,
    // as CSS reads it.
    const QString string = inside ? rest.trimmed() : rest;
    if (string.startsWith(QLatin1Char('"')) || (inside && string.startsWith(QLatin1Char('\'')))) {
        const qsizetype length = leadingStringLength(string);
        // The address the string stands for, whole (a data: address with its ";" and all); writing it back
        // quotes it again where CSS needs it.
        if (length > 0)
            return UnquoteCssString(string.left(length));
    }

    // A value that is no url() is cut before its first ")".
    const qsizetype close = inside ? -1 : rest.indexOf(QLatin1Char(')'));
    if (close >= 0)
        rest.truncate(close);
    if (rest.startsWith(QLatin1Char('"')))
        rest.remove(0, 1);
    if (rest.endsWith(QLatin1Char('"')))
        rest.chop(1);
    return rest;
}

namespace {
// Whether the text is exactly one quoted CSS string.
bool isWholeCssString(const QString &text)
{
    return !text.isEmpty() && leadingStringLength(text) == text.size();
}
} // namespace

QString URLFieldValue(const QString &typed, const QStringList &keywords)
{
    // Blanks around an address are no part of it (CSS drops them inside url()); quoting must not keep them.
    const QString fieldText = typed.trimmed();
    if (fieldText.isEmpty())
        return QString();
    if (keywords.contains(fieldText))
        return fieldText;
    if (fieldText.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("none");
    // An image function (a gradient) or a url() typed whole stands as written when it cannot end the
    // declaration.
    if (IsCssFunctionValue(fieldText))
        return fieldText;
    // A typed address never ends its url(), its declaration or its rule: what CSS cannot take unquoted is
    // quoted, and a text that already is one whole quoted string stays as it is.
    return QStringLiteral("url(") + (isWholeCssString(fieldText) ? fieldText : QuotedURLAddress(fieldText))
           + QLatin1Char(')');
}

QStringList URLFieldEntries(int propertyNumber, const QStringList &sheetURLs, const QStringList &keywords)
{
    if (propertyNumber == 1)
        return {};
    QStringList entries{QString(), QStringLiteral("none")};
    // "none" heads the list already: a sheet that writes it, or a keyword list that names it, adds nothing; an
    // address the sheet uses twice is listed once.
    auto add = [&entries](const QString &entry) {
        if (!entries.contains(entry))
            entries << entry;
    };
    for (const QString &address : sheetURLs)
        add(StripURL(address));
    for (const QString &keyword : keywords)
        add(keyword);
    return entries;
}

bool URLAddressNeedsQuotes(const QString &address)
{
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == 0x7F || u == u'(' || u == u')' || u == u'"' || u == u'\'' || u == u'\\' || u == u';'
            || u == u'{' || u == u'}')
            return true;
    }
    return false;
}

QString QuotedURLAddress(const QString &address)
{
    if (!URLAddressNeedsQuotes(address))
        return address;
    // Inside the quotes a ";" is part of the address (data:image/gif;base64,...): the sheet's readers pass
    // over strings, so it stays as written; "{" and "}" are still escaped.
    return QuoteCssString(address, false);
}

bool IsImageFunctionValue(const QString &text)
{
    // One token from the first character to the last: an unquoted url( whole, or a function whose bracket
    // closes at the very end ("url(a), url(b)" is two functions, "url(a) b)" one with something after it).
    CssTokenizer tokens(text);
    const CssToken first = tokens.next();
    if (first.is(CssTokenType::Url))
        return first.end == text.size() && text.endsWith(QLatin1Char(')'));
    if (!first.is(CssTokenType::Function) || matchingBracket(text, first.start) != text.size() - 1)
        return false;
    const QString name = text.first(first.end - 1).toLower();
    static const QStringList names{QStringLiteral("url"),        QStringLiteral("image"),
                                   QStringLiteral("image-set"),  QStringLiteral("-webkit-image-set"),
                                   QStringLiteral("cross-fade"), QStringLiteral("element")};
    return name.endsWith(QLatin1String("gradient")) || names.contains(name);
}

bool IsCssFunctionValue(const QString &text)
{
    // Layers ("linear-gradient(...), url(a.png)") are image functions too, each between top-level commas.
    const std::vector<CssRange> layers = splitTopLevel(text, u',');
    if (layers.empty() || !IsSafeDeclarationValue(text))
        return false;
    for (const CssRange &layer : layers) {
        if (!IsImageFunctionValue(layer.in(text).toString()))
            return false;
    }
    return true;
}

QString FieldTextForFile(const QString &styleSheetFile, const QString &filePath)
{
    const QString address = styleSheetFile.isEmpty() ? filePath : MakeRelativeURL(styleSheetFile, filePath);
    return QuotedURLAddress(address);
}

bool FilterAcceptsFile(const QString &filter, const QString &filePath)
{
    const QString extension = GetExtensionName(filePath);
    return !extension.isEmpty() && filter.contains(extension, Qt::CaseSensitive);
}

namespace {

bool isImageFunctionName(const QString &lowerName)
{
    static const QStringList names{QStringLiteral("url"),        QStringLiteral("src"),
                                   QStringLiteral("image"),      QStringLiteral("image-set"),
                                   QStringLiteral("cross-fade"), QStringLiteral("element"),
                                   QStringLiteral("paint")};
    return names.contains(lowerName) || lowerName.endsWith(QLatin1String("gradient"));
}

// Whether a text opens as CSS of its own rather than an address: with a function of CSS values (a var(),
// env() or attr(), a math function, an image function, a vendor's function) or an unquoted url(.
bool opensAsCssFunction(const QString &text)
{
    CssTokenizer tokens(text);
    const CssToken first = tokens.next();
    if (first.is(CssTokenType::Url) || first.is(CssTokenType::BadUrl))
        return true;
    if (!first.is(CssTokenType::Function))
        return false;
    const QString name = text.mid(first.start, first.length() - 1);
    return isDeferredValueFunction(name + QStringLiteral("()")) || isImageFunctionName(name.toLower())
           || isVendorPrefixedName(name.toLower());
}

// Whether a value is one the property's grammar takes, or one only a browser can judge that holds a var() or a
// vendor's function: either stands as typed.
bool isWholeValueOf(const QString &property, const QString &text)
{
    if (property.isEmpty() || !IsSafeDeclarationValue(text))
        return false;
    const CssFit fit = CssSyntaxData::program().fits(property, text);
    if (fit == CssFit::Fits)
        return true;
    if (fit != CssFit::Undecided)
        return false;
    const CssValueComponents parts = readValueComponents(text);
    if (parts.unclosed || parts.items.empty())
        return false;
    for (const CssValueComponent &c : parts.items) {
        if (c.kind == CssValueComponent::Bad)
            return false;
    }
    // A var() decides nothing, but what stands beside it may rule out every value it could stand for (a letter
    // typed after a var() shown whole): such a text is no value of the property. A vendor's word or function
    // the grammar cannot read at all stays the browser's to judge.
    int substitutions = 0;
    for (const CssValueComponent &c : parts.items)
        substitutions += isDeferredValueFunction(c.range.in(text)) ? 1 : 0;
    // (Past three the readings are too many to try: the browser's to judge too.)
    return substitutions == 0 || substitutions > 3 || CssSyntaxData::program().partsOf(property, text, {}).fits;
}

QString functionName(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    return open > 0 ? text.left(open) + QStringLiteral("()") : text;
}

} // namespace

URLFieldReading ReadURLField(const QString &value)
{
    URLFieldReading reading;
    const QString trimmed = value.trimmed();
    const CssValueComponents parts = readValueComponents(trimmed);
    if (parts.items.size() != 1 || parts.unclosed) {
        reading.text = StripURL(value);
        reading.address = firstURLInside(value).has_value();
        return reading;
    }
    const CssValueComponent &only = parts.items.front();
    switch (only.kind) {
    case CssValueComponent::Url:
        reading.text = StripURL(trimmed);
        reading.address = true;
        return reading;
    case CssValueComponent::Ident:
        reading.text = trimmed;
        return reading;
    case CssValueComponent::Function: {
        const QString name = only.name.in(trimmed).toString().toLower();
        if (name == QLatin1String("url") || name == QLatin1String("src")) {
            const QString inner = only.inner.in(trimmed).toString();
            const CssValueComponents args = readValueComponents(inner);
            if (!args.items.empty() && args.items.front().kind == CssValueComponent::String) {
                const CssRange string = args.items.front().range;
                reading.text = UnquoteCssString(string.in(inner).toString());
                reading.address = true;
                // What follows the address inside the brackets: kept by every change of the address.
                reading.modifiers = inner.mid(string.end).trimmed();
                return reading;
            }
            reading.text = StripURL(trimmed);
            reading.address = true;
            return reading;
        }
        reading.text = trimmed;
        reading.note = QStringLiteral("The value is %1, no address: the field shows it as written. An address or "
                                      "a whole value typed in its place replaces it.")
                           .arg(functionName(trimmed));
        return reading;
    }
    default:
        reading.text = StripURL(value);
        return reading;
    }
}

URLFieldWrite URLFieldValueFor(const QString &typed, const QStringList &keywords, const QString &property,
                               const QString &modifiers)
{
    const QString fieldText = typed.trimmed();
    if (fieldText.isEmpty() || keywords.contains(fieldText)
        || fieldText.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 || property.isEmpty())
        return {URLFieldValue(typed, keywords), QString()};
    if (isWholeValueOf(property, fieldText))
        return {fieldText, QString()};
    if (opensAsCssFunction(fieldText)) {
        return {QString(), QStringLiteral("\"%1\" is no address and no value of %2: nothing was written. Type an "
                                          "address, or a whole value of %2.")
                               .arg(fieldText.size() > 60 ? fieldText.left(57) + QStringLiteral("...") : fieldText,
                                    property)};
    }
    if (!modifiers.isEmpty()) {
        // A url() with modifiers holds its address as a string.
        const QString address = leadingStringLength(fieldText) == fieldText.size() ? fieldText
                                                                                   : QuoteCssString(fieldText, false);
        return {QStringLiteral("url(") + address + QLatin1Char(' ') + modifiers + QLatin1Char(')'), QString()};
    }
    return {URLFieldValue(typed, keywords), QString()};
}
