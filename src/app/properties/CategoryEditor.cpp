#include "properties/CategoryEditor.h"

#include "document/AnswerWait.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/SheetDocument.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSet>

#include <utility>

#include "model/PropertyCodes.h"
#include "model/TextUtils.h"
#include "properties/EditorTable.h"
#include "properties/DeclarationValue.h"
#include "properties/ValueLayers.h"
#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"
#include "shell/StringTable.h"
#include "shell/frmMain.h"

CategoryEditorHost::~CategoryEditorHost() = default;
CategoryEditor::~CategoryEditor() = default;

void CategoryEditor::bindValueEditor(ValueEditor *editor, int propertyNumber)
{
    if (!editor)
        return;
    if (!m_editors.contains(propertyNumber))
        m_order << editor;
    m_editors.insert(propertyNumber, editor);
    editor->setHost(this);
    editor->SetPropertyName(propertyNumber);
}

namespace {
// The load that reads the rule again after a write. One at a time: writes and loads run on the one thread, and
// a load writes nothing (SettingUp), so no write starts inside it.
struct ReloadAfterWrite {
    bool on = false;
    // The field the change came from.
    ValueEditor *held = nullptr;
    // The value editors the load has reached so far: the first reach shows the rule's value in place of the
    // old one, the later ones add to it as in any load.
    QSet<ValueEditor *> reached;
};

ReloadAfterWrite &reloadUnderWay()
{
    static ReloadAfterWrite reload;
    return reload;
}
} // namespace

bool CategoryEditor::reloadingAfterWrite()
{
    return reloadUnderWay().on;
}

ValueEditor *CategoryEditor::heldAfterWrite()
{
    return reloadUnderWay().on ? reloadUnderWay().held : nullptr;
}

void CategoryEditor::ClearPropertyEditors()
{
    for (ValueEditor *editor : std::as_const(m_order)) {
        if (editor != heldAfterWrite())
            editor->Clear();
    }
}

void CategoryEditor::showInEditor(ValueEditor *editor, const QString &value)
{
    ReloadAfterWrite &reload = reloadUnderWay();
    if (!editor || editor == heldAfterWrite())
        return;
    if (reload.on && !reload.reached.contains(editor)) {
        reload.reached.insert(editor);
        // A field that shows the value already is left as it is.
        if (editor->GetValue() == value)
            return;
        editor->Clear();
    }
    editor->SetValue(value);
}

void CategoryEditor::clearInEditor(ValueEditor *editor)
{
    ReloadAfterWrite &reload = reloadUnderWay();
    if (!editor || editor == heldAfterWrite())
        return;
    if (reload.on && !reload.reached.contains(editor)) {
        reload.reached.insert(editor);
        if (editor->GetValue().isEmpty())
            return;
    }
    editor->Clear();
}

bool CategoryEditor::takeForLoad(ValueEditor *editor)
{
    ReloadAfterWrite &reload = reloadUnderWay();
    if (!editor || editor == heldAfterWrite())
        return false;
    if (reload.on && !reload.reached.contains(editor)) {
        reload.reached.insert(editor);
        editor->Clear();
    }
    return true;
}

void CategoryEditor::clearFieldsNotShown()
{
    ReloadAfterWrite &reload = reloadUnderWay();
    for (ValueEditor *editor : std::as_const(m_order)) {
        if (editor != reload.held && !reload.reached.contains(editor) && !editor->GetValue().isEmpty())
            editor->Clear();
    }
}

bool CategoryEditor::readDeclaration(const QString &name, const QString &value)
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        // Compared by name: a margin name reads as the page-box code, while the editor binds the margin's.
        if (PropertyNumberToName(it.key()) == name) {
            showInEditor(it.value(), shownPartOfList(it.value(), it.key(), name, value));
            return true;
        }
    }
    return false;
}

