#pragma once

// The main frame: its docking and command-bar control dsMain with the menu bar, the five toolbars and every
// tool of the built-in set, the seven palettes in their dock windows, the document panes, the status bar and
// the layout file. Commands reach the program through dsMain()->toolClick(name); the frame itself dispatches
// nothing.

#include <QKeySequence>
#include <QMainWindow>
#include <QTimer>
#include <QPointer>
#include <QString>

#include <functional>

#include "platform/DockStudio.h"

class CommandDispatch;
class FrontDocumentViews;
class QLabel;
class QsciScintilla;
class StatusNotice;
class StyleSheetDocument;
class SheetDocument;
struct FrameOperations;

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The application title: the frame's caption.
    static QString applicationTitle();

    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    DockStudio *dsMain() const { return m_dsMain; }

    // ---- what the frame creates: palettes and style sheet windows ----
    // Makes one new form; the frame gives it its objectName and caption and hosts it.
    using FormFactory = std::function<QWidget *(QWidget *parent)>;
    // A palette by its form name ("qnPropertiesEditor", "frmPreview", ...). Without one the frame hosts an
    // empty stand-in that answers every palette call with nothing.
    void setPaletteFactory(const QString &formName, FormFactory factory);
    // True when the palette of that form name is built in (not the empty stand-in).
    bool hasPalette(const QString &formName) const { return bool(m_paletteFactories.value(formName)); }
    // Style sheet windows: the widget must also be a StyleSheetDocument. Without one the frame uses a plain
    // text stand-in.
    void setDocumentFactory(FormFactory factory);
    // Makes the preview page shown when the preview palette is created while its dock window is visible.
    void setPreviewPageMaker(std::function<QString()> maker);

    // ---- document windows ----
    // Creates a new style sheet window "style_sheet_N.css" (N counts up, never reused in a run) showing the
    // text; it becomes the active document. A window made from text counts as unsaved.
    StyleSheetDocument *OpenNewStyleSheet(const QString &text);
    StyleSheetDocument *ActiveDocument() const;
    // The document of the window in front (null with none, or while that window has no document object): what
    // the palettes, the bar and the previews show and write into.
    SheetDocument *frontDocument() const;
    // The palettes and the bar as views of the front document: they follow it and listen to it alone.
    FrontDocumentViews *frontDocumentViews() const { return m_frontViews; }
    // The form of the dock window that has the focus: the palette being used, or nullptr.
    QWidget *ActiveEditor() const;
    QList<StyleSheetDocument *> openDocuments() const;  // pane order
    static StyleSheetDocument *documentOf(DocumentPane *pane);
    // The name a sheet is shown under: its caption, marked while it holds unsaved changes.
    static QString documentCaption(StyleSheetDocument *document);
    // The document tabs and the frame's title follow the sheets' names and changed states.
    void refreshDocumentCaptions();
    // The longest caption shown in a tab, the title or the Window menu; a longer one loses its middle. The tabs
    // show their captions whole and scroll where they do not fit, so this is what keeps one tab a sane width
    // beside the others: both ends of a name stay, which tell most names apart.
    static constexpr int kCaptionChars = 40;
    // A notice in the status bar, for a command that could not do what was asked. It stays until the next
    // command replaces it (an empty text clears it) and shows whole: a notice wider than its room is shortened
    // in the middle, with the whole text as its tool tip.
    void ShowStatusMessage(const QString &text);
    // The command's notice given last ("" once cleared).
    QString statusMessage() const;
    // What the status bar's notice shows now: the command's notice while it is current, else why the bar is
    // disabled.
    QString statusBarNotice() const;
    // What the frame shows with no style sheet open: the preview page without a sheet (or nothing), an empty
    // rule preview, no caret position, the sheet's tools put away.
    void ShowNoStyleSheet();
    // Every key sequence of the frame's tools.
    QList<QKeySequence> frameShortcuts() const;
    // Takes the frame's keys out of a source editor's key map, so the frame's command runs on them.
    void releaseFrameKeys(QsciScintilla *editor) const;
    int newWindowCounter() const { return m_newWindowCounter; }

    // Where the focus is: "Editor" (a palette), "Document", or "" before either. Set by the focus handlers.
    QString CurrentForm() const { return m_currentForm; }
    void SetCurrentForm(const QString &form) { m_currentForm = form; }
    // Re-entry flags of the two font combos: true while the program writes that combo or its edit.
    bool SettingFontFamily = false;
    bool SettingFontSize = false;

    // ---- palettes ----
    void OpenPalettes();
    void OpenSelectorPalette();
    void OpenPropertiesEditor();
    void OpenBrowserSupportWindow();
    void OpenCompatabilityWindow();
    void OpenInfoWindow();
    void OpenPreviewWindow();
    void OpenPreviewRuleWindow();

    void ShowPalettes();
    void HidePalettes();
    // Shows the dock window and, except for the support watcher, gives it the focus.
    void ShowFloatingWindow(const QString &dockName);
    void ChangeBandCaption(const QString &dockName, const QString &caption);
    // The form hosted by the dock window, or nullptr (unknown name, or nothing hosted yet).
    QWidget *GetFloatingWindow(const QString &dockName) const;
    template <class Palette>
    Palette *palette(const QString &dockName) const
    {
        return dynamic_cast<Palette *>(GetFloatingWindow(dockName));
    }
    // The first loaded form of that objectName (exact case), or nullptr.
    QWidget *FindEditor(const QString &formName) const;
    bool IsEditorOpen(const QString &formName) const;
    // True when the control, or the control focused inside it, takes typed text (a text box or combo box).
    static bool GetActiveControl(QWidget *control);

    void ShowInfo(int featureCode);
    void ShowCompatabilityInfo(int featureCode);
    void ShowCurrentInfo();
    void ShowCurrentCompatabilityInfo();
    void OpenPropertyEditor(const QString &editorName);
    void SetUpAutoSelectEditors();

    // The status bar panel with that key ("CaretPosition"); false for a key the status bar lacks.
    bool SetStatusBarText(const QString &panelKey, const QString &text);
    QString statusBarText(const QString &panelKey) const;

    // ---- layouts and toolbars ----
    // The per-user layout file: <config folder>/Layouts/current.
    QString layoutFilePath() const;
    void setLayoutFilePath(const QString &path);  // tests
    // Loads the user's layout file, else the layout shipped with the program; nothing changes without either.
    // Loads the layout file. One that is there but cannot be read is set aside (see layoutReset()) and the
    // frame starts from the layout that ships with the program. The recent files come from the settings store
    // when it holds them, whatever the layout held.
    void OpenLayout();
    // Saves the layout file, and the recent files to the settings store when this run changed them behind the
    // store's back. Nothing is replaced unless the whole layout is on disk; `cause` then says why, in words
    // (empty when the file was left alone on purpose).
    bool SaveLayout(QString *cause = nullptr);
    // The message that says the layout could not be saved.
    QString layoutNotSavedMessage(const QString &cause) const;
    // Changes the recent-files list as it is stored now (another instance may have changed it since this one
    // read it) and stores it at once, as every other setting is: two instances on one home each keep what the
    // other added. The menu shows the list as stored.
    void ChangeRecentFiles(const std::function<QStringList(const QStringList &)> &change);
    // Whether the last OpenLayout found a layout file it could not read, and where that file was put.
    bool layoutReset() const { return m_layoutReset; }
    QString layoutSetAside() const { return m_layoutSetAside; }
    // Whether the last start never came to its end (the program ended while it started: a crash, a kill). The
    // layout file may be what ended it, so it is not loaded but set aside (layoutSetAside()), and this start keeps
    // to the standard layout. OpenLayout notes that a start is under way; startFinished() says it has come to its
    // end (its steps are done and the frame is shown, or it is closed).
    bool lastStartUnfinished() const { return m_lastStartUnfinished; }
    void startFinished();
    void UseLayout(const QString &layoutName);
    void ShowAllToolbars();
    void HideAllToolbars();
    void ClearOpenMenu();

    // One palette of the design: its dock window, design caption and form name.
    struct PaletteRow;

    // ---- commands (frmMainCommands.cpp) ----
    // The dispatcher of every tool click; installed by the constructor.
    CommandDispatch *commandDispatch() const { return m_commandDispatch; }
    FrameOperations &operations();

    // Edit, undo and statement commands: to the focused palette, the active window or its editor.
    void LoadNewDoc();
    void NewFromTemplate();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void SelectAll();
    void Find();
    void FindAgain();
    void Replace();
    void Undo();
    void Redo();
    void NewStatement(const QString &kind);
    void NewAtImportRule();
    void NewAtMediaRule();
    void EditStatement();
    void DuplicateStatement();
    void RemoveStatement();

    // The "Basic Properties" bar.
    void PropertyHasChanged(const QString &value, int number);
    // The same into the rule the bar showed in `window` (the text typed into a field of the bar goes to the
    // document it was typed for, in front or not); nothing without a window.
    void PropertyHasChanged(const QString &value, int number, StyleSheetDocument *window);
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleLinethrough();
    void EditMoreFonts();
    // Enables or disables the bar's tools. Disabled where the caret's place takes no properties, `whyNot` says
    // why in the status bar for as long as the bar stays so, under any command's own notice while that is current.
    void EnableCorePropertiesToolbar(bool enabled, const QString &whyNot = QString());
    void SetUpCorePropertiesToolbar(const QString &block);
    void ClearToolBar();
    void SetUpPropertiesEditors(const QStringList &declarations);
    void SetupFontSizeSelector(const QString &value);
    // Enables or disables a tool of the frame and the statements palette's tool of that name. A tool whose
    // operation is not provided yet stays disabled.
    void UpdateMenuItem(const QString &toolName, bool enabled);
    void UpdateMenuItemInSelectorTB(const QString &toolName, bool enabled);

    // Colour commands.
    void EditColorGM();
    void EditBackgroundColorGM();
    bool SelectColor(int &colour, const QString &title = QStringLiteral("Edit Text Color"));

    // Operations provided through operations(); each does nothing while its provider is missing.
    void OpenStyleSheet();
    void OpenOneStyleSheet(const QString &path);
    void SaveStyleSheet();
    void SaveStyleSheetAs();
    void SaveAllStyleSheets();
    void LinkStyleSheet();
    void LinkPageAdvanced();
    void LinkSite();
    void LinkSiteAdvanced();
    void EmbedStylesheet();
    void EmbedStylesheetAdvanced();
    void PrintStyleSheet();
    void PageSetup();
    void PreviewNow();
    void PreviewCurrentRule();
    void PreviewInIE();
    void SetLivePreview(bool on);
    void ManagePreviewDocuments();
    void ManagePreviewBrowsers();
    void EditOptions();
    void NewStyleSheetWizard();
    void NewLayout();
    void NewLayoutWizard();
    void NewBreadCrumbWizard();
    void NewNavbarWizard();
    void NewLinkWizard();
    void About();
    void FAQ();
    void Tips();

