#include "DeclarationTestSupport.h"

#include "document/DeclarationEditing.h"

namespace {

struct ChangeCase {
    const char *name;
    const char *before;     // "|" marks the caret
    const char *property;
    const char *value;
    const char *after;      // "|" marks where the caret must land; no "|" = the caret is not moved
};

// Applies the edit and writes the caret back into the text as "|" when the edit places it.
QString run(const ChangeCase &c, bool *changed, decltype(&changePropertyEdit) propertyEdit = changePropertyEdit)
{
    const Marked m = marked(QString::fromUtf8(c.before));
    const auto edit = propertyEdit(m.text, caretStatementIn(m.text, m.caret), QString::fromUtf8(c.property),
                                         QString::fromUtf8(c.value), defaultSeparators());
    *changed = edit.has_value();
    if (!edit)
        return m.text;
    QString out = edit->appliedTo(m.text);
    if (edit->placesCaret())
        out.insert(edit->selectionStart, QLatin1Char('|'));
    return out;
}

class ChangeCurrentPropertyTable : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeCurrentPropertyTable, WritesTheDeclaration)
{
    bool changed = false;
    EXPECT_EQ(run(GetParam(), &changed), QString::fromUtf8(GetParam().after));
}

const ChangeCase kChanges[] = {
    // Replacing a value: the name stays as written, "!important" goes with the old value, no ";" is added.
    {"ReplaceNoSemicolon", "a {co|lor: red}", "color", "blue", "a {color: blue|}"},
    {"NameMatchedWithoutCase", "a {CO|LOR: red;}", "color", "blue", "a {COLOR: blue|;}"},
    // The declaration stays the one in effect: its marker stays as written, unless the value brings its own.
    {"ImportantStays", "a {color: red !important;|}", "color", "blue", "a {color: blue| !important;}"},
    {"ImportantStaysAsWritten", "a {color: red!IMPORTANT|}", "color", "blue", "a {color: blue|!IMPORTANT}"},
    {"ImportantOfTheNewValue", "a {color: red;|}", "color", "blue !important", "a {color: blue !important|;}"},
    {"ImportantOfBothStaysAsWritten", "a {margin: 1px 2px !/*c*/important;|}", "margin", "1px 3px !important",
     "a {margin: 1px 3px !/*c*/important|;}"},
    {"ImportantOfTheOneInEffect", "a {color: red !important; color: green|}", "color", "blue",
     "a {color: blue| !important; color: green}"},
    // Of a property declared more than once, the declaration in effect is changed or removed; the rest stay.
    {"LaterOfTwoDeclarations", "a {|color: red; color: green}", "color", "blue", "a {color: red; color: blue|}"},
    {"LastOfThreeDeclarations", ".row {| display: -webkit-box; display: -ms-flexbox; display: flex }", "display",
     "block", ".row { display: -webkit-box; display: -ms-flexbox; display: block| }"},
    {"MarkedEarlierOverUnmarkedLater", "p {| page-break-before: always !important; page-break-before: left }",
     "page-break-before", "right !important",
     "p { page-break-before: right !important|; page-break-before: left }"},
    {"MarkedLaterOverMarkedEarlier", "p {|color: red !important; color: blue !important; color: green}", "color",
     "gray !important", "p {color: red !important; color: gray !important|; color: green}"},
    // A value ending in "\\9" is a hack browsers drop: the declaration before it is the one in effect.
    {"NotTheHackAfterIt", "a {|font-weight: bold; font-weight: normal\\9}", "font-weight", "300",
     "a {font-weight: 300|; font-weight: normal\\9}"},
    {"RemoveTheOneInEffect", "a {|color: red;color: green;}", "color", "", "a {color: red;|}"},
    // Exactly the old value is replaced: the blanks after the colon stay as the sheet writes them.
    {"NoBlankAfterColon", "a {|color:red}", "color", "blue", "a {color:blue|}"},
    {"SeveralBlanksAfterColon", "a {|color:   red  ;}", "color", "blue", "a {color:   blue|  ;}"},
    {"LineBreakAfterColon", "a {|color:\n  red;\n}", "color", "blue", "a {color:\n  blue|;\n}"},
    // Never inside another declaration or a comment.
    {"NotInsideBorderColor", "a {|border-color: red; color: red;}", "color", "blue",
     "a {border-color: red; color: blue|;}"},
    {"NotInsideComment", "a {|/* color: red; */ color: red;}", "color", "blue", "a {/* color: red; */ color: blue|;}"},
    {"CommentInsideBlockNotDeclared", "a {|/* color: red; */}", "color", "blue",
     "a {/* color: red; */\ncolor: blue;}"},
    {"SemicolonInStringIsNoEnd", "a {|content: \"x;y\"; color: red}", "content", "\"z\"",
     "a {content: \"z\"|; color: red}"},
    {"SecondStatement", "a {color: red}\n\nb {|color: red}", "color", "blue", "a {color: red}\n\nb {color: blue|}"},
    {"InnerRuleOfMediaBlock", "@media print {\na {color: red}\nb {|color: red}\n}", "color", "blue",
     "@media print {\na {color: red}\nb {color: blue|}\n}"},
    // A rule after a block nested in @media is changed where it stands, not after the @media block.
    {"RuleAfterNestedBlock", "@media print { @supports (x:y) { a {b:c} } p {|q:r} }\nh {}", "color", "red",
     "@media print { @supports (x:y) { a {b:c} } p {q:r;\ncolor: red;} }\nh {}"},
    {"InnerRuleOfNestedBlock", "@media print { @supports (x:y) { a {|b:c} } p {q:r} }", "b", "d",
     "@media print { @supports (x:y) { a {b:d|} } p {q:r} }"},
    // Only the value's tokens are replaced: the comments around the value and after the marker stay, the marker
    // too, wherever they stand.
    {"CommentAfterTheMarker", "p {|\n  color: red !important /* keep */;\n  font-weight: bold /* was 400 */;\n}",
     "color", "#00aa00", "p {\n  color: #00aa00| !important /* keep */;\n  font-weight: bold /* was 400 */;\n}"},
    {"CommentAfterTheValue", "p {|font-weight: bold /* was 400 */;}", "font-weight", "normal",
     "p {font-weight: normal| /* was 400 */;}"},
    {"CommentBeforeTheValue", "a {|color: /* brand */ red}", "color", "blue", "a {color: /* brand */ blue|}"},
    {"CommentBetweenValueAndMarker", "a {|color: red /* x */ ! /* y */ important}", "color", "blue",
     "a {color: blue| /* x */ ! /* y */ important}"},
    {"NewMarkerReplacesTheOldOneOnly", "a {|color: red !important /* keep */}", "color", "blue !important",
     "a {color: blue !important| /* keep */}"},
    {"BuildDirectiveInAComment", ".c {|background-image: url(\"prev.svg\") /*rtl:url(\"next.svg\")*/;}",
     "background-image", "url(\"a.svg\")", ".c {background-image: url(\"a.svg\")| /*rtl:url(\"next.svg\")*/;}"},
    // A value's parts that do not change stay as written, with the comments and blanks between them.
    {"CommentsBetweenPartsKept", "p {|font: 12px/1.5 /* body */ Arial, sans-serif}", "font",
     "bold 12px/1.5 Arial, sans-serif", "p {font: bold 12px/1.5 /* body */ Arial, sans-serif|}"},
    {"OnePartReplacedBetweenComments", "p {|background: url(a.png) /*rtl:url(b.png)*/ no-repeat red}", "background",
     "url(a.png) repeat-x red", "p {background: url(a.png) /*rtl:url(b.png)*/ repeat-x red|}"},
    {"KeywordsInOtherCaseAreTheSameParts", "p {|outline: 1px SOLID RED}", "outline", "1px dashed red",
     "p {outline: 1px dashed RED|}"},
    {"AnAddressInOtherCaseIsAnotherPart", "p {|background: URL(a.png) red}", "background", "url(A.png) red",
     "p {background: url(A.png) red|}"},
    {"APartTakenOut", "p {|border: 1px /* x */ solid red}", "border", "1px red", "p {border: 1px /* x */ red|}"},
    {"ALastPartTakenOut", "p {|border: 1px solid  red}", "border", "1px solid", "p {border: 1px solid|}"},
    {"APartAddedAtTheEnd", "p {|margin: 0 /* x */ auto}", "margin", "0 auto 2px", "p {margin: 0 /* x */ auto 2px|}"},
    {"EveryPartNew", "p {|margin: 0 /* x */ auto}", "margin", "1px 2px", "p {margin: 1px /* x */ 2px|}"},
    {"EmptyValueFilledBeforeItsSemicolon", "a {|font-family: ;}", "font-family", "Georgia",
     "a {font-family: Georgia|;}"},
    {"EmptyValueBeforeTheMarker", "a {|color: !important}", "color", "blue", "a {color: blue| !important}"},
    {"MarkerInAStringIsTheValue", "a {|font-family: \"x !important\"}", "font-family", "serif",
     "a {font-family: serif|}"},
    // A custom property's value may hold braces and ";" inside brackets: it is one declaration.
    {"BracesInACustomProperty", ".e {|--v: {a;b}; color: green}", "color", "blue", ".e {--v: {a;b}; color: blue|}"},
    {"ACustomPropertysBracedValue", ".e {|--v: {a;b}; color: green}", "--v", "{c}", ".e {--v: {c}|; color: green}"},
    {"SemicolonInAFunction", "a{|--x:fn(a; b);color:red}", "color", "blue", "a{--x:fn(a; b);color:blue|}"},
    // A rule without its "}" runs on to the end of the text: it is written into as it stands, a new declaration
    // going at the end of the text (before its line break), unless the text ends inside one of its tokens.
    {"RemoveFromAnOpenRule", "p { color: red; font-weight: bold|", "font-weight", "", "p { color: red;"},
    {"ChangeInAnOpenRule", "p { color: red; font-weight: bold|", "font-weight", "300",
     "p { color: red; font-weight: 300|"},
    {"OpenRuleKeepsTheTextsEnding", "a {|color: red\n", "font-size", "12px", "a {color: red;\nfont-size: 12px;\n"},
    {"OpenRuleEndingInAnAddress", "a {|background: url(x.png", "font-size", "12px", "a {background: url(x.png"},
    {"OpenRuleEndingInABracket", "a {|color: var(--x, }", "font-size", "12px", "a {color: var(--x, }"},
    {"OpenRuleEndingInAString", "a {|content: \"x", "font-size", "12px", "a {content: \"x"},
    {"OpenRuleEndingInAComment", "a {|color: red /* x", "font-size", "12px", "a {color: red /* x"},
    // Adding a declaration before the closing brace.
    {"AddAfterUnterminated", "a {|color: red}", "font-size", "12px", "a {color: red;\nfont-size: 12px;}"},
    {"AddAfterTerminated", "a {|color: red;}", "font-size", "12px", "a {color: red;\nfont-size: 12px;}"},
    {"AddToEmptyRule", "a {|}", "font-size", "12px", "a {\nfont-size: 12px;}"},
    {"LineBreakBeforeBraceTaken", "a {|color: red;\n}", "font-size", "12px", "a {color: red;\nfont-size: 12px;}"},
    {"NoSemicolonAfterComment", "a {|color: red; /* note */}", "font-size", "12px",
     "a {color: red; /* note */\nfont-size: 12px;}"},
    {"SemicolonAfterCommentOfOpenDeclaration", "a {|color: red /* note */}", "font-size", "12px",
     "a {color: red /* note */;\nfont-size: 12px;}"},
    // The declaration is read as tokens: a blank or a comment before the colon is still the declaration.
    {"BlankBeforeColonIsTheDeclaration", "p {|\n  color : red !important;\n}", "color", "#00aa00",
     "p {\n  color : #00aa00| !important;\n}"},
    {"CommentBeforeColon", "a {|color/* c */: red}", "color", "blue", "a {color/* c */: blue|}"},
    {"RemoveWithBlankBeforeColon", "a {|font-weight : bold; color: red}", "font-weight", "", "a { color: red|}"},
    {"RuleOpenAtEndOfText", "a {|color: red", "font-size", "12px", "a {color: red;\nfont-size: 12px;"},
    // Removing.
    {"RemoveCollapsesLines", "a {\n|color: red;\nfont-size: 12px;\n}", "color", "", "a {\nfont-size: 12px;\n|}"},
    {"RemoveAfterBraceKeepsBlank", "a {|color: red; font-size: 12px}", "color", "", "a { font-size: 12px|}"},
    {"RemoveLastPutsCaretBeforeBrace", "a {\ncolor: red;\n|font-size: 12px;\n}", "font-size", "",
     "a {\ncolor: red;\n|}"},
    {"RemoveUndeclaredCollapsesBeforeBrace", "a {color: red;|\n\n\n}", "font-size", "", "a {color: red;\n}"},
    {"RemoveUndeclaredNoWhitespaceNoChange", "a {color: red;|}", "font-size", "", "a {color: red;}"},
    // A rule's declarations are its own: the rules nested in it hold none of them, and a new one goes among its
    // own, before its first nested rule.
    {"NestedRuleKeepsItsDeclaration", ".nav {| color: blue; & a { color: red; } &:hover { color: green; } }",
     "color", "gray", ".nav { color: gray|; & a { color: red; } &:hover { color: green; } }"},
    {"OwnDeclarationAfterNestedRule", ".nav {| & a { color: red; } color: blue; }", "color", "gray",
     ".nav { & a { color: red; } color: gray|; }"},
    {"NestedAtRuleKeepsItsDeclaration", ".nav {| @media print { color: red } color: blue }", "color", "gray",
     ".nav { @media print { color: red } color: gray| }"},
    {"BracesInStringsOpenNoNestedRule", ".nav {| content: \"{\"; /* { */ color: blue; & a { color: red } }",
     "color", "gray", ".nav { content: \"{\"; /* { */ color: gray|; & a { color: red } }"},
    {"NewDeclarationBeforeFirstNestedRule", ".nav {| color: blue; & a { font-weight: 300; } }", "font-weight",
     "bold", ".nav { color: blue; font-weight: bold; & a { font-weight: 300; } }"},
    {"NewDeclarationOnItsOwnLine", ".nav {\n  color: blue;\n|  & a { color: red; }\n}", "font-weight", "bold",
     ".nav {\n  color: blue;\n  font-weight: bold;\n  & a { color: red; }\n}"},
    {"NewDeclarationWhereOnlyNestedRules", ".nav {| & a {color: red}}", "color", "blue",
     ".nav { color: blue; & a {color: red}}"},
    {"NewDeclarationInOpenRuleWithNestedRule", ".nav { color: blue;| & b { x: y }", "font-weight", "bold",
     ".nav { color: blue; font-weight: bold; & b { x: y }"},
    {"RemoveOwnDeclarationOnly", ".nav {|color: blue; & a { color: red; } }", "color", "",
     ".nav { & a { color: red; } |}"},
    {"RemoveUndeclaredLeavesNestedRule", ".nav { color: blue;|   & a { font-weight: 300; } }", "font-weight", "",
     ".nav { color: blue;   & a { font-weight: 300; } }"},
    // @scope holds declarations of its own beside its rules; @media holds none.
    {"ScopesOwnDeclaration", "@scope (.card) {| color: red; img { top: 0; } }", "font-size", "12px",
     "@scope (.card) { color: red; font-size: 12px; img { top: 0; } }"},
    {"NoDeclarationDirectlyInMedia", "@media print {| color: red; img { top: 0; } }", "font-size", "12px",
     "@media print { color: red; img { top: 0; } }"},
    // No target: nothing is written.
    {"EmptyText", "|", "color", "red", ""},
    {"CaretInComment", "/* a {color: red} */|", "color", "blue", "/* a {color: red} */"},
    {"CaretInImport", "@import url(a.css);|", "color", "blue", "@import url(a.css);"},
    {"CaretInSupportsHeader", "@supports (x:y) {| a {b:c} }", "color", "blue", "@supports (x:y) { a {b:c} }"},
    // Braces, ";" and quotes inside strings, comments, escapes and unquoted addresses end no declaration and no
    // rule: the write lands in the rule at the caret, in the declaration in effect.
    {"BraceInAString", ".s::after {| content: \"}\"; color: red; }\n.v { color: red; }", "color", "#00aa00",
     ".s::after { content: \"}\"; color: #00aa00|; }\n.v { color: red; }"},
    {"BraceInACommentBeforeTheOneInEffect",
     ".b {|\n  font-weight: 400;\n  /* note; with } brace */\n  font-weight: bold !important;\n  text-align: left;\n}",
     "font-weight", "normal",
     ".b {\n  font-weight: 400;\n  /* note; with } brace */\n  font-weight: normal| !important;\n  text-align: left;\n}"},
    {"DeclarationNamedInAComment", ".k { /* color: blue; */ text-align: left;| }", "color", "red",
     ".k { /* color: blue; */ text-align: left; color: red; }"},
    {"EscapedBraceInTheSelector", ".u\\{x\\} {| color: red; }", "color", "blue", ".u\\{x\\} { color: blue|; }"},
    {"SemicolonInAnAddress", ".d {| background: url(data:image/gif;base64,R0l}G) repeat-x }", "background",
     "none", ".d { background: none| }"},
    {"AddedAfterAnAddressHoldingASemicolon", ".d {| background: url(data:a;b) }", "color", "red",
     ".d { background: url(data:a;b); color: red; }"},
    {"SemicolonAndBraceInAFunctionsString", ".f {| content: attr(x) \";}\"; color: red }", "color", "blue",
     ".f { content: attr(x) \";}\"; color: blue| }"},
};

