#include "properties/FontFamilyList.h"

#include "model/CssTokens.h"
#include "model/TextUtils.h"
#include "shell/StringTable.h"

QStringList splitFontFamilyValue(const QString &value)
{
    // Cut at the commas between names: a comma inside a quoted name or a var() is part of it.
    QStringList rows;
    for (const QString &piece : splitTopLevelText(value, u','))
        rows << TrimWhitespace(piece);
    return rows;
}

QString joinFontFamilyRows(const QStringList &rows)
{
    QString text;
    for (const QString &row : rows)
        text += row + QStringLiteral(", ");
    if (text.size() >= 3)
        text.chop(2);
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return text.mid(blanks);
}

QStringList fixedFontSet(int set)
{
    // The generic families, web, Windows and Mac sets are string-table entries 1133..1136.
    constexpr int kFirstSetEntry = 1133;
    if (set < 1 || set > 4)
        return {};
    return SplitToCollection(LoadResText(kFirstSetEntry + set - 1), QStringLiteral("/ "));
}

QString fontListEntry(const QString &font)
{
    return font.contains(u' ') ? AddQuotes(font) : font;
}
