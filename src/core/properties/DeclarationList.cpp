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
    bool inComment = false;
    int depth = 0;
    const qsizetype n = t.size();
    for (qsizetype p = 0; p < n; ++p) {
        const QChar c = t.at(p);
        if (c == QLatin1Char('/') && p + 1 < n && t.at(p + 1) == QLatin1Char('*'))
            inComment = true;
        if (!inComment && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            // A string runs to its closing quote (escapes skipped) or to the end of its line, as in CSS.
            qsizetype q = p + 1;
            while (q < n && t.at(q) != c && t.at(q) != QLatin1Char('\n') && t.at(q) != QLatin1Char('\r')) {
                if (t.at(q) == QLatin1Char('\\'))
                    ++q;
                ++q;
            }
            p = t.at(std::min(q, n - 1)) == c ? q : q - 1;
            continue;
        }
        if (!inComment && c == QLatin1Char('('))
            ++depth;
        else if (!inComment && c == QLatin1Char(')') && depth > 0)
            --depth;
        if (!inComment && ((c == QLatin1Char(';') && depth == 0) || c == QLatin1Char('}'))) {
            depth = 0;
            const QString piece = t.mid(pieceStart, p - pieceStart);
            if (!piece.isEmpty() && piece != QLatin1String("}")) {
                list << TrimWhitespace(piece);
                pieceStart = p + 1;
            }
        }
        if (inComment && c == QLatin1Char('*') && p + 1 < n && t.at(p + 1) == QLatin1Char('/')) {
            list << TrimWhitespace(t.mid(pieceStart, p + 2 - pieceStart));
            pieceStart = p + 2;
            inComment = false;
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
