#pragma once

// The main frame's commands that act on every open style sheet window, and those that open a dialog or wizard
// and take its result back (a file to open). The plain forwarders to the front window (previews, publishing,
// printing, the text wizards) are the command dispatcher's own.
//
// installFrameCommands() provides these and the file commands to the dispatcher; an entry whose dialog is not
// built in yet (FrameDialogs) stays unprovided, so its tools stay disabled.

#include <QObject>
#include <QString>

class frmMain;
class StyleSheetDocument;

// Provides the frame's file and dialog commands to its dispatcher. Call again after installing a dialog.
void installFrameCommands(frmMain *frame);

class FrameCommands : public QObject
{
    Q_OBJECT
public:
    // Lives as a child of the frame.
    explicit FrameCommands(frmMain *frame);
    static FrameCommands *of(frmMain *frame);

    // ---- every window, in pane order (the options window calls these)
    void UpdateColorCoding();
    void FormatAllStyleSheets();

    // ---- templates
    void NewLayout();
    void NewStyleSheetFromTemplate();

    // ---- previews
    // The front window previews in the further browser of that file name (the preview palette's menu).
    void PreviewInOther(const QString &browserFileName);
    // Stores the setting, sets miPLivePreview's check and ticks the preview palette's box.
    void SetLivePreview(bool on);
    void SetupPreviewBrowsers();
    void ManagePreviewDocuments();
    void ManagePreviewBrowsers();
    void LocatePreviewDocument();

    // ---- dialogs
    void PageSetup();
    // An open dialog titled "Locate..." with the filter and "All Files"; "" when cancelled.
    QString LocateFile(const QString &filter);
    void EditOptions();

    // ---- the two file wizards: they always run and the file they wrote is opened
    void NewStyleSheetWizard();
    void NewLayoutWizard();

private:
    template <class Call>
    void forEveryWindow(Call &&call);
    void openResult(const QString &path);

    frmMain *m_frame;
};
