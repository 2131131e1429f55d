#include "model/HtmlTags.h"

#include "model/TextUtils.h"
#include "shell/StringTable.h"

namespace {

// Lower-cases character by character, so positions in the result are positions in the original.
QString lowerKeepingPositions(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower)
        c = c.toLower();
    return lower;
}

} // namespace

QStringList GetHTMLElementNames(const QString &html)
{
    QStringList names;
    bool tagOpen = false;
    qsizetype tagStart = 0;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == u'<' && (i + 1 >= html.size() || html.at(i + 1) != u'/')) {
            tagOpen = true;
            tagStart = i;
        } else if (c == u'>' && tagOpen) {
            names.append(html.mid(tagStart + 1, i - tagStart - 1));
            tagOpen = false;
        }
    }
    return names;
}

QString GetAttributeValue(const QString &tagText, const QString &attributeName)
{
    const QString tag = StripLeadingWhitespace(tagText);
    const QString needle = attributeName + u'=';
    const qsizetype found = lowerKeepingPositions(tag).indexOf(needle);
    if (found < 0)
        return QString();
    const qsizetype start = found + needle.size();
    qsizetype end = start;
    while (end < tag.size() && !isWhitespaceCode(tag.at(end)))
        ++end;
    return RemoveQuotes(tag.mid(start, end - start));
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
