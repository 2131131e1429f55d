#include "properties/DeclarationList.h"

#include "model/StatementList.h"
#include "model/TextUtils.h"

DeclarationList BuildPaletteDeclarationList(const QString &block)
{
    DeclarationList list;
    // Rules nested in the block are none of its declarations.
    QString t = blankNestedRules(block);
    if (t.size() < 2 || t == QLatin1String("{}"))
        return list;
    if (t.startsWith(QLatin1Char('{')))
        t.remove(0, 1);
    // One character after a closing brace (a block passed with its line break) is dropped; a closing brace
    // that ends the text stays and ends the last piece like a ";".
    if (t.size() >= 2 && t.at(t.size() - 2) == QLatin1Char('}'))
        t.chop(1);

    qsizetype pieceStart = 0;
    for (const BlockStop &stop : declarationBlockStops(t)) {
        if (stop.comment) {
            list << TrimWhitespace(t.mid(pieceStart, stop.end - pieceStart));
            pieceStart = stop.end;
            continue;
        }
        const QString piece = t.mid(pieceStart, stop.start - pieceStart);
        if (!piece.isEmpty() && piece != QLatin1String("}")) {
            list << TrimWhitespace(piece);
            pieceStart = stop.end;
        }
    }
    return list;
}

QStringList DeclaredPropertyNames(const DeclarationList &list)
{
    QStringList names;
    for (const QString &item : list) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            names << TrimWhitespace(item.left(colon));
    }
    return names;
}
