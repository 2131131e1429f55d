#pragma once

// What the frame's file, start-up and shutdown commands ask the user, and the dialogs and wizards of other parts
// of the program that those commands hand over to.
//
// FrameQuestions shows the real dialogs; tests install their own to answer without a window. FrameDialogs holds
// the entries into the options window, the welcome wizard, the wizards and the templates dialog: each part
// installs its entry when it is built in, and an empty entry means the step is skipped.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The choice of dlgOpenOption for an HTML page.
enum class HTMLOpenOption : int {
    OpenNothing = 0,     // Cancel, Esc or the close box
    EditEmbedded = 1,    // edit the page's style element
    EditLinked = 2,      // edit the style sheet the page links to
    NewBasedOn = 3,      // a new style sheet built from the page
};

enum class YesNoCancel { Yes, No, Cancel };

class FrameQuestions
{
public:
    virtual ~FrameQuestions();

    // The file and folder dialogs (shell/FileDialogs.h: the program's own temporary files are never listed).
    // Each answer is a path by the file's own bytes: a name that is no UTF-8, which
    // the dialog hands back as Qt decoded it ("caf\uFFFD.css"), is found in its folder by its bytes; when no file,
    // or more than one, reads that way, a message says so and the answer is "". "" when cancelled.
    //
    // An open dialog. The filter is in the "Description|*.css|..." form. It starts in the front document's folder,
    // else in the folder used last.
    QString GetOpenFileName(QWidget *parent, const QString &title, const QString &filter);
    // A save dialog with the overwrite question; the file may be new, its folders must be there. The filter is in
    // Qt's form. A proposed name without a folder starts in the front document's folder, else in the folder used
    // last.
    QString GetSaveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                            const QString &filter);
    // The folder picker with the prompt as its title, starting where file dialogs start.
    QString BrowseForFolder(QWidget *parent, const QString &prompt);

    // The dialogs themselves, answering as Qt gives the name.
    virtual QString AskOpenFileName(QWidget *parent, const QString &title, const QString &filter);
    virtual QString AskSaveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                                    const QString &filter);
    virtual QString AskFolder(QWidget *parent, const QString &prompt);
    // How to open an HTML page.
    virtual int GetHTMLOpenOption(QWidget *parent);
    // The page set-up dialog of the printer all windows print with; false when cancelled.
    virtual bool PageSetup(QWidget *parent);
    // An OK/Cancel question under the program's title; true for OK.
    virtual bool ConfirmOkCancel(QWidget *parent, const QString &question);
    // The same with Cancel as the default button, for a question where OK loses something (Enter keeps it).
    virtual bool ConfirmOkCancelDefaultCancel(QWidget *parent, const QString &question);
    // A Yes/No/Cancel question under the program's title, Yes the default; the close box and Esc answer Cancel.
    virtual YesNoCancel AskYesNoCancel(QWidget *parent, const QString &question);
};

// The questions in use, and the way to replace them (nullptr goes back to the real dialogs). Gives back the
// questions that were in use.
FrameQuestions &frameQuestions();
// Where a file dialog starts: the front document's folder, else the folder of the file chosen last in any file
// dialog of the frame or its windows, else the home folder. rememberDialogFolder records a chosen file's folder.
QString fileDialogStartFolder();
void rememberDialogFolder(const QString &chosenPath);
FrameQuestions *setFrameQuestions(FrameQuestions *questions);
// A folder a folder dialog gave (the wizards' own, the frame's), by its bytes as above; "" after a message when no
// folder, or several, read that way.
QString FolderByItsBytes(const QString &chosen);

struct FrameDialogs {
    // The welcome wizard of the first run (shown modally; on finishing it stores SetupWizardCompleted and starts
    // the first action through the frame).
    std::function<void()> WelcomeWizard;
    // Asks, when the settings say to ask and the program is not the default CSS editor, whether to become it.
    std::function<void()> AskToMakeDefaultCSSEditor;
    // The options window (modal; applies or discards itself).
    std::function<void()> EditOptions;
    // File wizards: the path of the style sheet written, "" when cancelled or failed.
    std::function<QString()> NewStyleSheetWizard;  // frmNewStyleSheetWizard.NewStyleSheet
    std::function<QString()> LayoutWizard;         // frmLayoutWizard.CreateStyleSheet
    std::function<QString()> NewLayout;            // dlgNewFromTemplate.NewLayout
    // dlgNewFromTemplate.GetTemplate: the chosen template's style sheet; `cancelled` set when the user cancelled.
    std::function<QString(bool &cancelled)> GetTemplate;
    // Text wizards that add rules to the open style sheet: the rules, "" when cancelled; when finished, `files`
    // becomes the pages the sheet is to be linked into.
    std::function<QString(QStringList &files)> BreadcrumbWizard;
    // The navigation bar wizard of the style sheet windows: the bar's CSS, "" when cancelled.
    std::function<QString(QStringList &files)> NavbarWizard;   // frmNavBarWizard.GetNavbarCSS
    // The preview pages and preview browsers dialogs (modal; they store their settings themselves).
    std::function<void()> ManagePreviewDocuments;
    std::function<void()> ManagePreviewBrowsers;
};

FrameDialogs &frameDialogs();
