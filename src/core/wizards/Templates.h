#pragma once

// Template sites: the ready-made sites shipped below Help_Files/Templates, one sub-folder each (an HTML page, a
// style sheet and whatever they use), and the copy of one into a folder the user chose as a new site.

#include <QString>
#include <QStringList>

// The folder that holds the shipped templates.
QString templatesFolder();

// One template: its folder and the description its style sheet begins with.
struct TemplateFolder {
    QString path;
    QString name;
    QString description;
};

// The templates below `root`, in name order. A missing root answers false and leaves the list empty.
bool ListTemplateFolders(const QString &root, QList<TemplateFolder> &templates);

// The description of a template: the text of the comment its first style sheet (extension "css" in any case)
// begins with, after optional whitespace, trimmed. "" when there is no style sheet or it does not begin with a
// closed comment.
QString GetFirstComment(const QString &folder);

// The text of a sheet's leading comment, as GetFirstComment reads it.
QString LeadingCommentOf(const QString &text);

// The files of a template or site in the order the dialog reads them: the folder's own files, then those of
// each sub-folder, depth first.
QStringList TemplateFiles(const QString &folder);
// The page shown as the template's preview: the first file whose name contains ".htm" (case-sensitive, so
// ".html" counts and ".HTM" does not); "" when there is none.
QString TemplatePreviewPage(const QString &folder);
// The style sheet a template is opened as: the first file whose extension is "css" in any case; "" for none.
QString TemplateStyleSheet(const QString &folder);

// The outcome of copying a template into a chosen folder.
struct TemplateCopy {
    enum Status {
        Copied,
        NoTemplate,           // no template was chosen, or its folder is gone
        NoLocation,           // the chosen folder does not exist
        AlreadyThere,         // a file of the template already exists in the destination
        NotWritten,           // a folder could not be created or a file could not be written
    };
    Status status = NoTemplate;
    QString destination;    // the new site's folder: the chosen folder and the template's name
    QString styleSheet;     // the copy's style sheet ("" when the template has none)
    QString previewPage;    // the copy's first page ("" when the template has none)
    QString message;        // for a failure: what went wrong, for the user
};

// Copies the template folder with its files and sub-folders into `location`/<template name>. An existing empty
// folder of that name is used; an existing file of the same name in the destination stops the copy before
// anything is written, so a second copy into the same place never overwrites the first. Links are not followed.
TemplateCopy CopyTemplateSite(const QString &templateFolder, const QString &location);
