#include "model/qnStyleSheet.h"

#include "model/CharSearch.h"
#include "model/CssTokens.h"
#include "model/DeclarationBlock.h"
#include "model/LengthValues.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <initializer_list>

namespace {

// Whether the text may hold the lower-case ASCII needle in any letter case. Only ASCII letters lower to ASCII
// letters, so this finds every occurrence a case-blind comparison would; it may also answer yes where there is
// none (a line break in place of "-"), which costs a closer look and nothing else.
bool mayContainIgnoringCase(QStringView text, QLatin1StringView lowerNeedle)
{
    const qsizetype n = lowerNeedle.size();
    const char16_t first = char16_t(lowerNeedle[0].unicode());
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i + n <= text.size(); ++i) {
        i = CharSearch::findLetterIgnoringCase(units, i, text.size() - n + 1, first);
        if (i + n > text.size())
            break;
        qsizetype k = 1;
        while (k < n && (text[i + k].unicode() | 0x20) == lowerNeedle[k].unicode())
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// Each value `take` finds in a statement (its declarations' values it wants, as texts), each text once, in the order of
// their first occurrences. Only statements that hold one of `needles` somewhere (any case) can have such a
// declaration, so the others are passed over without being taken apart; and a statement whose text was taken
// apart before (earlier in the sheet, or in the last build) gives the values it gave then. `known` holds, from
// one build to the next, the values of each statement text taken apart.
template <typename Take>
QStringList distinctDeclarationValues(const StatementList &statements,
                                      std::initializer_list<QLatin1StringView> needles,
                                      QHash<QString, QStringList> &known, Take take)
{
    QStringList out;
    QSet<QString> seen;
    QHash<QString, QStringList> now;
    for (qsizetype i = 0; i < statements.count(); ++i) {
        const QStringView item = statements.text(i);
        if (std::none_of(needles.begin(), needles.end(),
                         [item](QLatin1StringView n) { return mayContainIgnoringCase(item, n); }))
            continue;
        const QString statement = trimWhitespaceView(item).toString();
        auto it = now.constFind(statement);
        if (it == now.constEnd()) {
            QStringList values;
            if (const auto before = known.constFind(statement); before != known.constEnd())
                values = *before;
            else
                values = take(statement);
            it = now.insert(statement, values);
        }
        for (const QString &value : *it) {
            if (!seen.contains(value)) {
                seen.insert(value);
                out.append(value);
            }
        }
    }
    known = std::move(now);
    return out;
}

// The font-family values of a statement's own declarations as the one reading of a block gives them: each value's
// tokens without the comments around it and without its marker, whatever the lines it is written over (a run of
// blanks or line breaks outside strings and comments read as one blank, as a list entry shows it).
QStringList fontFamilyValues(const QString &statement)
{
    QStringList values;
    const DeclarationBlock block = readRuleBlock(statement);
    for (const BlockDeclaration &declaration : block.items) {
        if (declaration.comment || declaration.colon < 0)
            continue;
        const QStringView name = declaration.name.in(statement);
        if (name.compare(u"font-family", Qt::CaseInsensitive) != 0
            && !(name.contains(u'\\') && cssUnescape(name).compare(u"font-family", Qt::CaseInsensitive) == 0))
            continue;
        const QString value = declaration.value.in(statement).toString();
        QString oneLine;
        qsizetype at = 0;
        for (const CssToken &token : tokenizeCss(value)) {
            oneLine += value.mid(at, token.start - at);
            oneLine += token.is(CssTokenType::Whitespace) ? QStringLiteral(" ") : value.mid(token.start, token.length());
            at = token.end;
        }
        oneLine += value.mid(at);
        if (!oneLine.isEmpty())
            values << oneLine;
    }
    return values;
}

// Each class name (after ".") or ID (after "#") a selector holds, as written (escapes kept, so a name chosen
// from the list is written back as it stood), in order: "p:not(.intro).lead" holds "intro" and "lead",
// ".btn/* primary */" holds "btn". A "." or "#" inside a string, a comment, an escape or an attribute
// selector's brackets names nothing.
void namesInSelector(const QString &selector, QChar marker, QStringList &out)
{
    const std::vector<CssToken> tokens = tokenizeCss(selector);
    int squareDepth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CssToken &token = tokens[i];
        if (token.is(CssTokenType::OpenSquare))
            ++squareDepth;
        else if (token.is(CssTokenType::CloseSquare) && squareDepth > 0)
            --squareDepth;
        if (squareDepth > 0)
            continue;
        if (marker == u'#' && token.is(CssTokenType::Hash) && token.idHash) {
            out.append(selector.mid(token.start + 1, token.length() - 1));
        } else if (marker == u'.' && token.isDelim(u'.') && i + 1 < tokens.size()
                   && tokens[i + 1].is(CssTokenType::Ident) && tokens[i + 1].start == token.end) {
            out.append(selector.mid(tokens[i + 1].start, tokens[i + 1].length()));
        }
    }
}

QStringList selectorParts(const qnStyleSheet &sheet, int type, QChar marker)
{
    QStringList out;
    for (const QString &selector : sheet.GetAllSelectorsAsText()) {
        if (qnStyleSheet::GetSelectorType(selector) == type)
            namesInSelector(selector, marker, out);
    }
    return out;
}

} // namespace

