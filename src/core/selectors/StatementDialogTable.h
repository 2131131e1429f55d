#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The seventeen statement editor dialogs: one per selector kind, plus the @import, @media and comment editors.
// The window picks a dialog by the kind text of a new statement or by the selector type of the statement it
// edits; the rest of the row says how the dialog looks and what it reports.

// How a dialog shows the head it builds in its selector box.
enum class SelectorBoxMode {
    Editable,   // the user types the head (or a part of it)
    ReadOnly,   // the dialog composes the head from its other controls
    None,       // no selector box, no explanation line (@import, @media, comment)
};

struct StatementDialogSpec {
    const char *name;       // the dialog's form name, e.g. "qnDescendantSelectorEditor"
    const char *caption;    // its window caption
    const char *kind;       // the new-statement kind text that opens it
    int selectorType;       // the statement type it edits
    int featureCode;        // what its help page and support warnings are about; kNoFeature for none
    QStringList pickerTabs; // the element picker's tabs in order; empty: no picker
    SelectorBoxMode selectorBox;
};

// All seventeen, in the order of the selector types they edit.
const std::vector<StatementDialogSpec> &statementDialogSpecs();

// The row of a statement type (1, 2, 4..18) or of a kind text (exact comparison); nullptr for none.
const StatementDialogSpec *statementDialogForType(int selectorType);
const StatementDialogSpec *statementDialogForKind(const QString &kind);

// Heads no statement dialog can show: at-rules other than @import and @media (@font-face, @keyframes,
// @supports, @charset, @layer, @page ...) and keyframe selectors ("0%", "from, 20%, to"). A selector dialog
// would read them as elements, and its OK would turn them into element rules: they are edited in the text.
bool isHeadWithoutDialog(const QString &head);

// The element picker's tab captions, in the order every picker shows them.
const QStringList &allPickerTabs();

// The keyword list behind a picker tab: string-table entries 1080..1086, and 1087 for "Current" (the class
// and ID selectors of the front style sheet); 0 for a caption outside the table. Captions compare exactly.
int pickerTabListId(const QString &caption);

// Every kind the New Statement commands make without asking, in the order the new-statement chooser lists
// them: the fourteen selector kinds (each opens its dialog) and the five ready-made sets of empty rules. The
// chooser, the frame's Statement menu, the palette's drop-down and the set templates all read this one table.
struct NewStatementKind {
    int selectorType;            // the dialog that makes it; 0 for a ready-made set
    const char *setName;         // a set's kind text; nullptr for a selector kind (its dialog's row names it)
    int templateEntry;           // a set's string-table entry; 0 for a selector kind
    const char *menuTool;        // the frame's command
    const char *menuAlias;       // a second name of that command, or nullptr
    const char *paletteTool;     // the palette drop-down's item
    const char *paletteCaption;
    int paletteSlot;             // the drop-down's order; the tens digit is its section, a separator between
    QString kindText() const;
};
const std::vector<NewStatementKind> &newStatementKinds();
// The row of a kind text (exact comparison); nullptr for none.
const NewStatementKind *newStatementKind(const QString &kind);
