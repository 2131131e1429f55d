#pragma once

#include <memory>

#include <QString>

class StatementList;

// The preview palette's engine (Qt WebEngine 6.4, a Chromium of 2022) reads no nested rules: a sheet that writes
// `.nav { & a { … } }` would show none of them there, unlike any current browser. The preview's copy of the sheet
// is therefore written with its nested rules taken out to the top, as those browsers read them:
//
// - each nested style rule gets its full selector: the rule around it stands for `&` (written `:is(.nav)`, which
//   matches what `&` matches, with the same specificity), and a selector without `&` is relative to it
//   (`.nav { a {} }` is `:is(.nav) a {}`, `.nav { > a {} }` is `:is(.nav) > a {}`);
// - a condition block written inside a rule (`@media`, `@supports`, `@container`, `@layer`...) stands around the
//   rule it conditions: `.nav { @media print { color: red } }` is `@media print { .nav { color: red } }`.
//
// What the engine cannot show in any form (`@container` queries, for one) stays as written. A sheet without nested
// rules comes back as it is, and so does one whose rules nest deeper than 64 levels or whose copy would be many
// times its length (blocks left open, each rule after them nested in the one before).
QString FlattenNestedRules(const QString &css);
// The same of a split's text, read through the split (the document's own, already made): the text is not split
// again.
QString FlattenNestedRules(const StatementList &split);
// Whether the split holds a nested rule: a text without one is its own copy.
bool NestsRules(const StatementList &split);
// The same of a text that is none of a window's (a page's style element, a sheet it links): the copy kept for the
// next call, which makes the copy of a text typed into quick, is left as it is.
QString FlattenNestedRulesOf(const QString &css);
// Lets go of the copy kept for the next call on this thread when it is of that very text (a closed window's text
// would stay alive in it), and hands it over to be freed where the caller likes; null when another text is kept.
std::shared_ptr<void> ForgetFlattenedCopy(const QString &text);