QString CategoryEditor::shownPartOfList(ValueEditor *editor, int propertyNumber, const QString &name,
                                        const QString &value)
{
    m_layeredValues.remove(propertyNumber);
    if (!editor || editor->EditsWholeList() || !IsLayeredProperty(name)) {
        noteLayers(editor, QString());
        return value;
    }
    const QString plain = splitImportant(value, nullptr);
    const ValueLayerView layers = ShownValueLayer(plain);
    noteLayers(editor, layers.count > 1 ? ValueLayerNote(name, layers.count) : QString());
    if (layers.count <= 1)
        return value;
    m_layeredValues.insert(propertyNumber, plain);
    return layers.shown;
}

void CategoryEditor::noteLayers(ValueEditor *editor, const QString &note)
{
    if (editor && editor != heldAfterWrite())
        editor->asWidget()->setToolTip(note);
}

QString CategoryEditor::withOtherLayers(const QString &value, int propertyNumber)
{
    const auto it = m_layeredValues.find(propertyNumber);
    if (it == m_layeredValues.end())
        return value;
    // The marker stays with the declaration as written; a layer typed with one of its own brings it along.
    bool important = false;
    const QString layer = splitImportant(value, &important);
    const QString whole = ReplaceShownLayer(*it, layer);
    // The next change of the same field (typing on before the rule is read again) goes into this value.
    if (ShownValueLayer(whole).count > 1)
        *it = whole;
    else
        m_layeredValues.erase(it);
    return important ? WithImportant(whole, true) : whole;
}

namespace {
bool showsItsOwnTypedText(QWidget *owner, SheetDocument *document);
} // namespace

void CategoryEditor::SetProperties(const DeclarationList &list)
{
    if (ChangingProperty())
        return;
    // The text is what the user's typing in one of these fields wrote: loading it again would put the sheet's
    // form of the value (quoted, trimmed) under the user's fingers, and the next key would edit that instead.
    if (!reloadingAfterWrite() && showsItsOwnTypedText(asWidget(), targetDocument())) {
        // The palette's Enable before this load switched every value editor on: the editor's own enabling
        // rules (offsets only with a position) still follow.
        afterLoad();
        return;
    }
    {
        SettingUpGuard loading;
        beforeLoad();
        loadInside(list);
        m_declared.read(list);
        m_layeredValues.clear();
        // A reload after a write empties only the fields the rule no longer fills, once it has been read.
        if (!reloadingAfterWrite())
            ClearPropertyEditors();
        // A property declared twice shows the declaration the browser applies, the one a change goes into.
        for (const QString &item : DeclarationsInEffect(list))
            readDeclaration(DeclarationItemName(item).toLower(), DeclarationItemValue(item));
        if (reloadingAfterWrite())
            clearFieldsNotShown();
    }
    afterLoad();
}

void CategoryEditor::Disable()
{
    for (ValueEditor *editor : std::as_const(m_order))
        editor->Disable();
}

void CategoryEditor::Enable()
{
    for (ValueEditor *editor : std::as_const(m_order))
        editor->Enable();
}

void CategoryEditor::EditProperty(int propertyNumber)
{
    if (propertyNumber == 0)
        return;
    if (ValueEditor *editor = m_editors.value(propertyNumber))
        editor->EditProperty();
}

namespace {
// The value editor inside `owner` that holds the focus, or nullptr.
ValueEditor *focusedValueEditor(QWidget *owner)
{
    QWidget *focus = QApplication::focusWidget();
    if (!owner || !focus || !owner->isAncestorOf(focus))
        return nullptr;
    return valueEditorOf(focus);
}
} // namespace

void CategoryEditor::Paste()
{
    if (ValueEditor *editor = focusedValueEditor(asWidget()))
        editor->Paste();
}

void CategoryEditor::Cut()
{
    if (ValueEditor *editor = focusedValueEditor(asWidget()))
        editor->Cut();
}

void CategoryEditor::Copy()
{
    if (ValueEditor *editor = focusedValueEditor(asWidget()))
        editor->Copy();
}