INSTANTIATE_TEST_SUITE_P(Declarations, ChangeCurrentPropertyTable, ::testing::ValuesIn(kChanges),
                         [](const auto &info) { return std::string(info.param.name); });

// A declaration moved after the block's others: the text around its old place reads as before, the new place is
// laid out as a new declaration is.
class MovePropertyToEndTable : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MovePropertyToEndTable, WritesTheDeclarationLast)
{
    bool changed = false;
    EXPECT_EQ(run(GetParam(), &changed, movePropertyToEndEdit), QString::fromUtf8(GetParam().after));
}

const ChangeCase kMoves[] = {
    {"OnOneLine", ".b {| border-top: 1px dotted blue; border: 3px solid red; }", "border-top", "5px",
     ".b { border: 3px solid red; border-top: 5px; }"},
    {"OnLinesOfTheirOwn", ".b {\n  border-top-width: 1px;|\n  color: red;\n  border: 0;\n}", "border-top-width", "5px",
     ".b {\n  color: red;\n  border: 0;\n  border-top-width: 5px;\n}"},
    {"MarkerOfTheNewValue", ".b {| border-top: 1px; border: 0 !important }", "border-top", "5px !important",
     ".b { border: 0 !important; border-top: 5px !important; }"},
    {"CommentAfterItStays", ".b {|border-top: 1px; /* c */ border: 0;}", "border-top", "5px",
     ".b {/* c */ border: 0; border-top: 5px;}"},
    {"LastAlreadyChangedWhereItStands", ".b {| border: 0; border-top: 1px; }", "border-top", "5px",
     ".b { border: 0; border-top: 5px|; }"},
    {"NotDeclaredAdded", ".b {| border: 0; }", "border-top", "5px", ".b { border: 0; border-top: 5px; }"},
};

