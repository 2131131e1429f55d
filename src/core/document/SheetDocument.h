#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/DeclarationEditing.h"
#include "document/FormattingSeparators.h"
#include "document/HeldStatement.h"
#include "document/TextDiff.h"
#include "model/StyleSheetTextHost.h"
#include "model/qnStyleSheet.h"
#include "shell/TextFiles.h"


// The caret and what is selected, as one piece of state: the selection runs from the anchor to the caret (either
// way round); an empty selection is the caret alone.
struct TextSelection {
    qsizetype anchor = 0;
    qsizetype caret = 0;

    qsizetype start() const { return qMin(anchor, caret); }
    qsizetype end() const { return qMax(anchor, caret); }
    bool isEmpty() const { return anchor == caret; }
    bool operator==(const TextSelection &other) const = default;
};

// The text a document edits, with its undo history and save point. A plain buffer serves documents without a
// view (and the tests); the program's views keep their text in the edit control and give the document a store
// over it. Every change of the text, whoever made it (the document, an undo, the user typing in a view), is
// reported through the change listener after it is made.
class TextStore
{
public:
    virtual ~TextStore() = default;

    virtual QString text() const = 0;
    virtual qsizetype length() const { return text().size(); }
    // The characters in [from, to), read without copying out the rest of the text where the store can.
    virtual QString textIn(qsizetype from, qsizetype to) const { return text().mid(from, to - from); }
    // Makes the edit. `joinPrevious`: the edit becomes part of the last undo step, as if made with it, so one Undo
    // takes both back; else it is a step of its own (or part of the step begun with beginStep).
    virtual void replace(const TextEdit &edit, bool joinPrevious) = 0;
    // Whether the next edit may join the last undo step: nothing else has been done to the history since the
    // last edit made through replace (no undo, no redo, no edit from elsewhere, no step begun or ended).
    virtual bool canJoinPrevious() const = 0;
    // The edits made between the two calls are one undo step (calls nest). `joinPrevious` (for the outermost
    // call): the step goes on with the last undo step when canJoinPrevious says it may.
    virtual void beginStep(bool joinPrevious = false) = 0;
    virtual void endStep() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // The history's present point is the saved text; whether the text is at that point.
    virtual void setSavePoint() = 0;
    virtual bool atSavePoint() const = 0;
    // The whole text replaced, with no undo history left (a file loaded).
    virtual void reset(const QString &text) = 0;
    // Where the user's caret and selection are now, for a store whose view moves them (the edit control): read at
    // the moment of asking, so no question waits for the view to report a move. None for a store without a view.
    virtual std::optional<TextSelection> selection() const { return std::nullopt; }
    // Puts the view's caret and selection there.
    virtual void setSelection(const TextSelection &) {}
    // The one change that makes `earlier` into the present text, when the store knows it (the statement model is
    // then split again around it alone); none when it does not.
    virtual std::optional<TextChange> changeSince(const QString &) { return std::nullopt; }
    // The line break the text is written with: whatever the program inserts uses it.
    virtual QString lineBreak() const { return QStringLiteral("\n"); }

    void setChangeListener(std::function<void(const TextChange &)> listener) { m_listener = std::move(listener); }
    // Told when the text reached or left its save point after the change that did it was reported (Undo back to
    // the saved text), for a store that reports changes before it makes them.
    void setSavePointListener(std::function<void()> listener) { m_savePointListener = std::move(listener); }

protected:
    void reportChange(const TextChange &change)
    {
        if (m_listener)
            m_listener(change);
    }
    void reportSavePointMoved()
    {
        if (m_savePointListener)
            m_savePointListener();
    }

private:
    std::function<void(const TextChange &)> m_listener;
    std::function<void()> m_savePointListener;
};

// A text held in a string, with an undo history of its own.
class PlainTextStore : public TextStore
{
public:
    explicit PlainTextStore(const QString &text = QString()) : m_text(text) {}

