/*
 * Builds six fixed value lists on first use and answers membership questions against them.
 * Property lists come from slash-separated literals, colour lists from string-table text split on
 * blanks. Each list is a function-local static made on its first call, and InitValueLists calls
 * all six to make them up front.
 */
#include "model/ValueLists.h"

#include "shell/StringTable.h"

namespace {

KeyedCollection fromLiteral(const char *literal)
{
    return SplitToKeyedCollection(QString::fromLatin1(literal), QStringLiteral("/"));
}

KeyedCollection fromEntry(int id)
{
    // The entry's text is split on single blanks, not on "/" as the literals are.
    return SplitToKeyedCollection(LoadResText(id), QStringLiteral(" "));
}

} // namespace

const KeyedCollection &ColorPropertyList()
{
    static const KeyedCollection list = fromLiteral("color/background-color");
    return list;
}

const KeyedCollection &SignedLengthPropertyList()
{
    static const KeyedCollection list =
        fromLiteral("letter-spacing/word-spacing/text-indent/vertical-align/top/left/bottom/right/margin/"
                    "margin-top/margin-left/margin-bottom/margin-right/");
    return list;
}

const KeyedCollection &UnsignedLengthPropertyList()
{
    static const KeyedCollection list =
        fromLiteral("font-size/line-height/padding/padding-top/padding-left/padding-bottom/padding-right/width/"
                    "height/min-width/min-height/max-width/background-position/");
    return list;
}

const KeyedCollection &URLPropertyList()
{
    static const KeyedCollection list = fromLiteral("background-image/list-style-image/cursor");
    return list;
}

const KeyedCollection &ColorNameList()
{
    static const KeyedCollection list = fromEntry(1129);
    return list;
}

const KeyedCollection &SystemColorList()
{
    static const KeyedCollection list = fromEntry(1130);
    return list;
}

void InitValueLists()
{
    // Calling each accessor once builds its static; later calls return that same list.
    ColorPropertyList();
    SignedLengthPropertyList();
    UnsignedLengthPropertyList();
    URLPropertyList();
    ColorNameList();
    SystemColorList();
}

bool CollectionContains(const QStringList &list, const QString &text)
{
    return list.contains(text);
}

bool CollectionContains(const KeyedCollection &list, const QString &text)
{
    return list.items().contains(text);
}

bool CollectionHasKey(const KeyedCollection &list, const QString &key)
{
    return list.containsKey(key);
}

QString StripImportant(const QString &value)
{
    // Any case of "!import" matches, so "!Important" counts too; the first hit wins.
    const qsizetype p = value.indexOf(QLatin1String("!import"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return value;
    // For "red !important", p is 4 and the trimmed "red" comes back.
    return TrimWhitespace(QStringView(value).left(p));
}

bool IsColorProperty(const QString &propertyName)
{
    return CollectionHasKey(ColorPropertyList(), propertyName);
}

bool IsURLProperty(const QString &propertyName)
{
    // Exact item comparison, unlike IsColorProperty's key lookup.
    return CollectionContains(URLPropertyList(), propertyName);
}
