#include "properties/DeclarationList.h"

#include "model/DeclarationBlock.h"
#include "model/TextUtils.h"
#include "properties/DeclarationValue.h"

DeclarationList BuildPaletteDeclarationList(const QString &block)
{
    DeclarationList list;
    QString t = block;
    if (t.size() < 2 || t == QLatin1String("{}"))
        return list;
    if (t.startsWith(QLatin1Char('{')))
        t.remove(0, 1);
    const DeclarationBlock reading = readDeclarationListOnce(t);
    // One character after a closing brace (a block passed with its line break) is dropped; a closing brace
    // that ends the text stays and ends the last piece like a ";".
    if (t.size() >= 2 && t.at(t.size() - 2) == QLatin1Char('}'))
        t.chop(1);

    // Rules nested in the block are none of its declarations.
    t = withoutNestedRules(t, reading);
    qsizetype pieceStart = 0;
    for (const BlockStop &stop : reading.stops) {
        if (stop.end > t.size())
            break;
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

DeclarationList BuildEditorDeclarationList(const QString &block)
{
    DeclarationList list;
    if (block.size() < 2 || block == QLatin1String("{}"))
        return list;
    const QString inside = block.startsWith(QLatin1Char('{')) ? block.mid(1) : block;
    const QStringView text(inside);
    const DeclarationBlock reading = readDeclarationListOnce(inside);
    for (const BlockDeclaration &declaration : reading.items) {
        if (declaration.whole.length() == 0)
            continue;
        if (declaration.comment || declaration.colon < 0) {
            list << declaration.whole.in(text).toString();
            continue;
        }
        const qsizetype start = declaration.name.length() > 0 ? declaration.name.start : declaration.whole.start;
        list << text.sliced(start, declaration.valueWithMarker().end - start).toString();
    }
    return list;
}

QStringList DeclaredPropertyNames(const DeclarationList &list)
{
    QStringList names;
    for (const QString &item : list) {
        const QString name = DeclarationItemName(item);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}
