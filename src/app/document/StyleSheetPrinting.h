#pragma once

class QsciScintilla;
class QWidget;
class QsciPrinter;

// Printing a style sheet: one printer for the whole program, so the page set-up the user chose holds for every
// window until the program ends.
QsciPrinter &styleSheetPrinter();

// Shows the print dialog and prints the editor's text (its selection, when the user asks for it). False when
// the user cancelled or nothing could be printed.
bool printStyleSheet(QsciScintilla *editor, QWidget *parent);

// Shows the page set-up dialog for the shared printer.
bool pageSetup(QWidget *parent);

// Prints the whole text with the shared printer's settings, without a dialog.
bool printWithoutDialog(QsciScintilla *editor);
