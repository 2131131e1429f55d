#pragma once

// What the text of a wizard's field may be, by what the field holds, so that nothing typed, pasted, dropped or
// loaded from a preset can end a declaration, a rule or the page it goes into. The wizards' forms check their
// fields with these (a field that fails is painted invalid and holds the wizard back), and the generators write
// a text only when it passes, so a text that slips past a form still never reaches the CSS or the page as it is.

#include <QString>
#include <QStringList>

enum class WizardField {
    Number,     // a whole number ("px" or a unit follows it): plain digits, from 0 to 1000000
    Length,     // a length as the wizard writes it: a bare number (given "px") or a value the checker accepts
    ClassName,  // a class name, written as an escaped identifier that reads back as the same class
    Selector,   // one selector, read as a browser reads it, typed before " a:link"
    Value,      // any other declaration value (a font family, a size)
    Markup,     // a text that goes into the generated HTML as the user's own markup (a link, a breadcrumb)
};

// Whether the text may stand in a field of that kind. An empty field counts as good for every kind but a class
// name: it writes nothing (or, for a selector, the bare " a" the descendent links have always begun with).
// `property` names the property a length is checked against ("margin", "padding").
bool IsWizardFieldText(WizardField kind, const QString &text, const QString &property = QString());

// Why the text is not good for the field, in a few words for its tooltip; "" when it is good.
QString WizardFieldProblem(WizardField kind, const QString &text, const QString &property = QString());

// The same for a selector field in a sheet that declares these namespace prefixes (an undeclared one, as in
// "svg|g" without "@namespace svg ...", makes browsers drop the rules).
QString WizardSelectorProblem(const QString &text, const QStringList &declaredPrefixes);

// A class name as it stands after "a.": every character CSS cannot take in a name escaped (CssIdentifier), each
// escape in six-digit hexadecimal form, so the text holds no brace, semicolon, quote, "@" or blank that the
// sheet's and the selectors' readers would act on.
QString WizardClassName(const QString &name);

// A link or breadcrumb text as it goes into the page: unchanged when it is good markup (see Markup), else
// HTML-escaped, so it shows as the text typed and cannot close or open anything around it.
QString WizardMarkupText(const QString &text);

// Whether a generator writes the field's declaration: the field holds a text and the text is good for it.
inline bool IsWizardValueWritten(WizardField kind, const QString &text, const QString &property = QString())
{
    return !text.isEmpty() && IsWizardFieldText(kind, text, property);
}

// The values of a list the wizard fills from the sheet or a preset (font families) that may stand in a
// declaration: the others are not offered. A family list holding a var() is offered as the sheet writes it (the
// rules the wizard writes go into that sheet, where its custom properties are).
QStringList WizardValueChoices(const QStringList &values);
