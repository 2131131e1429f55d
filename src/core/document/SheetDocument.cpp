#include "document/SheetDocument.h"

#include "document/CurrentStatementQueries.h"
#include "model/PropertyCodes.h"
#include "shell/SupportWatcher.h"

#include <algorithm>
#include <utility>

// ---- PlainTextStore

void PlainTextStore::change(qsizetype from, qsizetype removed, const QString &text)
{
    m_text.replace(from, removed, text);
    reportChange({from, removed, text.size()});
}

void PlainTextStore::replace(const TextEdit &edit, bool joinPrevious)
{
    Piece piece{edit.start, m_text.mid(edit.start, edit.end - edit.start), edit.text};
    const bool join = m_stepDepth > 0 ? m_stepOpen : joinPrevious && canJoinPrevious();
    if (!join) {
        // Whatever was undone is gone once a new step is made; so is a save point among it.
        m_steps.resize(m_done);
        if (m_savePoint > m_done)
            m_savePoint = -1;
        m_steps.emplace_back();
        ++m_done;
        if (m_stepDepth > 0)
            m_stepOpen = true;
    } else if (m_savePoint == m_done) {
        // The saved text was the step's end; with this edit the step no longer ends there.
        m_savePoint = -1;
    }
    m_steps[m_done - 1].push_back(piece);
    change(edit.start, edit.end - edit.start, edit.text);
    m_joinable = true;
}

void PlainTextStore::beginStep(bool joinPrevious)
{
    if (m_stepDepth++ == 0) {
        // Joining: the step's edits go into the last step, as if it had never ended.
        m_stepOpen = joinPrevious && canJoinPrevious();
        if (m_stepOpen && m_savePoint == m_done)
            m_savePoint = -1;
    }
    m_joinable = false;
}

void PlainTextStore::endStep()
{
    if (m_stepDepth > 0 && --m_stepDepth == 0) {
        // A step that made edits may be joined by the next, like a single edit.
        m_joinable = m_stepOpen;
        m_stepOpen = false;
    }
}

void PlainTextStore::undo()
{
    m_joinable = false;
    if (!canUndo())
        return;
    const Step &step = m_steps[--m_done];
    for (auto piece = step.rbegin(); piece != step.rend(); ++piece)
        change(piece->from, piece->added.size(), piece->removed);
}

void PlainTextStore::redo()
{
    m_joinable = false;
    if (!canRedo())
        return;
    const Step &step = m_steps[m_done++];
    for (const Piece &piece : step)
        change(piece.from, piece.removed.size(), piece.added);
}

void PlainTextStore::reset(const QString &text)
{
    const qsizetype removed = m_text.size();
    m_steps.clear();
    m_done = 0;
    m_savePoint = 0;
    m_joinable = false;
    change(0, removed, text);
}

// ---- SheetDocument

SheetDocument::SheetDocument(std::unique_ptr<TextStore> store, QObject *parent)
    : QObject(parent), m_store(std::move(store))
{
    m_statements.setWindow(this);
    m_store->setChangeListener([this](const TextChange &change) { textChanged(change); });
    m_store->setSavePointListener([this] { tell(Parts()); });
    m_wasModified = isModified();
}

SheetDocument::~SheetDocument()
{
    m_store->setChangeListener({});
    m_store->setSavePointListener({});
}

void SheetDocument::tell(Parts parts, const TextChange &text)
{
    Change change;
    change.parts = parts;
    change.text = text;
    tell(change);
}

void SheetDocument::tell(const Change &change)
{
    Change told = change;
    const bool modified = isModified();
    if (modified != m_wasModified) {
        m_wasModified = modified;
        told.parts |= SaveState;
    }
    emit changed(told);
}

