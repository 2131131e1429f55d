#include "document/KeyReleaseAnalysis.h"

#include <Qt>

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
    static const char *const marks[] = {"{", "}", "/*", "*/", "@media"};
    for (const char *mark : marks)
        if (selectedText.contains(QLatin1String(mark)))
            return true;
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
