/*
 * Tests for declaration writes: they go into the rule the document holds, or into the caret's rule
 * when none is held, and each is one undo step. A write that is refused leaves the text and the
 * undo history as they were and says why. Keys typed under one step key undo together, and
 * characters the encoding lacks become escapes. Each test starts from loaded(), holds a rule or
 * sets the caret, calls writeDeclaration, then reads the statement back with statementOf and often
 * checks Undo.
 */
#include <gtest/gtest.h>

#include "document/DocumentDeclarationWrites.h"
#include "document/SheetDocument.h"

// Lets gtest print QString values in failed expectations as quoted UTF-8 text rather than as raw
// bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Two rules; .b holds margin before color, so the cases for removing and for moving to the end
// have an order to check.
const QString kSheet = QStringLiteral(".a { color: red; }\n.b { margin: 0; color: blue; }\n");

// The loaded text is marked saved; the tests that expect canUndo() to be false after a refusal
// rely on loading leaving no step to take back.
std::unique_ptr<SheetDocument> loaded(const QString &text = kSheet)
{
    auto document = std::make_unique<SheetDocument>();
    document->load(text);
    document->markSaved();
    return document;
}

// The text of the statement that begins with `head`, as it stands now.
QString statementOf(SheetDocument &document, const QString &head)
{
    // The first occurrence of head is taken; in kSheet ".a" and ".b" occur only as selectors. When
    // head is missing, an empty string comes back, so the check fails as a mismatch instead of
    // reading at offset -1.
    const qsizetype at = document.text().indexOf(head);
    return at < 0 ? QString() : document.statementAt(at).text.trimmed();
}

} // namespace