namespace {

// The run of writes made while the user types in a palette field: the next write from the same field to the
// same declarations joins the run's undo step in the document (its merge key), so a typed value is one step
// however many keys it took. The document says whether the run goes on: nothing else done to the text between,
// and the caret still in the rule the run wrote into. A save, a focus change, a pause in typing or a caret moved
// into another rule ends the run.
struct TypedRun {
    QPointer<SheetDocument> document;
    QPointer<QWidget> field;
    QStringList names;
    QString mergeKey;
    // The rule's declarations before the run's first write: each write of the run is made to them, so a side
    // emptied and typed again gives the rule back as it was.
    DeclaredProperties declaredBefore;
    // The declarations the run's writes took out. The editor read the rule again after each write, so what it
    // writes next assumes they are gone: a later write of the run, made to the text as it was before the run,
    // takes them out again.
    QList<PropertyWrite> removals;
    QElapsedTimer madeAt;
    bool writing = false;
};

// The pause after which typing in the same field begins a new undo step.
constexpr qint64 kTypingPauseMs = 3000;

TypedRun &lastTypedRun()
{
    static TypedRun run;
    static const bool watched = [] {
        // The field losing the focus ends the run of typing (the write's own focus moves do not).
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [] {
            if (!lastTypedRun().writing)
                lastTypedRun() = TypedRun();
        });
        return true;
    }();
    Q_UNUSED(watched);
    return run;
}

QStringList namesOf(const QList<PropertyWrite> &writes)
{
    QStringList names;
    for (const PropertyWrite &write : writes)
        names << write.name.toLower();
    return names;
}

// Whether this write from the field goes on with the run of typing before it.
bool continuesTypedRun(SheetDocument *document, QWidget *field, const QStringList &names)
{
    const TypedRun &last = lastTypedRun();
    // The same declarations, or some of them: a side emptied and typed again moves between the shorthand and
    // the longhands, and is still one value typed.
    const bool sameDeclarations = std::any_of(names.cbegin(), names.cend(),
                                              [&](const QString &name) { return last.names.contains(name); });
    if (!field || last.field != field || last.document != document || !sameDeclarations
        || !document->typedRunOpen(last.mergeKey))
        return false;
    // Saved since (the text is the file's), or typed after a pause: a step of its own.
    return document->isModified() && last.madeAt.isValid() && last.madeAt.elapsed() <= kTypingPauseMs;
}

bool showsItsOwnTypedText(QWidget *owner, SheetDocument *document)
{
    const TypedRun &last = lastTypedRun();
    return document && owner && last.field && last.field == typedTextField(QApplication::focusWidget())
           && owner->isAncestorOf(last.field) && last.document == document && document->typedRunOpen(last.mergeKey);
}

// The writes of one palette change as one undo step of the document; with a merge key, joined to the step of
// the writes made with the same key just before.
class PaletteWriteStep
{
public:
    PaletteWriteStep(SheetDocument *document, const QString &mergeKey) : m_document(document)
    {
        m_document->beginStep(mergeKey);
    }
    ~PaletteWriteStep()
    {
        // A document closed by the write itself has no step left to end.
        if (m_document)
            m_document->endStep();
    }
    PaletteWriteStep(const PaletteWriteStep &) = delete;
    PaletteWriteStep &operator=(const PaletteWriteStep &) = delete;

private:
    QPointer<SheetDocument> m_document;
};

} // namespace

