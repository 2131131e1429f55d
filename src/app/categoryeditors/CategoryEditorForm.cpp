/*
 * Lays out the category editors and helps them with list boxes. addRow is the one place a value
 * editor is labelled, placed and bound to its property number; addKeywordRow and addLengthRow
 * create the editor, give it the object name it is looked up by, and hand it to addRow. The list
 * helpers block the list's signals, so a load can empty and refill rows without reporting
 * selection changes.
 */
#include "categoryeditors/CategoryEditorForm.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "model/PropertyCodes.h"
#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "shell/ObjectLookup.h"
#include "platform/DockStudio.h"
#include "shell/StyleSheetDocument.h"

void setVisibleRows(QAbstractScrollArea *list, int rows)
{
    // The line spacing times the rows, plus the frame on both edges, plus 4 of slack: with a
    // spacing of 16, 3 rows and a frame width of 1, the height is 16*3 + 2 + 4 = 54.
    list->setFixedHeight(list->fontMetrics().lineSpacing() * rows + 2 * list->frameWidth() + 4);
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

int emptyRowsQuietly(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // With several rows selected, only the first selected item's row is answered.
    const int row = selected.isEmpty() ? -1 : list->row(selected.first());
    // The blocker holds until the function returns, so clear() reports no change of row or
    // selection.
    const QSignalBlocker quiet(list);
    list->clear();
    return row;
}

void selectRowQuietly(QListWidget *list, int row)
{
    // An out-of-range row leaves the refilled list without a selection; that includes the -1 that
    // emptyRowsQuietly answers for no selection.
    if (row < 0 || row >= list->count())
        return;
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
}

void keepUnhintedSize(QWidget *control)
{
    // An invalid size hint marks an editor that places its controls by hand; a null control is
    // skipped.
    if (control && !control->sizeHint().isValid())
        control->setMinimumSize(control->size());
}

CategoryEditorForm::CategoryEditorForm(QWidget *parent) : QWidget(parent) {}

void CategoryEditorForm::addRow(QGridLayout *grid, const QString &label, ValueEditor *editor, int propertyNumber)
{
    QWidget *control = editor->asWidget();
    // rowCount() is the next free row, so each call appends below the rows added before it.
    const int row = grid->rowCount();
    auto *text = new QLabel(label, this);
    // The buddy lets the label's shortcut move the focus to the control.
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
    // The frame is handed back only when the caller asks for it; the rows go into the returned
    // grid either way.
    if (frame)
        *frame = box;
    return grid;
}
