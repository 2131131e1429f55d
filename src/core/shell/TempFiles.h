#pragma once

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

// Temporary preview files and their deletion.
//
// Every temporary file is named "qnTemp-" and six random letters or digits with ".css", ".html" or ".xhtml" (the
// copy of an XHTML page, which the browser must read as XML as it reads the page itself), recorded as the
// program's own on disk before it is created, then created exclusively (never over an existing file): a crash
// at any moment leaves no file the next start does not know. Files beside a user's sheet or
// page stay there so relative addresses resolve; files without a folder of their own go into a private per-user
// folder (mode 0700). Only the program's own temporary files are ever deleted, whatever paths the settings hold.

// The private folder for temporary files: in the user's cache folder, else the first other folder of the user's
// own that can be written ("" when none can be made private to this user).
QString PrivateTempFolder();
// The first of the folders that can be made the user's alone and written in ("" for none).
QString FirstPrivateFolder(const QStringList &candidates);
// Makes the folder (and those above it) when missing and closes it to this user alone (mode 0700). "" when it
// is not a real folder of this user's (a link planted in its place, another user's folder).
QString MakePrivateFolder(const QString &folder);

// A new file "qnTemp-XXXXXX.<extension>" in the folder, created exclusively with the given content and recorded
// as the program's own; "" when it cannot be created there.
QString MakeTempFileInFolder(const QString &folder, const QString &extension, const QByteArray &content = {});
// The folders where temporary files could not be made since the last one that was (or since the maker that
// failed began), in the order tried, each with the cause in words ("the disk is full"); a folder of "" stands for
// the program's private folder, when none could be made. What a maker that answered "" tried and why it failed.
struct TempFileFailure {
    QString folder;
    QString cause;
};
QList<TempFileFailure> TempFileFailuresSinceLastMade();
// A maker that tries several folders for one file begins here: what failed before is not its failure.
void ClearTempFileFailures();
// The same with content made for the file's name (given its full path), for a file that names itself.
using TempContent = std::function<QByteArray(const QString &path)>;
QString MakeTempFileInFolder(const QString &folder, const QString &extension, const TempContent &contentFor);

// A new temporary style sheet holding the text (UTF-8, with a byte-order mark when it is not ASCII): beside the style sheet, or in the private folder for a
// sheet never saved or a folder that cannot be written. "" on failure.
QString MakeTempStyleSheetCopy(const QString &styleSheetPath, const QString &text = QString());
// The same in two steps, so that the sheet's bytes are encoded and written away from the thread that keeps the
// program's records: PrepareTempStyleSheetCopy, on any thread (it touches nothing the program shares), writes
// them into a file without a name in the first of the folders (TempStyleSheetFolders: beside the sheet, then the
// private folder) that takes one; NameTempStyleSheetCopy, on the records' thread, gives the file its name, records
// it and gives back its path ("" on failure). A prepared copy that is never named leaves nothing on disk.
struct PreparedTempFile;
using PreparedTempFilePtr = std::shared_ptr<PreparedTempFile>;
QStringList TempStyleSheetFolders(const QString &styleSheetPath);
PreparedTempFilePtr PrepareTempStyleSheetCopy(const QString &styleSheetPath, const QStringList &folders,
                                              const QString &text);
QString NameTempStyleSheetCopy(const PreparedTempFilePtr &prepared);
// The style sheet a copy made this run stands for ("" for an unsaved sheet or a path that is no such copy).
QString StyleSheetOfCopy(const QString &copyPath);

// A new copy of the page beside it, named ".xhtml" for an XHTML page (PageSyntaxOf), else ".html", so that the
// browser reads it with the parser it reads the page with; when the page's folder cannot be written (or is the
// program's data folder), in the private folder with a base element that keeps the page's relative addresses pointing at its own folder. "" when the page does not
// exist or no copy can be made.
// `edit`, when given, changes the page's text on its way into the copy.
using PageEdit = std::function<QString(const QString &pageText)>;
QString MakeTempPreviewCopy(const QString &pagePath, const PageEdit &edit = {});

// The program's temporary files not deleted yet, oldest first (kept across runs until deleted).
QStringList GetOwnTempFiles();
// Those of them this run made or a run that has ended made: what this run may clean up. Files of another
// instance that is still running are left to it.
QStringList GetOwnTempFilesToClean();
// Whether the name is one the program gives its temporary files ("qnTemp-" and six letters or digits, ".css",
// ".html" or ".xhtml"), whoever made the file: such a file is never offered or linked as a page.
bool HasTempFileName(const QString &path);
// For a preview copy chosen as a preview document, the message that refuses it; "" for any other file.
QString PreviewCopyRefusal(const QString &path);
// A regular file with a temporary file's name that this program created.
bool IsOwnTempFile(const QString &path);

// Delete the last live-preview pair recorded in the settings (own files only) and clear the settings.
void DeleteLastPreviewCSSFile();
void DeleteLastPreviewHTMLFile();

// True when nothing is left for the program to delete: the path is empty, no file of that path exists, the
// file was deleted, or it is not one of the program's own temporary files (those are left alone), or it belongs
// to another instance that is still running (left to it). A file of this run whose folder was renamed since is
// deleted where it is now; so is one that an ended run left, when its folder, renamed after that run, is found a
// few levels below the nearest of its old ancestors still there, holding that very file. A file put at a
// recorded path in place of the one made there is somebody else's. False when the deletion of an own file failed.
bool DeleteFileIfExists(const QString &path);
// DeleteFileIfExists, queueing the path for a later attempt when it answers False.
bool DeleteOrQueueFile(const QString &path);
void QueueFileToDelete(const QString &path);
QStringList GetFilesToDelete();
// At shutdown: try every queued path once; the ones that fail again stay queued, once each.
void PurgeFilesToDelete();
