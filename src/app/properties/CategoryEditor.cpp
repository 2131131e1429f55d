#include "properties/CategoryEditor.h"

#include <QApplication>
#include <QMap>
#include <QPointer>

#include "model/PropertyCodes.h"
#include "model/TextUtils.h"
#include "properties/EditorTable.h"
#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"
#include "shell/StyleSheetDocument.h"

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

void CategoryEditor::ClearPropertyEditors()
{
    for (ValueEditor *editor : std::as_const(m_order))
        editor->Clear();
}

bool CategoryEditor::readDeclaration(const QString &name, const QString &value)
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        // Compared by name: a margin name reads as the page-box code, while the editor binds the margin's.
        if (PropertyNumberToName(it.key()) == name) {
            it.value()->SetValue(value);
            return true;
        }
    }
    return false;
}

void CategoryEditor::SetProperties(const DeclarationList &list)
{
    if (ChangingProperty())
        return;
    m_declared.read(list);
    SettingUpGuard loading;
    ClearPropertyEditors();
    for (const QString &item : list)
        readDeclaration(GetDeclarationName(item).toLower(), GetDeclarationValue(item));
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

void writeDeclarationChanges(StyleSheetDocument *window, const QList<PropertyWrite> &writes, QWidget *keepFocusIn,
                             DeclaredProperties *declared)
{
    if (!window)
        return;
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && !(keepFocusIn && keepFocusIn->isAncestorOf(focus)))
        focus = nullptr;
    {
        DocumentUndoStep step(window);
        for (const PropertyWrite &asked : writes) {
            const std::optional<PropertyWrite> write = declared ? declared->prepare(asked) : asked;
            if (!write)
                continue;
            window->ChangeCurrentProperty(write->name, write->value);
            if (declared)
                declared->noteWritten(*write);
        }
    }
    if (focus && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void CategoryEditor::writeChanges(const QList<PropertyWrite> &writes)
{
    writeDeclarationChanges(activeStyleSheetWindow(), writes, asWidget(), &m_declared);
}

void CategoryEditor::PropertyHasChanged(const QString &value, int propertyNumber)
{
    if (SettingUp() || ChangingProperty())
        return;
    // The write re-splits the text and updates the toolbars synchronously; the guard keeps those echoes
    // from reloading or writing again, and is lowered on every way out.
    ChangingPropertyGuard writing;
    writeChanges({{PropertyNumberToName(propertyNumber), value}});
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
