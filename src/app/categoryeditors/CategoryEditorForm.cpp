#include "categoryeditors/CategoryEditorForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "model/PropertyCodes.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "shell/ObjectLookup.h"
#include "shell/StyleSheetDocument.h"

namespace {

// Several declaration changes are one edit for the user: one undo step in the window's source editor.
class UndoStep
{
public:
    explicit UndoStep(StyleSheetDocument *window)
    {
        auto *sheet = dynamic_cast<qnStyleSheetWindow *>(window);
        if (sheet && sheet->CSSEditor())
            m_editor = sheet->CSSEditor()->TextEditor();
        if (m_editor)
            m_editor->beginUndoAction();
    }
    ~UndoStep()
    {
        if (m_editor)
            m_editor->endUndoAction();
    }
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;

private:
    QPointer<SourceEditControl> m_editor;
};

} // namespace

void writeDeclarationChanges(StyleSheetDocument *window, const QList<PropertyWrite> &writes, QWidget *keepFocusIn,
                             DeclaredProperties *declared)
{
    if (!window)
        return;
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && !(keepFocusIn && keepFocusIn->isAncestorOf(focus)))
        focus = nullptr;
    {
        UndoStep step(window);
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

void keepUnhintedSize(QWidget *control)
{
    if (control && !control->sizeHint().isValid())
        control->setMinimumSize(control->size());
}

CategoryEditorForm::CategoryEditorForm(QWidget *parent) : QWidget(parent) {}

void CategoryEditorForm::SetProperties(const DeclarationList &list)
{
    if (ChangingProperty())
        return;
    m_declared.read(list);
    {
        SettingUpGuard loading;
        beforeLoad();
        CategoryEditor::SetProperties(list);
    }
    afterLoad();
}

QList<PropertyWrite> CategoryEditorForm::changeWrites(const QString &value, int propertyNumber)
{
    return {{PropertyNumberToName(propertyNumber), value}};
}

void CategoryEditorForm::PropertyHasChanged(const QString &value, int propertyNumber)
{
    if (SettingUp() || ChangingProperty())
        return;
    StyleSheetDocument *window = activeStyleSheetWindow();
    if (!window)
        return;
    {
        ChangingPropertyGuard writing;
        writeDeclarationChanges(window, changeWrites(value, propertyNumber), this, &m_declared);
    }
    afterWrite();
}

void CategoryEditorForm::addRow(QGridLayout *grid, const QString &label, ValueEditor *editor, int propertyNumber)
{
    QWidget *control = editor->asWidget();
    const int row = grid->rowCount();
    auto *text = new QLabel(label, this);
    text->setBuddy(control);
    grid->addWidget(text, row, 0);
    grid->addWidget(control, row, 1);
    keepUnhintedSize(control);
    bindValueEditor(editor, propertyNumber);
}

KeywordEditor *CategoryEditorForm::addKeywordRow(QGridLayout *grid, const QString &label, const char *objectName,
                                                 int propertyNumber)
{
    auto *editor = new KeywordEditor(this);
    editor->setObjectName(QString::fromLatin1(objectName));
    addRow(grid, label, editor, propertyNumber);
    return editor;
}

LengthEditor *CategoryEditorForm::addLengthRow(QGridLayout *grid, const QString &label, const char *objectName,
                                               int propertyNumber, bool showSign)
{
    auto *editor = new LengthEditor(this);
    editor->setObjectName(QString::fromLatin1(objectName));
    addRow(grid, label, editor, propertyNumber);
    editor->SetShowSign(showSign);
    return editor;
}

QGridLayout *CategoryEditorForm::addFrame(QLayout *into, const QString &caption, QGroupBox **frame)
{
    auto *box = new QGroupBox(caption, this);
    auto *grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    into->addWidget(box);
    if (frame)
        *frame = box;
    return grid;
}