void SheetDocument::textChanged(const TextChange &change)
{
    ++m_revision;
    if (m_stepDepth == 0)
        endTypedRun();   // an edit from elsewhere (a view, an undo) ends any run of merged writes
    m_held.followEdit(change.from, change.removed, change.added);
    for (HeldStatement *anchor : m_anchors)
        anchor->followEdit(change.from, change.removed, change.added);
    // Enough for the keys typed in any pause a view waits for before it draws again.
    constexpr size_t keptEdits = 4096;
    m_edits.push_back(change);
    if (m_edits.size() > keptEdits)
        m_edits.pop_front();
    auto follow = [&](qsizetype place) {
        if (place >= change.from + change.removed)
            return place - change.removed + change.added;
        if (place > change.from)
            return change.from;   // inside what was taken away: where it was
        return place;
    };
    const TextSelection before = m_selection;
    m_selection = {follow(m_selection.anchor), follow(m_selection.caret)};
    tell(m_selection == before ? Parts(Text) : Parts(Text | Caret), change);
}

bool SheetDocument::apply(const TextEdit &edit, const QString &mergeKey)
{
    const qsizetype length = m_store->length();
    if (edit.start < 0 || edit.end < edit.start || edit.end > length)
        return false;
    beginStep(mergeKey);
    // A run's edits are kept as made, for a later write of the run to take them back.
    if (!m_mergeKey.isEmpty())
        m_runEdits.push_back({edit.start, m_store->textIn(edit.start, edit.end), edit.text});
    m_store->replace(edit, false);
    endStep();
    if (edit.placesCaret())
        setSelection({edit.selectionStart, edit.selectionEnd});
    return true;
}

