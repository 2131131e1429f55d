#include "wizards/WizardFields.h"

#include <QRegularExpression>

#include "model/CssTokens.h"
#include "model/SelectorValidity.h"
#include "model/ValueChecker.h"
#include "properties/DeclarationValue.h"
#include "shell/HtmlTokens.h"
#include "shell/TemplateText.h"

namespace {

// The largest number a number field takes: far beyond any width or margin a page needs, and well inside what
// every browser keeps exactly (larger lengths are cut down to the browser's own limit, so the page would not
// get the number typed).
constexpr qint64 kLargestNumber = 1000000;

bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isTooLarge(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    const QStringView significant = digits.sliced(first);
    return significant.size() > 7 || significant.toLongLong() > kLargestNumber;
}

// Why the text is no whole number from 0 to kLargestNumber, in plain digits; "" when it is one. Each way people
// write a number that is not that gets its own reason, so the user sees what to change.
QString numberProblem(const QString &text)
{
    if (isDigits(text))
        return isTooLarge(text) ? QStringLiteral("This number is too large: type a number from 0 to %1.")
                                      .arg(kLargestNumber)
                                : QString();
    static const QRegularExpression signedNumber(QStringLiteral("^[+-][0-9.]"));
    static const QRegularExpression exponent(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)[eE][+-]?[0-9]+$"));
    static const QRegularExpression fraction(QStringLiteral("^([0-9]+\\.[0-9]*|\\.[0-9]+)$"));
    if (signedNumber.match(text).hasMatch())
        return QStringLiteral("Type the number without a sign: a number from 0 to %1, such as 10.").arg(kLargestNumber);
    if (exponent.match(text).hasMatch())
        return QStringLiteral("Type the number in plain digits, such as 1000 (not 1e3).");
    if (fraction.match(text).hasMatch())
        return QStringLiteral("Type a whole number, such as 10.");
    if (text.trimmed() != text && isDigits(text.trimmed()))
        return QStringLiteral("Type the number without blanks around it.");
    return QStringLiteral("Type a number in digits, such as 10.");
}

bool isBareNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return number.match(text).hasMatch();
}

bool hasControlCharacter(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// Inline elements a link or breadcrumb text may hold: phrasing markup that cannot end the paragraph, the link or
// the page around it. A link inside a link is no link, so "a" is not among them.
bool isInlineElement(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("abbr"), QStringLiteral("acronym"), QStringLiteral("b"),      QStringLiteral("bdi"),
        QStringLiteral("bdo"),  QStringLiteral("big"),     QStringLiteral("cite"),   QStringLiteral("code"),
        QStringLiteral("data"), QStringLiteral("dfn"),     QStringLiteral("em"),     QStringLiteral("font"),
        QStringLiteral("i"),    QStringLiteral("kbd"),     QStringLiteral("mark"),   QStringLiteral("q"),
        QStringLiteral("s"),    QStringLiteral("samp"),    QStringLiteral("small"),  QStringLiteral("span"),
        QStringLiteral("strike"), QStringLiteral("strong"), QStringLiteral("sub"),   QStringLiteral("sup"),
        QStringLiteral("time"), QStringLiteral("tt"),      QStringLiteral("u"),      QStringLiteral("var"),
        QStringLiteral("img"),  QStringLiteral("br"),      QStringLiteral("wbr")};
    return names.contains(name);
}

