#pragma once

// The main frame's command dispatcher: one table from tool name to frame operation for every menu item,
// toolbar button and combo of dsMain, and the frame's answers to the docking layer's other events (focus,
// document activation and closing, a palette closed by the user, combo edits) and to files dropped on it.
//
// Some frame operations are done by parts of the program built apart from the frame (opening and saving,
// dialogs, wizards, the more-fonts dialog). They reach the frame through FrameOperations; while an operation is
// not provided its tools stay disabled, and the table can say what each such tool waits for.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Runs one step of a sequence whose steps are independent: a failing step is skipped and the next one runs.
template <class Step>
void guardedStep(Step &&step)
{
    try {
        step();
    } catch (...) {
    }
}

// Raises a re-entry flag for its lifetime and then restores its previous state.
class FlagRaise
{
public:
    explicit FlagRaise(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~FlagRaise() { m_flag = m_previous; }
    FlagRaise(const FlagRaise &) = delete;
    FlagRaise &operator=(const FlagRaise &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

class DocumentPane;
class QWidget;
class StyleSheetDocument;
class frmMain;

// The frame operations provided from outside the frame's own code. An empty member means "not there yet": the
// frame member of the same name does nothing and the tools that run it are disabled.
struct FrameOperations {
    // ---- opening and saving
    std::function<void()> OpenStyleSheet;
    std::function<void(const QString &path)> OpenOneStyleSheet;
    std::function<void()> SaveStyleSheet;
    std::function<void()> SaveStyleSheetAs;
    std::function<void()> SaveAllStyleSheets;
    // ---- publishing and printing through the active window
    std::function<void()> LinkStyleSheet;
    std::function<void()> LinkPageAdvanced;
    std::function<void()> LinkSite;
    std::function<void()> LinkSiteAdvanced;
    std::function<void()> EmbedStylesheet;
    std::function<void()> EmbedStylesheetAdvanced;
    std::function<void()> PrintStyleSheet;
    std::function<void()> PageSetup;
    // ---- previews
    std::function<void()> PreviewNow;
    std::function<void()> PreviewCurrentRule;
    std::function<void()> PreviewInIE;
    std::function<void()> PreviewInNS;
    std::function<void()> PreviewInOpera;
    std::function<void()> PreviewInMozilla;
    std::function<void()> PreviewIn1;
    // ---- the support watcher opens the info or compatibility page of the feature it shows
    std::function<void()> ShowCurrentInfo;
    std::function<void()> ShowCurrentCompatabilityInfo;
    // ---- validation of the active window's text
    std::function<void()> ValidateStyleSheet;
    std::function<void(bool on)> SetLivePreview;
    std::function<void()> ManagePreviewDocuments;
    std::function<void()> ManagePreviewBrowsers;
    // ---- dialogs, wizards and templates
    std::function<void()> EditOptions;
    std::function<void()> NewStyleSheetWizard;
    std::function<void()> NewLayout;                  // a new site from a template
    std::function<void()> NewStyleSheetFromTemplate;  // the welcome wizard's road
    std::function<void()> NewLayoutWizard;
    std::function<void()> NewBreadCrumbWizard;
    std::function<void()> NewNavbarWizard;
    std::function<void()> NewLinkWizard;
    std::function<void()> About;
    std::function<void()> FAQ;
    std::function<void()> Tips;
    // ---- the more-fonts dialog: shows `fonts` for editing; false when the user cancelled, else true with the
    // edited list left in `fonts`.
    std::function<bool(QString &fonts)> EditFonts;
    // ---- the colour dialog: starts from `colour` (-1: from the colour chosen last); false when cancelled,
    // else true with the choice left in `colour`; `title` names the colour. The dispatcher installs the
    // desktop's colour dialog.
    std::function<bool(int &colour, QWidget *parent, const QString &title)> ChooseColour;
};

class CommandDispatch : public QObject
{
    Q_OBJECT
public:
    // Connects to the frame's dsMain and fills the operations that need nothing beyond what the frame has.
    explicit CommandDispatch(frmMain *frame);
    ~CommandDispatch() override;

    frmMain *frame() const { return m_frame; }

    // Ready-made operations for the parts that provide one: a request passed to the active window's member
    // (nothing with no window open), and a preview that shows its palette first (even with no window open).
    // Providing a window operation once the window carries it out is one line where the window is installed:
    //   operations.EmbedStylesheet = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::Embed);
    static std::function<void()> onActiveWindow(frmMain *frame, void (StyleSheetDocument::*member)());
    static std::function<void()> previewOnActiveWindow(frmMain *frame, const QString &dockName,
                                                       void (StyleSheetDocument::*member)());

    // The provided operations. Change them, then call refreshAvailability() so the tools follow.
    FrameOperations &operations() { return m_operations; }
    void refreshAvailability();

    // ---- the dispatch table
    // Runs the action of a tool name (exact case); false when the name has no action. Every step of an action
    // is guarded: a failing step is skipped and the next one runs.
    bool dsMain_ToolClick(const QString &name);
    bool hasAction(const QString &name) const;
    QStringList actionNames() const;  // every name with an action, in table order
    // A tool whose operation is not provided: disabled until it is. waitingFor names what it waits for.
    bool isWaiting(const QString &name) const;
    QString waitingFor(const QString &name) const;
    QStringList waitingTools() const;
    // Sets a tool's enabled state; a waiting tool, or one with nothing to act on (canAct), stays disabled
    // whatever is asked.
    void setToolEnabled(const QString &name, bool enabled);
    // Whether the tool has something to act on now: the tools that work on a sheet need one open, a browser
    // slot needs its browser. The one place that decides it; tools not named here can always act.
    bool canAct(const QString &name) const;
    // Disables the tools that cannot act now and gives back those that can again; the open sheet's own
    // refresh then sets what depends on its state (a selection, its file). Runs when sheets open and close
    // and when the preview browsers change.
    void refreshToolsThatNeedSomething();
    // Sets the tools, the palettes, the previews and the status bar from the window in front now, or from
    // there being none. Runs whenever the front window may have changed or been disturbed: an activation, the
    // close of any window (the front one or one behind it), a refused close or exit, the last window closing,
    // the frame first shown. Nothing of an earlier front window, or of a window that was asked to close and
    // put its tools away, outlives it. The views show the front document afresh unless they have shown it
    // already since it came to the front (`Already`: after a close, whose next front window was shown as it came).
    enum class FrontShown { Again, Already };
    void followFrontWindow(FrontShown shown = FrontShown::Again);

    // ---- the docking layer's other events
    void dsMain_ComboChange(const QString &name, const QString &text, DocumentPane *typedIn = nullptr);
    void dsMain_DockWindowGotFocus();
    void dsMain_DocumentGotFocus();
    void dsMain_DocumentActivate(DocumentPane *pane);
    void dsMain_DocumentDeactivate(DocumentPane *pane);
    // Asks the pane's own window whether it may close; *cancel keeps it.
    void dsMain_DocumentQueryClose(DocumentPane *pane, bool *cancel);
    void dsMain_DockWindowClosed(const QString &dockName);
    // Files dropped on the frame: each opened on its own, in drop order.
    void Form_OLEDragDrop(const QStringList &paths);
    // Files dropped on this widget too (the source editors, which would otherwise take them as text).
    void acceptFileDrops(QWidget *widget);

    // True while the editors' shared SettingUp or ChangingProperty flag is up: a combo edit then is the
    // program's own echo and is not written.
    bool editorsBusy() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Action = std::function<void(frmMain &, const QString &name)>;
    using Availability = std::function<bool(const FrameOperations &)>;
    struct Row {
        QStringList names;
        Action action;
        Availability available;  // empty: always available
        QString waitingFor;
    };
    void buildTable();
    void add(QStringList names, Action action, Availability available = {}, QString waitingFor = QString());
    const Row *rowOf(const QString &name) const;
    void installDefaultOperations();

    frmMain *m_frame;
    FrameOperations m_operations;
    std::vector<Row> m_rows;
    QHash<QString, int> m_index;  // first row that names the tool
    QStringList m_disabledWhileWaiting;
    QStringList m_disabledWithNothingToActOn;
    QList<QObject *> m_dropTargets;
};