// The held rule is .b and the caret is in .a, so any write that followed the caret would show up
// as a change to .a.
TEST(DocumentDeclarationWrites, AWriteGoesIntoTheHeldRuleWhereverTheCaretIs)
{
    // inB lists parts .b must hold after the write; notInB lists parts it must no longer hold.
    struct Case {
        const char *what;
        DeclarationWriteKind kind;
        QString name, value;
        QStringList inB, notInB;
    };
    const Case cases[] = {
        {"a new declaration", DeclarationWriteKind::Change, QStringLiteral("padding"), QStringLiteral("1px"),
         {QStringLiteral("padding: 1px"), QStringLiteral("margin: 0")}, {}},
        {"a value changed", DeclarationWriteKind::Change, QStringLiteral("margin"), QStringLiteral("2em"),
         {QStringLiteral("margin: 2em")}, {QStringLiteral("margin: 0")}},
        {"an empty value removes", DeclarationWriteKind::Change, QStringLiteral("margin"), QString(),
         {QStringLiteral("color: blue")}, {QStringLiteral("margin")}},
        {"removed", DeclarationWriteKind::Remove, QStringLiteral("color"), QString(),
         {QStringLiteral("margin: 0")}, {QStringLiteral("color")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto document = loaded();
        // The rule is held by an offset inside it; "margin" occurs only in .b.
        document->holdRuleAt(kSheet.indexOf(QLatin1String("margin")));
        document->setCaret(kSheet.indexOf(QLatin1String("red")));
        const DeclarationWriteOutcome outcome = writeDeclaration(*document, c.kind, c.name, c.value);
        // Success is shown by both of these: the rule was reached and no message was given.
        EXPECT_TRUE(outcome.reachedRule);
        EXPECT_TRUE(outcome.message.isEmpty()) << outcome.message.toStdString();
        EXPECT_EQ(statementOf(*document, QStringLiteral(".a")), QStringLiteral(".a { color: red; }"));
        const QString b = statementOf(*document, QStringLiteral(".b"));
        for (const QString &part : c.inB)
            EXPECT_TRUE(b.contains(part)) << b.toStdString();
        for (const QString &part : c.notInB)
            EXPECT_FALSE(b.contains(part)) << b.toStdString();
        // One step, taken back by one Undo.
        document->undo();
        // Comparing the whole text with kSheet proves the write was a single step and touched
        // nothing outside .b.
        EXPECT_EQ(document->text(), kSheet);
    }

    // Moved to the end: the declaration follows the rule's others.
    auto document = loaded();
    document->holdRuleAt(kSheet.indexOf(QLatin1String("margin")));
    // In .b, margin stood before color; after the move it must come after color with its new value
    // 1px.
    writeDeclaration(*document, DeclarationWriteKind::MoveToEnd, QStringLiteral("margin"), QStringLiteral("1px"));
    const QString b = statementOf(*document, QStringLiteral(".b"));
    EXPECT_LT(b.indexOf(QLatin1String("color")), b.indexOf(QLatin1String("margin: 1px"))) << b.toStdString();

    // With no rule held, the write goes into the caret's rule, which is held from then on.
    auto unheld = loaded();
    unheld->setCaret(kSheet.indexOf(QLatin1String("red")));
    writeDeclaration(*unheld, DeclarationWriteKind::Change, QStringLiteral("color"), QStringLiteral("green"));
    EXPECT_EQ(statementOf(*unheld, QStringLiteral(".a")), QStringLiteral(".a { color: green; }"));
    // The caret's rule stays held, so later writes go there even if the caret moves.
    EXPECT_TRUE(unheld->heldRuleFound());
}

TEST(DocumentDeclarationWrites, AWriteWhereNoPropertiesGoIsRefusedWithItsReasonAndChangesNothing)
{
    struct Case {
        const char *what;
        QString text;
        QString caretAt;   // the caret goes to the first occurrence
        QString saying;    // a part of the message
        // Only the rule with the unclosed url() is reached: there is a rule at the caret, but it
        // is refused because it has no closing brace. The @-blocks are refused before any rule is
        // found.
        bool reached;
    };
    const Case cases[] = {
        {"a block of descriptors", QStringLiteral("@counter-style thumbs { system: cyclic; symbols: x; }\n"),
         QStringLiteral("cyclic"), QStringLiteral("@counter-style"), false},
        {"a block of rules", QStringLiteral("@media print { .p { color: red; } }\n"), QStringLiteral("print"),
         QStringLiteral("@media"), false},
        {"a rule whose address runs on to the end", QStringLiteral(".a { background: url(x.png\n.b { margin: 0; }\n"),
         QStringLiteral("url"), QStringLiteral("no closing brace"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto document = loaded(c.text);
        // The caret is put inside the block, on the first occurrence of caretAt.
        document->setCaret(c.text.indexOf(c.caretAt));
        const DeclarationWriteOutcome outcome =
            writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("padding"), QStringLiteral("1px"));
        EXPECT_EQ(outcome.reachedRule, c.reached);
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_TRUE(outcome.message.contains(c.saying)) << outcome.message.toStdString();
        // A refusal writes nothing and records no step.
        EXPECT_EQ(document->text(), c.text);
        EXPECT_FALSE(document->canUndo());
    }

    // The held rule's start went with an edit: nothing is written anywhere else.
    auto document = loaded();
    document->holdRuleAt(kSheet.indexOf(QLatin1String("margin")));
    // Removes the one character at the start of .b, so the offset where the held rule began no
    // longer starts a rule.
    document->apply(TextEdit{kSheet.indexOf(QLatin1String(".b")), kSheet.indexOf(QLatin1String(".b")) + 1, {}});
    const QString before = document->text();
    const DeclarationWriteOutcome outcome =
        writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("padding"), QStringLiteral("1px"));
    EXPECT_FALSE(outcome.reachedRule);
    EXPECT_TRUE(outcome.message.contains(QLatin1String("no longer in the text"))) << outcome.message.toStdString();
    // The write did not fall back to .a or to the caret.
    EXPECT_EQ(document->text(), before);
}

TEST(DocumentDeclarationWrites, TypedKeysOfOneFieldAreOneUndoStep)
{
    auto document = loaded();
    document->holdRuleAt(kSheet.indexOf(QLatin1String("margin")));
    // Each key typed writes the field's whole value again, in a step with the field's key.
    for (const QString &typed : {QStringLiteral("1"), QStringLiteral("1p"), QStringLiteral("1px")}) {
        // The same key on each step merges the three writes. One Undo then goes back to kSheet,
        // and nothing is left to undo.
        document->beginStep(QStringLiteral("typing in margin"));
        writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("margin"), typed);
        document->endStep();
    }
    EXPECT_TRUE(statementOf(*document, QStringLiteral(".b")).contains(QLatin1String("margin: 1px")));
    document->undo();
    EXPECT_EQ(document->text(), kSheet);
    EXPECT_FALSE(document->canUndo());

    // Another field's key is a step of its own.
    document->beginStep(QStringLiteral("typing in margin"));
    writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("margin"), QStringLiteral("1px"));
    document->endStep();
    // A different key starts a new step, so the Undo below takes back only the padding write and
    // margin: 1px stays.
    document->beginStep(QStringLiteral("typing in padding"));
    writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("padding"), QStringLiteral("2px"));
    document->endStep();
    document->undo();
    EXPECT_TRUE(statementOf(*document, QStringLiteral(".b")).contains(QLatin1String("margin: 1px")));
    EXPECT_FALSE(statementOf(*document, QStringLiteral(".b")).contains(QLatin1String("padding")));
}