INSTANTIATE_TEST_SUITE_P(Declarations, MovePropertyToEndTable, ::testing::ValuesIn(kMoves),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DeclarationLocation, RangesOfFoundAndMissingDeclarations)
{
    const QString text = QStringLiteral("a {color: red; margin: 0}");
    const CaretStatement st = caretStatementIn(text, 5);
    const DeclarationLocation found = locateDeclaration(text, st, QStringLiteral("margin"));
    EXPECT_EQ(text.mid(declarationStart(found), declarationEnd(found) - declarationStart(found)),
              QStringLiteral("margin: 0"));
    const DeclarationLocation color = locateDeclaration(text, st, QStringLiteral("color"));
    EXPECT_EQ(text.mid(color.start, color.end - color.start), QStringLiteral("color: red;"));
    const DeclarationLocation missing = locateDeclaration(text, st, QStringLiteral("padding"));
    EXPECT_EQ(declarationStart(missing), text.size() - 1);
    EXPECT_EQ(declarationEnd(missing), text.size() - 1);
}

TEST(DeclarationEditingLineBreaks, SeparatorsGoInInTheDocumentsStyle)
{
    const QString text = QStringLiteral("a {\r\ncolor: red;\r\nfont-size: 12px;\r\n}");
    const FormattingSeparators sep = defaultSeparators().withLineBreak(QStringLiteral("\r\n"));
    const CaretStatement st = caretStatementIn(text, 5);

    const auto add = changePropertyEdit(text, st, QStringLiteral("margin"), QStringLiteral("0"), sep);
    ASSERT_TRUE(add);
    // The new declaration takes the line break and indentation of the last one; the brace keeps its own.
    EXPECT_EQ(add->appliedTo(text), QStringLiteral("a {\r\ncolor: red;\r\nfont-size: 12px;\r\nmargin: 0;\r\n}"));

    const auto remove = removePropertyEdit(text, st, QStringLiteral("font-size"), sep);
    ASSERT_TRUE(remove);
    const QString after = remove->appliedTo(text);
    EXPECT_EQ(after, QStringLiteral("a {\r\ncolor: red;\r\n}"));
    EXPECT_EQ(after.at(remove->selectionStart), QLatin1Char('}'));
}

} // namespace
