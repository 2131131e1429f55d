#include "wizards/Templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/TextUtils.h"
#include "shell/DataFolders.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"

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

bool hasStyleSheetName(const QString &name)
{
    return name.contains(QLatin1String(".css"));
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
    if (QFileInfo(result.destination).exists() && !QFileInfo(result.destination).isDir())
        return failure(result, TemplateCopy::AlreadyThere, FillTemplate(LoadResText(1603), {name, result.destination}));
    for (const QString &file : entries.files) {
        if (QFileInfo(target.filePath(file)).exists() || QFileInfo(target.filePath(file)).isSymLink())
            return failure(result, TemplateCopy::AlreadyThere,
                           FillTemplate(LoadResText(1603), {name, result.destination}));
    }

    if (!QDir().mkpath(result.destination))
        return failure(result, TemplateCopy::NotWritten,
                       FillTemplate(LoadResText(1622), {result.destination, QStringLiteral("the folder can't be created")}));
    for (const QString &folder : entries.folders) {
        if (!target.mkpath(folder))
            return failure(result, TemplateCopy::NotWritten,
                           FillTemplate(LoadResText(1622), {target.filePath(folder),
                                                            QStringLiteral("the folder can't be created")}));
    }
    for (const QString &file : entries.files) {
        QFile from(source.filePath(file));
        if (!from.copy(target.filePath(file)))
            return failure(result, TemplateCopy::NotWritten,
                           FillTemplate(LoadResText(1622), {target.filePath(file), from.errorString()}));
    }

    result.status = TemplateCopy::Copied;
    result.previewPage = firstFileWhere(result.destination, isPage);
    result.styleSheet = firstFileWhere(result.destination, hasStyleSheetName);
    return result;
}
