#include "wizards/WizardFields.h"

#include <QRegularExpression>

#include "model/ValueChecker.h"
#include "properties/DeclarationValue.h"
#include "shell/TemplateText.h"

namespace {

bool isNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    return number.match(text).hasMatch();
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

// Good markup for a text that sits inside a link or a span of the generated HTML: plain text ("<" and "&" that
// open nothing stand as they are), and inline elements that close what they open. Comments, declarations,
// processing instructions, an end tag without its start tag and any other element are refused: each of them
// can end the element around the text, swallow the rest of the page or change how the page is read.
bool isGoodMarkup(const QString &text)
{
    QStringList open;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'<' || i + 1 >= n)
            continue;
        const QChar next = text[i + 1];
        if (next == u'!' || next == u'?')
            return false;
        const bool end = next == u'/';
        const qsizetype nameStart = i + (end ? 2 : 1);
        if (nameStart >= n || !isAsciiLetter(text[nameStart])) {
            if (end)
                return false;   // "</" followed by anything else is still read as markup by browsers
            continue;           // "a < b": a plain "<"
        }
        qsizetype j = nameStart;
        while (j < n && (text[j].isLetterOrNumber() || text[j] == u'-'))
            ++j;
        const QString name = text.mid(nameStart, j - nameStart).toLower();
        // The rest of the tag, to its ">", with quoted attribute values passed over.
        QChar quote;
        bool selfClosing = false;
        for (; j < n; ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'<') {
                return false;
            } else if (c == u'>') {
                selfClosing = j > 0 && text[j - 1] == u'/';
                break;
            }
        }
        if (j >= n)
            return false;   // a tag left open takes in whatever follows the text
        if (!isInlineElement(name))
            return false;
        if (end) {
            if (open.isEmpty() || open.last() != name)
                return false;
            open.removeLast();
        } else if (!selfClosing && !isVoidElement(name)) {
            open << name;
        }
        i = j;
    }
    return open.isEmpty();
}

bool isGoodSelector(const QString &text)
{
    // The sheet's reader takes "@import" and "@media" for at-rules wherever they stand, and a comment or a
    // "<" has no place in a selector typed here.
    return IsSafeDeclarationValue(text) && !text.contains(u'@') && !text.contains(QLatin1String("/*"))
           && !text.contains(u'<') && !hasControlCharacter(text);
}

} // namespace

QString WizardFieldProblem(WizardField kind, const QString &text, const QString &property)
{
    switch (kind) {
    case WizardField::Number:
        if (text.isEmpty() || isNumber(text))
            return QString();
        return QStringLiteral("Type a number of pixels, such as 10.");
    case WizardField::Length: {
        const QString value = text.trimmed();
        if (value.isEmpty() || isBareNumber(value))
            return QString();
        if (IsSafeDeclarationValue(value) && !value.contains(u'<') && !hasControlCharacter(value)
            && IsValidPropertyValue(property, value))
            return QString();
        return QStringLiteral("Type a length, such as 10 (pixels), 1em or 5%.");
    }
    case WizardField::ClassName:
        if (text.isEmpty())
            return QStringLiteral("Type the name of the class.");
        if (text.startsWith(u'.'))
            return QStringLiteral("Type the class name without its full stop.");
        for (QChar c : text) {
            if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F)
                return QStringLiteral("A class name is one word: it may not hold blanks or line breaks.");
        }
        return QString();
    case WizardField::Selector:
        if (isGoodSelector(text))
            return QString();
        return QStringLiteral("Type an element, a class (.name) or an ID (#name); \"{\", \"}\", \";\", \"@\", \"<\", "
                              "comments and unclosed quotes or brackets can't be used.");
    case WizardField::Value:
        if (text.isEmpty() || (IsSafeDeclarationValue(text) && !hasControlCharacter(text)))
            return QString();
        return QStringLiteral("This value would end its declaration.");
    case WizardField::Markup:
        if (isGoodMarkup(text))
            return QString();
        return QStringLiteral("This text would break the page: it may hold plain text and inline elements such as "
                              "<b>...</b> that are closed again, but no comments or other elements.");
    }
    return QString();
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
    return isGoodMarkup(text) ? text : HtmlEscape(text);
}
