#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "document/DeclarationEditing.h"
#include "document/FormattingSeparators.h"
#include "shell/SupportWatcher.h"

// The statement commands of a style sheet window (new, edit, delete, duplicate) as edits of the text, and the
// dialogs they open.

// ---- the statement dialogs ----------------------------------------------------------------------------------

// One statement editor dialog (a selector kind, the comment editor, the @import and @media rule editors).
class StatementEditorDialog
{
public:
    virtual ~StatementEditorDialog() = default;
    // Preloads the dialog with the head of an existing statement (a selector, a comment, an @import rule, an
    // @media head).
    virtual void SetSelectorValue(const QString &text) = 0;
    // Shows the dialog modally; the built head, or "" when the user cancelled.
    virtual QString GetSelectorValue() = 0;
    // The feature the dialog builds (kNoFeature for none: the comment editor).
    virtual int GetWhichFeature() { return kNoFeature; }
};

// The new-statement chooser: shows its list modally and answers the chosen kind text, "" when cancelled.
class NewStatementChooser
{
public:
    virtual ~NewStatementChooser() = default;
    virtual QString GetSelectorType() = 0;
};

// Makes the dialogs. The default makes none: New Statement then changes nothing and Edit Statement selects the
// head.
class StatementDialogFactory
{
public:
    virtual ~StatementDialogFactory() = default;
    virtual std::unique_ptr<StatementEditorDialog> createStatementDialog(int selectorType);
    virtual std::unique_ptr<NewStatementChooser> createNewStatementChooser();
};

// The factory the windows use; setting nullptr restores the default. Not owned.
StatementDialogFactory &statementDialogFactory();
void setStatementDialogFactory(StatementDialogFactory *factory);

// ---- kinds --------------------------------------------------------------------------------------------------

// The string-table entry of a group kind ("All Link States" ... "All Form"); 0 for any other kind text.
int groupTemplateEntry(const QString &kind);
// The statement kind whose dialog a kind text opens ("@ Import Rule" 1 ... "Attribute" 18); 0 for none.
// Kind texts are compared exactly.
int selectorTypeOfKind(const QString &kind);

// ---- edits --------------------------------------------------------------------------------------------------

// The selector type of the statement at the caret (0 for none).
int caretStatementType(const CaretStatement &statement);

// Where text goes "after" the statement: past the line break (or one blank) that follows its end, or at its
// end when something other than whitespace follows directly; never past the end of the text.
qsizetype positionAfterStatement(const QString &text, qsizetype statementEnd);

// The end of the statement every new statement goes after (new rules and comments, group templates, a wizard's
// rules): the caret's statement, or for a rule or condition block written inside a rule, that whole rule (a new
// rule written inside it would be a nested rule); when that statement stands in a block that can hold no style
// rule (a keyframe step in @keyframes, a feature name block in @font-feature-values), that whole block; on an
// at-rule's head, its whole block (never inside it).
qsizetype newStatementPosition(const QString &text, const CaretStatement &statement);

// The one road of everything put in after a statement (a new rule or comment, a group template, a wizard's rules,
// a copy of the statement): `place` is the statement it goes after (see newStatementPosition; for a copy, the
// statement copied). A statement left open at the end of the text (its "}" missing) is closed first, with the "}"
// of each block it leaves open, so what goes in stands after it, not inside it: `insert` makes its edit of the text
// so closed (with `statement` grown by the "}" too), and the two are one edit of the text as it is. Nothing when
// the statement ends inside a token or a bracket (a string, a comment, an address or a "(" left open): whatever
// went in after it would be part of that.
using StatementInsertion = std::function<TextEdit(const QString &text, const CaretStatement &statement)>;
std::optional<TextEdit> editAfterStatement(const QString &text, const CaretStatement &statement,
                                           const CaretStatement &place, const StatementInsertion &insert);

// A group template goes in after the statement, as it stands (see positionAfterStatement; in place of the blanks
// before a comment that follows the statement on its line, the separator then after the template); at the end of
// the text, the text's final line break stays last. The caret ends after the template. Through editAfterStatement:
// a statement left open is closed first; nothing after one that ends inside a token.
std::optional<TextEdit> groupTemplateEdit(const QString &text, const CaretStatement &statement,
                                          const QString &templateText, const FormattingSeparators &separators);

// Rules a wizard generated go in after the statement (see positionAfterStatement), or after the whole block when
// the statement is an @media head, set apart from what stands before and after them by the statement separator;
// the caret ends after the rules. Through editAfterStatement, as a group template.
std::optional<TextEdit> generatedRulesEdit(const QString &text, const CaretStatement &statement,
                                           const QString &rules, const FormattingSeparators &separators);

// A new @import rule and a statement separator at the very start of the text, or after a leading @charset
// rule (which must stay first for the encoding it declares to count).
TextEdit importRuleEdit(const QString &text, const QString &rule, const FormattingSeparators &separators);

// A new rule (head + " {}") or comment after the caret's statement, placed as a wizard's rules are (see
// generatedRulesEdit: one separator from what stands before and after it, a final line break kept the last thing
// in the text, and a text without one ending in the separator after the new statement); with the caret
// on a block's head it goes to the top of the text instead (never inside the block), with the caret on the
// block's "}" or after it, after the block. The caret lands between the new rule's braces, or in front of the
// comment's last character. Through editAfterStatement, as a group template.
std::optional<TextEdit> newStatementEdit(const QString &text, const CaretStatement &statement, const QString &head,
                                         bool isComment, const FormattingSeparators &separators);

// The head of the caret's statement as the edit-statement command replaces it, and the text its dialog is
// preloaded with: a rule's selector, an @media head, a whole comment (as written, never lower-cased) or a whole
// @import rule. The range starts at the statement's first non-blank character, so the whitespace that opens
// the text stays. A selector is trimmed and given on one line, but for a group or combinator list, whose line
// breaks stay (each as "\n"). Nothing for no statement and for @page.
struct StatementHead {
    int type = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    QString preload;
};
std::optional<StatementHead> statementHead(const QString &text, const CaretStatement &statement);

// The dialog's answer written over the head; an answer for a comment has any inner "*/" defused.
TextEdit editStatementEdit(const StatementHead &head, const QString &answer);

// A comment as the comment editor builds it, with every "*/" inside it written "* /", so that only its own end
// closes it. A text that is not a whole comment comes back unchanged.
QString safeCommentText(const QString &comment);

// The statement goes. A statement on lines of its own goes with its lines (and, between blank lines, with the
// blank lines after it), so no blank line is left where it stood; one that shares a line goes with the blanks
// after it. The whitespace that opens the text stays. The caret lands on the statement that follows.
TextEdit deleteStatementEdit(const QString &text, const CaretStatement &statement);

// The text in [start, end) made a comment; a "*/" inside it is written "* /", as every comment the program
// writes, so that it cannot end the comment early and leave the rest live.
TextEdit commentOutEdit(const QString &text, qsizetype start, qsizetype end);

// A statement separator and a copy of the statement go in right after it; the caret lands after the copy. A
// statement left open is closed first, and so is its copy (see editAfterStatement). Nothing when the caret is in
// no statement, or the statement ends inside a token.
std::optional<TextEdit> duplicateStatementEdit(const QString &text, const CaretStatement &statement,
                                               const FormattingSeparators &separators);