    QString text() const override { return m_text; }
    qsizetype length() const override { return m_text.size(); }
    void replace(const TextEdit &edit, bool joinPrevious) override;
    bool canJoinPrevious() const override { return m_joinable && m_done > 0; }
    void beginStep(bool joinPrevious = false) override;
    void endStep() override;
    bool canUndo() const override { return m_done > 0; }
    bool canRedo() const override { return m_done < qsizetype(m_steps.size()); }
    void undo() override;
    void redo() override;
    void setSavePoint() override { m_savePoint = m_done; }
    bool atSavePoint() const override { return m_savePoint == m_done; }
    void reset(const QString &text) override;

private:
    // One edit as made: where, the text it took away, the text it put in.
    struct Piece {
        qsizetype from = 0;
        QString removed;
        QString added;
    };
    using Step = std::vector<Piece>;
    void change(qsizetype from, qsizetype removed, const QString &text);

    QString m_text;
    std::vector<Step> m_steps;   // [0, m_done) done, the rest undone and redoable
    qsizetype m_done = 0;
    qsizetype m_savePoint = 0;   // -1: the saved text is no longer in the history
    int m_stepDepth = 0;
    bool m_stepOpen = false;     // within beginStep/endStep, a step was started for its edits
    bool m_joinable = false;
};

// One open style sheet (or a page's style element) as the program edits it, apart from any widget: its text (in
// a text store), the text's revision, the statement model, the caret and selection, the rule the palettes hold,
// the save point and the file. Every change of the text made by the program goes through apply(); the views
// report the user's own edits through the store, and every change is told through changed().
class SheetDocument : public QObject, public StyleSheetTextHost
{
    Q_OBJECT
public:
    // What a change touched.
    enum Part {
        Text = 0x1,        // the text, in [from, from + removed) now [from, from + added)
        Caret = 0x2,       // the caret or the selection
        Statements = 0x4,  // the statement model was split again
        SaveState = 0x8,   // the text moved onto or off its save point
        File = 0x10,       // the file it is kept in
        HeldRule = 0x20,   // the held rule was taken up, anew or again: the views that show it show it afresh
        CaretFollowed = 0x40, // the views caught up with the caret at Change::followed
        // A write of the document's own (a palette's declaration) left the caret elsewhere than where it found it:
        // the views show it there and take that place up as it is, since it is no move of the user's.
        CaretPlaced = 0x80,
    };
    Q_DECLARE_FLAGS(Parts, Part)

    // The views that show the held rule: the Properties palette and the bar; and the preview of the rule, drawn
    // only when asked for by name (a page is made for it).
    enum RuleView {
        PropertiesView = 0x1,
        BarView = 0x2,
        AllRuleViews = PropertiesView | BarView,
        RulePreviewView = 0x4,
    };

    struct Change {
        Parts parts;
        TextChange text;   // for Text
        int ruleViews = AllRuleViews;   // for HeldRule: which of the views show the rule afresh
        qsizetype followed = -1;        // for CaretFollowed: the place the views followed
        // For CaretFollowed: the views caught up after a pause in typing, not a move of the caret; they leave the
        // rule's fields as they are, and a name typed that is no property yet changes nothing.
        bool afterTyping = false;
    };

    explicit SheetDocument(std::unique_ptr<TextStore> store = std::make_unique<PlainTextStore>(),
                           QObject *parent = nullptr);
    ~SheetDocument() override;

    TextStore &store() const { return *m_store; }

    // ---- the text
    QString text() const { return m_store->text(); }
    QString GetText() const override { return m_store->text(); }
    // Counts every change of the text (an edit, an undo, a redo, a load): equal numbers, the same text.
    quint64 revision() const { return m_revision; }
    std::optional<quint64> textRevision() const override { return m_revision; }

