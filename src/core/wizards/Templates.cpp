#include "wizards/Templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TextUtils.h"
#include "shell/DataFolders.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"
#include "wizards/WizardRules.h"

namespace {

QString firstFileWhere(const QString &folder, bool (*matches)(const QString &name))
{
    for (const QString &path : TemplateFiles(folder))
        if (matches(GetFileName(path)))
            return path;
    return QString();
}

bool isPage(const QString &name)
{
    return name.contains(QLatin1String(".htm"));
}

bool isStyleSheetByExtension(const QString &name)
{
    return GetExtensionName(name).toLower() == QLatin1String("css");
}

// The template's folders and files relative to its root, folders first where they nest, links left out.
struct SiteEntries {
    QStringList folders;
    QStringList files;
};

void collectEntries(const QDir &root, const QString &folder, SiteEntries &entries)
{
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : files)
        entries.files << root.relativeFilePath(file.absoluteFilePath());
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &sub : folders) {
        entries.folders << root.relativeFilePath(sub.absoluteFilePath());
        collectEntries(root, sub.absoluteFilePath(), entries);
    }
}

TemplateCopy failure(TemplateCopy result, TemplateCopy::Status status, const QString &message)
{
    result.status = status;
    result.message = message;
    return result;
}

} // namespace

QString templatesFolder()
{
    return QDir(helpFilesFolder()).filePath(QStringLiteral("Templates"));
}

bool ListTemplateFolders(const QString &root, QList<TemplateFolder> &templates)
{
    templates.clear();
    QStringList folders;
    if (!CollectSubFolders(folders, root))
        return false;
    for (const QString &folder : folders)
        templates.append({folder, GetFileName(folder), GetFirstComment(folder)});
    return true;
}

QString LeadingCommentOf(const QString &text)
{
    const qsizetype start = text.size() - stripLeadingWhitespaceView(text).size();
    if (text.indexOf(QLatin1String("/*")) != start)
        return QString();
    const qsizetype end = text.indexOf(QLatin1String("*/"), start + 2);
    if (end < 0)
        return QString();
    return TrimWhitespace(QStringView(text).mid(start + 2, end - start - 2));
}

QString GetFirstComment(const QString &folder)
{
    const QString sheet = TemplateStyleSheet(folder);
    return sheet.isEmpty() ? QString() : LeadingCommentOf(ReadTextFile(sheet));
}

QStringList TemplateFiles(const QString &folder)
{
    QStringList files;
    CollectFilesInFolderTree(files, folder);
    return files;
}

QString TemplatePreviewPage(const QString &folder)
{
    return firstFileWhere(folder, isPage);
}

QString TemplateStyleSheet(const QString &folder)
{
    return firstFileWhere(folder, isStyleSheetByExtension);
}

TemplateCopy CopyTemplateSite(const QString &templateFolder, const QString &location)
{
    TemplateCopy result;
    const QString name = GetFileName(templateFolder);
    if (templateFolder.isEmpty() || !FolderExists(templateFolder))
        return failure(result, TemplateCopy::NoTemplate, FillTemplate(LoadResText(1620), {templateFolder}));
    if (location.isEmpty() || !FolderExists(location))
        return failure(result, TemplateCopy::NoLocation, FillTemplate(LoadResText(1621), {location}));
    result.destination = QDir(location).filePath(name);

    const QDir source(templateFolder);
    SiteEntries entries;
    collectEntries(source, templateFolder, entries);

    // Everything that is in the way is found before anything is written: a half-copied site is no use, and
    // the user's files are never overwritten.
    const QDir target(result.destination);
    const QString locationShown = ShownPath(location);
    // A file (or a link that leads nowhere) of the template's name stands where the site's folder would go.
    if (const QFileInfo there(result.destination); (there.exists() || there.isSymLink()) && !there.isDir())
        return failure(result, TemplateCopy::AlreadyThere, FillTemplate(LoadResText(1630), {name, locationShown}));
    for (const QString &file : entries.files) {
        if (QFileInfo(target.filePath(file)).exists() || QFileInfo(target.filePath(file)).isSymLink())
            return failure(result, TemplateCopy::AlreadyThere, FillTemplate(LoadResText(1603), {name, locationShown}));
    }

    // What this copy makes is recorded as it is made, so a copy that fails half-way (a full disk) takes it all
    // away again and the user can simply try again; folders that were there before stay.
    QStringList madeFolders;
    QStringList madeFiles;
    const auto undo = [&] {
        for (auto file = madeFiles.crbegin(); file != madeFiles.crend(); ++file)
            QFile::remove(*file);
        for (auto folder = madeFolders.crbegin(); folder != madeFolders.crend(); ++folder)
            QDir().rmdir(*folder);
    };
    const auto makeFolder = [&](const QString &path) {
        if (QFileInfo(path).isDir())
            return true;
        QString cause;
        if (!MakeNewFolder(path, &cause)) {
            undo();
            result = failure(result, TemplateCopy::NotWritten, FillTemplate(LoadResText(1622), {ShownPath(path), cause}));
            return false;
        }
        madeFolders << path;
        return true;
    };
    if (!makeFolder(result.destination))
        return result;
    for (const QString &folder : entries.folders) {
        if (!makeFolder(target.filePath(folder)))
            return result;
    }
    for (const QString &file : entries.files) {
        const QString to = target.filePath(file);
        QFile from(source.filePath(file));
        if (!from.copy(to)) {
            // A copy that failed part-way may have left its own partial file.
            if (QFileInfo(to).exists() && !QFileInfo(to).isSymLink())
                madeFiles << to;
            undo();
            return failure(result, TemplateCopy::NotWritten, FillTemplate(LoadResText(1622), {ShownPath(to), from.errorString()}));
        }
        madeFiles << to;
    }

    result.status = TemplateCopy::Copied;
    result.previewPage = firstFileWhere(result.destination, isPage);
    // The same test that finds the description: a template whose sheet is "site.CSS" opens it too.
    result.styleSheet = firstFileWhere(result.destination, isStyleSheetByExtension);
    return result;
}
