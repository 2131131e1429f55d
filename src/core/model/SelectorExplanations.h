#pragma once

// Plain-English explanations of selectors for the selector dialogs: "The new rule will apply to ..." with the
// selector explained in place of the dots. The selector is read as a browser reads it (the shared CSS
// tokenizer's selector reader): the members of a group, the compounds of a combinator selector from the
// selected element outwards, and in each compound its element, classes, IDs, namespace, attribute tests,
// pseudo-classes (":is()" and ":where()" alternatives among them) and the pseudo-element that names a part of
// the selected elements. What the sentences cannot say is named as a condition they do not cover. All wording
// comes from the string table.
//
// Text that is no selector (an unclosed bracket, a missing class name, an empty attribute value), at-rules,
// keyframe selectors, comments and the empty text give the empty text, which a dialog shows as no sentence.

#include <QString>

// The whole sentence a selector dialog shows for the selector it has built, or "".
QString DescribeNewRule(const QString &selector);

// The explanation of one selector, or "".
QString DescribeSelector(const QString &selector);

// The explanation of a selector of each kind: the one reading of DescribeSelector, whatever the kind.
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
