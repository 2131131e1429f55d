#pragma once

// A category editor edits one group of CSS properties of the rule at the caret through value editors, and
// writes every change straight into the front style sheet window. The properties palette shows one at a
// time, chosen by its EditorNumber (0..15), and creates it through the factory below.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "properties/DeclarationList.h"
#include "properties/DeclaredProperties.h"
#include "properties/EditorFlags.h"
#include "properties/DeclarationValue.h"
#include "properties/ValueEditor.h"

class SheetDocument;

// Makes the declaration changes of one palette change in the document: one undo step however many there are
// (and one with the changes typed before it into the same text field for the same declarations, while that
// field kept the focus and nothing else changed the text),
// the keyboard focus kept in the control inside `keepFocusIn` that had it (the window selects the text it
// changes; the status bar says why a write changed nothing). With `declared` given, each write is first prepared by what the rule declares (the marker
// "!important" kept, removals of absent properties dropped), and `declared` follows the writes. Nothing
// without a document, and nothing when a value could end its declaration (IsSafeDeclarationValue).
// Typing merges only when the text field lies in `changedEditor`, the value editor whose change this is.
void writeDeclarationChanges(SheetDocument *document, const QList<PropertyWrite> &writes,
                             QWidget *keepFocusIn, DeclaredProperties *declared = nullptr,
                             QWidget *changedEditor = nullptr);

// What a category editor calls on the control it sits on (the properties palette; a display panel's
// display editor): a value editor took the focus.
class CategoryEditorHost
{
public:
    virtual ~CategoryEditorHost();
    virtual void PropertyHasFocus(int propertyNumber) = 0;
};

// A category editor is a QWidget that also implements this interface. It is the host of its value editors.
// It lays out its value editors with a layout (they have size hints of their own); the palette puts the
// editor into its editor area, which gives it at least its minimum size and scrolls when it has less room.
// Everything has the plain behaviour as default; an editor with shorthands overrides readDeclaration and
// PropertyHasChanged.
class CategoryEditor : public ValueEditorHost
{
public:
    ~CategoryEditor() override;

    virtual QWidget *asWidget() = 0;

    // The two flags shared by the palette, every category editor and every display panel: one pair for the
    // whole program (see properties/EditorFlags.h).
    static bool SettingUp() { return sharedEditorFlags().SettingUp(); }
    static bool ChangingProperty() { return sharedEditorFlags().ChangingProperty(); }

    // ---- called by the palette ----
    // Loads the rule's declarations, the one load of every editor: nothing while ChangingProperty is on;
    // otherwise, with SettingUp on, beforeLoad and loadInside run, every value editor is cleared and each item
    // it edits goes to its value editor (a property declared twice shows the declaration in effect, see
    // DeclarationsInEffect; items it does not edit are passed over); afterLoad runs once SettingUp is off.
    void SetProperties(const DeclarationList &list);
    virtual void Disable();
    virtual void Enable();
    // Focuses the value editor bound to the number; 0 and numbers the editor does not hold do nothing.
    virtual void EditProperty(int propertyNumber);
    // Passed on to the editor's own focused value editor.
    virtual void Paste();
    virtual void Cut();
    virtual void Copy();

    // ---- called by the value editors ----
    // The one write of every editor: nothing while SettingUp or ChangingProperty is on, nor without a
    // document (targetDocument); otherwise the change's writes (changeWrites) in one undo step with
    // ChangingProperty on, then afterWrite, then the rule read again (see reloadingAfterWrite). An empty value
    // removes the declaration; a declaration the rule marks "!important" keeps its marker.
    void PropertyHasChanged(const QString &value, int propertyNumber) override;
    // Passed on to the host (the palette).
    void PropertyHasFocus(int propertyNumber) override;

    // ---- used inside the editor ----
    void ClearPropertyEditors();
    // The value editors bound to property numbers, in binding order.
    QList<ValueEditor *> valueEditors() const { return m_order; }
    ValueEditor *valueEditorFor(int propertyNumber) const { return m_editors.value(propertyNumber); }

    // The host that hears PropertyHasFocus: set explicitly, or the nearest ancestor that implements
    // CategoryEditorHost.
    void setCategoryHost(CategoryEditorHost *host) { m_host = host; }
    CategoryEditorHost *categoryHost();

    // What the loaded rule declares, as of the last load and the writes since.
    const DeclaredProperties &declared() const { return m_declared; }

