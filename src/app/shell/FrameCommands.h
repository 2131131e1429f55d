#pragma once

// The main frame's commands that act on every open style sheet window, pass a preview, publishing or printing
// request to the front window, or open a dialog or wizard and take its result back (a file to open, or CSS text
// that the front window inserts itself).

#include <QObject>
#include <QString>

class frmMain;
class StyleSheetDocument;

class FrameCommands : public QObject
{
    Q_OBJECT
public:
    // Lives as a child of the frame.
    explicit FrameCommands(frmMain *frame);
    static FrameCommands *of(frmMain *frame);

    // ---- every window, in pane order
    // Saves every window (a window without a file asks for a name; cancelling it goes on with the next). The
    // recent-files list is not changed.
    void SaveAllStyleSheets();
    void UpdateColorCoding();
    void FormatAllStyleSheets();

    // ---- templates
    void NewLayout();
    void NewStyleSheetFromTemplate();

    // ---- previews; without a front window only the palette is shown
    void PreviewNow();
    void PreviewCurrentRule();
    void PreviewInIE();
    void PreviewInNS();
    void PreviewInOpera();
    void PreviewInMozilla();
    void PreviewInOther(const QString &browserFileName);
    // Stores the setting, sets miPLivePreview's check and ticks the preview palette's box.
    void SetLivePreview(bool on);
    void SetupPreviewBrowsers();
    void ManagePreviewDocuments();
    void ManagePreviewBrowsers();
    void LocatePreviewDocument();

    // ---- publishing and printing through the front window
    void LinkStyleSheet();
    void LinkPage();
    void LinkPageAdvanced();
    void LinkSite();
    void LinkSiteAdvanced();
    void EmbedStylesheet();
    void EmbedStylesheetAdvanced();
    void PrintStyleSheet();

    // ---- dialogs
    void PageSetup();
    // An open dialog titled "Locate..." with the filter and "All Files"; "" when cancelled.
    QString LocateFile(const QString &filter);
    void EditOptions();
    void About();
    void FAQ();
    void Tips();

    // ---- wizards: the two file wizards always run and open what they wrote; the three text wizards run only
    // with a front window, which inserts their text itself.
    void NewStyleSheetWizard();
    void NewLayoutWizard();
    void NewBreadCrumbWizard();
    void NewNavbarWizard();
    void NewLinkWizard();

private:
    template <class Call>
    void withFrontWindow(Call &&call);
    template <class Call>
    void forEveryWindow(Call &&call);
    void openResult(const QString &path);

    frmMain *m_frame;
};