bool isVoidElement(const QString &name)
{
    return name == QLatin1String("img") || name == QLatin1String("br") || name == QLatin1String("wbr");
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Why the text is no good markup for a link or a span of the generated HTML ("" when it is): good is plain text
// ("<" and "&" that open nothing stand as they are), and inline elements that close what they open. Comments, declarations,
// processing instructions, an end tag without its start tag and any other element are refused: each of them
// can end the element around the text, swallow the rest of the page or change how the page is read. The text is
// read as a browser's tokenizer reads it (shell/HtmlTokens.h): a tag's name runs to a blank, "/" or ">", so
// "<b=x>" is an element "b=x", no "b".
QString markupProblem(const QString &text)
{
    const QString general = QStringLiteral("This text would break the page: it may hold plain text and inline "
                                           "elements such as <b>...</b> that are closed again, but no comments or "
                                           "other elements.");
    QStringList open;
    QString problem;
    qsizetype readTo = 0;
    ForEachHtmlToken(text, [&](const HtmlToken &token) {
        readTo = token.contentEnd >= 0 ? token.contentEnd : token.end;
        // Comments, declarations, "<?", "</ ..." and a tag that runs into the next "<" (a browser takes it on to
        // the next ">", taking in what follows).
        if (token.kind == HtmlToken::Comment || token.cutShort || !isInlineElement(token.name)) {
            problem = general;
            return false;
        }
        if (token.kind == HtmlToken::EndTag) {
            if (open.isEmpty() || open.last() != token.name) {
                problem = general;
                return false;
            }
            open.removeLast();
        } else if (token.selfClosing && !isVoidElement(token.name)) {
            // HTML reads "<b/>" as "<b>": the element is never closed and everything after the text takes it on.
            problem = QStringLiteral("<%1/> does not close itself in HTML: write <%1>...</%1> around the text.")
                          .arg(token.name);
            return false;
        } else if (!isVoidElement(token.name)) {
            open << token.name;
        }
        return true;
    });
    if (!problem.isEmpty())
        return problem;
    // A tag the text ends in the middle of is no token: it would take in whatever follows the text.
    for (qsizetype i = text.indexOf(u'<', readTo); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'<', i + 1)) {
        const QChar next = text[i + 1];
        if (isAsciiLetter(next) || next == u'/' || next == u'!' || next == u'?')
            return general;
    }
    if (!open.isEmpty())
        return QStringLiteral("<%1> is never closed: add </%1> after the text it applies to.").arg(open.last());
    return QString();
}

// Why the text cannot stand before " a:link" as the element the links are inside; "" when it can. It is read as
// a browser reads a selector, and read again with the links' part after it, so an end that would run into that
// part (a trailing backslash, an open comment) is caught as well as a text that is no selector at all.
QString selectorProblem(const QString &text, const QStringList &declaredPrefixes)
{
    if (text.isEmpty())
        return QString();   // the bare " a:link" the descendent links have always begun with
    if (hasControlCharacter(text))
        return QStringLiteral("A selector here is one line: it may not hold line breaks or tabs.");
    // Read as a browser reads it: a pseudo-class it does not know, an undeclared namespace prefix or an An+B it
    // cannot read drops the rules as surely as a bracket left open.
    const QString dropped = selectorDroppedBecause(text, declaredPrefixes);
    if (!dropped.isEmpty())
        return QStringLiteral("Browsers would drop this selector: %1.").arg(dropped);
    const SelectorReading reading = readSelectorList(text);
    if (reading.selectors.size() != 1)
        return QStringLiteral("Type one selector: with a list such as \"p, ul\" the style would also go to the p "
                              "elements themselves.");
    const SelectorReading withLinks = readSelectorList(QString(text + QStringLiteral(" a:link")));
    if (!withLinks.ok() || withLinks.selectors.size() != 1
        || withLinks.selectors.front().compounds.size() != reading.selectors.front().compounds.size() + 1)
        return QStringLiteral("The end of this selector would run into the links written after it.");
    // The sheet's statement reader takes "@media" for an at-rule wherever it stands, and the rule may be
    // embedded in a page: an "@", a "<" or a comment has no place in the element typed here, even quoted.
    if (text.contains(u'@') || text.contains(u'<') || text.contains(QLatin1String("/*"))
        || !IsSafeDeclarationValue(text))
        return QStringLiteral("\"@\", \"<\" and comments can't be used in this selector.");
    return QString();
}

// Why the name cannot be the class of "a.name:link"; "" when it can. The name is written escaped (WizardClassName)
// and the selector it makes is read back as a browser reads it.
QString classNameProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Type the name of the class.");
    if (text.startsWith(u'.'))
        return QStringLiteral("Type the class name without its full stop.");
    for (QChar c : text) {
        if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("A class name is one word: it may not hold blanks or line breaks.");
    }
    const SelectorReading reading = readSelectorList(QString(QStringLiteral("a.") + WizardClassName(text)
                                                             + QStringLiteral(":link")));
    if (!reading.ok() || reading.selectors.size() != 1 || reading.selectors.front().compounds.size() != 1
        || reading.selectors.front().compounds.front().simples.size() != 3
        || reading.selectors.front().compounds.front().simples[1].name != text)
        return QStringLiteral("This name can't be written as a class name.");
    return QString();
}

} // namespace

