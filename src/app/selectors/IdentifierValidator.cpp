#include "selectors/IdentifierValidator.h"

#include "selectors/IdentifierNames.h"

QValidator::State IdentifierValidator::validate(QString &input, int &) const
{
    if (!isIdentifierText(input))
        return Invalid;
    return input.isEmpty() ? Intermediate : Acceptable;
}
