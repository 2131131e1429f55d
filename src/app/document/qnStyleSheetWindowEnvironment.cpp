/*
 * Connects the style sheet windows to the main frame and to the user. Each environment call goes
 * to the frame found by GetMainForm, and does nothing or falls back to a default when there is no
 * frame. The file questions are split in two: static helpers build the text, and Ask... methods
 * put that text to the user through frameQuestions(). ReleaseFileFromOtherWindows and the write
 * hooks registered by watchProgramWrites share g_releasedWindows, so windows being released by a
 * save are neither asked about nor reloaded by the hooks. installStyleSheetWindows wires
 * everything to a frame: it sets the window factory, registers the hooks and binds the frame's
 * operations to its active window.
 */
#include "document/qnStyleSheetWindowEnvironment.h"

#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <sys/stat.h>

#include "platform/DockStudio.h"
#include "document/StyleSheetPrinting.h"
#include "document/qnStyleSheetWindow.h"
#include "selectors/StatementDialogs.h"
#include "shell/CommandDispatch.h"
#include "shell/FrameCommands.h"
#include "shell/FittingMessageBox.h"
#include "shell/FrameQuestions.h"
#include "shell/ObjectLookup.h"
#include "shell/PaletteInterfaces.h"
#include "shell/SettingsStore.h"
#include "shell/TokenStyles.h"
#include "shell/frmMain.h"
#include "shell/NativePaths.h"
#include "shell/MessageReporter.h"
#include "properties/qnPropertiesEditor.h"

qnStyleSheetWindowEnvironment::~qnStyleSheetWindowEnvironment() = default;
WindowPropertiesPalette::~WindowPropertiesPalette() = default;
WindowSelectorPalette::~WindowSelectorPalette() = default;

QWidget *qnStyleSheetWindowEnvironment::FindEditor(const QString &formName)
{
    return FindLoadedForm(formName);
}

// A window that is not among the frame's open documents counts as front, as does any window when
// there is no frame. A hosted window is front only when it is the active document. For example, a
// dialog passed in gets true even while some document is active.
bool qnStyleSheetWindowEnvironment::IsFrontWindow(QWidget *window)
{
    frmMain *frame = GetMainForm();
    if (!frame)
        return true;
    bool hosted = false;
    for (StyleSheetDocument *document : frame->openDocuments())
        hosted = hosted || document->asWidget() == window;
    StyleSheetDocument *front = frame->ActiveDocument();
    return !hosted || (front && front->asWidget() == window);
}

void qnStyleSheetWindowEnvironment::UpdateMenuItem(const QString &toolName, bool enabled)
{
    if (frmMain *frame = GetMainForm())
        frame->UpdateMenuItem(toolName, enabled);
}

void qnStyleSheetWindowEnvironment::SetStatusBarText(const QString &panelKey, const QString &text)
{
    if (frmMain *frame = GetMainForm())
        frame->SetStatusBarText(panelKey, text);
}

void qnStyleSheetWindowEnvironment::EnableCorePropertiesToolbar(bool enabled, const QString &whyNot)
{
    if (frmMain *frame = GetMainForm())
        frame->EnableCorePropertiesToolbar(enabled, whyNot);
}

void qnStyleSheetWindowEnvironment::SetUpCorePropertiesToolbar(const QString &declarationBlock)
{
    if (frmMain *frame = GetMainForm())
        frame->SetUpCorePropertiesToolbar(declarationBlock);
}

QString qnStyleSheetWindowEnvironment::CurrentForm()
{
    frmMain *frame = GetMainForm();
    // With no frame the form name falls back to "Document".
    return frame ? frame->CurrentForm() : QStringLiteral("Document");
}

void qnStyleSheetWindowEnvironment::ShowSupportWarnings(int featureCode)
{
    // The code 999 returns before any lookup, so the palette is left as it is. Otherwise the
    // palette is found by its form name, and nothing happens if it is not loaded or does not cast
    // to SupportWatcherPalette.
    if (featureCode == 999)
        return;
    if (auto *watcher = dynamic_cast<SupportWatcherPalette *>(FindLoadedForm(QStringLiteral("fwCompatabilityBar"))))
        watcher->SetUpWarnings(featureCode);
}