void writeDeclarationChanges(SheetDocument *document, const QList<PropertyWrite> &writes, QWidget *keepFocusIn,
                             DeclaredProperties *declared, QWidget *changedEditor)
{
    if (!document)
        return;
    // A value that would end its declaration or rule is never written, nor any part of the change with it:
    // the text stays as it was and the field shows the value as bad.
    for (const PropertyWrite &write : writes) {
        if (!IsSafeDeclarationValue(write.value))
            return;
    }
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && !(keepFocusIn && keepFocusIn->isAncestorOf(focus)))
        focus = nullptr;
    // Only typing merges: a choice from a list is a step of its own.
    QLineEdit *field = typedTextField(focus.data());
    if (field && !(changedEditor && changedEditor->isAncestorOf(field)))
        field = nullptr;   // a button beside the field (Add) or another control made this change
    TypedRun &last = lastTypedRun();
    last.writing = true;
    const QStringList names = namesOf(writes);
    static quint64 runs = 0;
    TypedRun next;
    next.document = document;
    next.field = field;
    next.names = names;
    const bool continued = continuesTypedRun(document, field, names);
    next.mergeKey = continued ? last.mergeKey : QStringLiteral("palette typing %1").arg(++runs);
    if (declared)
        next.declaredBefore = continued ? last.declaredBefore : *declared;
    // A write may close the document's window (its text gone with it).
    const QPointer<SheetDocument> alive(document);
    {
        // A change that is no typing joins nothing.
        PaletteWriteStep step(document, field ? next.mergeKey : QString());
        if (continued) {
            // The run's writes so far give way to this one, in the same step: the document takes the run's own
            // edits back (nothing else is touched) and the value is written as typed.
            document->takeBackTypedRun();
            if (declared)
                *declared = last.declaredBefore;
        }
        QList<PropertyWrite> runWrites;
        if (continued) {
            for (const PropertyWrite &removal : last.removals) {
                if (!names.contains(removal.name))
                    runWrites.append(removal);
            }
        }
        runWrites += writes;
        for (const PropertyWrite &write : runWrites) {
            if (write.value.isEmpty() && !next.removals.contains(write))
                next.removals.append(write);
        }
        for (const PropertyWrite &asked : runWrites) {
            const std::optional<PropertyWrite> write = declared ? declared->prepare(asked) : asked;
            if (!write)
                continue;
            if (!alive)
                break;
            const DeclarationWriteOutcome outcome =
                writeDeclaration(*document, write->toEnd ? DeclarationWriteKind::MoveToEnd : DeclarationWriteKind::Change,
                                 write->name, write->value);
            // Why nothing was written goes to the status bar.
            if (!outcome.message.isEmpty()) {
                if (frmMain *frame = GetMainForm())
                    frame->ShowStatusMessage(outcome.message);
            }
            if (declared)
                declared->noteWritten(*write);
        }
        // Inside the step: the field taking its focus back is part of the write, not the end of the typing.
        if (focus && QApplication::focusWidget() != focus)
            focus->setFocus(Qt::OtherFocusReason);
    }
    if (!alive)
        return;
    next.madeAt.start();
    next.writing = false;
    last = field ? next : TypedRun();
}

SheetDocument *CategoryEditor::targetDocument() const
{
    return paletteTargetDocument();
}

void CategoryEditor::writeChanges(const QList<PropertyWrite> &writes)
{
    writeDeclarationChanges(targetDocument(), writes, asWidget(), &m_declared,
                            m_changedEditor ? m_changedEditor->asWidget() : nullptr);
}

QList<PropertyWrite> CategoryEditor::changeWrites(const QString &value, int propertyNumber)
{
    return {{PropertyNumberToName(propertyNumber), value}};
}

