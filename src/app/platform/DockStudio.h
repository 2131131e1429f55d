#pragma once

// The frame's docking and command-bar layer over QMainWindow: tools known by name (QAction objectName = tool
// name), command bars by name (the menu bar and toolbars), dock windows by name (QDockWidget objectName = dock
// window name), documents as tabbed panes of a QMdiArea, and the layout file.
//
// Every user action on a tool reaches the program as one signal, toolClick(name). A checkable tool never changes
// its own check state on a click: the handler reads the state from before the click and sets it itself.
// A combo tool reports the user's edits as comboChange: a pick from its list, and typed text once the user is
// done with it, whichever way: Enter, the focus going to any other control of the program (the text, a palette,
// another tab), a tool or menu command, another document coming to the front, a document closing. Typed text is
// reported with the document that was active when the typing began, so it goes where it was typed for.
// Lookups by a name that does not exist give nullptr / false and change nothing; nothing here throws.

#include <functional>

#include <QHash>
#include <QList>
#include <QMdiSubWindow>
#include <QDockWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;
class DockStudio;

enum class ToolKind {
    Button,    // a plain command
    Check,     // a command with a check state the program sets (0 or 1)
    DropDown,  // a command with a menu of further tools beside it on a toolbar
    Combo,     // an editable combo box on a toolbar (QWidgetAction + QComboBox)
    List,      // a list of entries shown in a menu (the recent-files list); see ListTool
    Colour,    // a command showing a colour swatch
};

// Kind codes of command bars as the program reads them.
enum class BarKind { MenuBar = 0, Toolbar = 1 };

// Docking codes: where dockWindowTo() puts a dock window. Windows given the same side share that side of the
// frame, stacked in the order they were docked; DockWith puts the window into a tab group with another one.
enum DockCode { DockLeft = 0, DockTop = 1, DockRight = 2, DockBottom = 3, DockWith = 4 };

// One palette place of the frame. It hosts one form; closing it from its title bar hides it and reports it.
class DockWindow : public QDockWidget
{
    Q_OBJECT
public:
    DockWindow(const QString &name, const QString &caption, QWidget *parent);
    QString name() const { return objectName(); }
    QWidget *hostedForm() const { return widget(); }

signals:
    void closedByUser(DockWindow *window);
    // The window is being hidden while the keyboard focus is inside it (its close box, Hide All Palettes, a
    // layout): whoever hears this puts the focus where it belongs before the toolkit picks the next widget in
    // the focus chain, which may lie in another document.
    void hidingWithFocus(DockWindow *window);

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

// One document pane. Closing it (its tab's close button, the frame's Close, or DockStudio::closeDocument) first asks the
// studio's documentQueryClose for this very pane; the pane goes only when nobody cancelled.
class DocumentPane : public QMdiSubWindow
{
    Q_OBJECT
public:
    DocumentPane(DockStudio *studio, QWidget *form, const QString &caption);
    ~DocumentPane() override;
    QWidget *hostedForm() const { return widget(); }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    // The pane that follows this one in creation order, or nullptr for the last.
    DocumentPane *next() const;
    void activate();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<DockStudio> m_studio;
};

// A tool that shows a list of entries in a menu (the recent-files list). Each entry has a text and a key; a
// click on an entry records its text and raises the studio's toolClick with the list's name.
class ListTool : public QObject
{
    Q_OBJECT
public:
    struct Entry {
        QString text;
        QString key;
    };
    ListTool(const QString &name, DockStudio *studio);
    QString name() const { return objectName(); }

    void clear();
    // position is 1-based; out-of-range positions add at the end.
    void addEntry(const QString &text, const QString &key, int position = 1);
    void removeEntry(int position);
    void setEntries(const QList<Entry> &entries);
    QList<Entry> entries() const { return m_entries; }
    QStringList texts() const;
    int count() const { return int(m_entries.size()); }
    // The text of the entry clicked last (empty before any click).
    QString clickedText() const { return m_clickedText; }
    // Test and keyboard entry: acts as a click on the entry at that 1-based position.
    void clickEntry(int position);

    // Shows the entries in the menu, just before the given action (or at the menu's end).
    void attachTo(QMenu *menu, QAction *before);

signals:
    void changed();

private:
    void rebuild();

