/*
 * Implements the frame's dialogs: file and folder pickers whose answers are resolved by the file's
 * bytes, the OK/Cancel and Yes/No/Cancel message boxes, and the replaceable instance behind
 * frameQuestions(). The public Get and Browse methods call the virtual Ask methods, then pass the
 * answer through ResolveLossyPath. A replacement's answers are therefore resolved the same way as
 * the real dialogs'. Every dialog starts from fileDialogStartFolder. Each chosen file records its
 * folder in one static shared by all the frame's file dialogs.
 */
#include "shell/FrameQuestions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "document/StyleSheetPrinting.h"
#include "platform/DockStudio.h"
#include "shell/FileDialogs.h"
#include "shell/MessageReporter.h"
#include "shell/NativePaths.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"
#include "shell/StyleSheetDocument.h"
#include "shell/TextFiles.h"
#include "shell/dlgOpenOption.h"
#include "shell/frmMain.h"

namespace {
// The replacement installed by setFrameQuestions; while it is null, the static real instance
// answers.
FrameQuestions *g_questions = nullptr;

// A function-local static, so the folder is empty until the first dialog returns a path.
QString &lastDialogFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString fileDialogStartFolder()
{
    if (SheetDocument *document = frontSheetDocument()) {
        const QString file = document->file();
        // A front document whose folder has since been removed falls through to the last folder,
        // then to the home folder.
        if (!file.isEmpty() && QFileInfo(file).absoluteDir().exists())
            return QFileInfo(file).absolutePath();
    }
    if (!lastDialogFolder().isEmpty() && QFileInfo(lastDialogFolder()).isDir())
        return lastDialogFolder();
    return QDir::homePath();
}

void rememberDialogFolder(const QString &chosenPath)
{
    // A cancelled dialog returns "", which leaves the remembered folder as it was; a chosen
    // "/w/a.css" stores "/w".
    if (!chosenPath.isEmpty())
        lastDialogFolder() = QFileInfo(chosenPath).absolutePath();
}

FrameQuestions::~FrameQuestions() = default;

namespace {
// The dialog's answer by the file's bytes; "" after a message saying why when no file, or several, read that way.
QString byItsBytes(const QString &chosen, NewName newName, QString (*failure)(const QString &, const QString &))
{
    QString cause;
    const QString path = ResolveLossyPath(chosen, &cause, newName);
    // A cancelled dialog (chosen "") gives "" silently; only a chosen name that resolves to no
    // single file gives the message.
    if (path.isEmpty() && !chosen.isEmpty())
        ShowMessage(MessageIcon::Critical, failure(chosen, cause));
    return path;
}

QString cannotSaveMessage(const QString &path, const QString &cause)
{
    return QStringLiteral("The file \"%1\" can't be saved because %2.").arg(ReadablePath(path), cause);
}

QString cannotUseFolderMessage(const QString &path, const QString &cause)
{
    return QStringLiteral("The folder \"%1\" can't be used because %2.").arg(ReadablePath(path), cause);
}
} // namespace

QString FrameQuestions::GetOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    // An opened file and a folder must already exist (NewName::Refused); a save answer may name a
    // file not yet on disk.
    return byItsBytes(AskOpenFileName(parent, title, filter), NewName::Refused, CannotOpenFileMessage);
}

QString FrameQuestions::GetSaveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                                        const QString &filter)
{
    return byItsBytes(AskSaveFileName(parent, title, proposedName, filter), NewName::Allowed, cannotSaveMessage);
}

QString FolderByItsBytes(const QString &chosen)
{
    return byItsBytes(chosen, NewName::Refused, cannotUseFolderMessage);
}

QString FrameQuestions::BrowseForFolder(QWidget *parent, const QString &prompt)
{
    return FolderByItsBytes(AskFolder(parent, prompt));
}

QString FrameQuestions::AskOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    // The open filter is converted from the "Description|*.css" form; the save dialog's filter is
    // passed on as it is.
    const QString path =
        AskFileName(parent, FileDialogMode::Open, title, fileDialogStartFolder(), ConvertFileFilter(filter));
    rememberDialogFolder(path);
    return path;
}

QString FrameQuestions::AskSaveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                                        const QString &filter)
{
    // A window that has a file proposes its whole path; a new window only its caption, which goes into the
    // folder the user is working in.
    QString start = proposedName;
    // A proposed "Untitled1" with the start folder "/w" becomes "/w/Untitled1"; "/x/a.css" is kept
    // as given.
    if (proposedName.isEmpty() || !QFileInfo(proposedName).isAbsolute())
        start = QDir(fileDialogStartFolder()).filePath(proposedName);
    // The overwrite question is the dialog's own (on by default).
    const QString path = AskFileName(parent, FileDialogMode::Save, title, start, filter);
    rememberDialogFolder(path);
    return path;
}

int FrameQuestions::GetHTMLOpenOption(QWidget *parent)
{
    dlgOpenOption dialog(parent);
    return dialog.GetHTMLOpenOption();
}

bool FrameQuestions::PageSetup(QWidget *parent)
{
    return pageSetup(parent);
}

QString FrameQuestions::AskFolder(QWidget *parent, const QString &prompt)
{
    // Starts where the file dialogs start; Qt returns "" when the picker is cancelled.
    return QFileDialog::getExistingDirectory(parent, prompt, fileDialogStartFolder());
}

bool FrameQuestions::ConfirmOkCancel(QWidget *parent, const QString &question)
{
    return QMessageBox::question(parent, frmMain::applicationTitle(), question,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

bool FrameQuestions::ConfirmOkCancelDefaultCancel(QWidget *parent, const QString &question)
{
    return QMessageBox::question(parent, frmMain::applicationTitle(), question,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

YesNoCancel FrameQuestions::AskYesNoCancel(QWidget *parent, const QString &question)
{
    switch (QMessageBox::question(parent, frmMain::applicationTitle(), question,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return YesNoCancel::Yes;
    case QMessageBox::No:
        return YesNoCancel::No;
    // Cancel, and any other button or an Esc or close-box dismissal, ends here.
    default:
        return YesNoCancel::Cancel;
    }
}

FrameQuestions &frameQuestions()
{
    static FrameQuestions real;
    // The real instance is built on the first call; only the pointer to a replacement is kept, so
    // the replacement must outlive its installation.
    return g_questions ? *g_questions : real;
}

FrameQuestions *setFrameQuestions(FrameQuestions *questions)
{
    // The previous questions are returned so that a caller can put them back when done.
    FrameQuestions *previous = g_questions;
    g_questions = questions;
    return previous;
}

FrameDialogs &frameDialogs()
{
    static FrameDialogs dialogs;
    return dialogs;
}
