#pragma once

// The beginning and the end of a run on the main frame: the frame's load step (position, layout, palettes, the
// live-preview setting, the first document), the steps of start-up that need the frame, the hand-over from a
// second start, and closing: every window is asked before anything goes, then the position and layout are
// saved, the windows and palettes unloaded and the program's own temporary files deleted.

#include <QList>
#include <QObject>
#include <QRect>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "shell/SettingsCheck.h"

class DockWindow;
class DocumentPane;
class frmMain;
class SingleInstance;
class StyleSheetDocument;
struct UnsavedText;

class QTimer;
class QWindow;

class FrameLifecycle : public QObject
{
    Q_OBJECT
public:
    // Lives as a child of the frame and watches its close requests.
    explicit FrameLifecycle(frmMain *frame);
    static FrameLifecycle *of(frmMain *frame);

    // The load step. `commandLineFiles` are the files to open, in order; `instance`, when given, starts
    // receiving hand-overs from second starts.
    void Form_Load(const QStringList &commandLineFiles, SingleInstance *instance = nullptr);
    // Restores the frame's position: maximised, or the stored rectangle (twips) kept on a current screen. A
    // stored value that is not a number ends the restoring there.
    void SetLocation();
    // The screen area a first start (no stored placement) fills most of; empty: the primary screen's.
    void setFirstStartArea(const QRect &area) { m_firstStartArea = area; }
    // What the check of the settings file, before anything read them, found and reset: said once the frame is
    // shown, together with a layout file that could not be read.
    void setSettingsRepair(const SettingsRepair &repair) { m_settingsRepair = repair; }
    // Shows the frame as SetLocation left it (maximised or not).
    void showFrame();

    // The steps of start-up after the frame is shown: the welcome wizard until the set-up is completed (modal, over
    // the sheet a start with a file named has opened), the live-preview and smart-editor settings, the support
    // watcher on type selectors, and last the default-editor question. What was typed into the sheet before a
    // question of the start is up goes into the sheet.
    void RunStartupSteps();
    // The text that windows held unsaved when the system last ended the program: one question names each; Yes
    // puts each back in its window as a change (the file as on disk, the text put in as one undo step; a new
    // untitled window for an untitled one or one whose file is gone), No throws them away, Cancel keeps them for
    // the next start.
    void OfferUnsavedTexts();

    // The close request: asks each window in pane order; the first that refuses keeps everything open and
    // answers false. When all agree, hand-overs stop and the answer is true.
    bool Form_QueryUnload();
    // The unload step: position (unless minimised), layout, windows and palettes, temporary files. A message
    // that a step of it has to give (a settings file that could not be written) is shown during the step, over the
    // frame; `unloaded` is emitted at its end.
    void Form_Unload();
    // The end the system asks for (log-out, `kill`): like File > Exit, but nothing is asked. Open questions are
    // answered Cancel, the program's own temporary files are removed and the event loop ends; unsaved text is
    // not written anywhere the user did not choose: the unsaved text of each window is kept in the program's own
    // store (UnsavedTexts), for the next start to offer back.
    void QuitWithoutAsking();

    // Hand-overs from second starts. A path is opened only when it is an absolute path of an existing regular
    // file; the frame comes to the front in every case. While a modal question or a task under one is up, the
    // files wait and are opened, in the order they came, once it is over: the question and what follows it
    // stay about the sheet they were asked for.
    void HookMainWindow(SingleInstance *instance);
    void UnhookMainWindow();
    void receiveHandOver(const QString &path);
    void bringToFront();
    // The hand-overs waiting for a modal question to end.
    QStringList waitingHandOvers() const { return m_waitingHandOvers; }

signals:
    // The unload step has run: the frame is going, and with it the run of a program that ends with its frame.
    void unloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Opens a file named on a command line (this start's or a later one's) and lists it with the recent files.
    void openNamedFile(const QString &path);
    // Most of the screen's available area (FirstStartFrameRect), as the frame's normal geometry.
    void placeOnMostOfTheScreen();
    // Floating palettes on a screen and in front of the frame.
    void bringFloatingPalettesForward();
    // Notes that the start has come to its end, once the event loop has run what the start left for it.
    void finishStartSoon();
    void keepUnsavedText(StyleSheetDocument *window);
    // Shows the messages that waited for the event loop now (to the log when the end was asked for by a signal).
    void sayWaitingMessages();
    void openHandOver(const QString &path);
    // Opens the waiting hand-overs once no modal window is up.
    void openWaitingHandOvers();
    // True once the text is in a window.
    bool reopenUnsavedText(const UnsavedText &unsaved);
    void closeEmptyStartWindow();
    // A key typed into such a palette goes to the frame's focus widget instead; true when it was taken.
    bool forwardKeyToTheFrame(QObject *watched, QEvent *event);

    frmMain *m_frame;
    QPointer<SingleInstance> m_instance;
    bool m_unloaded = false;
    bool m_quitting = false;
    bool m_startedWithFile = false;
    // The frame's window, until it is first on the screen, when the frame is to open maximised.
    QPointer<QWindow> m_maximiseWhenShown;
    // The start steps are done; the start ends once the frame shown is maximised.
    bool m_finishStartWhenMaximised = false;
    // The empty window this start opened, while it may be closed again for a text given back.
    QPointer<DocumentPane> m_emptyStartPane;
    // The floating palettes shown at start-up, whose keys go on to the frame until it has been in front.
    QList<QPointer<DockWindow>> m_keysForTheFrame;
    QRect m_firstStartArea;
    SettingsRepair m_settingsRepair;
    QStringList m_waitingHandOvers;
    QTimer *m_handOverWait = nullptr;
    // Palettes that float as the frame is first shown: they wait, hidden, until the questions of start-up (the
    // first-run wizard among them) have been answered, so none of them is drawn over a question.
    QList<QPointer<DockWindow>> m_floatingAfterStart;
};

// The absolute form of a path given on the command line (relative to the current folder); "" stays "". Nothing
// else is changed: "ln/../s.css" is the file the kernel finds there, which may not be "s.css" when "ln" is a link.
QString absoluteCommandLinePath(const QString &path);

// Core services' messages shown in a message box over the frame.
void installFrameMessageBoxes(frmMain *frame);