bool qnStyleSheetWindowEnvironment::IsLivePreviewOn()
{
    // The setting is compared as text, so only the exact string "True" turns live preview on.
    // "True" is also what GetSetting is handed as the fallback, so an unset value means on.
    return GetSetting(QStringLiteral("Preview"), QStringLiteral("LivePreviewOn"), QStringLiteral("True")) ==
           QLatin1String("True");
}

QString qnStyleSheetWindowEnvironment::GetSaveFileName(QWidget *parent, const QString &title,
                                                       const QString &proposedName, const QString &filter)
{
    // The frame's questions: the dialog starts where the user works, and tests answer it.
    return frameQuestions().GetSaveFileName(parent, title, proposedName, filter);
}

QMessageBox::StandardButton qnStyleSheetWindowEnvironment::AskSaveBeforeClosing(QWidget *parent,
                                                                              const QString &question,
                                                                              const QString &title)
{
    return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 // Enter saves: a reflex key press must never throw the user's changes away.
                                 QMessageBox::Yes);
}

bool qnStyleSheetWindowEnvironment::AskSaveAsUtf8(QWidget *parent, const QString &fileName)
{
    // Yes is the default button, and only an answer of Yes returns true.
    return QMessageBox::question(parent, QStringLiteral("Save"),
                                 QStringLiteral("The style sheet holds characters that the encoding of \"%1\" "
                                                "cannot hold. Save it as UTF-8 instead?")
                                     .arg(fileName),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

QString qnStyleSheetWindowEnvironment::overwriteChangedFileQuestion(const QString &path)
{
    return QStringLiteral("\"%1\" was changed by another program since Quenlith opened or last saved it.\n\n"
                          "OK replaces it with the text in the editor; the other program's changes are lost.\n"
                          "Cancel keeps the file as it is on disk; the text stays in the editor, not saved.")
        .arg(ReadablePath(path));
}

QString qnStyleSheetWindowEnvironment::replacedFileQuestion(const QString &path, const QString &leadsTo,
                                                           bool nowALink)
{
    // With nowALink the second path is named as the link's target. Otherwise it is named only when
    // it is not empty and differs from path. For example, path "a.css" with leadsTo "a.css" puts
    // nothing before "place.".
    if (nowALink)
        return QStringLiteral("\"%1\" is no longer the file Quenlith opened: it is now a link to \"%2\".\n\n"
                              "OK replaces the link with a file holding the text in the editor; \"%2\" is left "
                              "as it is.\nCancel writes nothing; the text stays in the editor, not saved.")
            .arg(ReadablePath(path), ReadablePath(leadsTo));
    return QStringLiteral("\"%1\" is no longer the file Quenlith opened: another file has taken its place%2.\n\n"
                          "OK replaces that file with the text in the editor.\n"
                          "Cancel writes nothing; the text stays in the editor, not saved.")
        .arg(ReadablePath(path),
             leadsTo.isEmpty() || leadsTo == path
                 ? QString()
                 : QStringLiteral(" (the path now leads to \"%1\")").arg(ReadablePath(leadsTo)));
}

bool qnStyleSheetWindowEnvironment::AskOverwriteReplacedFile(QWidget *parent, const QString &path,
                                                             const QString &leadsTo, bool nowALink)
{
    return frameQuestions().ConfirmOkCancelDefaultCancel(parent, replacedFileQuestion(path, leadsTo, nowALink));
}

QString qnStyleSheetWindowEnvironment::reloadChangedFileQuestion(const QString &path, bool edited)
{
    // The edited flag adds the warning that changes made in the editor are lost on reload.
    return QStringLiteral("\"%1\" was changed by another program.\n\n"
                          "OK loads it again%2.\nCancel keeps the text in the editor as it is.")
        .arg(ReadablePath(path), edited ? QStringLiteral(", and the changes made to it here are lost") : QString());
}

bool qnStyleSheetWindowEnvironment::AskOverwriteChangedFile(QWidget *parent, const QString &path)
{
    return frameQuestions().ConfirmOkCancelDefaultCancel(parent, overwriteChangedFileQuestion(path));
}

bool qnStyleSheetWindowEnvironment::AskReloadChangedFile(QWidget *parent, const QString &path, bool edited)
{
    return frameQuestions().ConfirmOkCancelDefaultCancel(parent, reloadChangedFileQuestion(path, edited));
}

QString qnStyleSheetWindowEnvironment::fileGoneMessage(const QString &path, bool page)
{
    // The page flag selects the text for a style sheet kept inside a page. That text points to
    // Save As, because the sheet can't be written back into a page that is gone; a plain file can
    // simply be written again by Save.
    if (page)
        return QStringLiteral("\"%1\" was deleted or moved away by another program. The style sheet stays in its "
                              "window, marked as changed; with the page gone it can't be saved into it: use Save As "
                              "to save it as a file of its own.")
            .arg(ReadablePath(path));
    return QStringLiteral("\"%1\" was deleted or moved away by another program. Its text stays in the window, "
                          "marked as changed: Save writes the file again.")
        .arg(ReadablePath(path));
}

void qnStyleSheetWindowEnvironment::ReportFileGone(QWidget *, const QString &path, bool page)
{
    // The parent widget is ignored; the message goes through ShowMessage.
    ShowMessage(MessageIcon::Exclamation, fileGoneMessage(path, page));
}

QString qnStyleSheetWindowEnvironment::otherWindowQuestion(const QString &path, bool unsaved)
{
    // One unsaved flag fills both the second and third placeholders, so the warning about unsaved
    // changes and the note about losing them appear together or not at all.
    return QStringLiteral("\"%1\" is open in another window%2.\n\n"
                          "OK saves this window there and closes the other window%3.\n"
                          "Cancel saves nothing; both windows stay as they are.")
        .arg(ReadablePath(path), unsaved ? QStringLiteral(", with changes that are not saved") : QString(),
             unsaved ? QStringLiteral(": its changes are lost") : QString());
}

namespace {
// The windows whose file another window is writing with the user's leave: the write is no change of theirs to
// ask about or load, and they close once it has succeeded.
QList<const StyleSheetDocument *> g_releasedWindows;
} // namespace

// Asks once for each other window showing the same file, matched by equal path or by
// SameFileOnDisk. A single Cancel returns false before anything is written, leaving the windows
// already asked untouched. With no frame or an empty path, write runs unasked. The result is
// write()'s own result, or false when the user cancels.
bool qnStyleSheetWindowEnvironment::ReleaseFileFromOtherWindows(QWidget *window, const QString &path,
                                                               const std::function<bool()> &write)
{
    frmMain *frame = GetMainForm();
    if (!frame || path.isEmpty())
        return write();
    // Panes are held by QPointer because a pane can be gone by the time the loop after the write
    // reaches it. A null pane then gives no document and is skipped.
    QList<QPointer<DocumentPane>> released;
    QList<const StyleSheetDocument *> documents;
    for (StyleSheetDocument *other : frame->openDocuments()) {
        const QString file = other->GetFile();
        if (other->asWidget() == window || file.isEmpty() || (file != path && !SameFileOnDisk(file, path)))
            continue;
        if (!frameQuestions().ConfirmOkCancelDefaultCancel(window, otherWindowQuestion(file, other->IsDirty())))
            return false;
        released << QPointer<DocumentPane>(other->DockStudioWindow());
        documents << other;
    }
    // Until the text is on disk the other windows keep theirs: a write that fails leaves both as they were.
    bool written = false;
    {
        // The list is saved and restored by the scope guard rather than cleared. This way a nested
        // release keeps the outer one's windows, and the exclusion ends even if write throws.
        const QList<const StyleSheetDocument *> before = g_releasedWindows;
        const auto restore = qScopeGuard([&] { g_releasedWindows = before; });
        g_releasedWindows += documents;
        written = write();
    }
    if (!written)
        return false;
    for (const QPointer<DocumentPane> &pane : released) {
        StyleSheetDocument *other = pane ? frmMain::documentOf(pane.data()) : nullptr;
        if (!other)
            continue;
        // The window is marked clean before it is closed or reloaded, so it is handled as holding
        // no unsaved changes of its own.
        other->SetIsDirty(false);
        if (frame->dsMain()->closeDocument(pane)) {
            // Gone at once: the window must not take the write for a change made by another program.
            delete pane.data();
        } else if (pane) {
            // A window that stays shows the file as it now is.
            other->OpenStyleSheet(other->GetFile());
        }
    }
    return true;
}

QString qnStyleSheetWindowEnvironment::programWriteQuestion(const QString &path)
{
    return QStringLiteral("\"%1\" is open in a window with changes that are not saved.\n\n"
                          "OK writes the file and then loads it into that window again: the window shows the file "
                          "as written, in place of the text it holds now.\n"
                          "Cancel leaves the file and the window as they are.")
        .arg(ReadablePath(path));
}

namespace {
// The windows other than the writer that show the file.
QList<StyleSheetDocument *> windowsShowing(const QString &path, const void *writer)
{
    QList<StyleSheetDocument *> found;
    frmMain *frame = GetMainForm();
    if (!frame)
        return found;
    // The path is cleaned once so that a plain string compare catches most matches before
    // SameFileOnDisk is tried.
    const QString clean = CleanPath(path);
    for (StyleSheetDocument *window : frame->openDocuments()) {
        const QString file = window->GetFile();
        // The writer is compared by address with the document pointer, so it is excluded only when
        // the pointer passed as writer is that StyleSheetDocument. Windows in g_releasedWindows
        // are left out because ReleaseFileFromOtherWindows is writing their file with the user's
        // leave.
        if (static_cast<const void *>(window) != writer && !g_releasedWindows.contains(window) && !file.isEmpty() &&
            (file == clean || SameFileOnDisk(file, clean)))
            found << window;
    }
    return found;
}

// Every write of the program passes here: a file open in a window is written only when the window holds no
// changes of its own or the user agrees to lose them, and the window then shows the file as written, so that
// it never takes the program's own write for one made by another program.
void watchProgramWrites()
{
    // The first hook runs before a write. Clean windows pass unasked, and at the first dirty
    // window whose question is cancelled it fills in the cause and returns false, so later windows
    // are not asked. The second hook runs after the write and reloads every window showing the
    // file, dirty or not.
    setOpenFileWrites({
        [](const QString &path, const void *writer, QString *cause) {
            for (StyleSheetDocument *window : windowsShowing(path, writer)) {
                if (!window->IsDirty())
                    continue;
                if (!frameQuestions().ConfirmOkCancelDefaultCancel(
                        window->asWidget(), qnStyleSheetWindowEnvironment::programWriteQuestion(window->GetFile()))) {
                    *cause = QStringLiteral("it is open in a window with changes that are not saved");
                    return false;
                }
            }
            return true;
        },
        [](const QString &path, const void *writer) {
            for (StyleSheetDocument *window : windowsShowing(path, writer)) {
                window->SetIsDirty(false);
                window->OpenStyleSheet(window->GetFile());
            }
        },
    });
}
} // namespace

QString qnStyleSheetWindowEnvironment::saveFailureMessage(SaveFailure failure, const QString &path,
                                                          const QString &cause)
{
    // A NoPlaceInPage failure names only the file name of the page and ignores cause.
    if (failure == SaveFailure::NoPlaceInPage)
        return QStringLiteral("The style sheet can't be saved into \"%1\" because the page has neither a style "
                              "element nor a head to put one in. The page was not changed.")
            .arg(ReadablePath(GetFileName(path)));
    // A new name (Save As) has no file on disk to speak of: nothing was made there.
    struct stat st;
    // lstat looks at the path itself rather than a link's target, so a dangling link still counts
    // as on disk. For example, a failed Save As to a new name finds nothing there and says that no
    // file was made.
    const bool onDisk = ::lstat(NativeFromPath(path).constData(), &st) == 0;
    return QStringLiteral("The file \"%1\" can't be saved because %2. %3")
        .arg(ReadablePath(path), cause.isEmpty() ? QStringLiteral("the system reported an error") : cause,
             onDisk ? QStringLiteral("The file on disk was not changed.")
                    : QStringLiteral("No file of that name was made; the text is still in its window."));
}

void qnStyleSheetWindowEnvironment::ReportSaveFailure(QWidget *parent, SaveFailure failure, const QString &path,
                                                      const QString &cause)
{
    ShowFittingMessageBox(parent, QMessageBox::Critical, QStringLiteral("Save"), saveFailureMessage(failure, path, cause));
}

qnStyleSheetWindowEnvironment &defaultStyleSheetWindowEnvironment()
{
    // A function-local static: one environment is built on first call and shared by every caller
    // afterwards.
    static qnStyleSheetWindowEnvironment environment;
    return environment;
}

void installStyleSheetWindows(frmMain &frame)
{
    // Every new document window the frame makes is a qnStyleSheetWindow parented to the widget the
    // frame passes in.
    frame.setDocumentFactory([](QWidget *parent) -> QWidget * { return new qnStyleSheetWindow(parent); });
    watchProgramWrites();
    // Their New and Edit Statement commands open the statement dialogs.
    installStatementDialogs();
    FrameOperations &operations = frame.operations();
    // The window's operations that the frame's tools run. A window operation not listed here is not carried
    // out yet, and its tools stay disabled.
    operations.PrintStyleSheet = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::PrintStyleSheet);
    // The lambda holds frame by reference, so the frame must outlive its operations.
    operations.PageSetup = [&frame] { pageSetup(&frame); };
    operations.LinkStyleSheet = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::LinkStyleSheet);
    operations.LinkSite = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::LinkSite);
    operations.EmbedStylesheet = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::Embed);
    operations.NewLinkWizard = CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::OpenLinkWizard);
    // A token style saved anywhere (the options window) re-colours every open window at once.
    setTokenStylesChangedHandler([] {
        if (frmMain *main = GetMainForm())
            FrameCommands::of(main)->UpdateColorCoding();
    });
    // This runs last, once every operation is assigned, so the refreshed availability of tools
    // takes them into account.
    if (CommandDispatch *dispatch = frame.commandDispatch())
        dispatch->refreshAvailability();
}