    // Makes the edit as the program's own change (the caret goes where the edit says, if it says). Edits applied with the same non-empty merge key one after
    // another, with nothing else done to the text or its history between them, are one undo step: a run of keys
    // typed in one field is taken back by one Undo, and nothing is undone to make that so. False when the edit
    // lies outside the text (nothing is changed).
    bool apply(const TextEdit &edit, const QString &mergeKey = QString());
    // Makes the text `text` by one edit of the span where the two differ (nothing where they are the same), with
    // the merge key as apply() takes it. A run of typed writes goes back to the text it began from this way, inside
    // its own undo step, before it writes the value as typed now.
    bool applyText(const QString &text, const QString &mergeKey = QString());
    // The next apply starts a step of its own whatever its merge key (the field lost the focus, a pause).
    void breakMerge() { endTypedRun(); }
    // Whether a step begun now with this merge key would join the run of writes made with it: nothing else was
    // done to the text or its history since, and the run is still in its rule (a typed run belongs to the rule it
    // wrote into: the held rule is the same one, and the caret is still in it; a move into another rule, or
    // another rule taken up, ends the run).
    bool typedRunOpen(const QString &mergeKey);
    // Inside a step that joined its run (begun with the run's key while typedRunOpen): takes the run's own edits
    // back, the last first, inside that same step, so the step holds the text as it was before the run began and
    // what is written next is the run's whole change. Nothing when the step joined no run.
    void takeBackTypedRun();
    // The edits made between the two calls are one undo step (calls nest), whoever makes them: a command that
    // edits through the view's own calls is still one step. With a merge key, the step joins the last one as
    // apply() does (a palette's write of several declarations for one key typed).
    void beginStep(const QString &mergeKey = QString());
    void endStep();
    bool canUndo() const { return m_store->canUndo(); }
    bool canRedo() const { return m_store->canRedo(); }
    void undo();
    void redo();
    // A new text with no history (a file read): the caret goes to its start and no rule is held.
    void load(const QString &text);

    // ---- the statements
    // The statement model of the text, split again first when the text changed since the last split.
    const qnStyleSheet &statements();
    // Whether the model was split from the present text.
    bool statementsCurrent() const { return m_statements.statements().wholeText() == text(); }
    // The model itself, for a view that splits it on its own schedule (after a pause in typing) and reads files
    // through it; it stays this document's, and statements() splits it again whenever it is behind the text.
    qnStyleSheet &model() { return m_statements; }
    // Splits the statements again now when they are behind the text (the views do this after a pause in
    // typing); tells the change when it did.
    void refreshStatements();
    // The statement holding the position, as every command takes it (the innermost rule there).
    CaretStatement statementAt(qsizetype position);
    // Where the statement holding the position begins; -1 where none does (an empty text).
    qsizetype statementStartAt(qsizetype position);

    // ---- where the user is
    // As it is at the moment of asking (in the view's control, for a document shown in one).
    TextSelection selection() const;
    qsizetype caret() const { return selection().caret; }
    void setSelection(const TextSelection &selection);
    // The view moved the caret or the selection itself (the user did): told as a change of the caret. Nothing is
    // put back into the view.
    void selectionMovedInView();
    void setCaret(qsizetype caret) { setSelection({caret, caret}); }

    // ---- the rule the palettes hold: taken up at the caret, followed through every edit since
    const HeldStatement &heldRule() const { return m_held; }
    // Takes up the statement holding `inside` (the caret, as the palettes take it up).
    void holdRuleAt(qsizetype inside);
    // Takes up the statement that begins at `start`, as a view found it, holding `inside`.
    void holdRule(qsizetype start, qsizetype inside);
    void releaseRule();
    // Whether the statement at the start of the selection is the held rule (the palettes show the rule the caret
    // is in); also when no rule is held, as a write then takes up the rule at the caret.
    bool caretInHeldRule();
    // Where a write of the palettes goes: a place inside the held rule; none when the rule is held but its
    // start went with an edit, or the model now gives another statement there.
    std::optional<qsizetype> heldRulePlace();

    // ---- places held across a wait for the user (see AnswerWait)
    // The place is moved with every change of the text from now on (a reload of the file included, see
    // WholeTextReplaced) until it is taken off again; it is not owned.
    void addAnchor(HeldStatement *anchor);
    void removeAnchor(HeldStatement *anchor);
    // While one lives, the text may be replaced whole (the file read again after another program changed it):
    // when it ends, the caret, the selection, the held rule and every anchor are put where the same text stands in
    // the new text, found by comparing the two texts line by line; whatever stood in text that changed is lost as
    // an edit that took it away would lose it.
    class WholeTextReplaced
    {
    public:
        explicit WholeTextReplaced(SheetDocument &document);
        ~WholeTextReplaced();
        WholeTextReplaced(const WholeTextReplaced &) = delete;
        WholeTextReplaced &operator=(const WholeTextReplaced &) = delete;

