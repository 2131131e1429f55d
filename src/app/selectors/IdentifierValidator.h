#pragma once

#include <QValidator>

// The fields that take a class name, an ID or an attribute name. A character no name can hold (anything but
// ASCII letters, digits and hyphens) is refused as it is typed, pasted or dropped. Whether the whole text is a
// name (it begins with a letter) is checked where the name is used, not at every key: a deletion may pass
// through "-2xy" on its way from "nav-2xy" to "xy". Until then the text is Intermediate and OK stays disabled.
class IdentifierValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// The fields that take a class name or an ID: the name as CSS writes it, escapes included, and any other
// character but whitespace and control characters (written escaped). An escape being typed is Intermediate.
class CssNameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