std::optional<quint64> qnStyleSheet::textRevision() const
{
    if (!m_window)
        return m_ownTextRevision;
    return m_window->textRevision();
}

template <typename Build>
QStringList qnStyleSheet::keptList(KeptList &kept, std::optional<quint64> key, Build build) const
{
    if (!key)
        return build();
    if (!kept.valid || kept.key != *key) {
        kept.items = build();
        kept.key = *key;
        kept.valid = true;
    }
    return kept.items;
}

// Read from the text, not the statements: "color: " also ends "background-color: " and stands in comments,
// and the value runs as written (blanks kept) up to the next ";" or "}". A walk over characters on purpose, not
// over tokens: a "color: " found inside a comment starts in the middle of a token, and a ";" or "}" inside a
// comment or string after the value ends it here, as the list has always been read.
QStringList qnStyleSheet::GetAllColors() const
{
    return keptList(m_colors, textRevision(), [this] { return colorsInText(GetStyleSheetText()); });
}

QStringList qnStyleSheet::colorsInText(const QString &text)
{
    const QLatin1StringView key("color: ");
    QStringList out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(key, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype valueStart = at + key.size();
        qsizetype end = valueStart;
        while (end < text.size() && text[end] != u';' && text[end] != u'}')
            ++end;
        if (end >= text.size())
            break;
        out.append(text.mid(valueStart, end - valueStart));
        from = end;
    }
    RemoveDuplicates(out);
    return out;
}

QStringList qnStyleSheet::GetAllFonts() const
{
    return keptList(m_fonts, m_splitCount, [this] {
        return distinctDeclarationValues(m_list, {QLatin1StringView("font-family")}, m_fonts.perStatement, [](const QString &statement) {
            return fontFamilyValues(statement);
        });
    });
}

QStringList qnStyleSheet::GetAllURLs() const
{
    // A URL value begins with "url(" or is "none".
    return keptList(m_urls, m_splitCount, [this] {
        return distinctDeclarationValues(m_list, {QLatin1StringView("url("), QLatin1StringView("none")}, m_urls.perStatement, [](const QString &statement) {
            QStringList values;
            for (const QString &declaration : qnStyleSheet::ExtractPropertiesAsCollection(statement)) {
                const QString value = GetPropertyValue(declaration);
                if (IsURLValue(value))
                    values.append(value);
            }
            return values;
        });
    });
}

QStringList qnStyleSheet::GetAllClasses() const
{
    return keptList(m_classes, m_splitCount, [this] { return selectorParts(*this, SelectorType::Class, u'.'); });
}

QStringList qnStyleSheet::GetAllIDs() const
{
    return keptList(m_ids, m_splitCount, [this] { return selectorParts(*this, SelectorType::ID, u'#'); });
}