    DockStudio *m_studio;
    QList<Entry> m_entries;
    QString m_clickedText;
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_before;
    QList<QAction *> m_shown;
};

class DockStudio : public QObject
{
    Q_OBJECT
public:
    explicit DockStudio(QMainWindow *host);
    ~DockStudio() override;

    QMainWindow *host() const { return m_host; }

    // ---- tools ----
    // Creates a tool; a name that exists already gives the existing tool.
    QAction *addTool(const QString &name, ToolKind kind, const QString &caption);
    QAction *tool(const QString &name) const;
    bool hasTool(const QString &name) const { return m_tools.contains(name); }
    QStringList toolNames() const { return m_toolOrder; }
    ToolKind toolKind(const QString &name) const;

    bool setToolEnabled(const QString &name, bool enabled);
    bool isToolEnabled(const QString &name) const;
    int toolChecked(const QString &name) const;              // 0 or 1
    bool setToolChecked(const QString &name, int state);     // 0 unchecked, anything else checked

    QComboBox *comboBox(const QString &name) const;
    QString comboText(const QString &name) const;
    bool setComboText(const QString &name, const QString &text);  // raises no comboChange
    // Reports now the text typed into any combo and not yet reported (see comboChange).
    void reportTypedComboText();
    // Whether text typed into the combo waits to be reported.
    bool hasTypedComboText(const QString &name) const { return m_typedComboText.contains(name); }
    bool clearComboList(const QString &name);
    bool addComboEntry(const QString &name, const QString &text);

    ListTool *listTool(const QString &name) const;

    int toolColour(const QString &name) const;               // blue-green-red integer, -1 none
    bool setToolColour(const QString &name, int bgr);

    // Acts as a user click on the tool: what a menu item or toolbar button does (for a list tool, a click on its
    // first entry).
    void clickTool(const QString &name);

    // ---- command bars ----
    // The menu bar is the first command bar, named "Menu"; toolbars follow in the order they were added.
    QMenuBar *menuBar() const;
    QMenu *addMenu(const QString &name, const QString &caption, QMenu *parent = nullptr);
    QMenu *menu(const QString &name) const;
    QToolBar *addToolbar(const QString &name, const QString &caption);
    QToolBar *toolbar(const QString &name) const;
    // Places an existing tool on a menu or toolbar; false for an unknown tool.
    bool placeTool(QMenu *menu, const QString &toolName);
    bool placeTool(QToolBar *bar, const QString &toolName);

    int commandBarCount() const;
    QString commandBarName(int position) const;               // 1-based; "" when out of range
    int commandBarKind(const QString &name) const;            // BarKind as int, -1 unknown
    bool setCommandBarVisible(const QString &name, bool visible);
    bool isCommandBarVisible(const QString &name) const;
    QString commandBarTool(const QString &barName, int position) const;  // 1-based, separators not counted

    // ---- dock windows ----
    DockWindow *addDockWindow(const QString &name, const QString &caption);
    DockWindow *dockWindow(const QString &name) const;
    QList<DockWindow *> dockWindows() const;                  // in the order they were added
    bool setHostedForm(const QString &name, QWidget *form);   // the old form is deleted
    QWidget *hostedForm(const QString &name) const;
    bool setDockWindowVisible(const QString &name, bool visible);
    bool isDockWindowVisible(const QString &name) const;
    bool setDockWindowCaption(const QString &name, const QString &caption);
    QString dockWindowCaption(const QString &name) const;
    // Docks at a side (DockLeft..DockBottom) or, with DockWith, into a tab group with the window named by `with`.
    bool dockWindowTo(const QString &name, int code, const QString &with = QString());
    int dockCode(const QString &name) const;                  // the side it is docked at; -1 floating or unknown
    QStringList tabbedWith(const QString &name) const;        // the other windows of its tab group
    // Docked sizes in twips (1/1440 inch), converted with the frame's logical DPI.
    bool setDockedWidth(const QString &name, int twips);
    bool setDockedHeight(const QString &name, int twips);
    bool activateDockWindow(const QString &name);              // shows, raises and focuses it
    bool closeDockWindow(const QString &name);                 // as the user closing it
    // The dock window that holds the keyboard focus, or nullptr.
    DockWindow *activeDockWindow() const;

