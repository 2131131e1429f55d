#include "model/qnStyleSheet.h"

#include "model/DeclarationBlock.h"
#include "model/StatementList.h"
#include "model/TextUtils.h"

namespace {

// The two declaration-list builders differ in what they keep; they share the one reading of the block and where
// it says the block's pieces end: a closed comment becomes (part of) an item of its own, and ";" and "}" outside
// strings, comments and escapes end items (a ";" also only outside brackets). `reading` is of the block before
// the builder cut its end off; rules nested in the block are blanked out of `block`. `terminator` decides at each
// ";" or "}" whether an item ends there and where the next item begins.
template <typename Terminator>
qsizetype scanDeclarations(QString &block, const DeclarationBlock &reading, QStringList &out, Terminator terminator)
{
    block = withoutNestedRules(block, reading);
    qsizetype pieceStart = 0;
    for (const BlockStop &stop : reading.stops) {
        if (stop.end > block.size())
            break;
        if (stop.comment) {
            out.append(TrimWhitespace(block.sliced(pieceStart, stop.end - pieceStart)));
            pieceStart = stop.end;
        } else {
            terminator(block, stop.start, pieceStart, out);
        }
    }
    return pieceStart;
}

// A piece that is blank, or a lone "}", ends no item: its terminator stays at the front of the next piece.
bool takesPiece(QStringView piece)
{
    return piece != u"}" && !trimWhitespaceView(piece).isEmpty();
}

} // namespace

// The block of a statement: from its "{" through its "}", trimmed; "" for @media and @import statements and for
// text without braces; a comment is its own block; an unterminated rule gives what follows its "{".
QString qnStyleSheet::ExtractProperties(const QString &statement)
{
    const QString lowered = statement.toLower();
    if (lowered.startsWith(QLatin1StringView("@media")) || lowered.startsWith(QLatin1StringView("@import")))
        return QString();
    if (statement.startsWith(QLatin1StringView("/*")))
        return statement;
    const qsizetype brace = blockOpeningBrace(statement);
    if (statement.contains(u'}'))
        return TrimWhitespace(brace < 0 ? QStringView(statement) : QStringView(statement).sliced(brace));
    if (brace < 0)
        return QString();
    return TrimWhitespace(QStringView(statement).sliced(brace + 1));
}

// Declarations without their ";"; an unterminated last declaration or an unclosed comment gives no item. Rules
// nested in the block are no declarations of it.
QStringList qnStyleSheet::ExtractPropertiesAsCollection(const QString &statement)
{
    QStringList out;
    QString k = ExtractProperties(statement);
    if (k == u"{}" || k.size() < 2)
        return out;
    if (k.startsWith(u'{'))
        k.remove(0, 1);
    const DeclarationBlock reading = readDeclarationListOnce(k);
    // A block closed by "}" keeps it: it ends the last declaration.
    if (k.size() >= 2 && k[k.size() - 2] == u'}')
        k.chop(1);
    scanDeclarations(k, reading, out, [](QStringView block, qsizetype i, qsizetype &pieceStart, QStringList &items) {
        const QStringView piece = block.sliced(pieceStart, i - pieceStart);
        if (takesPiece(piece)) {
            items.append(TrimWhitespace(piece));
            pieceStart = i + 1;
        }
    });
    return out;
}

// Declarations with their ";" (a lone ";" is an item of its own) and with an unterminated rest; rules nested in
// the block are passed over.
QStringList qnStyleSheet::GetStatementProperties(const QString &block)
{
    QStringList out;
    QString s = block;
    if (s.isEmpty())
        return out;
    if (s.startsWith(u'{'))
        s.remove(0, 1);
    if (trimWhitespaceView(s) == u"}")
        return out;
    const DeclarationBlock reading = readDeclarationListOnce(s);
    if (s.endsWith(u'}'))
        s.chop(1);
    const qsizetype rest = scanDeclarations(s, reading, out, [](QStringView text, qsizetype i, qsizetype &pieceStart,
                                                        QStringList &items) {
        if (text[i] == u';') {
            items.append(TrimWhitespace(text.sliced(pieceStart, i + 1 - pieceStart)));
            pieceStart = i + 1;
            return;
        }
        const QStringView piece = text.sliced(pieceStart, i - pieceStart);
        if (takesPiece(piece)) {
            items.append(TrimWhitespace(piece));
            pieceStart = i + 1;
        }
    });
    if (takesPiece(QStringView(s).sliced(rest)))
        out.append(TrimWhitespace(QStringView(s).sliced(rest)));
    return out;
}

QString qnStyleSheet::GetPropertiesFromSelection(qsizetype position) const
{
    const qsizetype number = GetStatementNumber(position);
    const QString statement = getNthStatementAsText(number - 1);
    if (statement.isEmpty())
        return QString();
    // A condition block written in a rule holds that rule's declarations under its condition: its block is read
    // as a rule's.
    if (m_list.item(number - 1).nested && statement.startsWith(u'@')) {
        const qsizetype brace = blockOpeningBrace(statement);
        if (brace < 0)
            return QString();
        return TrimWhitespace(QStringView(statement).sliced(statement.contains(u'}') ? brace : brace + 1));
    }
    return ExtractProperties(statement);
}

QStringList qnStyleSheet::GetPropertiesFromNthStatementAsCollection(qsizetype number) const
{
    if (number < 1 || number > m_list.count())
        return {};
    return ExtractPropertiesAsCollection(trimWhitespaceView(m_list.text(number - 1)).toString());
}

QString qnStyleSheet::GetPropertyName(const QString &declaration)
{
    const qsizetype colon = declaration.indexOf(u':');
    return colon < 0 ? declaration : TrimWhitespace(QStringView(declaration).first(colon));
}

QString qnStyleSheet::GetPropertyValue(const QString &declaration)
{
    const qsizetype colon = declaration.indexOf(u':');
    return colon < 0 ? QString() : TrimWhitespace(QStringView(declaration).sliced(colon + 1));
}
