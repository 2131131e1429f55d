/*
 * Two QValidator checks over the name helpers: one accepts a non-empty identifier, the other a
 * writable CSS name, each leaving partial text as Intermediate.
 */
#include "selectors/IdentifierValidator.h"

#include "selectors/IdentifierNames.h"

QValidator::State IdentifierValidator::validate(QString &input, int &) const
{
    if (!input.isEmpty() && isIdentifierText(input))
        return Acceptable;
    return holdsOnlyNameCharacters(input) ? Intermediate : Invalid;
}

QValidator::State CssNameValidator::validate(QString &input, int &) const
{
    if (!isCssNameText(input))
        return Invalid;
    return isWritableCssName(input) ? Acceptable : Intermediate;
}
