#include "model/qnStyleSheet.h"

#include "model/CssTokens.h"
#include "model/StatementList.h"
#include "model/TextUtils.h"

namespace {

// The kind of an at-rule by its name as CSS reads it (any case, escapes undone, a vendor prefix left out:
// "@-webkit-keyframes" is @keyframes, `@media\ print` is an at-rule named "media print").
int atRuleType(QStringView text)
{
    const QString name = atRuleName(text);
    struct Named {
        const char *name;
        int type;
    };
    static const Named kinds[] = {
        {"page", SelectorType::Page},
        {"import", SelectorType::Import},
        {"media", SelectorType::Media},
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
    const QStringView start = stripLeadingWhitespaceView(statement);
    if (start.startsWith(u"/*"))
        return stripLeadingWhitespaceView(ReplaceLineBreaksWithSpaces(statement)).toString().toLower();
    if (start.startsWith(u'@')) {
        switch (atRuleType(start)) {
        case SelectorType::Page: return QStringLiteral("@page");
        case SelectorType::Import: return QStringLiteral("@import");
        case SelectorType::FontFace: return QStringLiteral("@font-face");
        default: break;
        }
    }
    // The "{" that opens the block: one inside a string, a comment, an escape (".u\{x\}") or a bracket is the
    // selector's.
    const qsizetype brace = blockOpeningBrace(statement);
    return TrimWhitespace(ReplaceLineBreaksWithSpaces(brace < 0 ? statement : statement.first(brace)));
}

namespace {

// What a selector holds outside every bracket, string, comment and escape, as the tokenizer reads it: the
// ":hover" in ":not(:hover)", the "+" in ":nth-child(2n+1)", the "," in ":is(h1, h2)", the ">" in
// "[href*='x>y']" and the blank in "[title='a b']" are no part of it.
struct TopLevelSelector {
    bool comma = false;
    bool child = false;            // ">"
    bool adjacent = false;         // "+"
    bool descendant = false;       // a blank between two compounds, or "~"
    bool attribute = false;        // "["
    bool className = false;        // "."
    bool id = false;               // "#name"
    QStringList pseudos;           // the names after ":" or "::", lower-cased, without a function's "("
    bool linkElement = false;      // the selector begins with the element "a" (any case, no namespace)
};

TopLevelSelector readTopLevel(QStringView text)
{
    TopLevelSelector read;
    const std::vector<CssToken> tokens = topLevelTokens(text);
    const auto isCombinator = [](const CssToken &token) {
        return token.isDelim(u'>') || token.isDelim(u'+') || token.isDelim(u'~');
    };
    // The significant token before the one at `i` (blanks and comments passed over), or null.
    const CssToken *previous = nullptr;
    bool blankSincePrevious = false;
    read.linkElement = !tokens.empty() && tokens[0].is(CssTokenType::Ident)
                       && text.sliced(tokens[0].start, tokens[0].length()).compare(u"a", Qt::CaseInsensitive) == 0
                       && !(tokens.size() > 1 && tokens[1].isDelim(u'|') && tokens[1].start == tokens[0].end);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CssToken &token = tokens[i];
        if (token.isBlank()) {
            // A comment is no combinator ("a/**/b" is one compound to a browser); a blank is.
            blankSincePrevious = blankSincePrevious || token.is(CssTokenType::Whitespace);
            continue;
        }
        if (blankSincePrevious && previous && !isCombinator(*previous) && !previous->is(CssTokenType::Comma)
            && !isCombinator(token) && !token.is(CssTokenType::Comma))
            read.descendant = true;
        blankSincePrevious = false;
        switch (token.type) {
        case CssTokenType::Comma: read.comma = true; break;
        case CssTokenType::OpenSquare: read.attribute = true; break;
        case CssTokenType::Hash: read.id = true; break;
        case CssTokenType::Delim:
            read.child = read.child || token.delim == u'>';
            read.adjacent = read.adjacent || token.delim == u'+';
            // No kind of its own: a later sibling is told like a descendant, by the same list dialog.
            read.descendant = read.descendant || token.delim == u'~';
            read.className = read.className || token.delim == u'.';
            read.id = read.id || token.delim == u'#';   // "div#" while the name is still being typed
            break;
        case CssTokenType::Colon: {
            // ":name", "::name" or ":name(...)" right after it; a colon elsewhere names nothing.
            size_t k = i + 1;
            if (k < tokens.size() && tokens[k].is(CssTokenType::Colon))
                ++k;
            if (k < tokens.size() && (tokens[k].is(CssTokenType::Ident) || tokens[k].is(CssTokenType::Function))) {
                // A function stands here for its whole bracket: its name is the token read on its own, "(" left out.
                qsizetype end = tokens[k].end;
                if (tokens[k].is(CssTokenType::Function))
                    end = CssTokenizer(text, tokens[k].start).next().end - 1;
                read.pseudos << text.sliced(tokens[k].start, end - tokens[k].start).toString().toLower();
            }
            break;
        }
        default: break;
        }
        previous = &token;
    }
    return read;
}

} // namespace

// The first test that holds decides, so the order matters: an at-rule or a keyframe step is itself, a group
// wins over every selector, a child or sibling combinator over a descendant blank, and a descendant blank over
// any pseudo-class. Every test looks at the selector's top level only, token by token.
//
// A state makes a link selector only on the element "a" itself: "article:hover" and "abbr:focus" are dynamic.
//
// A state inside a functional pseudo-class's argument does not make the selector a link or dynamic one:
// "a:not(:hover)" selects links while they are not hovered, which neither the sentence for a dynamic selector
// nor its dialog can say, so the argument is left alone and the selector is told by what stands outside it.
int qnStyleSheet::GetSelectorType(QStringView selector)
{
    const QStringView text = stripLeadingWhitespaceView(selector);
    if (text.isEmpty())
        return SelectorType::None;
    if (text.startsWith(u"/*"))
        return SelectorType::Comment;
    // Every at-rule and a keyframe's step select no elements, whatever blanks or commas they hold.
    if (text.startsWith(u'@'))
        return atRuleType(text);
    if (isKeyframeSelector(text))
        return SelectorType::KeyframeSelector;

    const TopLevelSelector read = readTopLevel(text);
    if (read.comma)
        return SelectorType::Group;
    if (read.child)
        return SelectorType::Child;
    if (read.adjacent)
        return SelectorType::AdjacentSibling;
    if (read.descendant)
        return SelectorType::Descendant;

    const auto has = [&](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (read.pseudos.contains(QLatin1StringView(name)))
                return true;
        }
        return false;
    };
    if (has({"link", "visited"}))
        return SelectorType::Link;
    if (has({"hover", "active", "focus", "focus-visible", "focus-within"}))
        return read.linkElement ? SelectorType::Link : SelectorType::Dynamic;
    if (has({"lang"}))
        return SelectorType::Language;
    if (has({"first-line", "first-letter"}))
        return SelectorType::Typographical;
    if (has({"before", "after"}))
        return SelectorType::GeneratedContent;
    if (has({"first-child"}))
        return SelectorType::FirstChild;
    if (read.attribute)
        return SelectorType::Attribute;
    if (read.className)
        return SelectorType::Class;
    if (read.id)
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
