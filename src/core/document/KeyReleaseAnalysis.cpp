#include "document/KeyReleaseAnalysis.h"

#include <Qt>

#include "model/CssTokens.h"

ReleasedKey classifyReleasedKey(int qtKey, const QString &text)
{
    if (qtKey == Qt::Key_Backspace)
        return ReleasedKey::Backspace;
    // The typed text wins over the key code: on some layouts the key that types ";" reports another code.
    if (text == QLatin1String("}") || text == QLatin1String("]"))
        return ReleasedKey::CloseBracket;
    if (text == QLatin1String(";") || text == QLatin1String(":"))
        return ReleasedKey::Separator;
    if (!text.isEmpty())
        return ReleasedKey::Other;
    switch (qtKey) {
    case Qt::Key_BraceRight:
    case Qt::Key_BracketRight:
        return ReleasedKey::CloseBracket;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return ReleasedKey::Separator;
    default:
        return ReleasedKey::Other;
    }
}

bool selectionSpansStatements(const QString &selectedText)
{
    // Read as CSS: a brace, "/*" or "@media" inside a string, an escape or an unquoted url( is text, not
    // structure. The selection may begin inside a comment or a string, which its own text cannot tell: a "*/"
    // counts wherever it stands, and a string the selection leaves open (its quote may be the one that closes
    // it) is searched for the marks as written.
    static const QLatin1StringView marks[] = {QLatin1StringView("{"), QLatin1StringView("}"),
                                              QLatin1StringView("/*"), QLatin1StringView("*/"),
                                              QLatin1StringView("@media")};
    const QStringView text(selectedText);
    CssTokenizer tokens(text);
    CssToken previous;
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); previous = t, t = tokens.next()) {
        const QStringView written = text.sliced(t.start, t.length());
        switch (t.type) {
        case CssTokenType::OpenCurly:
        case CssTokenType::CloseCurly:
        case CssTokenType::Comment:
            return true;
        case CssTokenType::AtKeyword:
            if (written == QLatin1StringView("@media"))
                return true;
            break;
        case CssTokenType::Delim:
            if (t.delim == u'/' && previous.isDelim(u'*') && previous.end == t.start)
                return true;
            break;
        case CssTokenType::String:
        case CssTokenType::BadString:
            if (t.unclosed || t.is(CssTokenType::BadString)) {
                for (const QLatin1StringView mark : marks)
                    if (written.contains(mark))
                        return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

KeyReleaseDecision analyseKeyRelease(const KeyReleaseContext &c, const PropertyValueCheck &isValid)
{
    KeyReleaseDecision d;
    // Not a rule (no statement, @import, @media, @page, comment): only the statement list can change.
    if (c.selectorType < 5) {
        d.selectorsNeedUpdating = true;
        return d;
    }
    if (c.cursorInSelector) {
        d.selectorsNeedUpdating = true;
        d.needsUpdating = true;
        return d;
    }
    if (c.wholeStatementSelected) {
        d.selectorsNeedUpdating = true;
        return d;
    }
    switch (c.key) {
    case ReleasedKey::CloseBracket:
    case ReleasedKey::Backspace:
        d.needsUpdating = true;
        return d;
    case ReleasedKey::Separator:
        // A valid value was already scheduled by the keys that typed it; an invalid one must be shown now.
        if (!c.valueBeforeCaret.isEmpty() && !isValid(c.nameBeforeCaret, c.valueBeforeCaret))
            d.needsUpdating = true;
        return d;
    case ReleasedKey::Other:
        // A key that leaves an invalid or empty value drops the refresh an earlier key scheduled.
        d.needsUpdating = !c.valueAtCaret.isEmpty() && isValid(c.nameAtCaret, c.valueAtCaret);
        return d;
    }
    return d;
}
