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
    // At-rules other than @import, @media and @page, and the selectors of keyframes: statements that select no
    // elements, which no selector dialog edits and no selector explanation describes. Each is named as what it
    // is in the support watcher and the info palettes.
    FontFace = 19,
    Charset = 20,
    Namespace = 21,
    Keyframes = 22,
    KeyframeSelector = 23,   // "from", "to", "50%", or a list of them
    Supports = 24,
    Layer = 25,
    Container = 26,
    Property = 27,
    CounterStyle = 28,
    FontFeatureValues = 29,
    Scope = 30,
    StartingStyle = 31,
    AtRule = 32,             // any other at-rule
};

// The kinds above that select no elements: every at-rule, a comment, a keyframe selector.
inline bool selectsNoElements(int type)
{
    return (type >= None && type <= Comment) || (type >= FontFace && type <= AtRule);
}
} // namespace SelectorType
