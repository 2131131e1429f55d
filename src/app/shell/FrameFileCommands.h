#pragma once

// The main frame's file commands and the one road by which every file reaches a document window:
// OpenOneStyleSheet. Start-up, the hand-over from a second start, a click on a recent file, files dropped on the
// frame and the wizards all open through it.

#include <QObject>
#include <QString>

class frmMain;
class StyleSheetDocument;

class FrameFileCommands : public QObject
{
    Q_OBJECT
public:
    // Lives as a child of the frame.
    explicit FrameFileCommands(frmMain *frame);
    // The frame's file commands, made on first use.
    static FrameFileCommands *of(frmMain *frame);

    frmMain *frame() const { return m_frame; }

    // The Open command: the Open dialog, then OpenOneStyleSheet and the recent-files list (whatever the opening
    // did, so an HTML page whose question was cancelled is listed too).
    void OpenStyleSheet();
    // Opens one file: an HTML page asks how (dlgOpenOption); a missing file shows message 1601; a file already
    // open in a window (the same file by its clean path or on disk) brings that window to the front; otherwise a new window loads it.
    void OpenOneStyleSheet(const QString &path);
    // The window that shows the file, a page's style element for a page: the window already open on it, else a
    // new one. A file that cannot be read whole gets its message and no window (nullptr).
    StyleSheetDocument *OpenFileWindow(const QString &path);
    // A new untitled style sheet built from the page's presentational attributes.
    void NewStyleSheetFromHTMLFile(const QString &path);
    // Save: the front window saves (asking for a name when it has none); its file goes to the recent files.
    void SaveStyleSheet();
    // Save As: the front window asks for a new name; the recent files stay as they are.
    void SaveStyleSheetAs();
    // Puts the clean path at the top of the recent-files list (each file once, at most ten).
    void AddToRecentFiles(const QString &path);

    // The Open dialog's filter.
    static QString openFilter();

private:
    frmMain *m_frame;
};