    private:
        SheetDocument &m_document;
        QString m_before;
        TextSelection m_selection;
        HeldStatement m_held;
        std::vector<std::pair<HeldStatement *, HeldStatement>> m_anchors;
    };

    // ---- what the palettes ask, read from the statement model as it stands (the views re-split it on their own
    // schedule, after a pause in typing; a question from a palette never re-splits it under them)
    // Whether the held rule is still where the model puts the start of the statement holding it.
    bool heldRuleFound() const;
    // Where the palettes are: inside the held rule while it is found, else the start of the selection.
    qsizetype palettePlace() const;
    // The selector of the rule the palettes show, and its kind (a SelectorType).
    QString currentSelector() const;
    int currentSelectorType() const;
    // The class and ID selectors of the statement at the start of the selection, in statement order.
    QStringList currentSelectors() const;
    // Every class the sheet names.
    QStringList allClasses() const { return m_statements.GetAllClasses(); }

    // ---- saving
    // Whether the text differs from what the file holds: edited since the save point, or marked unsaved.
    bool isModified() const { return m_unsaved || !m_store->atSavePoint(); }
    // The text as it is now is what the file holds (saved, read, or given up for a close): Undo and Redo come
    // back to "unmodified" here.
    void markSaved();
    // The text is not what the file holds though no edit made it so (a copy of a template, the file changed by
    // another program or gone from disk, changes kept after all when a close did not happen): it stays modified
    // until saved, even undone to the text last saved.
    void markUnsaved();
    QString file() const { return m_statements.File(); }
    void setFile(const QString &path);

    // ---- the document's own writes, and what the file is
    // While one lives, the changes made are the document's own (a palette's write): when they leave the caret
    // elsewhere, the last to end tells CaretPlaced.
    class OwnWrite
    {
    public:
        explicit OwnWrite(SheetDocument &document);
        ~OwnWrite();
        OwnWrite(const OwnWrite &) = delete;
        OwnWrite &operator=(const OwnWrite &) = delete;

    private:
        SheetDocument &m_document;
    };
    // Tells who listens that a declaration was written into the rule the palettes hold (an empty value: taken
    // out); the views show the text as it now stands.
    void noteDeclarationWritten(const QString &name, const QString &value) { emit declarationWritten(name, value); }
    // What the text is kept in: a style sheet file, or the style element of an HTML page (saved back into the
    // page). Set with the file; a change of it is told as a change of the file.
    enum class Kind { Sheet, PageStyleElement };
    Kind kind() const { return m_kind; }
    bool isPageStyleElement() const { return m_kind == Kind::PageStyleElement; }
    void setKind(Kind kind);
    // The file's encoding and line ending, as read (a new sheet: UTF-8).
    const TextFileFormat &fileFormat() const { return m_format; }
    void setFileFormat(const TextFileFormat &format) { m_format = format; }