    // ---- documents ----
    QMdiArea *documentArea() const { return m_area; }
    // Adds a pane hosting the form under that caption; the new pane becomes the active document.
    DocumentPane *addDocument(QWidget *form, const QString &caption);
    QList<DocumentPane *> documents() const;                  // creation order
    // The active document: the pane added or activated last (by the program or by the user choosing its tab);
    // nullptr when no pane is open.
    DocumentPane *activeDocument() const;
    // Closes through documentQueryClose; true when the pane went.
    bool closeDocument(DocumentPane *pane);
    // Each document tab shows its pane's caption as written and its tooltip (the pane's file), whichever place
    // the tab was moved to.
    void refreshDocumentTabs();
    // Fills a menu with one checkable entry per open document (checked: the active one) each time it opens.
    void attachWindowList(QMenu *menu, QAction *before);

    // ---- layout ----
    // Our own format: the frame's dock and toolbar state, its geometry, dock window captions and list tools'
    // entries. The frame's geometry is restored only when asked: the frame's position has its own settings.
    // Nothing is replaced unless the whole layout is on disk; `cause` says why not, in words.
    bool saveLayout(const QString &path, QString *cause = nullptr) const;
    bool loadLayout(const QString &path, bool restoreGeometry = false);

    // Twips <-> pixels at the frame's logical DPI.
    int twipsToPixels(int twips, Qt::Orientation orientation) const;

signals:
    void toolClick(const QString &name);
    // typedIn: the document the edit was made for (the one active when the typing began, or when the entry was
    // picked); null when there was none. A closed document's typed text is dropped, not reported.
    void comboChange(const QString &name, const QString &text, DocumentPane *typedIn = nullptr);
    void dockWindowGotFocus(DockWindow *window);
    void documentGotFocus(DocumentPane *pane);
    void documentActivate(DocumentPane *pane);
    void documentDeactivate(DocumentPane *pane);
    // Raised before a pane closes, for that pane; set *cancel to true to keep it.
    void documentQueryClose(DocumentPane *pane, bool *cancel);
    void dockWindowClosed(const QString &name);

private:
    static void makeCheckable(QAction *action);
    friend class DocumentPane;
    friend class ListTool;
    void onToolTriggered(QAction *action, bool checked);
    void onFocusChanged(QWidget *old, QWidget *now);
    // The one way a combo's edit is reported: typed text with the document it was typed for.
    void reportComboEdit(const QString &name, const QString &text);
    static void keepEditText(QComboBox *combo, const std::function<void()> &change);
    void onSubWindowActivated(QMdiSubWindow *window);
    // The one record of the active document; raises documentDeactivate/documentActivate when it changes.
    void setActivePane(DocumentPane *pane);
    void refreshColourIcon(QAction *action);
    DockWindow *dockWindowOf(QWidget *widget) const;
    DocumentPane *documentOf(QWidget *widget) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // A floating dock window belongs to the frame: the window system keeps it above the frame's window, as a
    // palette floated while the program runs is. Called whenever either of the two windows comes to be.
    void keepWithHost(DockWindow *window);
    void resizeDock(DockWindow *window, int pixels, Qt::Orientation orientation);
    void resizeInLine(DockWindow *window, int pixels, Qt::Orientation orientation);
    void applyPendingSizes();

    // Docked sizes asked for before the frame is first shown; the frame's layout only has room to honour
    // them once it has its real size, so they are applied again then.
    struct PendingSize {
        QPointer<DockWindow> window;
        int pixels;
        Qt::Orientation orientation;
    };

    QMainWindow *m_host;
    QMdiArea *m_area;
    QList<PendingSize> m_pendingSizes;
    QHash<QString, QAction *> m_tools;
    QStringList m_toolOrder;
    QHash<QString, ListTool *> m_lists;
    QHash<QString, QMenu *> m_menus;
    QList<QToolBar *> m_toolbars;
    QList<DockWindow *> m_docks;
    QPointer<DocumentPane> m_activePane;
    QPointer<QObject> m_focusContainer;
    // The combos holding typed text not yet reported, each with the document active when the typing began.
    struct TypedComboText {
        QPointer<DocumentPane> pane;
        bool forPane = false;   // a document was active: when it is gone, so is the text's place
    };
    QHash<QString, TypedComboText> m_typedComboText;
    // The text the program last put into each combo.
    QHash<QString, QString> m_programComboText;
};
