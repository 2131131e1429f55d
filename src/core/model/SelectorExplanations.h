#pragma once

// Plain-English explanations of selectors for the selector dialogs: "The new rule will apply to ..." with the
// selector explained in place of the dots. Explanations nest: the element part of a pseudo-class, attribute,
// language, group or combinator selector is explained by DescribeSelector again. All wording comes from the
// string table.
//
// A selector that does not fit its kind (a missing ":", ".", "#", "[" or ":lang", an empty class or ID name,
// a pseudo-class outside the kind's table), at-rules, comments and the empty text give the empty text, which
// a dialog shows as no sentence.

#include <QString>

// The whole sentence a selector dialog shows for the selector it has built, or "".
QString DescribeNewRule(const QString &selector);

// The explanation of one selector, chosen by its selector kind, or "".
QString DescribeSelector(const QString &selector);

// One explanation per selector kind; DescribeSelector picks the one for the selector's kind.
QString DescribeTypeSelector(const QString &selector);
QString DescribeLinkSelector(const QString &selector);
QString DescribeClassSelector(const QString &selector);
QString DescribeIDSelector(const QString &selector);
QString DescribeDescendantSelector(const QString &selector);
QString DescribeGroupSelector(const QString &selector);
QString DescribeDynamicSelector(const QString &selector);
QString DescribeLanguageSelector(const QString &selector);
QString DescribeTypographicalSelector(const QString &selector);
QString DescribeGeneratedContentSelector(const QString &selector);
QString DescribeFirstChildSelector(const QString &selector);
QString DescribeChildSelector(const QString &selector);
QString DescribeAdjacentSiblingSelector(const QString &selector);
QString DescribeAttributeSelector(const QString &selector);
