#pragma once

// The kind of a statement or selector. The numbers are fixed: they are also the feature codes of selectors in the
// help, compatibility and support-warning lookups (property codes start at 1000), and they are stored in files.
namespace SelectorType {
enum : int {
    None = 0,
    Import = 1,
    Media = 2,
    Page = 3,
    Comment = 4,
    Type = 5,   // also the fallback for anything not recognised
    Link = 6,
    Class = 7,
    ID = 8,
    Descendant = 9,
    Group = 10,
    Dynamic = 11,
    Language = 12,
    Typographical = 13,
    GeneratedContent = 14,
    FirstChild = 15,
    Child = 16,
    AdjacentSibling = 17,
    Attribute = 18,
};
} // namespace SelectorType
