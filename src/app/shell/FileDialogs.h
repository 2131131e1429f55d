#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The file dialogs the program shows. None lists the program's own temporary files (the qnTemp copies of pages
// and sheets beside the user's files): they go when the preview does, and choosing one would be no use. Qt's
// own dialog is used, as a desktop's native dialog cannot be told which files to leave out.

enum class FileDialogMode { Open, Save };

// The file chosen, as Qt gives its name; "" when cancelled. `start` is a folder or a file in one (the file is
// proposed); `filter` is in Qt's form ("Style Sheets (*.css);;All Files (*)"). A save asks before replacing.
QString AskFileName(QWidget *parent, FileDialogMode mode, const QString &title, const QString &start,
                    const QString &filter);

// Makes the dialog leave the program's own temporary files out of its lists (it becomes Qt's own dialog).
void HideOwnTempFiles(QFileDialog *dialog);