    // Makes the writes in the front document (nothing without one) in one undo step, each prepared by what the
    // rule declares, so a marked declaration keeps "!important" whichever editor changes it. The caller holds
    // ChangingProperty; the document replaces, adds or (for "") removes each declaration.
    void writeChanges(const QList<PropertyWrite> &writes);

protected:
    // ---- the steps an editor adds to the load and the write ----
    // Resets what the editor keeps beside its value editors (shorthand flags); SettingUp is on.
    virtual void beforeLoad() {}
    // Loads the editors an editor holds of its own (the display editor's panels) from the same list.
    virtual void loadInside(const DeclarationList &) {}
    virtual void afterLoad() {}
    // What a change writes: by default the property itself with the value.
    virtual QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber);
    virtual void afterWrite() {}
    // The document changes are written into: the front one.
    virtual SheetDocument *targetDocument() const;

    // Called from changeWrites: the change cannot be written (the reason goes to the status bar, nothing is
    // written, and the fields show the rule as it stands again).
    void refuseChange(const QString &reason) { m_refusal = reason; }
    // After each write the editor reads the rule again, so a field whose declaration another field's write
    // changed (the sides after "all") shows the rule as it now stands. That load leaves alone the field the
    // change came from (the caret, the digits as typed, an open list) and every field that already shows what
    // the rule gives (a colour's chosen way of giving it, a list's added entries); the others are shown anew.
    // Whether the load under way is such a reload: what an editor keeps of its own beside the fields (a
    // shorthand mode, the selected tab or row, text typed into an input that is not a field) stays.
    static bool reloadingAfterWrite();
    // The value editor the reload under way leaves as it is; nullptr outside one.
    static ValueEditor *heldAfterWrite();
    // Shows a value in one of the editor's value editors as a load does.
    void showInEditor(ValueEditor *editor, const QString &value);
    // Empties one of the editor's value editors as a load does (a shorthand that resets a part).
    void clearInEditor(ValueEditor *editor);
    // Readies a value editor that a load fills by its own reading (a compound that adds up several
    // declarations): emptied first when the reload after a write reaches it; false for the field it leaves
    // alone, which the load then passes over.
    bool takeForLoad(ValueEditor *editor);

    // Binds a value editor to its property: sets its PropertyName and makes this editor its host.
    void bindValueEditor(ValueEditor *editor, int propertyNumber);
    // Routes one declaration of the list (name lower-cased, value trimmed with "!important" kept). The
    // default hands it to the value editor whose property has that name; editors with shorthands read their
    // shorthand here first. Answers whether the item was taken.
    virtual bool readDeclaration(const QString &name, const QString &value);
    DeclaredProperties &declaredProperties() { return m_declared; }
    // What a value editor shows of a declaration it edits: for a property whose grammar makes its value a list
    // of layers (and a field that edits one item), the shown layer alone; the whole value is kept, so a change
    // of the field rewrites that layer and keeps the others. Anything else is shown as it stands.
    QString shownPartOfList(ValueEditor *editor, int propertyNumber, const QString &name, const QString &value);
    // Says which layer of a list a field shows ("" when the value is no list): by default in the field's tip.
    virtual void noteLayers(ValueEditor *editor, const QString &note);
    // Whether a field shows one layer of a list of several: the other layers are in no field.
    bool showsOneLayerOfSeveral() const { return !m_layeredValues.isEmpty(); }

private:
    QHash<int, ValueEditor *> m_editors;
    QList<ValueEditor *> m_order;
    CategoryEditorHost *m_host = nullptr;
    DeclaredProperties m_declared;
    // The value editor whose change is being written, while it is.
    ValueEditor *m_changedEditor = nullptr;
    QString m_refusal;
    // The whole values (their markers left off) of the list-valued declarations whose fields show one layer.
    QHash<int, QString> m_layeredValues;
    // The value a field's change stands for: its layer put back among the others.
    QString withOtherLayers(const QString &value, int propertyNumber);
    // Reads the rule again after a write, so every field but `changed` shows it as it now stands.
    void reloadAfterWrite(ValueEditor *changed);
    // At the end of a reload after a write: empties the fields the rule no longer gives a value.
    void clearFieldsNotShown();
};

// ---- the editors by EditorNumber ----

using CategoryEditorFactory = std::function<CategoryEditor *(QWidget *parent)>;

// Registers the factory of editor n (0..15); a later registration replaces an earlier one. Each group of
// editors registers its own from a start-up function: nothing here needs to know them, and the palette
// looks the factory up each time it loads an editor, so an editor registered late is found all the same.
void registerCategoryEditor(int editorNumber, CategoryEditorFactory factory);
void unregisterCategoryEditor(int editorNumber);
// The factory registered for editor n (empty without one), e.g. to put it back after replacing it.
CategoryEditorFactory categoryEditorFactory(int editorNumber);
bool hasCategoryEditor(int editorNumber);
// A new editor n inside parent, named after its control name; nullptr when none is registered.
CategoryEditor *createCategoryEditor(int editorNumber, QWidget *parent);

// Registers the category editors the program ships, once; the palette calls it before it loads its first
// editor. Later registrations (tests, plug-ins) replace these.
void registerStandardCategoryEditors();
