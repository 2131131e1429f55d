#include "document/StatementFormatting.h"

#include "model/SelectorType.h"
#include "model/StatementList.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

using namespace CssScan;

namespace {

int statementType(const QString &statement)
{
    return qnStyleSheet::GetSelectorType(qnStyleSheet::ExtractSelector(statement));
}

QString mediaHead(const QString &statement)
{
    const qsizetype brace = statement.indexOf(QLatin1Char('{'));
    return brace < 0 ? statement : statement.left(brace + 1);
}

// Whether the block item's head and inner statements hold all its text but its closing "}".
bool copiesCoverBlock(const StatementList &list, qsizetype blockIndex)
{
    const StatementList::Item &block = list.item(blockIndex);
    const QStringView text(list.wholeText());
    QString rest;
    qsizetype at = block.offset + block.header;
    for (qsizetype c = 1; c <= block.copies; ++c) {
        const StatementList::Item &copy = list.item(blockIndex + c);
        if (copy.offset < at)
            return false;
        rest += text.sliced(at, copy.offset - at);
        at = copy.offset + copy.length;
    }
    const qsizetype blockEnd = block.offset + block.length;
    if (at > blockEnd)
        return false;
    rest += text.sliced(at, blockEnd - at);
    return TrimWhitespace(rest) == QLatin1StringView("}");
}

} // namespace

std::optional<QString> formatStatement(const QString &statement, const FormattingSeparators &separators)
{
    const int type = statementType(statement);
    if (type == SelectorType::Media)
        return mediaHead(statement);
    qsizetype brace = statement.indexOf(QLatin1Char('{'));
    if (type < SelectorType::Type || brace < 0)
        return statement;
    const qsizetype selectorEnd = afterLastNonBlankBefore(statement, brace);
    if (selectorEnd == 0 || !statement.contains(QLatin1Char('}')))
        return std::nullopt;

    QString s = statement.left(selectorEnd) + separators.selectorDeclaration + statement.mid(brace);
    brace = selectorEnd + separators.selectorDeclaration.size();

    s = s.left(brace + 1) + separators.firstProperty + s.mid(firstNonBlankFrom(s, brace + 1));

    for (qsizetype i = brace + 1 + separators.firstProperty.size(); i < s.size();) {
        const qsizetype j = skipCommentOrString(s, i);
        if (j != i) {
            i = j;
            continue;
        }
        if (s[i] == QLatin1Char(';')) {
            s = s.left(i + 1) + separators.property + s.mid(firstNonBlankFrom(s, i + 1));
            i += 1 + separators.property.size();
            continue;
        }
        ++i;
    }

    const qsizetype close = s.lastIndexOf(QLatin1Char('}'));
    return s.left(afterLastNonBlankBefore(s, close)) + separators.lastProperty + s.mid(close);
}

QString FormatOneStatement(const QString &statement, const FormattingSeparators &separators)
{
    return formatStatement(statement, separators).value_or(statement);
}

std::optional<QString> formatStyleSheetText(const QString &text, const FormattingSeparators &separators)
{
    const StatementList list = StatementList::split(text);
    QStringList pieces;
    // A statement on its own. An @media statement here has no inner statements the list accounts for (a block
    // still open at the end of the text, or one whose text the copies do not cover): it goes through as written,
    // so nothing is lost.
    auto addStatement = [&](const QString &statement) {
        if (statementType(statement) == SelectorType::Media) {
            pieces << statement;
            return true;
        }
        const auto formatted = formatStatement(statement, separators);
        if (formatted)
            pieces << *formatted;
        return formatted.has_value();
    };
    for (qsizetype i = 0; i < list.count();) {
        const StatementList::Item &item = list.item(i);
        const QString statement = TrimWhitespace(list.text(i));
        if (item.kind != StatementList::Kind::MediaBlock) {
            if (!addStatement(statement))
                return std::nullopt;
            ++i;
            continue;
        }
        // "@media" in a comment or a value also switches the splitter into block mode; only a statement that
        // is an @media block is laid out as one, anything else as an ordinary statement without its copies.
        const qsizetype copies = item.copies;
        if (statementType(statement) == SelectorType::Media && statement.contains(QLatin1Char('{'))
            && copiesCoverBlock(list, i)) {
            pieces << mediaHead(statement);
            for (qsizetype c = 1; c <= copies; ++c) {
                const auto inner = formatStatement(TrimWhitespace(list.text(i + c)), separators);
                if (!inner)
                    return std::nullopt;
                pieces << *inner;
            }
            pieces << separators.lastProperty + QLatin1Char('}');
        } else if (!addStatement(statement)) {
            return std::nullopt;
        }
        i += 1 + copies;
    }
    return pieces.join(separators.statement);
}
