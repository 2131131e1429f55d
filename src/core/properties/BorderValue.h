#pragma once

// The width-colour-style values of a border side and of the outline, as their editors show them, and how the
// border editor routes declarations and property numbers to its five tabs.
//
// Reading: a trailing "!important" is split off first (the writer puts it back on the declaration it marks),
// so the marker never reaches the style, where it used to wipe the style shown. The value is read by the
// shorthand's grammar as a whole (CssSyntaxData::partsOf): each component is the width, style or colour it fills
// there, a vendor's word the part the others leave, a var() the part every reading gives it (else of no part, and
// the value undecided). A value the grammar does not read (a colour still being typed) is split into its
// parts (a function, a string or a url( one part each), and each part goes to the first part whose test it
// passes: a colour (the colour values, and the kind's own colour keyword: "transparent" for a border, "invert"
// for the outline), then a width (a token found, exact case, anywhere in the width keyword text "thin medium
// thick em ex px pt in mm cm %", or a length), then the style (a keyword of the kind's style list). A var(),
// calc() or env() stands for the part no other token gives (two of them for the two such parts, in the order
// width, style, colour); when that cannot be told, they are of no part and the value is undecided. Anything
// else (a keyword the lists lack) is of no part: the editors leave it in the text as written. A CSS-wide
// keyword (inherit, initial, unset, revert) is the whole value: read as the style, and a change of any part
// replaces it.
//
// Writing: a new value is width, colour, style, the non-empty ones joined by single blanks; a change of one
// part of a value read from the sheet rewrites that part's token alone (RewriteEdgeValue).

#include <QList>
#include <QString>

#include <optional>

enum class EdgeKind { Border, Outline };
enum class EdgePart { Width, Color, Style, Other };

EdgePart ClassifyEdgeToken(const QString &token, EdgeKind kind);

struct EdgeToken {
    EdgePart part;
    QString text;
    bool operator==(const EdgeToken &) const = default;
};

struct EdgeValue {
    QList<EdgeToken> tokens;   // in the order written
    bool important = false;
    // The value is a CSS-wide keyword (its one token, shown as the style).
    bool wideKeyword = false;
    // A var(), calc() or env() whose part could not be told: a change of a part cannot be placed.
    bool undecided = false;
    // The first such function, for the message.
    QString undecidedPart() const;
    bool operator==(const EdgeValue &) const = default;
};

EdgeValue ReadEdgeValue(const QString &value, EdgeKind kind);

QString EdgeValueText(const QString &width, const QString &color, const QString &style);

// The value (its "!important" left off) with the part's components replaced by the text (taken out for ""), or
// the text put where the shorthand's grammar reads it as that part (at the end) when the value has none; every
// other component stays as written (rewriteGrammarPart). A CSS-wide keyword gives way to the text. A text that is
// no value of the part (a colour being typed) replaces the part's token as typed. Nothing when the change cannot
// be placed in the value: a var() may hold the part already.
std::optional<QString> RewriteEdgeValue(const QString &value, EdgeKind kind, EdgePart part, const QString &text);

// ---- the border editor's tabs: 1 all, 2 top, 3 left, 4 bottom, 5 right ----

inline constexpr int kBorderTabCount = 5;

// The plain caption of a tab ("all", "top", "left", "bottom", "right"); "" outside 1..5.
QString BorderTabCaption(int tab);
// The property number of the shorthand a tab writes: 1052 border, 1055 border-top, 1056 border-left,
// 1057 border-bottom, 1058 border-right; 0 outside 1..5.
int BorderTabPropertyNumber(int tab);
// The tab a declaration belongs to by its lower-case name: the shorthand and the -color, -style and -width
// longhands of all four sides together (1) or of one side; 0 for any other name.
int BorderTabForDeclaration(const QString &lowerName);
// The tab that shows a property number: the shorthand, style, width and colour numbers of each tab; 0 for
// any other number.
int BorderTabForProperty(int propertyNumber);
// The part a colour, width or style property number of the border group (1053, 1054, 1059..1071) or of the
// outline (1074 style, 1075 width, 1076 colour) is edited in; nothing for the shorthands and other numbers.
bool EdgePartForProperty(int propertyNumber, EdgePart *part);
