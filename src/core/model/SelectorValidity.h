#pragma once

// Whether a browser keeps a selector list or drops the rule it heads. The list is read by the one selector
// reader (readSelectorList); on top of what that reader checks, a browser also drops a selector that names a
// pseudo-class or pseudo-element it does not know (`p:hovr`), a namespace prefix no @namespace rule of the
// sheet declares (`svg|g`), or an An+B it cannot read (`:nth-child(2n+)`). Fields that take a selector for the
// program to write (the wizards') ask this, so nothing they write is dropped.

#include <QString>
#include <QStringList>
#include <QStringView>

// Why a browser would drop the selector list, as a short English reason ("the pseudo-class :hovr is unknown");
// "" when it keeps it. `declaredPrefixes` are the namespace prefixes the sheet declares.
QString selectorDroppedBecause(QStringView text, const QStringList &declaredPrefixes = {});

// Why a rule headed by this text would not be the one rule it is meant to be, as a sentence for the dialog that
// builds the head; "" when it would. On top of what makes browsers drop the selector list (see above): a "{",
// "}" or ";" anywhere outside strings and comments (it would end the rule and start another, or swallow the
// rules after it), and an end that runs into the " {" written after the head (a trailing backslash, a string or
// comment left open). A head of blanks alone is no selector; an empty head is left to the caller.
QString selectorHeadProblem(QStringView head, const QStringList &declaredPrefixes = {});

// Whether the text is an An+B a browser reads (":nth-child(2n+1)", "odd", "-n+3", " 3 "); the " of S" part of
// :nth-child() is not part of it.
bool isAnPlusB(QStringView text);

// The namespace prefixes the top-level @namespace rules of a sheet declare, as written.
QStringList declaredNamespacePrefixes(QStringView sheet);
