#include "model/qnStyleSheet.h"

#include "model/CssTokens.h"
#include "model/TextUtils.h"

namespace {

// The kind of an at-rule by its name, any case, a vendor prefix left out ("@-webkit-keyframes" is @keyframes).
int atRuleType(QStringView text)
{
    qsizetype end = 1;
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'-' || text[end] == u'_'))
        ++end;
    QString name = text.sliced(1, end - 1).toString().toLower();
    for (const QLatin1StringView prefix : {QLatin1StringView("-webkit-"), QLatin1StringView("-moz-"),
                                           QLatin1StringView("-ms-"), QLatin1StringView("-o-")}) {
        if (name.startsWith(prefix)) {
            name.remove(0, prefix.size());
            break;
        }
    }
    struct Named {
        const char *name;
        int type;
    };
    static const Named kinds[] = {
        {"font-face", SelectorType::FontFace},
        {"charset", SelectorType::Charset},
        {"namespace", SelectorType::Namespace},
        {"keyframes", SelectorType::Keyframes},
        {"supports", SelectorType::Supports},
        {"layer", SelectorType::Layer},
        {"container", SelectorType::Container},
        {"property", SelectorType::Property},
        {"counter-style", SelectorType::CounterStyle},
        {"font-feature-values", SelectorType::FontFeatureValues},
        {"scope", SelectorType::Scope},
        {"starting-style", SelectorType::StartingStyle},
    };
    for (const Named &kind : kinds) {
        if (name == QLatin1StringView(kind.name))
            return kind.type;
    }
    return SelectorType::AtRule;
}

// "from", "to", a percentage, or a comma list of them: the selectors of the steps of a @keyframes block.
bool isKeyframeSelector(QStringView text)
{
    // This runs for every selector of a sheet: most are told apart by their first character.
    const char16_t first = text.isEmpty() ? 0 : text[0].toLower().unicode();
    if (!(first == u'f' || first == u't' || first == u'.' || first == u'+' || first == u'-'
          || (first >= u'0' && first <= u'9')))
        return false;
    bool expectStep = true;
    CssTokenizer tokenizer(text);
    for (CssToken token = tokenizer.next(); token.type != CssTokenType::End; token = tokenizer.next()) {
        if (token.isBlank())
            continue;
        if (expectStep) {
            const QStringView word = text.sliced(token.start, token.length());
            const bool step = token.is(CssTokenType::Percentage)
                              || (token.is(CssTokenType::Ident)
                                  && (word.compare(u"from", Qt::CaseInsensitive) == 0
                                      || word.compare(u"to", Qt::CaseInsensitive) == 0));
            if (!step)
                return false;
            expectStep = false;
        } else if (token.is(CssTokenType::Comma)) {
            expectStep = true;
        } else {
            return false;
        }
    }
    return !expectStep;
}

} // namespace

// The selector of a statement: its text before the "{", trimmed. At-rules without a selector give their keyword,
// and a comment gives itself, left-trimmed and lower-cased (its callers compare it that way).
QString qnStyleSheet::ExtractSelector(const QString &statement)
{
    // The first characters tell the kind, and only the text before the "{" is the selector: a rule may hold
    // thousands of declarations, and this runs on every key, so the rest is neither copied nor lowered.
    const QString start =
        ReplaceLineBreaksWithSpaces(stripLeadingWhitespaceView(statement).left(16).toString()).toLower();
    if (start.startsWith(QLatin1StringView("@page")))
        return QStringLiteral("@page");
    if (start.startsWith(QLatin1StringView("@import")))
        return QStringLiteral("@import");
    if (start.startsWith(QLatin1StringView("/*")))
        return stripLeadingWhitespaceView(ReplaceLineBreaksWithSpaces(statement)).toString().toLower();
    if (start.startsWith(QLatin1StringView("@font-face")))
        return QStringLiteral("@font-face");
    const qsizetype brace = statement.indexOf(u'{');
    return TrimWhitespace(ReplaceLineBreaksWithSpaces(brace < 0 ? statement : statement.first(brace)));
}

// The first test that holds decides, so the order matters: an at-rule or a keyframe step is itself, a group
// wins over every selector, a child or sibling combinator over a descendant blank, and a descendant blank over
// any pseudo-class.
int qnStyleSheet::GetSelectorType(QStringView selector)
{
    const QStringView text = stripLeadingWhitespaceView(selector);
    if (text.isEmpty())
        return SelectorType::None;
    const QString lowered = text.toString().toLower();
    if (lowered.startsWith(QLatin1StringView("@page")))
        return SelectorType::Page;
    if (lowered.startsWith(QLatin1StringView("@import")))
        return SelectorType::Import;
    if (lowered.startsWith(QLatin1StringView("@media")))
        return SelectorType::Media;
    if (text.startsWith(u"/*"))
        return SelectorType::Comment;
    // Every other at-rule and a keyframe's step select no elements, whatever blanks or commas they hold.
    if (text.startsWith(u'@'))
        return atRuleType(text);
    if (isKeyframeSelector(text))
        return SelectorType::KeyframeSelector;
    if (text.contains(u','))
        return SelectorType::Group;
    if (text.contains(u'>'))
        return SelectorType::Child;
    if (text.contains(u'+'))
        return SelectorType::AdjacentSibling;

    // A blank outside square brackets followed by the next simple selector; the last character has no follower.
    bool inBrackets = false;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[')
            inBrackets = true;
        else if (c == u']')
            inBrackets = false;
        else if (!inBrackets && isWhitespaceCode(c)) {
            const QChar next = text[i + 1];
            if (!isWhitespaceCode(next) && next != u'+' && next != u'>')
                return SelectorType::Descendant;
        }
    }

    if (text.contains(u':')) {
        auto has = [&](const char *word) { return lowered.contains(QLatin1StringView(word)); };
        // The states themselves, not a class or ID that merely holds the word ("ul.links:first-child").
        if (has(":link") || has(":visited"))
            return SelectorType::Link;
        if (has(":hover") || has(":active") || has(":focus"))
            return lowered.startsWith(u'a') ? SelectorType::Link : SelectorType::Dynamic;
        if (has(":lang"))
            return SelectorType::Language;
        if (has(":first-line") || has(":first-letter"))
            return SelectorType::Typographical;
        if (has(":before") || has(":after"))
            return SelectorType::GeneratedContent;
        if (has(":first-child"))
            return SelectorType::FirstChild;
    }
    if (text.contains(u'['))
        return SelectorType::Attribute;
    if (text.contains(u'.'))
        return SelectorType::Class;
    if (text.contains(u'#'))
        return SelectorType::ID;
    return SelectorType::Type;
}

QStringList qnStyleSheet::GetAllSelectorsAsText() const
{
    QStringList out;
    out.reserve(m_list.count());
    for (qsizetype i = 0; i < m_list.count(); ++i)
        out.append(ExtractSelector(getNthStatementAsText(i)));
    return out;
}

QString qnStyleSheet::GetSelectorFromSelection(qsizetype position) const
{
    return TrimWhitespace(ExtractSelector(getStatementFromSelection(position)));
}

QString qnStyleSheet::GetNthSelector(qsizetype index) const
{
    if (index < 0 || index >= m_list.count())
        return QString();
    return ExtractSelector(getNthStatementAsText(index));
}

QString qnStyleSheet::GetNthSelectorUnstripped(qsizetype index) const
{
    if (index < 0 || index >= m_list.count())
        return QString();
    const QString item = getNthStatementAsTextUnstripped(index);
    return GetLeadingWhitespace(item) + ExtractSelector(item);
}