signals:
    // Another document came to the front, or none is left (null).
    void frontDocumentChanged(SheetDocument *document);

private:
    void buildCommandBars();
    void buildDockWindows();
    void buildStatusBar();
    // Why the bar is disabled, shown in the status bar while no command's notice is current ("" for none).
    void setBarReason(const QString &text);
    QWidget *createPalette(const PaletteRow &row);
    void openPalette(int row);
    // The palettes' docked sizes in twips at the frame's present size, shared by the shipped layouts.
    struct PaletteSizes {
        int left = 0;             // the left column
        int right = 0;            // the right column (the Properties palette)
        int rule = 0;             // the rule preview beside the page preview
        int bottom = 0;           // the previews' row
        int belowProperties = 0;  // the palette under the Properties palette
    };
    PaletteSizes paletteSizes() const;
    void arrangePalettesAsStandard();
    void setAllToolbarsVisible(bool visible);
    void dock(const QString &dockName, int code, int widthTwips, int heightTwips, const QString &with = QString());

    DockStudio *m_dsMain;
    QHash<QString, FormFactory> m_paletteFactories;
    FormFactory m_documentFactory;
    std::function<QString()> m_previewPageMaker;
    int m_newWindowCounter = 0;
    QString m_currentForm;
    QHash<QString, QLabel *> m_statusPanels;
    QString m_layoutFilePath;
    bool m_layoutReset = false;
    QString m_layoutSetAside;
    bool m_lastStartUnfinished = false;
    // The recent files as this run last read or stored them.
    QStringList m_recentFilesKnown;
    CommandDispatch *m_commandDispatch = nullptr;
    FrontDocumentViews *m_frontViews = nullptr;
    // Shows the front document afresh in the palettes that were just shown again (see openPalette).
    QTimer m_paletteShownRefresh;
    StatusNotice *m_statusNotice = nullptr;
    // Tells frontDocumentChanged when the document in front is another than the one last told.
    void tellFrontIfChanged();
    // The front document last told through frontDocumentChanged.
    QPointer<SheetDocument> m_toldFront;
    bool m_frontTold = false;
};
