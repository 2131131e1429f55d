#include "shell/FrameFileCommands.h"

#include "shell/FrameQuestions.h"
#include "shell/MessageReporter.h"
#include "shell/NativePaths.h"
#include "shell/RecentFiles.h"
#include "shell/StringTable.h"
#include "shell/StyleSheetDocument.h"
#include "shell/StyleSheetFromPage.h"
#include "shell/HtmlPages.h"
#include "shell/TextFiles.h"
#include "shell/FrameParts.h"
#include "shell/frmMain.h"

FrameFileCommands::FrameFileCommands(frmMain *frame) : QObject(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("FrameFileCommands"));
}

FrameFileCommands *FrameFileCommands::of(frmMain *frame)
{
    return framePart<FrameFileCommands>(frame);
}

QString FrameFileCommands::openFilter()
{
    return QStringLiteral(
        "Style Sheets (*.css)|*.css|HTML Files (*.htm; *.html)|*.html; *.htm|text (*.txt)|*.txt | All Files (*.*)|*.*");
}

void FrameFileCommands::OpenStyleSheet()
{
    const QString path = frameQuestions().GetOpenFileName(m_frame, QStringLiteral("Open"), openFilter());
    if (path.isEmpty())
        return;
    OpenOneStyleSheet(path);
    AddToRecentFiles(path);
}

void FrameFileCommands::OpenOneStyleSheet(const QString &given)
{
    QString path = given;
    QString linkedFrom;
    const QString extension = GetExtensionName(path).toLower();
    if (extension == QLatin1String("htm") || extension == QLatin1String("html")) {
        const int option = frameQuestions().GetHTMLOpenOption(m_frame);
        switch (HTMLOpenOption(option)) {
        case HTMLOpenOption::OpenNothing:
            return;
        case HTMLOpenOption::EditEmbedded:
            break;
        case HTMLOpenOption::EditLinked:
            linkedFrom = path;
            path = GetLinkedStyleSheetPath(path);
            break;
        default:
            NewStyleSheetFromHTMLFile(path);
            return;
        }
    }

    // The test comes first: a window whose file was deleted on disk is not brought forward. Only a regular file
    // that can be read opens; anything else would open empty and be replaced by the next save.
    if (path.isEmpty() && !linkedFrom.isEmpty()) {
        ShowMessage(MessageIcon::Critical,
                    QStringLiteral("Quenlith can't open the linked style sheet because \"%1\" links to none.")
                        .arg(linkedFrom));
        return;
    }
    OpenFileWindow(path);
}

StyleSheetDocument *FrameFileCommands::OpenFileWindow(const QString &given)
{
    // One window per file: "css/../css/a.css" and "css//a.css" are "css/a.css", and a link or a second hard
    // link to an open file is that file.
    const QString path = CleanPath(given);
    // Read whole before a window is made: a file that opens but cannot be read to its end (a file of the
    // kernel's such as /proc/self/mem) gets its message and no empty window.
    if (QString cause; !LoadTextFile(path, nullptr, nullptr, &cause)) {
        ShowMessage(MessageIcon::Critical, CannotOpenFileMessage(path, cause));
        return nullptr;
    }

    const QList<StyleSheetDocument *> documents = m_frame->openDocuments();
    for (StyleSheetDocument *document : documents) {
        const QString file = document->GetFile();
        if (file == path || SameFileOnDisk(file, path)) {
            if (DocumentPane *pane = document->DockStudioWindow())
                pane->activate();
            return document;
        }
    }

    StyleSheetDocument *document = m_frame->OpenNewStyleSheet(QString());
    if (document)
        document->OpenStyleSheet(path);
    return document;
}

void FrameFileCommands::NewStyleSheetFromHTMLFile(const QString &path)
{
    m_frame->OpenNewStyleSheet(StyleSheetFromHTMLText(ReadPageText(path)));
}

void FrameFileCommands::SaveStyleSheet()
{
    StyleSheetDocument *window = m_frame->ActiveDocument();
    if (!window)
        return;
    window->Save();
    const QString file = window->GetFile();
    if (!file.isEmpty())
        AddToRecentFiles(file);
}

void FrameFileCommands::SaveStyleSheetAs()
{
    if (StyleSheetDocument *window = m_frame->ActiveDocument())
        window->SaveAs();
}

void FrameFileCommands::AddToRecentFiles(const QString &path)
{
    const QString clean = CleanPath(path);
    m_frame->ChangeRecentFiles([&](const QStringList &list) { return AddRecentFile(list, clean); });
}
