#include "document/StyleSheetPrinting.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QPageSetupDialog>
#include <QPrintDialog>

QsciPrinter &styleSheetPrinter()
{
    static QsciPrinter printer(QPrinter::HighResolution);
    static bool prepared = false;
    if (!prepared) {
        // Paper is white whatever the user's colours on screen are.
        printer.setWrapMode(QsciScintilla::WrapWord);
        printer.setMagnification(0);
        prepared = true;
    }
    return printer;
}

bool printWithoutDialog(QsciScintilla *editor)
{
    if (!editor)
        return false;
    return styleSheetPrinter().printRange(editor) > 0 || editor->length() == 0;
}

bool printStyleSheet(QsciScintilla *editor, QWidget *parent)
{
    if (!editor)
        return false;
    QsciPrinter &printer = styleSheetPrinter();
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, editor->hasSelectedText());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    int fromLine = -1, toLine = -1;
    if (dialog.printRange() == QAbstractPrintDialog::Selection) {
        int fromIndex = 0, toIndex = 0;
        editor->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
    }
    return printer.printRange(editor, fromLine, toLine) > 0;
}

bool pageSetup(QWidget *parent)
{
    QPageSetupDialog dialog(&styleSheetPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}
