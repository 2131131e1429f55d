#include "document/TypeAhead.h"

#include "model/CssTokens.h"

#include <QSet>

#include "model/ColourValues.h"
#include "model/PropertyCodes.h"
#include "model/SuggestedValues.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"
#include "shell/StringTable.h"

#include <algorithm>

namespace {

// Token breaks of the type-ahead: whitespace and the CSS punctuation that ends a name or a value.
bool isBreak(QChar c)
{
    const char16_t u = c.unicode();
    return isWhitespaceCode(c) || u == u':' || u == u',' || u == u';' || u == u'{' || u == u'}';
}

// The offset of the nearest break before `caret` (looking at caret - 1 first); -1 when there is none.
qsizetype tokenStartBefore(const QString &text, qsizetype caret)
{
    for (qsizetype i = std::min(caret, text.size()) - 1; i >= 0; --i) {
        if (isBreak(text[i]))
            return i;
    }
    return -1;
}

bool opensList(QChar c)
{
    return c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char(':');
}

// The break that says which list the caret asks for: the nearest break before the word at the caret, looking
// past the blanks and line breaks that stand between a ";", "{" or ":" and the word ("h1 { col", "color: ").
// -1 when there is no break at all.
qsizetype contextBreakBefore(const QString &text, qsizetype caret)
{
    const qsizetype start = tokenStartBefore(text, caret);
    if (start < 0 || !isWhitespaceCode(text[start]))
        return start;
    qsizetype before = start;
    while (before >= 0 && isWhitespaceCode(text[before]))
        --before;
    return before >= 0 && opensList(text[before]) ? before : start;
}

// The words of an entry split at blanks, without empty pieces.
QStringList entryWords(int id)
{
    return LoadResText(id).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Adds the non-empty texts the list does not hold yet; `held` is the set of the list's texts, so a sheet's
// thousands of colours are merged in linear time.
void appendUnique(QStringList &list, QSet<QString> &held, const QStringList &more)
{
    for (const QString &s : more) {
        if (!s.isEmpty() && !held.contains(s)) {
            held.insert(s);
            list << s;
        }
    }
}

// The entries that begin with the word (case-sensitive); all of them for an empty word.
QStringList beginningWith(QStringList list, const QString &word)
{
    const QString prefix = StripLeadingWhitespace(word);
    if (!prefix.isEmpty())
        list.removeIf([&](const QString &entry) { return !entry.startsWith(prefix); });
    return list;
}

} // namespace

TypeAheadAction startTypeAhead(char16_t code, bool typeAheadSetting, const QString &text, qsizetype caret)
{
    if (!typeAheadSetting && code != 0)
        return TypeAheadAction::Nothing;
    // After a break or a deletion no word is being typed: a list that opened then would only take the keys
    // meant for the text.
    const bool endsWord = code == u'{' || code == u':' || code == u';' || code == 8 || code == 127 || code == 9
                          || code == 10 || code == 12 || code == 13 || code == 32;
    if (endsWord)
        return TypeAheadAction::StopTimer;
    const bool qualifies = (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z')
                           || (code >= u'1' && code <= u'9') || code == 0;
    if (!qualifies)
        return TypeAheadAction::Nothing;
    const qsizetype start = contextBreakBefore(text, caret);
    if (start < 0 || !opensList(text[start]))
        return TypeAheadAction::Nothing;
    return code == 0 ? TypeAheadAction::OpenNow : TypeAheadAction::RestartTimer;
}

bool typeAheadContextFound(QStringView text)
{
    qsizetype i = text.size() - 1;
    while (i >= 0 && !isBreak(text[i]))
        --i;
    while (i >= 0 && isWhitespaceCode(text[i]))
        --i;
    return i >= 0;
}

bool typeAheadPieceSuffices(QStringView beforeCaret, bool atLineStart, QStringView afterCaret, bool atLineEnd)
{
    if (!atLineEnd && std::none_of(afterCaret.begin(), afterCaret.end(), isBreak))
        return false;
    if (atLineStart)
        return true;
    int punctuation = 0;
    for (qsizetype i = beforeCaret.size() - 1; i >= 0; --i) {
        if (isBreak(beforeCaret[i]) && !isWhitespaceCode(beforeCaret[i]) && ++punctuation == 2)
            return true;
    }
    return false;
}

TypeAheadWord typeAheadWordAt(const QString &text, qsizetype caret)
{
    TypeAheadWord word;
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    word.start = word.end = caret;
    if (caret == 0 || isBreak(text[caret - 1]))
        return word;
    word.start = tokenStartBefore(text, caret) + 1;
    qsizetype end = caret - 1;
    while (end < text.size() && !isBreak(text[end]))
        ++end;
    word.end = end;
    word.text = TrimWhitespace(QStringView(text).sliced(word.start, word.end - word.start));
    return word;
}

TypeAheadRequest typeAheadRequest(const QString &text, qsizetype caret)
{
    TypeAheadRequest request;
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    const qsizetype start = contextBreakBefore(text, caret);
    if (start < 0)
        return request;
    const QChar c = text[start];
    if (c == QLatin1Char(';') || c == QLatin1Char('{')) {
        request.kind = TypeAheadKind::PropertyName;
        request.word = typeAheadWordAt(text, caret).text;
    } else if (c == QLatin1Char(':')) {
        request.kind = TypeAheadKind::PropertyValue;
        request.propertyName = typeAheadWordAt(text, start).text;
        request.word = typeAheadWordAt(text, caret).text;
    }
    return request;
}

TypeAheadSheetNeeds typeAheadSheetNeeds(const QString &name)
{
    TypeAheadSheetNeeds needs;
    needs.colors = !name.isEmpty() && IsColorProperty(name);
    needs.urls = !name.isEmpty() && IsURLProperty(name);
    needs.fonts = name == QLatin1StringView("font-family");
    return needs;
}

QStringList typeAheadChoices(const TypeAheadRequest &request, const TypeAheadSheetLists &sheet)
{
    QStringList list;
    QSet<QString> held;
    if (request.kind == TypeAheadKind::PropertyName) {
        list << QStringLiteral("}");
        held.insert(list.first());
        appendUnique(list, held, entryWords(1500));
    } else if (request.kind == TypeAheadKind::PropertyValue) {
        const QString &name = request.propertyName;
        static const QString kUnitPlaceholders = QStringLiteral("em ex px pt pc mm in cm %");
        const QStringList keywords = name.isEmpty() ? QStringList() : GetValueKeywords(PropertyNameToNumber(name));
        for (const QString &k : keywords) {
            if (k.isEmpty() || kUnitPlaceholders.contains(k) || k == QLatin1StringView("list")
                || k == QLatin1StringView("number"))
                continue;
            appendUnique(list, held, {k});
        }
        const TypeAheadSheetNeeds needs = typeAheadSheetNeeds(name);
        if (needs.colors) {
            appendUnique(list, held, LoadColorKeywords());
            for (const QString &color : sheet.colors) {
                const QString trimmed = TrimWhitespace(color);
                if (IsColorValue(trimmed))
                    appendUnique(list, held, {trimmed});
            }
        }
        if (needs.urls)
            appendUnique(list, held, sheet.urls);
        if (needs.fonts)
            appendUnique(list, held, sheet.fonts);
    }
    return beginningWith(std::move(list), request.word);
}

QStringList typeAheadPopupEntries(const QStringList &choices, const QString &prefix)
{
    const QString typed = StripLeadingWhitespace(prefix);
    if (choices.isEmpty() || (choices.size() == 1 && choices.first() == typed))
        return {};
    const QString lowered = typed.toLower();
    QStringList shown;
    for (const QString &entry : choices) {
        if (lowered.isEmpty() || entry.startsWith(lowered))
            shown << entry;
    }
    std::stable_sort(shown.begin(), shown.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return shown;
}

QStringList typeAheadShownEntries(const QStringList &allChoices, const QString &word)
{
    return typeAheadPopupEntries(beginningWith(allChoices, word), word);
}

std::optional<TextEdit> typeAheadChoiceEdit(const QString &text, qsizetype caret, const QString &choice, int kind,
                                            const FormattingSeparators &separators)
{
    if (choice.isEmpty())
        return std::nullopt;
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    TextEdit edit;
    if (choice == QLatin1StringView("}")) {
        edit.start = edit.end = caret;
        edit.text = separators.lastProperty + choice;
    } else if (kind == TypeAheadKind::PropertyName || kind == TypeAheadKind::PropertyValue) {
        const TypeAheadWord word = typeAheadWordAt(text, caret);
        const QChar follower = kind == TypeAheadKind::PropertyName ? QLatin1Char(':') : QLatin1Char(';');
        // Only the word is replaced. Blanks or line breaks the user typed between the break and the word are
        // the user's layout and stay; the separator that would stand there is written only where none was typed.
        const qsizetype context = contextBreakBefore(text, caret);
        const bool laidOut = context >= 0 && opensList(text[context]) && context + 1 < word.start;
        edit.start = word.start;
        edit.end = word.end;
        if (edit.end < text.size() && text[edit.end] == follower)
            ++edit.end;
        edit.text = kind == TypeAheadKind::PropertyName
                        ? (laidOut ? QString() : separators.property) + choice + QLatin1Char(':')
                        : (laidOut ? QString() : QStringLiteral(" ")) + choice + QLatin1Char(';') + separators.property;
    } else {
        return std::nullopt;
    }
    edit.setCaret(edit.start + edit.text.size());
    return edit;
}

bool typeAheadInsideText(QStringView text, qsizetype caret, qsizetype from)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    const QStringView before = text.first(caret);
    CssTokenizer tokens(before, std::clamp<qsizetype>(from, 0, caret));
    CssToken last;
    for (CssToken token = tokens.next(); !token.is(CssTokenType::End); token = tokens.next())
        last = token;
    if (last.end != caret)
        return false;
    switch (last.type) {
    case CssTokenType::Comment:
        return last.length() < 4 || before.sliced(last.end - 2) != u"*/";
    case CssTokenType::String:
        return last.unclosed;
    case CssTokenType::Url:
    case CssTokenType::BadUrl:
        return before[last.end - 1] != u')';
    default:
        return false;
    }
}
