#pragma once

// The one write path for a declaration: the palettes, the bar and the colour commands change a property of the
// rule the palettes hold by writing it into the document, whichever view shows that document. What a view adds
// (the status-bar message, the focus, its own refresh) it does with what comes back.

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class SheetDocument;

struct DeclarationWriteOptions {
    // The document's line break: whatever the write inserts is written with it.
    QString lineBreak = QStringLiteral("\n");
    // Whether the sheet's encoding holds a character; none for an encoding that holds every one. A character it
    // lacks (a quotation mark typed into a palette) goes in as an escape, so the sheet still saves in its own
    // encoding.
    std::function<bool(char32_t)> heldCharacters;
};

enum class DeclarationWriteKind {
    Change,     // the declaration's value changed where it stands, or a new declaration at the block's end
    MoveToEnd,  // the declaration written after the rule's other declarations
    Remove,     // the declaration taken out
};

struct DeclarationWriteOutcome {
    // The write reached a rule that takes properties (it may still have changed nothing: the same value, or a
    // rule without its "}" that nothing is written into).
    bool reachedRule = false;
    // Why nothing was written, for the status bar; empty when the write went through.
    QString message;
    // Where the write put the caret (after the value written), for the view to show it there; none when it put
    // it nowhere.
    std::optional<std::pair<qsizetype, qsizetype>> selection;
};

// Where a write goes: while a dialog's answer is awaited on the document (AnswerWait), inside the statement it
// was opened on; else inside the held rule while the statement model still finds it; with no rule held, the
// rule at the start of the selection, held from now on. None, with the reason in `why`, when the held rule is no
// longer in the text or the place holds no properties (a block of rules, a block of descriptors, no rule).
std::optional<qsizetype> placeForDeclarationWrite(SheetDocument &document, QString *why = nullptr);

// How a write into the document is made: with the line break of its text, escaping what its file's encoding
// lacks.
DeclarationWriteOptions writeOptionsOf(const SheetDocument &document);

// Writes the declaration `name: value` (for Remove, takes it out; an empty value removes too) into the rule
// placeForDeclarationWrite gives, as the document's own edit, and tells the document's listeners what was
// written when the write reached the rule. The edits go into whatever undo step is open on the document (a
// palette's typed keys merge by the step's key). Without options, the document's own (writeOptionsOf).
DeclarationWriteOutcome writeDeclaration(SheetDocument &document, DeclarationWriteKind kind, const QString &name,
                                         const QString &value,
                                         const std::optional<DeclarationWriteOptions> &options = std::nullopt);

// Why a place holds no properties a palette could write: a block of descriptors, a block of rules, or no rule.
QString whyNoPropertiesAt(SheetDocument &document, qsizetype place);

// What the Properties palette and the bar say while they stand disabled at a place that takes no properties: why
// a block of descriptors, a block of rules or an @page rule has none they could write; "" elsewhere (no rule: a
// caret in a comment or outside every rule needs no telling). It names what whyNoPropertiesAt names, worded as
// a standing note rather than a refused write. Read from the statement model as it stands.
QString noPropertiesNoteAt(const SheetDocument &document, qsizetype place);