void CategoryEditor::PropertyHasChanged(const QString &value, int propertyNumber)
{
    if (SettingUp() || ChangingProperty())
        return;
    if (!targetDocument()) {
        // The answer of a dialog opened for a sheet closed meanwhile goes nowhere.
        if (AnswerWait::innermost())
            if (frmMain *frame = GetMainForm())
                frame->ShowStatusMessage(LoadResText(1641));
        return;
    }
    // The editor writes only the rule it shows. When the caret went into another rule since it was loaded (a
    // find, Go to Line, an undo) and the views have not caught up yet, they do so now and this change writes
    // nothing: the fields show the rule at the caret, and what is typed next goes there. A dialog's answer goes
    // to the rule the dialog was opened on instead (the write finds it, or says why not).
    if (SheetDocument *document = targetDocument();
        !AnswerWait::openOn(document) && !document->caretInHeldRule()) {
        document->askView(SheetDocument::ViewAsk::CatchUp);
        if (frmMain *frame = GetMainForm())
            frame->ShowStatusMessage(QStringLiteral("The caret had gone into another rule: the palette shows that "
                                                    "rule now, and nothing was written."));
        return;
    }
    // A notice that answered the change before (why it was not written) is done with: this change says what it
    // has to say, or the status bar is clear, as for a command.
    if (frmMain *frame = GetMainForm(); frame && !frame->statusMessage().isEmpty())
        frame->ShowStatusMessage(QString());
    QString refusal;
    ValueEditor *changed = valueEditorFor(propertyNumber);
    {
        // The write re-splits the text and updates the toolbars synchronously; the guard keeps those echoes
        // from reloading or writing again, and is lowered on every way out.
        ChangingPropertyGuard writing;
        m_changedEditor = valueEditorFor(propertyNumber);
        m_refusal = m_changedEditor ? m_changedEditor->changeRefusal() : QString();
        QList<PropertyWrite> writes;
        if (m_refusal.isEmpty())
            writes = changeWrites(withOtherLayers(value, propertyNumber), propertyNumber);
        if (m_refusal.isEmpty())
            writeChanges(writes);
        refusal = std::exchange(m_refusal, QString());
        m_changedEditor = nullptr;
    }
    if (!refusal.isEmpty()) {
        if (frmMain *frame = GetMainForm())
            frame->ShowStatusMessage(refusal);
    }
    afterWrite();
    // A refused value typed into a field stays there, painted as bad, for the user to mend; a refused choice
    // (a box ticked) goes back to what the rule says.
    const bool typing = changed && typedTextField(QApplication::focusWidget())
                        && changed->asWidget()->isAncestorOf(QApplication::focusWidget());
    reloadAfterWrite(typing || refusal.isEmpty() ? changed : nullptr);
    if (!refusal.isEmpty() && changed && changed->asWidget()->isAncestorOf(QApplication::focusWidget())) {
        SettingUpGuard painting;
        changed->ValueIsBad(true);
    }
}

void CategoryEditor::reloadAfterWrite(ValueEditor *changed)
{
    SheetDocument *document = targetDocument();
    if (!document || !asWidget())
        return;
    // The field the change came from goes on showing what the user set there (the caret, the digits as typed);
    // every other field reads the rule.
    ReloadAfterWrite &reload = reloadUnderWay();
    if (reload.on)
        return;
    reload.on = true;
    reload.held = changed;
    reload.reached.clear();
    document->showHeldRule(SheetDocument::PropertiesView);
    reload = ReloadAfterWrite();
}

CategoryEditorHost *CategoryEditor::categoryHost()
{
    if (m_host)
        return m_host;
    return nearestAncestorAs<CategoryEditorHost>(asWidget());
}

void CategoryEditor::PropertyHasFocus(int propertyNumber)
{
    if (CategoryEditorHost *host = categoryHost())
        host->PropertyHasFocus(propertyNumber);
}

// ---- factory ----

namespace {
QMap<int, CategoryEditorFactory> &factories()
{
    static QMap<int, CategoryEditorFactory> map;
    return map;
}
} // namespace

void registerCategoryEditor(int editorNumber, CategoryEditorFactory factory)
{
    if (editorNumber < 0 || editorNumber > 15 || !factory)
        return;
    factories().insert(editorNumber, std::move(factory));
}

void unregisterCategoryEditor(int editorNumber)
{
    factories().remove(editorNumber);
}

CategoryEditorFactory categoryEditorFactory(int editorNumber)
{
    return factories().value(editorNumber);
}

bool hasCategoryEditor(int editorNumber)
{
    return factories().contains(editorNumber);
}

CategoryEditor *createCategoryEditor(int editorNumber, QWidget *parent)
{
    const auto it = factories().constFind(editorNumber);
    if (it == factories().constEnd())
        return nullptr;
    CategoryEditor *editor = (*it)(parent);
    if (editor && editor->asWidget())
        editor->asWidget()->setObjectName(GetPropertiesEditorNameFromNumber(editorNumber));
    return editor;
}