    // ---- what the views show, told to whatever follows the document (the frame follows the front one). The view
    // that edits the document says when (it knows the pauses in typing); what is shown is read from here.
    // The views follow the caret at `caret`: they mark its statement and property; with `takeUpRule` they also
    // hold the rule there, and show it afresh. `afterTyping`: the caret came there by keys typed (Change says so).
    void followCaret(qsizetype caret, bool takeUpRule, bool afterTyping = false);
    // The views that show the held rule show it afresh (text was typed into it, a write changed it). With no
    // rule found, the one at the start of the selection is held first.
    void showHeldRule(int ruleViews = AllRuleViews);
    // The view split the statement model again itself (through model()): the statement list follows it.
    void statementsSplit() { tell(Statements); }
    // The declaration block of the rule the palettes show ("{...}"); none where no declarations can be (a block
    // of rules, a block of descriptors, no rule). Read from the model as it stands.
    std::optional<QString> heldRuleDeclarations() const;
    // The declarations of the rule the palettes hold, each whole as the bar and the editors read them (comments
    // inside kept); the rule at the caret is taken up when none is held. Split again first when the statements are
    // behind the text.
    QStringList heldRuleProperties();
    // The declarations of the rule holding the place, read the same way.
    QStringList ruleDeclarationsAt(qsizetype place);
    // The statement model as last split, for a reader that must not split it again.
    const qnStyleSheet &modelAsItStands() const { return m_statements; }
    // The number (from 1) of the statement holding the position; 0 for none.
    qsizetype statementNumberAt(qsizetype position) const;
    // Statement n (from 1, as the statement list numbers them) is selected, its own text without the spaces
    // before it (of two equal statements, the one picked), and its view is asked to take it up.
    // False, and nothing changed, for a number that names no statement.
    bool selectStatement(qsizetype n);
    // Item `index` of `drawn`, a split of the text as it stood at `revision` (as a view drew it), is selected as
    // selectStatement does: found in the text now by following the place its own text began at through the edits
    // since. False, and nothing changed, when it is gone: an edit took its first character away, no statement
    // begins there now, or the edits since are no longer all known.
    bool selectDrawnStatement(const StatementList &drawn, qsizetype index, quint64 revision);
    // Where a statement that began at `place` in the text as it stood at `revision` begins now, followed through
    // the edits since (text put in where it begins comes before it); none when an edit took its first character
    // away or the edits since are no longer all known.
    std::optional<qsizetype> statementPlaceNow(qsizetype place, quint64 revision) const;
    // The name of the property whose declaration holds the position; "" for none.
    QString propertyNameAt(qsizetype position) const;
    // The feature the support views name at the position (kNoFeature for none): the property whose declaration
    // holds it, the one a ";" just before it ended, else the kind of the statement holding it. A property the
    // support data has no entry for names its statement's kind; after typing (`afterTyping`) a name that is no
    // property yet names nothing, so the views stay where they were while it is being typed.
    // Split again first when the statements are behind the text.
    int supportFeatureAt(qsizetype position, bool afterTyping);

    // What only the view showing the document can do, asked by a palette that follows the document: the view takes
    // up the text and the caret where a refresh of its own still waits for a pause in typing (a palette field about
    // to be typed in shows the rule as it stands); the page preview is drawn now; the change about to be made is
    // no reason to draw the page preview again (a palette's field being set up); the selection just set is taken
    // up at once as a move of the user's (the views show its rule afresh); the keys typed next go to the text.
    enum class ViewAsk { CatchUp, PreviewPage, SkipNextPreview, TakeUpSelection, FocusText };
    void askView(ViewAsk ask) { emit viewAsked(ask); }

signals:
    void changed(const SheetDocument::Change &change);
    void viewAsked(SheetDocument::ViewAsk ask);
    void declarationWritten(const QString &name, const QString &value);

private:
    void textChanged(const TextChange &change);
    // Ends the run of writes made with one merge key: the next step is one of its own.
    void endTypedRun();
    void tell(Parts parts, const TextChange &text = {});
    void tell(const Change &change);

    std::unique_ptr<TextStore> m_store;
    qnStyleSheet m_statements;
    quint64 m_revision = 0;
    TextSelection m_selection;
    HeldStatement m_held;
    std::vector<HeldStatement *> m_anchors;   // moved with every change of the text
    // The last edits of the text, the last one the edit that made m_revision: a place a view drew is followed
    // through them.
    std::deque<TextChange> m_edits;
    QString m_mergeKey;          // the key of the last apply, while the next one may join it
    // The edits made with the merge key since its run began, as made: where, what went, what came. A run's
    // later write takes them back inside the same step (takeBackTypedRun).
    struct RunEdit {
        qsizetype from = 0;
        QString removed;
        QString added;
    };
    std::vector<RunEdit> m_runEdits;
    bool m_stepJoinedRun = false; // the open step went on with the run of its merge key
    quint64 m_mergeRevision = 0; // the revision that apply left
    int m_stepDepth = 0;         // within beginStep/endStep (or apply): the edits are the document's own
    bool m_wasModified = false;
    bool m_unsaved = false;      // marked unsaved: no save point of the history is the file's text
    // ---- the document's own writes, and what the file is
    int m_ownDepth = 0;
    TextSelection m_ownStart;    // the selection when the outermost own write began
    Kind m_kind = Kind::Sheet;
    TextFileFormat m_format;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SheetDocument::Parts)