bool SheetDocument::applyText(const QString &text, const QString &mergeKey)
{
    const QString now = this->text();
    const qsizetype shorter = qMin(now.size(), text.size());
    qsizetype head = 0;
    while (head < shorter && now[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    if (head == now.size() && head == text.size())
        return true;   // the same text: nothing to do
    TextEdit edit;
    edit.start = head;
    edit.end = now.size() - tail;
    edit.text = text.mid(head, text.size() - tail - head);
    return apply(edit, mergeKey);
}

void SheetDocument::beginStep(const QString &mergeKey)
{
    if (m_stepDepth++ > 0)
        return;
    const bool join = typedRunOpen(mergeKey);
    m_store->beginStep(join);
    if (!join)
        m_runEdits.clear();
    m_mergeKey = mergeKey;
    m_stepJoinedRun = join;
}

bool SheetDocument::typedRunOpen(const QString &mergeKey)
{
    if (mergeKey.isEmpty() || mergeKey != m_mergeKey || m_mergeRevision != m_revision || !m_store->canJoinPrevious())
        return false;
    // The run wrote into the held rule: it goes on only while that rule is still found and the caret is in it.
    return !m_held.isHeld() || (heldRulePlace() && caretInHeldRule());
}

void SheetDocument::takeBackTypedRun()
{
    if (m_stepDepth == 0 || !m_stepJoinedRun)
        return;
    const std::vector<RunEdit> edits = std::exchange(m_runEdits, {});
    for (auto made = edits.rbegin(); made != edits.rend(); ++made) {
        TextEdit back;
        back.start = made->from;
        back.end = made->from + made->added.size();
        back.text = made->removed;
        m_store->replace(back, false);
    }
}

void SheetDocument::endTypedRun()
{
    m_mergeKey.clear();
    m_runEdits.clear();
}

void SheetDocument::endStep()
{
    if (m_stepDepth == 0)
        return;
    if (--m_stepDepth > 0)
        return;
    m_stepJoinedRun = false;
    m_store->endStep();
    m_mergeRevision = m_revision;   // the next step of the same key may join this one while nothing else came
}

void SheetDocument::undo()
{
    endTypedRun();
    m_store->undo();
}

void SheetDocument::redo()
{
    endTypedRun();
    m_store->redo();
}

void SheetDocument::load(const QString &text)
{
    endTypedRun();
    m_held.release();
    m_store->reset(text);
    setSelection({0, 0});
}

const qnStyleSheet &SheetDocument::statements()
{
    if (statementsCurrent())
        return m_statements;
    const QString now = text();
    if (const std::optional<TextChange> edit = m_store->changeSince(m_statements.statements().wholeText()))
        m_statements.CacheStatementsAfterEdit(now, edit->from, edit->removed, edit->added);
    else
        m_statements.CacheStatements(now);
    return m_statements;
}

void SheetDocument::refreshStatements()
{
    if (statementsCurrent())
        return;
    statements();
    tell(Statements);
}

CaretStatement SheetDocument::statementAt(qsizetype position)
{
    const qnStyleSheet &model = statements();
    const QString none;
    return CurrentStatementQueries(model, none, position).caretStatement();
}

qsizetype SheetDocument::statementStartAt(qsizetype position)
{
    if (statements().statementCount() == 0)
        return -1;
    return statementAt(position).start;
}

TextSelection SheetDocument::selection() const
{
    if (const std::optional<TextSelection> live = m_store->selection())
        return *live;
    return m_selection;
}

void SheetDocument::setSelection(const TextSelection &selection)
{
    const qsizetype length = m_store->length();
    const TextSelection kept{qBound<qsizetype>(0, selection.anchor, length),
                             qBound<qsizetype>(0, selection.caret, length)};
    if (const std::optional<TextSelection> live = m_store->selection(); live && *live != kept)
        m_store->setSelection(kept);
    if (kept == m_selection)
        return;
    m_selection = kept;
    tell(Caret);
}

void SheetDocument::selectionMovedInView()
{
    const TextSelection now = selection();
    if (now == m_selection)
        return;
    m_selection = now;
    tell(Caret);
}

void SheetDocument::holdRuleAt(qsizetype inside)
{
    const qsizetype start = statementStartAt(inside);
    if (start < 0) {
        releaseRule();
        return;
    }
    holdRule(start, inside);
}

void SheetDocument::holdRule(qsizetype start, qsizetype inside)
{
    // Another rule taken up ends a run of typed writes: the run belongs to the rule it wrote into. (A run's own
    // write that takes up the rule it goes into, none being held, is no such change.)
    if (m_stepDepth == 0 && !(m_held.isHeld() && !m_held.isLost() && m_held.start() == start))
        endTypedRun();
    m_held.hold(start, inside);
}

void SheetDocument::releaseRule()
{
    if (m_stepDepth == 0)
        endTypedRun();
    m_held.release();
}

bool SheetDocument::caretInHeldRule()
{
    if (!m_held.isHeld())
        return true;
    if (m_held.isLost())
        return false;
    return statementAt(selection().start()).start == m_held.start();
}

std::optional<qsizetype> SheetDocument::heldRulePlace()
{
    if (!m_held.isHeld() || m_held.isLost())
        return std::nullopt;
    if (!m_held.isStatementStartingAt(statementStartAt(m_held.inside())))
        return std::nullopt;
    return m_held.inside();
}

void SheetDocument::addAnchor(HeldStatement *anchor)
{
    if (anchor && std::find(m_anchors.begin(), m_anchors.end(), anchor) == m_anchors.end())
        m_anchors.push_back(anchor);
}

void SheetDocument::removeAnchor(HeldStatement *anchor)
{
    m_anchors.erase(std::remove(m_anchors.begin(), m_anchors.end(), anchor), m_anchors.end());
}

SheetDocument::WholeTextReplaced::WholeTextReplaced(SheetDocument &document)
    : m_document(document), m_before(document.text()), m_selection(document.selection()), m_held(document.m_held)
{
    for (HeldStatement *anchor : m_document.m_anchors)
        m_anchors.emplace_back(anchor, *anchor);
}

SheetDocument::WholeTextReplaced::~WholeTextReplaced()
{
    const std::vector<TextChange> changes = textChangesBetween(m_before, m_document.text());
    const auto follow = [&changes](HeldStatement &place) {
        for (const TextChange &change : changes)
            place.followEdit(change.from, change.removed, change.added);
    };
    for (auto &[anchor, before] : m_anchors) {
        // An anchor taken off meanwhile (its wait ended while the text was read) is not touched.
        if (std::find(m_document.m_anchors.begin(), m_document.m_anchors.end(), anchor) == m_document.m_anchors.end())
            continue;
        follow(before);
        *anchor = before;
    }
    // The rule the palettes held (the views took up the rule at the caret as the text came in).
    if (m_held.isHeld()) {
        follow(m_held);
        m_document.m_held = m_held;
    }
    // The caret and the selection stay on the same text.
    HeldStatement anchorEnd, caretEnd;
    anchorEnd.hold(m_selection.anchor, m_selection.anchor);
    caretEnd.hold(m_selection.caret, m_selection.caret);
    follow(anchorEnd);
    follow(caretEnd);
    m_document.setSelection({anchorEnd.inside(), caretEnd.inside()});
}

void SheetDocument::markSaved()
{
    endTypedRun();
    m_unsaved = false;
    m_store->setSavePoint();
    tell(Parts());
}

void SheetDocument::markUnsaved()
{
    m_unsaved = true;
    tell(Parts());
}

void SheetDocument::setFile(const QString &path)
{
    // The statement model keeps the file (relative addresses in the sheet are read from it): one owner.
    if (path == m_statements.File())
        return;
    m_statements.setFile(path);
    tell(File);
}

bool SheetDocument::heldRuleFound() const
{
    if (!m_held.isHeld() || m_held.isLost())
        return false;
    const QString none;
    const CaretStatement there = CurrentStatementQueries(m_statements, none, m_held.inside()).caretStatement();
    return m_held.isStatementStartingAt(there.start);
}

qsizetype SheetDocument::palettePlace() const
{
    return heldRuleFound() ? m_held.inside() : selection().start();
}

QString SheetDocument::currentSelector() const
{
    const QString none;
    return CurrentStatementQueries(m_statements, none, palettePlace()).GetCurrentSelector();
}

int SheetDocument::currentSelectorType() const
{
    const QString none;
    return CurrentStatementQueries(m_statements, none, palettePlace()).GetCurrentSelectorType();
}

QStringList SheetDocument::currentSelectors() const
{
    const QString none;
    return CurrentStatementQueries(m_statements, none, selection().start()).GetCurrentSelectors();
}

void SheetDocument::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    tell(File);
}

SheetDocument::OwnWrite::OwnWrite(SheetDocument &document) : m_document(document)
{
    if (m_document.m_ownDepth++ == 0)
        m_document.m_ownStart = m_document.selection();
}

SheetDocument::OwnWrite::~OwnWrite()
{
    if (--m_document.m_ownDepth > 0)
        return;
    if (m_document.selection() != m_document.m_ownStart)
        m_document.tell(CaretPlaced);
}

// ---------------------------------------------------------------------------------------- what the views show

void SheetDocument::followCaret(qsizetype caret, bool takeUpRule, bool afterTyping)
{
    caret = qBound<qsizetype>(0, caret, m_store->length());
    Change change;
    change.parts = CaretFollowed;
    change.followed = caret;
    change.afterTyping = afterTyping;
    if (takeUpRule) {
        // Held before it is told: the views ask for the selector and declarations of the rule they show.
        holdRule(statementAt(caret).start, caret);
        change.parts |= HeldRule;
    }
    tell(change);
}

void SheetDocument::showHeldRule(int ruleViews)
{
    // Asked in a pause of typing, before its view split the statements again: the rule is shown as typed.
    statements();
    if (!heldRuleFound()) {
        const qsizetype caret = selection().start();
        holdRule(statementAt(caret).start, caret);
    }
    Change change;
    change.parts = HeldRule;
    change.ruleViews = ruleViews;
    tell(change);
}

QStringList SheetDocument::heldRuleProperties()
{
    statements();
    if (!heldRuleFound())
        holdRuleAt(selection().start());
    return ruleDeclarationsAt(palettePlace());
}

QStringList SheetDocument::ruleDeclarationsAt(qsizetype place)
{
    const QString none;
    return CurrentStatementQueries(statements(), none, place).GetCurrentStatementProperties();
}

std::optional<QString> SheetDocument::heldRuleDeclarations() const
{
    const QString none;
    return CurrentStatementQueries(m_statements, none, palettePlace()).ruleDeclarations();
}

qsizetype SheetDocument::statementNumberAt(qsizetype position) const
{
    return m_statements.GetStatementNumber(position);
}

bool SheetDocument::selectStatement(qsizetype n)
{
    // Numbered as the list shows them: the model as last split.
    if (n <= 0 || n > m_statements.statementCount())
        return false;
    const QString statement = m_statements.getNthStatementAsText(n - 1);
    const QString item = m_statements.getNthStatementAsTextUnstripped(n - 1);
    const qsizetype lead = item.indexOf(statement);
    if (lead >= 0) {
        const qsizetype length = m_store->length();
        const qsizetype from = std::min<qsizetype>(m_statements.GetNthStatementStartChar(n - 1) + lead, length);
        setSelection({from, std::min<qsizetype>(from + statement.size(), length)});
    }
    askView(ViewAsk::TakeUpSelection);
    return true;
}

std::optional<qsizetype> SheetDocument::statementPlaceNow(qsizetype place, quint64 revision) const
{
    if (revision > m_revision || m_revision - revision > quint64(m_edits.size()))
        return std::nullopt;
    // Followed as the palettes' rule is: where it begins, through each edit made since.
    HeldStatement followed;
    followed.hold(place, place);
    for (auto edit = m_edits.end() - qsizetype(m_revision - revision); edit != m_edits.end(); ++edit)
        followed.followEdit(edit->from, edit->removed, edit->added);
    if (followed.isLost())
        return std::nullopt;
    return followed.start();
}

namespace {

// Where the statement's own text begins: after the blanks its item starts with (the first item carries those
// that open the text).
qsizetype ownTextStart(const StatementList &list, qsizetype index)
{
    const QStringView text = list.text(index);
    qsizetype lead = 0;
    while (lead < text.size() && qnStyleSheet::isWhitespace(text.sliced(lead, 1)))
        ++lead;
    return list.item(index).start + lead;
}

} // namespace

bool SheetDocument::selectDrawnStatement(const StatementList &drawn, qsizetype index, quint64 revision)
{
    if (index < 0 || index >= drawn.count())
        return false;
    const std::optional<qsizetype> now = statementPlaceNow(ownTextStart(drawn, index), revision);
    if (!now)
        return false;
    // The statement is the one whose own text begins there now, in the text as it is (split again when behind).
    const StatementList &list = statements().statements();
    const qsizetype n = m_statements.GetStatementNumber(*now);
    if (n <= 0 || ownTextStart(list, n - 1) != *now)
        return false;
    return selectStatement(n);
}

QString SheetDocument::propertyNameAt(qsizetype position) const
{
    return qnStyleSheet::GetPropertyName(m_statements.GetPropertyAtSelection(position));
}

int SheetDocument::supportFeatureAt(qsizetype position, bool afterTyping)
{
    // The model split from the present text, which it holds: the ";" before the place is read from it.
    const QString &text = statements().statements().wholeText();
    position = qBound<qsizetype>(0, position, text.size());
    QString name = propertyNameAt(position);
    if (name.isEmpty() && position > 0 && text.at(position - 1) == u';')
        name = propertyNameAt(position - 1);
    int feature = kNoFeature;
    if (!name.isEmpty() && IsPropertyName(name))
        feature = PropertyNameToNumber(name);
    if (feature == kNoFeature && (name.isEmpty() || !afterTyping)) {
        const QString selector = m_statements.GetSelectorFromSelection(position);
        if (!selector.isEmpty())
            feature = qnStyleSheet::GetSelectorType(selector);
    }
    return feature;
}
