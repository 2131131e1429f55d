#pragma once

#include <QValidator>

// The check of the fields that take a class name, an ID or an attribute name: a name begins with a letter and
// holds only letters, digits and hyphens. Typed, pasted and dropped text alike: anything else is refused, and
// the field keeps what it had.
class IdentifierValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