TEST(DocumentDeclarationWrites, ACharacterTheEncodingLacksIsWrittenAsAnEscape)
{
    auto document = loaded();
    document->holdRuleAt(kSheet.indexOf(QLatin1String("margin")));
    DeclarationWriteOptions options;
    // The encoding is taken to hold only code points below 0x80.
    options.heldCharacters = [](char32_t c) { return c < 0x80; };
    // The value is a quoted string holding U+00E9, which that encoding lacks.
    writeDeclaration(*document, DeclarationWriteKind::Change, QStringLiteral("content"),
                     QStringLiteral("\"\u00e9\""), options);
    const QString b = statementOf(*document, QStringLiteral(".b"));
    // The escape is a backslash, the hex code and one space that ends it; the hex digits may be in
    // either case.
    EXPECT_TRUE(b.contains(QLatin1String("content: \"\\e9 "), Qt::CaseInsensitive)) << b.toStdString();
    // Not a single character of the whole document is left outside the encoding.
    for (const QChar c : document->text())
        EXPECT_LT(c.unicode(), 0x80);
}

// The Properties palette's note (which the bar's status-bar reason is too) says why a block that looks like a rule
// shows no properties, and names what a write refused there names; a rule, or no rule, has no note.
TEST(DocumentDeclarationWrites, ThePalettesNoteNamesTheBlockThatHoldsNoProperties)
{
    struct Case {
        const char *what;
        QString text;
        QString caretAt;   // the caret goes to the first occurrence
        QString saying;    // a part of the note; "" for no note
    };
    // A block nested in a block of descriptors still names the outer at-rule. An unknown at-rule
    // names itself even when nested, and a rule nested in @media or @foo gets no note.
    const Case cases[] = {
        {"a block of descriptors", QStringLiteral("@counter-style thumbs { system: cyclic; symbols: x; }\n"),
         QStringLiteral("cyclic"), QStringLiteral("@counter-style holds descriptors")},
        {"a block of rules", QStringLiteral("@media print { .p { color: red; } }\n"), QStringLiteral("print"),
         QStringLiteral("block of rules (@media)")},
        {"a rule inside a block of rules", QStringLiteral("@media print { .p { color: red; } }\n"),
         QStringLiteral("red"), QString()},
        {"the head of a block of descriptors that holds blocks",
         QStringLiteral("@font-feature-values Font One { @styleset { nice-style: 12; } }\n"), QStringLiteral("One"),
         QStringLiteral("@font-feature-values holds descriptors")},
        {"a block inside a block of descriptors",
         QStringLiteral("@font-feature-values Font One { @styleset { nice-style: 12; } }\n"), QStringLiteral("nice"),
         QStringLiteral("@font-feature-values holds descriptors")},
        {"the head of a block of keyframes", QStringLiteral("@keyframes spin { from { opacity: 0; } }\n"),
         QStringLiteral("spin"), QStringLiteral("block of rules (@keyframes)")},
        {"an @page rule", QStringLiteral("@page { margin: 2in; }\n"), QStringLiteral("2in"),
         QStringLiteral("@page rule")},
        {"an @page rule in a block of rules", QStringLiteral("@media print { @page :first { margin: 1in; } }\n"),
         QStringLiteral("1in"), QStringLiteral("@page rule")},
        {"an at-rule the program does not know", QStringLiteral("@font-palette-values --x { font-family: X; }\n"),
         QStringLiteral("X;"), QStringLiteral("@font-palette-values is an at-rule this program does not know")},
        {"an unknown at-rule in a block", QStringLiteral("@scope (.a) { @foo { color: red; } }\n"),
         QStringLiteral("red"), QStringLiteral("@foo is an at-rule")},
        {"an unknown at-rule in a rule", QStringLiteral(".a { @apply --x { b: c } d: e }\n"), QStringLiteral("b:"),
         QStringLiteral("@apply is an at-rule")},
        {"an escaped at-keyword that names no known at-rule", QStringLiteral("@media\\ print { color: red; }\n"),
         QStringLiteral("red"), QStringLiteral("@media\\ print is an at-rule this program does not know")},
        {"the own declarations of an unknown at-rule that holds rules",
         QStringLiteral("@foo { color: red; a { top: 0; } }\n"), QStringLiteral("red"),
         QStringLiteral("block of rules (@foo)")},
        {"a rule inside an unknown at-rule", QStringLiteral("@foo { color: red; a { top: 0; } }\n"),
         QStringLiteral("top"), QString()},
        {"a rule", kSheet, QStringLiteral("margin"), QString()},
        {"no rule", QStringLiteral("/* nothing */\n"), QStringLiteral("nothing"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto document = loaded(c.text);
        document->statements();
        const qsizetype place = c.text.indexOf(c.caretAt);
        const QString note = noPropertiesNoteAt(*document, place);
        // When no note is expected, the refusal text is not checked.
        if (c.saying.isEmpty()) {
            EXPECT_EQ(note, QString());
            continue;
        }
        // The note and the refusal must name the block the same way, so one string is checked
        // against both.
        EXPECT_TRUE(note.contains(c.saying)) << note.toStdString();
        const QString refusal = whyNoPropertiesAt(*document, place);
        EXPECT_TRUE(refusal.contains(c.saying)) << refusal.toStdString();
    }
}