namespace {
// The program's properties palette offers the window's calls as plain members.
class PropertiesPaletteAdapter : public WindowPropertiesPalette
{
public:
    // Forwards each call unchanged to the editor without owning it. palette() lets
    // findPropertiesPalette tell whether a kept adapter still wraps the current editor.
    explicit PropertiesPaletteAdapter(qnPropertiesEditor *palette) : m_palette(palette) {}
    void Enable() override { m_palette->Enable(); }
    void Disable() override { m_palette->Disable(); }
    void SetNote(const QString &text) override { m_palette->SetNote(text); }
    void SetProperties(const QString &block) override { m_palette->SetProperties(block); }
    void SelectPropertyinText(const QString &name) override { m_palette->SelectPropertyinText(name); }
    void EditProperty(const QString &name) override { m_palette->EditProperty(name); }
    qnPropertiesEditor *palette() const { return m_palette; }

private:
    qnPropertiesEditor *m_palette;
};
} // namespace

// Returns null when the editor form is not loaded, or is hidden while visibleOnly is set. A form
// that already implements the interface is returned itself. A qnPropertiesEditor is wrapped in an
// adapter kept in the caller's unique_ptr, and the adapter is rebuilt only when it wraps a
// different editor. The pointer returned therefore lives only as long as adapter keeps it.
WindowPropertiesPalette *findPropertiesPalette(qnStyleSheetWindowEnvironment &environment, bool visibleOnly,
                                               std::unique_ptr<WindowPropertiesPalette> &adapter)
{
    QWidget *form = environment.FindEditor(QStringLiteral("qnPropertiesEditor"));
    if (!form || (visibleOnly && !form->isVisible()))
        return nullptr;
    if (auto *palette = dynamic_cast<WindowPropertiesPalette *>(form))
        return palette;
    if (auto *palette = qobject_cast<qnPropertiesEditor *>(form)) {
        auto *made = static_cast<PropertiesPaletteAdapter *>(adapter.get());
        if (!made || made->palette() != palette)
            adapter = std::make_unique<PropertiesPaletteAdapter>(palette);
        return adapter.get();
    }
    return nullptr;
}

WindowSelectorPalette *findSelectorPalette(qnStyleSheetWindowEnvironment &environment, bool visibleOnly)
{
    QWidget *form = environment.FindEditor(QStringLiteral("qnSelectorPalette"));
    if (!form || (visibleOnly && !form->isVisible()))
        return nullptr;
    // The selector palette gets no adapter: a form that does not implement WindowSelectorPalette
    // yields null.
    return dynamic_cast<WindowSelectorPalette *>(form);
}
