#pragma once

// What the category editors of this folder share beside CategoryEditor's load and write: the rows and frames
// they are laid out with. An editor says only how a change turns into writes (changeWrites) and, where it reads
// a shorthand, how a declaration is read (readDeclaration).

#include <QWidget>

#include "properties/CategoryEditor.h"
#include "properties/DeclaredProperties.h"
#include "properties/DeclarationValue.h"

class QAbstractScrollArea;
class QGridLayout;
class QListWidget;
class QGroupBox;
class KeywordEditor;
class LengthEditor;

class CategoryEditorForm : public QWidget, public CategoryEditor
{
public:
    explicit CategoryEditorForm(QWidget *parent);

    QWidget *asWidget() override { return this; }

protected:
    // ---- layout ----
    // A labelled row of a grid: the label in column 0, the value editor in column 1, bound to the number.
    void addRow(QGridLayout *grid, const QString &label, ValueEditor *editor, int propertyNumber);
    KeywordEditor *addKeywordRow(QGridLayout *grid, const QString &label, const char *objectName,
                                 int propertyNumber);
    LengthEditor *addLengthRow(QGridLayout *grid, const QString &label, const char *objectName, int propertyNumber,
                               bool showSign);
    // A captioned frame with a grid inside, for rows.
    QGridLayout *addFrame(QLayout *into, const QString &caption, QGroupBox **frame = nullptr);
};

// Makes a list box as tall as the given number of rows, so an editor with a list stays within the palette.
void setVisibleRows(QAbstractScrollArea *list, int rows);
// The texts of a list box's rows, top to bottom.
QStringList rowTexts(const QListWidget *list);
// The rows of a list box that a load fills again: emptied without a word to the list's watchers, answering the
// row that was selected (-1: none); and that row selected again, silently too, when the list still has it.
int emptyRowsQuietly(QListWidget *list);
void selectRowQuietly(QListWidget *list, int row);

// Gives a value editor that has no size hint of its own (it places its controls by hand) its present size as
// its minimum, so a layout never squeezes it; an editor with a hint is left to its layout.
void keepUnhintedSize(QWidget *control);
