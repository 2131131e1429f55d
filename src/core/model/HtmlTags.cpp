#include "model/HtmlTags.h"

#include "model/TextUtils.h"
#include "shell/HtmlTokens.h"
#include "shell/StringTable.h"

QStringList GetHTMLElementNames(const QString &html)
{
    // The page's own tokenizer: a ">" inside a quoted value ends no tag, and comments and the text of script and
    // style elements hold no tags.
    QStringList names;
    ForEachHtmlToken(html, [&](const HtmlToken &token) {
        if (token.kind == HtmlToken::StartTag) {
            // A tag cut short at the next "<" has no ">" of its own.
            const qsizetype inside = (token.cutShort ? token.end : token.end - 1) - (token.start + 1);
            names.append(html.mid(token.start + 1, inside));
        }
        return true;
    });
    return names;
}

QString GetAttributeValue(const QString &tagText, const QString &attributeName)
{
    const QString tag = QLatin1Char('<') + StripLeadingWhitespace(tagText) + QLatin1Char('>');
    const QByteArray name = attributeName.toLower().toLatin1();
    QString value;
    ForEachHtmlToken(tag, [&](const HtmlToken &token) {
        if (token.kind == HtmlToken::StartTag)
            value = token.value(QLatin1String(name));
        return false;   // the tag is the first token, or none
    });
    return value;
}

bool IsBlockContainerElement(const QString &elementName)
{
    return SplitToCollection(LoadResText(1131), QStringLiteral(" ")).contains(elementName.toLower());
}

bool IsListItemElement(const QString &elementName)
{
    return elementName.toLower() == u"li";
}

bool IsTableDisplayValue(const QString &text)
{
    const QString lower = text.toLower();
    return lower == u"table" || lower == u"inline-table";
}
