#pragma once

// The string table and the list utilities are built in parallel with these services. Until both are in the
// tree this header stands in with the few texts and the list splitting the services need; once they are, it
// only includes them.

#include <QString>
#include <QStringList>

#if __has_include("shell/StringTable.h")
#include "shell/StringTable.h"
#else
inline QString LoadResText(int id)
{
    switch (id) {
    case 1138: return QStringLiteral("<style type=\"text/css\" ^1>^0</style>");
    case 1140: return QStringLiteral("<link rel=\"^0\" type=\"text/css\" href=\"^1\" ^2 />");
    case 1600: return QStringLiteral("The file can't be saved because it is a read only file.");
    default: return QString();
    }
}
#endif

#if __has_include("model/TextUtils.h")
#include "model/TextUtils.h"
#else
inline QStringList SplitToCollection(const QString &text, const QString &delimiter)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    qsizetype pieceStart = 0;
    const qsizetype length = text.size();
    for (qsizetype p = 0; p < length; ++p) {
        if (p > pieceStart && QStringView(text).mid(p).startsWith(delimiter)) {
            items << text.mid(pieceStart, p - pieceStart);
            pieceStart = p + delimiter.size();
        }
    }
    items << text.mid(pieceStart);
    return items;
}

inline QString JoinCollection(const QStringList &items, const QString &separator)
{
    return items.join(separator);
}
#endif