QString WizardFieldProblem(WizardField kind, const QString &text, const QString &property)
{
    switch (kind) {
    case WizardField::Number:
        return text.isEmpty() ? QString() : numberProblem(text);
    case WizardField::Length: {
        const QString value = text.trimmed();
        if (value.isEmpty())
            return QString();
        if (isBareNumber(value)) {
            // A bare number gets "px": it must be one a browser keeps as typed.
            const QStringView digits = QStringView(value).sliced(value[0] == u'-' || value[0] == u'+' ? 1 : 0);
            const QStringView whole = digits.first(digits.indexOf(u'.') < 0 ? digits.size() : digits.indexOf(u'.'));
            if (!whole.isEmpty() && isTooLarge(whole))
                return QStringLiteral("This number is too large: type a length up to %1 pixels.").arg(kLargestNumber);
            // The number is written in pixels: the property must take it so ("padding" takes no negative one).
            if (!property.isEmpty() && !IsValidPropertyValue(property, value + QStringLiteral("px")))
                return value.startsWith(u'-') ? QStringLiteral("The %1 can't be negative: type 0 or more.").arg(property)
                                              : QStringLiteral("Type a length, such as 10 (pixels), 1em or 5%.");
            return QString();
        }
        if (IsSafeDeclarationValue(value) && !value.contains(u'<') && !hasControlCharacter(value)
            && IsValidPropertyValue(property, value))
            return QString();
        return QStringLiteral("Type a length, such as 10 (pixels), 1em or 5%.");
    }
    case WizardField::ClassName:
        return classNameProblem(text);
    case WizardField::Selector:
        return selectorProblem(text, {});
    case WizardField::Value:
        if (text.isEmpty() || (IsSafeDeclarationValue(text) && !hasControlCharacter(text)))
            return QString();
        return QStringLiteral("This value would end its declaration.");
    case WizardField::Markup:
        return markupProblem(text);
    }
    return QString();
}

QString WizardSelectorProblem(const QString &text, const QStringList &declaredPrefixes)
{
    return selectorProblem(text, declaredPrefixes);
}

bool IsWizardFieldText(WizardField kind, const QString &text, const QString &property)
{
    return WizardFieldProblem(kind, text, property).isEmpty();
}

QString WizardClassName(const QString &name)
{
    // The sheet's reader ends a statement at an escaped "{", "}" or ";" as at the real one, acts on "@media"
    // wherever it stands and may take an escaped quote for the start of a string; the selector readers split at
    // blanks. So every character escaped is written as a six-digit hexadecimal escape, which needs no blank
    // after it: the name holds nothing but name characters, backslashes and hex digits.
    const QString escaped = CssIdentifier(name);
    QString out;
    out.reserve(escaped.size());
    auto hex = [&out](uint code) { out += QStringLiteral("\\%1").arg(code, 6, 16, QLatin1Char('0')); };
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped[i];
        if (c != u'\\' || i + 1 >= escaped.size()) {
            out += c;
            continue;
        }
        if (!isHexDigit(escaped[i + 1])) {
            hex(escaped[++i].unicode());
            continue;
        }
        // A hexadecimal escape of CssIdentifier's: its digits and the one blank that ends it.
        qsizetype j = i + 1;
        while (j < escaped.size() && j < i + 7 && isHexDigit(escaped[j]))
            ++j;
        hex(escaped.mid(i + 1, j - i - 1).toUInt(nullptr, 16));
        if (j < escaped.size() && escaped[j] == u' ')
            ++j;
        i = j - 1;
    }
    return out;
}

QStringList WizardValueChoices(const QStringList &values)
{
    QStringList kept;
    for (const QString &value : values) {
        if (IsWizardFieldText(WizardField::Value, value))
            kept << value;
    }
    return kept;
}

QString WizardMarkupText(const QString &text)
{
    return markupProblem(text).isEmpty() ? text : HtmlEscape(text);
}
