#include "document/qnStyleSheetWindow.h"

#include "platform/AccessKeys.h"
#include "platform/FocusReturn.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QStatusBar>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>

#include "document/CSSEditorSrcView.h"
#include "document/LexClass.h"
#include "document/CurrentStatementQueries.h"
#include "document/DiskFileWatch.h"
#include "document/EditControlTextStore.h"
#include "document/EditorIndentation.h"
#include "document/FindReplaceDialog.h"
#include "document/GoToLineDialog.h"
#include "document/GoToLineEntry.h"
#include "document/KeyReleaseAnalysis.h"
#include "document/PreviewSheetCopies.h"
#include "document/SourceEditControl.h"
#include "document/StatementCommands.h"
#include "document/StyleElement.h"
#include "document/StyleSheetPrinting.h"
#include "document/LexVocabulary.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/FeatureTitles.h"
#include "model/PropertyCodes.h"
#include "model/SheetValueLists.h"
#include "model/TextUtils.h"
#include "model/ValueChecker.h"
#include "model/qnStyleSheet.h"
#include "platform/DockStudio.h"
#include "properties/EditorFlags.h"
#include "publishing/PublishingCommands.h"
#include "preview/NestedRules.h"
#include "shell/FreedMemory.h"
#include "shell/MessageReporter.h"
#include "shell/NativePaths.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"
#include "shell/StringTable.h"
#include "shell/SupportWatcher.h"
#include "model/SelectorValidity.h"
#include "wizards/frmLinkWizard.h"
#include "shell/NativePaths.h"

#include <utility>

namespace {

// While the window cannot answer, it says it is working: a wait cursor and a status-bar notice, drawn before the
// work starts and taken away after it.
class WorkingNotice
{
public:
    explicit WorkingNotice(const QString &text) : m_frame(GetMainForm())
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_frame) {
            m_before = m_frame->statusMessage();
            m_frame->ShowStatusMessage(text);
            if (QStatusBar *bar = m_frame->statusBar())
                bar->repaint();
        }
    }
    ~WorkingNotice()
    {
        if (m_frame)
            m_frame->ShowStatusMessage(m_before);
        QApplication::restoreOverrideCursor();
    }
    WorkingNotice(const WorkingNotice &) = delete;
    WorkingNotice &operator=(const WorkingNotice &) = delete;

private:
    QPointer<frmMain> m_frame;
    QString m_before;
};

// Whether the clipboard holds text, asked again only when the clipboard changes: the menus are refreshed on
// every caret move, and asking another program for the clipboard's text each time would stall typing.
bool clipboardHasText()
{
    static bool hasText = false;
    static const bool watching = [] {
        QClipboard *clipboard = QApplication::clipboard();
        auto refresh = [clipboard] { hasText = !clipboard->text().isEmpty(); };
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, refresh);
        refresh();
        return true;
    }();
    Q_UNUSED(watching);
    return hasText;
}
} // namespace

// Text of this size (a big sheet, a big paste) is split into statements between events, not in the same turn of
// the event loop as a key or a paste that changed it.
constexpr qsizetype BigTextCharacters = 256 * 1024;
// Setting a text of this size takes the window a noticeable time (about a third of a second): it says so.
constexpr qsizetype SlowToSetCharacters = 32 * 1024 * 1024;

// The editor's reports reach the window through this object, so that the editor's notion of "Undo" (a step was
// undone) never meets the frame's Undo command on the window.
class qnStyleSheetWindow::EditorHost : public EditorHostCallbacks
{
public:
    explicit EditorHost(qnStyleSheetWindow &w) : m_w(w) {}
    void TextChanged() override
    {
        m_w.m_updates.textChanged();
    }
    void SelectionChanged() override
    {
        m_w.m_updates.selectionChanged();
        // A move made while the keyboard is elsewhere (Find Next from a palette field, a find dialog, an undo asked
        // from a palette) is no typing to wait out: the views take the caret's rule up now, so a field that keeps
        // the focus shows that rule before a key typed there can write. A big sheet's catch-up still waiting (a
        // Replace All moved the caret with the text before it) takes the caret's rule up with the rest.
        const QWidget *focus = QApplication::focusWidget();
        if (focus && !m_w.isAncestorOf(focus) && m_w.drivesViews() && !m_w.m_bigChangeCatchUp.pending)
            m_w.followCaretStatement(m_w.caretNow(), false);
        // A notice about what the caret was on ("@layer ... has no dialog") is done with once the caret moves.
        if (m_w.m_env->IsFrontWindow(&m_w)) {
            if (frmMain *frame = GetMainForm(); frame && !frame->statusMessage().isEmpty())
                frame->ShowStatusMessage(QString());
        }
    }
    void NeedsUpdating(bool value) override { m_w.m_updates.setNeedsUpdating(value); }
    void DeleteKeyDown() override { m_w.m_updates.deleteKeyDown(); }
    void HandleCutPasteClear(const QString &text) override
    {
        // Megabytes pasted or cut are drawn first and split a turn later: the views follow then, and whatever
        // reads the statements before that splits them itself.
        if (text.size() > BigTextCharacters) {
            m_w.m_bigChangeCatchUp.asUndo = false;
            m_w.awaitBigChangeCatchUp();
            return;
        }
        if (!m_w.catchUpAfterBigChange(false))
            m_w.m_updates.handleCutPasteClear();
    }
    void Undo() override
    {
        if (!m_w.catchUpAfterBigChange(true))
            m_w.m_updates.undo();
    }
    void DisableUpdates() override { m_w.DisableUpdates(); }
    void UpdateMenus() override
    {
        m_w.editorToolStates();
        m_w.UpdateMenus();
    }
    QString GetCurrentPropertyName() override { return m_w.GetCurrentPropertyName(); }
    // The statement commands are the window's own members; each does nothing until the window offers it.
    void NewStatement(const QString &kind) override { m_w.NewStatement(kind); }
    void EditStatement() override { m_w.EditStatement(); }
    void DuplicateStatement() override { m_w.DuplicateStatement(); }
    void DeleteStatement() override { m_w.DeleteStatement(); }
    void EditCurrentProperty() override { m_w.EditCurrentProperty(); }

private:
    qnStyleSheetWindow &m_w;
};

// ================================================================================================ creation

qnStyleSheetWindow::qnStyleSheetWindow(QWidget *parent, qnStyleSheetWindowEnvironment *environment)
    : QWidget(parent),
      m_host(std::make_unique<EditorHost>(*this)),
      m_env(environment ? environment : &defaultStyleSheetWindowEnvironment())
{
    setObjectName(QStringLiteral("qnStyleSheetWindow"));
    m_previewCopies = std::make_unique<PreviewSheetCopies>();

    m_editor = new CSSEditorSrcView(this);
    m_editor->setObjectName(QStringLiteral("CSSEditor"));
    // The document keeps its text in the editor; the window is its view.
    m_document = new SheetDocument(std::make_unique<EditControlTextStore>(m_editor), this);
    m_styleSheet = &m_document->model();
    // Files are read into the editor by the window.
    m_styleSheet->setWindow(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    setFocusProxy(m_editor->TextEditor());
    watchFocusForQuestions();

    static const WindowTimer timers[] = {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                                         WindowTimer::IdleTimer, WindowTimer::PreviewDelay};
    static const char *const names[] = {"CacheStatementsDelay", "SelectionChangedDelay", "IdleTimer",
                                        "PreviewDelay"};
    for (WindowTimer t : timers) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QLatin1String(names[int(t)]));
        timer->setSingleShot(true);
        timer->setInterval(windowTimerInterval(t));
        connect(timer, &QTimer::timeout, this, [this, t] {
            // A window behind the front one keeps its statements current, but what the frame shows (tools,
            // palettes, previews) is the front window's: this one's turn comes when it is brought to the front.
            if (t != WindowTimer::CacheStatementsDelay && !m_env->IsFrontWindow(this))
                return;
            m_updates.timerFired(t);
        });
        m_timers[int(t)] = timer;
    }
    // What was copied or cut (here, in a palette, in another program) can be pasted at once, not only once the
    // caret next moves. The clipboard's own watch is made first, so that it has taken the change in.
    clipboardHasText();
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &qnStyleSheetWindow::editorToolStates);
    // A short wait from the end of the turn that made the change, not a queued call or a zero timer, which would
    // come before the window's other events (a paint, a key, the window system asking whether the program still
    // answers): a zero timer only starts the wait, once the turn is over.
    m_bigChangeUpdate = new QTimer(this);
    m_bigChangeUpdate->setObjectName(QStringLiteral("BigChangeUpdate"));
    m_bigChangeUpdate->setSingleShot(true);
    m_bigChangeUpdate->setInterval(25);
    m_bigChangeWait = new QTimer(this);
    m_bigChangeWait->setObjectName(QStringLiteral("BigChangeWait"));
    m_bigChangeWait->setSingleShot(true);
    m_bigChangeWait->setInterval(0);
    connect(m_bigChangeWait, &QTimer::timeout, m_bigChangeUpdate, qOverload<>(&QTimer::start));
    connect(m_bigChangeUpdate, &QTimer::timeout, this, &qnStyleSheetWindow::catchUpInTurns);

    // The window sees every key and mouse button of its editor before the editor does.
    SourceEditControl *control = m_editor->TextEditor();
    control->installEventFilter(this);
    control->viewport()->installEventFilter(this);
    // The document's store closes an undo step left open for a palette's typing before the window acts on a key.
    static_cast<EditControlTextStore &>(m_document->store()).watchControl();
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateContextualMenu();
        m_contextMenu->popup(m_editor->TextEditor()->mapToGlobal(pos));
    });
    // After the editor has taken in a caret move, the document has the caret and selection, and the status bar
    // shows where the caret is.
    connect(control, &QsciScintilla::cursorPositionChanged, this, [this] {
        m_document->selectionMovedInView();
        UpdateStatusBar();
    });
    // A write of the document's own (a palette's declaration) put the caret in the control where it left it: that
    // place is taken up as it is, being no move of the user's (a move would reload the editor under the field
    // being typed in). The statements, the bar and the preview then take up what was written.
    connect(m_document, &SheetDocument::changed, this, [this](const SheetDocument::Change &change) {
        if (change.parts & SheetDocument::CaretPlaced) {
            m_editor->caretTakenUp();
            update();
        }
        // The tab, the title and Save show whether the text is saved.
        if (change.parts & SheetDocument::SaveState) {
            NotifyStateChanged();
            UpdateMenus();
        }
    });
    connect(m_document, &SheetDocument::declarationWritten, this, [this] { refreshAfterPropertyWrite(); });
    connect(m_document, &SheetDocument::viewAsked, this, [this](SheetDocument::ViewAsk ask) {
        switch (ask) {
        case SheetDocument::ViewAsk::CatchUp: BringViewsUpToDate(); break;
        case SheetDocument::ViewAsk::PreviewPage: PreviewNow(); break;
        case SheetDocument::ViewAsk::SkipNextPreview: DisableNextPreview(); break;
        case SheetDocument::ViewAsk::TakeUpSelection:
            // The views take up the statement selected now, before any write from them can reach it.
            update();
            followCaretStatement(GetSelectionStart(), true);
            break;
        case SheetDocument::ViewAsk::FocusText: SetEditorFocus(); break;
        }
    });
    buildContextMenu();

    m_editor->setHost(m_host.get());
    setUpTypeAhead();
    RegisterWithEditors();
    // The colour, font and address lists of the value editors read the front window's sheet.
    static const bool providerInstalled = [] {
        setFrontStyleSheetProvider([]() -> const qnStyleSheet * {
            frmMain *frame = GetMainForm();
            SheetDocument *front = frame ? frame->frontDocument() : nullptr;
            return front ? &front->statements() : nullptr;
        });
        return true;
    }();
    Q_UNUSED(providerInstalled);
    // The palettes follow the caret once, shortly after the window is made.
    restartTimer(WindowTimer::SelectionChangedDelay);
}

qnStyleSheetWindow::~qnStyleSheetWindow()
{
    // The timers go with the window (they are its children); none may fire into a half-destroyed window.
    for (QTimer *timer : m_timers)
        timer->stop();
    m_editor->setHost(nullptr);
    // The palettes empty themselves when the document they follow goes with the window (they follow the front
    // document only: another window's in front stays shown).
    StyleSheetWindowClosed();
    // The text's copies and its statements (megabytes and tens of thousands of items for a big sheet) are freed
    // on the freeing thread, not while the window's thread closes the window; the copy the preview kept of the
    // text for its next refresh goes with them.
    // The colouring's kept verdicts on values go too: those of the sheets still open are judged again when asked.
    struct TextParts {
        QString text;
        std::shared_ptr<void> statements;
        std::shared_ptr<void> flattened;
        std::shared_ptr<void> verdicts;
    };
    const QString shownText = m_styleSheet->statements().wholeText();
    std::shared_ptr<void> flattened = ForgetFlattenedCopy(shownText);
    PreviewSheetCopies::afterCopies([shownText] { ReturnFreedMemory(ForgetFlattenedCopy(shownText)); });
    ReturnFreedMemory(std::make_shared<TextParts>(TextParts{m_editor->takeTextCopy(), m_styleSheet->takeTextParts(),
                                                            std::move(flattened), ForgetLexVerdicts()}));
    // A big sheet's text, its colours, its layouts and its undo history go with the window; once they are gone
    // the memory they took goes back to the system instead of staying with the program for good.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { ReturnFreedMemory(); });
}

// ======================================================================================= document lifecycle

void qnStyleSheetWindow::OpenStyleSheet(const QString &path)
{
    m_styleSheet->OpenStyleSheet(path);
    if (!m_bigChangeCatchUp.read)
        UpdateSelectorsPalette();
    LivePreview();
    // The window was made the front one before it had its file: the tools that need a file follow now.
    UpdateMenus();
}

void qnStyleSheetWindow::LoadContent(const QString &path)
{
    LoadStyleSheet(path);
    m_document->markSaved();
    // A file that could not be read is not the window's file, and its name is not the window's caption.
    if (!GetFile().isEmpty())
        SetCaption(path);
    // A big file's views follow once it is drawn.
    if (!m_bigChangeCatchUp.read)
        UpdateEditors();
}

void qnStyleSheetWindow::LoadStyleSheet(const QString &path)
{
    QString text;
    QString cause;
    FileStamp stamp;
    TextFileFormat format;
    QByteArray utf8;
    const bool read = LoadTextFile(path, &text, &format, &cause, &stamp, &utf8);
    m_document->setFileFormat(read ? format : TextFileFormat());
    if (!read) {
        // A file that is not there yet opens empty under its name and is made by the first save. Anything else
        // that cannot be read (no permission, a folder, a pipe or a device) must not be tied to the window, or
        // the next save would replace it with the empty text.
        if (struct stat st; ::lstat(NativeFromPath(path).constData(), &st) == 0) {
            m_document->setFile(QString());
            ShowMessage(MessageIcon::Critical, CannotOpenFileMessage(path, cause));
        }
    }
    // What was read is what a save may replace without asking; a change made by another program is told.
    diskWatch()->watch(GetFile(), stamp);
    // Whether it is a page is read from its markup in the page's own encoding, as its save decides it: the text
    // read for a sheet does not see the markup of a UTF-16 page without a byte-order mark.
    const bool page = !text.isEmpty() && isHtmlFileOnDisk(path);
    m_document->setKind(page ? SheetDocument::Kind::PageStyleElement : SheetDocument::Kind::Sheet);
    if (page) {
        // The page is read again in its own encoding: this reading of it goes first (a page may be large).
        text.clear();
        utf8.clear();
        SetText(pageStyleSheetText(path));
    } else {
        setWholeText(text, utf8, true);
    }
}

void qnStyleSheetWindow::SetCaption(const QString &path)
{
    // A name that is no UTF-8 shows its odd bytes as "\xE9".
    const QString name = ReadablePath(GetFileName(path));
    setWindowTitle(name);
    if (DocumentPane *pane = DockStudioWindow())
        pane->setCaption(name);
    emit captionChanged(name);
    NotifyStateChanged();
}

void qnStyleSheetWindow::NewStyleSheetFromTemplate(const QString &path)
{
    OpenStyleSheet(path);
    m_document->setFile(QString());
    diskWatch()->watch(QString(), FileStamp());
    m_document->setKind(SheetDocument::Kind::Sheet);
    // The copy is a new file: it is saved as UTF-8, whatever the template was written in.
    TextFileFormat format = m_document->fileFormat();
    format.encoding = TextEncoding::Utf8;
    format.converter.clear();
    m_document->setFileFormat(format);
    m_document->markUnsaved();
    SetCaption(LoadResText(1142) + caption());
}

void qnStyleSheetWindow::OpenLinkWizard()
{
    frmLinkWizard wizard(true, GetAllClasses(), GetAllIDs(), GetMainForm(), declaredNamespacePrefixes(GetText()));
    insertWizardResult([&] { return wizard.GetLinkCSS(); }, {});
}

QString qnStyleSheetWindow::GetFile()
{
    return m_styleSheet->File();
}

bool qnStyleSheetWindow::IsDirty()
{
    return m_document->isModified();
}

void qnStyleSheetWindow::SetIsDirty(bool dirty)
{
    if (dirty)
        m_document->markUnsaved();
    else
        m_document->markSaved();
}

QString qnStyleSheetWindow::fileDialogFilter() const
{
    return ConvertFileFilter(QStringLiteral("Style Sheets (*.css)|*.css|Text (*.txt)|*.txt|All Files (*.*)|*.*"));
}

void qnStyleSheetWindow::takeFile(const QString &path)
{
    m_document->setFile(path);
    m_document->markSaved();
    SetCaption(path);
    // The window's own save is no change by another program.
    diskWatch()->watch(path, StampFile(path));
}

DiskFileWatch *qnStyleSheetWindow::diskWatch()
{
    if (!m_diskWatch) {
        m_diskWatch = new DiskFileWatch(this);
        connect(m_diskWatch, &DiskFileWatch::changed, this, [this] { fileChangedOnDisk(); });
        connect(m_diskWatch, &DiskFileWatch::gone, this, [this] { fileGoneFromDisk(); });
    }
    return m_diskWatch;
}

void qnStyleSheetWindow::fileChangedOnDisk()
{
    // Notices that come while a question about the file is open are looked at once it is answered, so that
    // questions never pile up.
    if (m_askingAboutDisk) {
        m_diskCheckPending = true;
        return;
    }
    const QString path = GetFile();
    if (path.isEmpty())
        return;
    // The file as it is now is what the question is about; a change after it is asked about after it.
    diskWatch()->acknowledge();
    QPointer<qnStyleSheetWindow> alive(this);
    m_askingAboutDisk = true;
    // Answered, the question leaves the keys going where they went before it (a floating palette's field).
    FocusReturn focusBack;
    const bool reload = m_env->AskReloadChangedFile(this, path, IsDirty());
    if (!alive)
        return;
    m_askingAboutDisk = false;
    if (reload && GetFile() == path) {
        {
            // The caret, the palettes' rule and every place a command waits on (a dialog open over the window)
            // stay on the same text, wherever the other program's change moved it.
            SheetDocument::WholeTextReplaced sameText(*m_document);
            LoadContent(path);
        }
        // A big sheet's views take the caret's rule up with the rest of the text read, a moment later.
        if (alive && m_env->IsFrontWindow(this) && !m_bigChangeCatchUp.read)
            followCaretStatement(caretNow(), true);
    } else if (!reload) {
        // The editor's text is no longer the file's: closing asks first, and Save writes it. Not even an Undo
        // back to the text last saved brings back "unchanged": that text is not on disk either.
        m_document->markUnsaved();
        UpdateMenus();
    }
    lookAtDiskAgainIfChangedMeanwhile();
}

void qnStyleSheetWindow::fileGoneFromDisk()
{
    if (m_askingAboutDisk) {
        m_diskCheckPending = true;
        return;
    }
    const QString path = GetFile();
    if (path.isEmpty())
        return;
    diskWatch()->acknowledge();
    // The window's text is now the only copy: it counts as changed, so closing asks first and Save writes the
    // file again.
    m_document->markUnsaved();
    UpdateMenus();
    QPointer<qnStyleSheetWindow> alive(this);
    m_askingAboutDisk = true;
    FocusReturn focusBack;
    m_env->ReportFileGone(this, path, editsHtmlPage());
    if (!alive)
        return;
    m_askingAboutDisk = false;
    lookAtDiskAgainIfChangedMeanwhile();
}

void qnStyleSheetWindow::lookAtDiskAgainIfChangedMeanwhile()
{
    if (m_diskCheckPending) {
        m_diskCheckPending = false;
        QTimer::singleShot(0, diskWatch(), &DiskFileWatch::check);
    }
}

WriteStatus qnStyleSheetWindow::writeText(const QString &path, const QString &text, TextFileFormat &format)
{
    const OwnFileWrite own(static_cast<StyleSheetDocument *>(this));
    QString cause;
    // A link at the window's path that was not there when the file was opened is replaced, never written through.
    const LinkPolicy links = diskWatch()->file() == AbsolutePathAsGiven(path) && !diskWatch()->stamp().link
                                 ? LinkPolicy::Replace
                                 : LinkPolicy::Follow;
    WriteStatus status = WriteTextFileChecked(path, text, format.encoding, &cause, links, format.converter);
    if (status == WriteStatus::Unrepresentable) {
        // UTF-8 is offered only where it holds the text: a lone surrogate half has no encoding at all, and
        // writing a stand-in for it would change the file without a word.
        qsizetype bad = -1;
        if (!EncodeText(text, TextEncoding::Utf8, &bad)) {
            status = WriteStatus::Failed;
            cause = QStringLiteral("the text holds a character that no encoding can hold (U+%1 on line %2)")
                        .arg(text[bad].unicode(), 4, 16, QLatin1Char('0'))
                        .arg(text.left(bad).count(QLatin1Char('\n')) + 1);
        } else if (m_env->AskSaveAsUtf8(this, ReadablePath(GetFileName(path)))) {
            // A sheet whose @charset rule named its old encoding names UTF-8 from now on, or a browser would read
            // the new bytes in the old encoding.
            const QString written = format.converter.isEmpty() ? text : WithStyleSheetCharset(text, QStringLiteral("UTF-8"));
            status = WriteTextFileChecked(path, written, TextEncoding::Utf8, &cause, links);
            if (status == WriteStatus::Written) {
                format.encoding = TextEncoding::Utf8;
                format.converter.clear();
                if (written != text && text == GetText())
                    relabelCharsetRule(QStringLiteral("UTF-8"));
            }
        }
    }
    if (status == WriteStatus::Failed)
        m_env->ReportSaveFailure(this, qnStyleSheetWindowEnvironment::SaveFailure::NotWritten, path, cause);
    return status;
}

void qnStyleSheetWindow::relabelCharsetRule(const QString &label)
{
    qsizetype start = 0, end = 0;
    if (StyleSheetCharsetRange(GetText(), &start, &end))
        m_editor->TextEditor()->InsertOverwrite(int(start), 0, int(end), 0, label);
}

bool qnStyleSheetWindow::writeStyleSheetFile(const QString &path)
{
    // A save that had to change the encoding (the user chose UTF-8) keeps the file's new format.
    TextFileFormat format = m_document->fileFormat();
    const bool written = writeText(path, GetText(), format) == WriteStatus::Written;
    m_document->setFileFormat(format);
    return written;
}

bool qnStyleSheetWindow::writeIntoPage(const QString &path)
{
    // The page is written as Embed writes it. A character its encoding cannot hold is refused with the reason:
    // the page as a whole is never turned into another encoding, which its own charset would then misname.
    const OwnFileWrite own(static_cast<StyleSheetDocument *>(this));
    QString problem;
    switch (saveStyleSheetIntoPage(path, GetText(), &problem)) {
    case PageUpdate::Written:
        return true;
    case PageUpdate::NoPlaceFound:
        m_env->ReportSaveFailure(this, qnStyleSheetWindowEnvironment::SaveFailure::NoPlaceInPage, path, QString());
        return false;
    case PageUpdate::ReadOnly:
        ShowMessage(MessageIcon::Critical, LoadResText(1600));
        return false;
    default:
        m_env->ReportSaveFailure(this, qnStyleSheetWindowEnvironment::SaveFailure::NotWritten, path, problem);
        return false;
    }
}

bool qnStyleSheetWindow::writeTo(const QString &path, bool intoPage)
{
    const bool ok = intoPage ? writeIntoPage(path) : writeStyleSheetFile(path);
    if (ok) {
        m_document->setKind(intoPage ? SheetDocument::Kind::PageStyleElement : SheetDocument::Kind::Sheet);
        takeFile(path);
    }
    return ok;
}


void qnStyleSheetWindow::Save()
{
    QString path = GetFile();
    const bool firstSave = path.isEmpty();
    if (firstSave) {
        path = CleanPath(m_env->GetSaveFileName(this, LoadResText(1054), caption(), fileDialogFilter()));
        if (path.isEmpty())
            return;
        m_lastDialogFileName = path;
    } else if (editsHtmlPage() && !FileExists(path)) {
        // The style element has no page to go into; written whole, the sheet would pass for the page.
        m_env->ReportFileGone(this, path, true);
        return;
    }
    // The path may no longer be the file that was opened (a link planted in its place, another file moved
    // there), or another program changed the file: neither is written over unasked, and either way the text
    // stays in the editor.
    // Another file with the very same text in its place (an editor that saves by renaming) is no change to ask
    // about; a link planted there always is.
    QString leadsTo;
    const bool watched = diskWatch()->file() == AbsolutePathAsGiven(path);
    const bool changed = watched && diskWatch()->changedOnDisk();
    PathChange change = watched ? PathChangedSince(path, diskWatch()->stamp(), &leadsTo) : PathChange::Same;
    if (change == PathChange::AnotherFile && !changed)
        change = PathChange::Same;
    if (change != PathChange::Same || changed) {
        // The question covers the file as it is now: that is not asked about again as a reload question.
        diskWatch()->acknowledge();
        const QPointer<qnStyleSheetWindow> alive(this);
        m_askingAboutDisk = true;
        const bool overwrite = change != PathChange::Same
                                   ? m_env->AskOverwriteReplacedFile(this, path, leadsTo, change == PathChange::NowALink)
                                   : m_env->AskOverwriteChangedFile(this, path);
        if (!alive)
            return;
        m_askingAboutDisk = false;
        lookAtDiskAgainIfChangedMeanwhile();
        if (!overwrite) {
            EnableMenus();
            return;
        }
    }
    // The file decides: a page there gets the sheet in its style element, anything else is replaced whole. What
    // a planted link leads to is no page of the user's.
    const bool intoPage = change != PathChange::NowALink && isHtmlFileOnDisk(path);
    if (firstSave)
        m_env->ReleaseFileFromOtherWindows(this, path, [&] { return writeTo(path, intoPage); });
    else
        writeTo(path, intoPage);
    EnableMenus();
}

void qnStyleSheetWindow::SaveAs()
{
    const QString proposed = !m_lastDialogFileName.isEmpty() ? m_lastDialogFileName : GetFile();
    const QString path = CleanPath(m_env->GetSaveFileName(this, LoadResText(1055), proposed, fileDialogFilter()));
    if (path.isEmpty())
        return;
    m_lastDialogFileName = path;
    // Another window showing that file would hold a text that is no longer the file's: it goes once the text is
    // written. The user chose this file and agreed to replace it: it gets the style sheet text whole. Until the
    // text is on disk the window keeps its old file and stays changed.
    m_env->ReleaseFileFromOtherWindows(this, path, [&] { return writeTo(path, false); });
    EnableMenus();
}

void qnStyleSheetWindow::SaveBeforeClosing()
{
    m_givenUpToClose = false;
    const QString question = FormatResText(LoadResText(1052), caption());
    switch (m_env->AskSaveBeforeClosing(this, question, LoadResText(1053))) {
    case QMessageBox::Yes:
        Save();
        break;
    case QMessageBox::No:
        // Given up for the close: a close that does not happen after all takes the answer back (KeepAfterClose).
        m_document->markSaved();
        m_givenUpToClose = true;
        break;
    default:
        break;
    }
}

void qnStyleSheetWindow::KeepAfterClose()
{
    if (!m_givenUpToClose)
        return;
    m_givenUpToClose = false;
    m_document->markUnsaved();
    UpdateMenus();
}

bool qnStyleSheetWindow::DoHide()
{
    if (IsDirty())
        SaveBeforeClosing();
    if (IsDirty())
        return false;
    // The pane goes now, the window a little later: a preview copy that comes back meanwhile is not shown (a
    // window no frame hosts any more would take itself for the one in front).
    m_previewCopies->cancel();
    // Only the window in front puts the frame's tools away: a window behind it closing leaves them to the front
    // one.
    if (m_env->IsFrontWindow(this)) {
        DisablePropertiesEditors();
        DisableMenus();
        m_env->EnableCorePropertiesToolbar(false, QString());
        // The last sheet going: the support views name no topic (the info pages show their contents), rather
        // than keep one of a sheet no longer open.
        if (GetWindowActivationList().tags().size() <= 1)
            m_env->ShowSupportWarnings(kNoTopic);
    }
    return true;
}

void qnStyleSheetWindow::Activate()
{
    // A change on disk that no notice told (a file the watcher cannot watch) shows when the window comes forward.
    QTimer::singleShot(0, diskWatch(), &DiskFileWatch::check);
    update();
    // The palettes, the bar and the preview of the rule follow the document in front: the frame shows this one
    // afresh as it comes there.
    StyleSheetWindowActivated();
    RegisterWithEditors();
    EnableMenus();
    UpdateMenus();
    // The preview writes out the whole sheet (its nested rules flattened): in a turn of its own, so that the
    // window answers between bringing the sheet forward and showing its preview.
    QTimer::singleShot(0, this, &qnStyleSheetWindow::PreviewNow);
    UpdateStatusBar();
    // The support watcher and the statement list's mark still show the window that was in front: they follow
    // this window's caret shortly, as after any caret move.
    restartTimer(WindowTimer::SelectionChangedDelay);
}

// ================================================================================================ tools

void qnStyleSheetWindow::editorToolStates()
{
    // The clipboard and selection tools follow the document only while it has the focus; a palette sets them
    // for itself otherwise.
    if (!m_env->IsFrontWindow(this))
        return;
    SourceEditControl *control = m_editor->TextEditor();
    if (m_env->CurrentForm() == QLatin1String("Document")) {
        const bool selection = m_editor->GetSelectionLength() != 0;
        for (const char *tool : {"miECut", "miECopy", "miEClear", "miECommentOut"})
            m_env->UpdateMenuItem(QLatin1String(tool), selection);
        m_env->UpdateMenuItem(QStringLiteral("miEPaste"), clipboardHasText());
        m_env->UpdateMenuItem(QStringLiteral("miESelectAll"), control->length() > 0);
    }
    m_env->UpdateMenuItem(QStringLiteral("miSNew"), true);
    m_env->UpdateMenuItem(QStringLiteral("miEUndo"), m_editor->CanUndo());
    m_env->UpdateMenuItem(QStringLiteral("miERedo"), m_editor->CanRedo());
}

void qnStyleSheetWindow::EnableMenus()
{
    // The frame's tools are the front window's to set (a Save All saves the windows behind it too).
    if (!m_env->IsFrontWindow(this))
        return;
    m_editor->UpdateMenu();
    const bool hasFile = !GetFile().isEmpty();
    for (const char *tool : {"miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite", "miFLinkSiteAdvanced"})
        m_env->UpdateMenuItem(QLatin1String(tool), hasFile);
    for (const char *tool : {"miFEmbedStyleSheet", "miFEmbedAdvanced"})
        m_env->UpdateMenuItem(QLatin1String(tool), true);
    m_env->UpdateMenuItem(QStringLiteral("miFSave"), IsDirty());
    for (const char *tool : {"miWizLink", "miWizNavbar"})
        m_env->UpdateMenuItem(QLatin1String(tool), true);
    // Comment Out (a selection) and New @import Rule (a file to import into) follow the window's state
    // (editorToolStates, UpdateMenus): they act on nothing without it.
    for (const char *tool : {"miFSaveAs", "miFSaveAll", "miSNew", "miSNewStatement", "miFCloseWindow", "miSNewComment",
                             "miSNewAtMedia", "miEFind", "miEFindNext", "miEReplace", "miEGotoLine", "miEIndent",
                             "miEOutdent", "miPPreviewNow", "miPPreviewInIE", "miPCurrentRule"})
        m_env->UpdateMenuItem(QLatin1String(tool), true);
}

void qnStyleSheetWindow::DisableMenus()
{
    if (!m_env->IsFrontWindow(this))
        return;
    for (const char *tool :
         {"miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite", "miFLinkSiteAdvanced", "miFEmbedStyleSheet",
          "miFEmbedAdvanced", "miFSave", "miFSaveAs", "miFSaveAll", "miSNew", "miSNewStatement", "miFCloseWindow",
          "miSNewComment", "miSNewAtMedia", "miSNewAtImport", "miEFind", "miEFindNext", "miEReplace",
          "miECommentOut", "miEGotoLine", "miEIndent", "miEOutdent", "miPPreviewNow", "miPPreviewInIE",
          "miPCurrentRule", "miSEdit", "miSDuplicate", "miSRemove", "miECut", "miECopy", "miEClear",
          "miESelectAll", "miEPaste", "miEUndo", "miERedo", "miWizLink", "miWizNavbar"})
        m_env->UpdateMenuItem(QLatin1String(tool), false);
}

void qnStyleSheetWindow::UpdateMenus()
{
    if (!m_env->IsFrontWindow(this))
        return;
    m_env->UpdateMenuItem(QStringLiteral("miFSave"), IsDirty());
    m_env->UpdateMenuItem(QStringLiteral("miSNewAtImport"), FileExists(GetFile()));
    // The statement commands act on the statement at the caret, wherever the focus is: there is one whenever
    // the sheet holds any.
    const bool statement = m_styleSheet->statementCount() > 0 || m_editor->TextEditor()->length() > 0;
    for (const char *tool : {"miSEdit", "miSDuplicate", "miSRemove"})
        m_env->UpdateMenuItem(QLatin1String(tool), statement);
    // Pages link to the sheet's file.
    for (const char *tool : {"miFLinkPage", "miFLinkSite"})
        m_env->UpdateMenuItem(QLatin1String(tool), !GetFile().isEmpty());
}

QWidget *qnStyleSheetWindow::FindEditor(const QString &formName) const
{
    return m_env->FindEditor(formName);
}

bool qnStyleSheetWindow::IsEditorOpen(const QString &formName) const
{
    const QWidget *form = FindEditor(formName);
    return form && form->isVisible();
}

WindowPropertiesPalette *qnStyleSheetWindow::propertiesPalette(bool visibleOnly) const
{
    return findPropertiesPalette(*m_env, visibleOnly, m_propertiesAdapter);
}

WindowSelectorPalette *qnStyleSheetWindow::selectorPalette(bool visibleOnly) const
{
    return findSelectorPalette(*m_env, visibleOnly);
}

void qnStyleSheetWindow::DisablePropertiesEditors()
{
    if (WindowPropertiesPalette *palette = propertiesPalette(false))
        palette->Disable();
}

// ================================================================================== forwarding to the editor

qsizetype qnStyleSheetWindow::GetSelectionStart() const
{
    return m_editor->GetSelectionStart();
}

void qnStyleSheetWindow::SetSelection(qsizetype start, qsizetype end)
{
    m_editor->SetSelection(start, end);
    update();
}

void qnStyleSheetWindow::SetSelectionText(const QString &text)
{
    m_editor->SetSelectionText(text);
}

QString qnStyleSheetWindow::GetText()
{
    return m_editor->GetText();
}

std::optional<quint64> qnStyleSheetWindow::textRevision() const
{
    return m_document->revision();
}

QString qnStyleSheetWindow::GetText() const
{
    return m_editor->GetText();
}

void qnStyleSheetWindow::SetText(const QString &text)
{
    setWholeText(text, {});
}

void qnStyleSheetWindow::setWholeText(const QString &text, const QByteArray &utf8, bool fromFile)
{
    // The control lays out only what it shows of a long line; what takes a while is setting tens of megabytes.
    if (text.size() >= SlowToSetCharacters) {
        WorkingNotice working(QStringLiteral("Setting out a big text..."));
        m_editor->SetText(text, utf8);
    } else {
        m_editor->SetText(text, utf8);
    }
    update();
    // A big file is drawn before its statements are split and the palettes load (the caret's rule may hold a
    // thousand declarations): the window answers in between. Whatever reads the statements meanwhile splits them
    // itself.
    if (fromFile && text.size() > BigTextCharacters) {
        // The statements are behind the text as after a key: a reader splits them first.
        restartTimer(WindowTimer::CacheStatementsDelay);
        m_bigChangeCatchUp.read = true;
        awaitBigChangeCatchUp();
        return;
    }
    showWholeText();
}

void qnStyleSheetWindow::showWholeText()
{
    // Whatever gave the window its text (a file, a page, a sheet made from a page's formatting), its statements
    // and the views of the window in front follow at once, not only after a first key.
    CacheStatements();
    if (m_env->IsFrontWindow(this)) {
        UpdateSelectorsPalette();
        followCaretStatement(caretNow(), true);
    }
}

void qnStyleSheetWindow::PutTextAsChange(const QString &text)
{
    // An edit like any other: one undo step back to the text before, and the window is changed.
    BeginUndoStep();
    ReplaceText(text, 0, GetText().size());
    EndUndoStep();
}

void qnStyleSheetWindow::ReplaceText(const QString &text, qsizetype start, qsizetype end)
{
    m_editor->ReplaceText(text, start, end);
}

void qnStyleSheetWindow::InsertText(const QString &text, qsizetype position)
{
    m_editor->ReplaceText(text, position, position);
}

void qnStyleSheetWindow::Cut()
{
    m_editor->Cut();
}

void qnStyleSheetWindow::Copy()
{
    m_editor->Copy();
}

void qnStyleSheetWindow::Paste()
{
    m_editor->Paste();
}

void qnStyleSheetWindow::Clear()
{
    m_editor->Clear();
}

void qnStyleSheetWindow::SelectAll()
{
    m_editor->SelectAll();
}

void qnStyleSheetWindow::Undo()
{
    m_document->undo();
    // The views go where the undone change took the caret (with the text, when they catch up with it later).
    if (!m_bigChangeCatchUp.pending)
        followTypedCaret(caretNow());
}

void qnStyleSheetWindow::Redo()
{
    const quint64 revision = m_document->revision();
    m_document->redo();
    // The views show the text again at once, as after Undo, and go where the redone change took the caret.
    if (m_document->revision() != revision && !catchUpAfterBigChange(true))
        m_updates.undo();
    if (!m_bigChangeCatchUp.pending)
        followTypedCaret(caretNow());
}

bool qnStyleSheetWindow::catchUpAfterBigChange(bool asUndo)
{
    // A big sheet changed all over at once (an Undo, a Replace All, Format): the views catch up in the next turn,
    // once the window has drawn the text and answered what came in meanwhile, and then go where the caret is.
    // Whatever reads the statements before then splits them itself.
    if (m_editor->TextEditor()->textLength() <= BigTextCharacters)
        return false;
    // A catch-up still waiting previews the text as well when either change would.
    m_bigChangeCatchUp.asUndo = asUndo && (m_bigChangeCatchUp.asUndo || !m_bigChangeCatchUp.pending);
    m_bigChangeCatchUp.followCaret = true;
    awaitBigChangeCatchUp();
    return true;
}

void qnStyleSheetWindow::catchUpWithBigChange()
{
    qApp->removeEventFilter(this);
    m_bigChangeWait->stop();
    m_bigChangeUpdate->stop();
    const BigChangeCatchUp catchUp = std::exchange(m_bigChangeCatchUp, BigChangeCatchUp());
    // A window sent behind meanwhile keeps its statements current; its views are shown afresh when it comes
    // back to the front.
    if (!m_env->IsFrontWindow(this)) {
        CacheStatements();
        return;
    }
    // The preview asked for while the change waited shows it, in a turn of its own after this one.
    if (catchUp.preview)
        QTimer::singleShot(0, this, &qnStyleSheetWindow::PreviewNow);
    if (catchUp.read) {
        showWholeText();
        // An edit made meanwhile (a paste in the moment after opening) is shown as well.
        if (!catchUp.followCaret)
            return;
    }
    // The views go where the change took the caret as the statements are split, so that they load its rule
    // once, wherever the keyboard is.
    const QScopedValueRollback<bool> following(m_followCaretOnSplit, catchUp.followCaret);
    if (catchUp.asUndo)
        m_updates.undo();
    else
        m_updates.handleCutPasteClear();
}

void qnStyleSheetWindow::catchUpInTurns()
{
    // The split of a sheet of megabytes and the load of the caret's rule into the views take tens of ms each: one
    // after the other they held the window for a tenth of a second. The split comes first, the views after another
    // short wait; a key or a click in between still brings them forward.
    if (m_bigChangeCatchUp.pending && !m_document->statementsCurrent()) {
        m_document->statements();
        m_bigChangeWait->start();
        return;
    }
    catchUpWithBigChange();
}

void qnStyleSheetWindow::showChangeAndFollow()
{
    if (catchUpAfterBigChange(false))
        return;
    m_updates.handleCutPasteClear();
    followTypedCaret(caretNow());
}

void qnStyleSheetWindow::awaitBigChangeCatchUp()
{
    // A key or a click that came in while the change was made (a toolbar button pressed as a big file opened)
    // acts on what the views show once they have caught up: it brings the catch-up forward.
    if (!m_bigChangeCatchUp.pending)
        qApp->installEventFilter(this);
    m_bigChangeCatchUp.pending = true;
    m_bigChangeUpdate->stop();
    m_bigChangeWait->start();
}

void qnStyleSheetWindow::BeginUndoStep()
{
    m_document->beginStep();
}

void qnStyleSheetWindow::EndUndoStep()
{
    m_document->endStep();
}

void qnStyleSheetWindow::SetEditorFocus()
{
    m_editor->TextEditor()->setFocus();
}

FindReplaceDialog *qnStyleSheetWindow::findDialog()
{
    if (!m_findDialog) {
        m_findDialog = new FindReplaceDialog(m_editor->TextEditor(), this);
        m_findDialog->setLineBreakSource([this] { return m_editor->lineBreak(); });
        // The box is a window of its own: the file commands' keys still reach the sheet while it has the focus.
        if (frmMain *frame = GetMainForm()) {
            for (const char *name : {"miFSave", "miFSaveAs", "miEFindNext"}) {
                if (QAction *action = frame->findChild<QAction *>(QLatin1String(name)))
                    m_findDialog->addAction(action);
            }
        }
        // Pressed while another window is in front, the box acts on that one (the one the user sees).
        m_findDialog->setFrontBoxSource([]() -> FindReplaceDialog * {
            frmMain *frame = GetMainForm();
            auto *front = frame ? dynamic_cast<qnStyleSheetWindow *>(frame->ActiveDocument()) : nullptr;
            return front ? front->findDialog() : nullptr;
        });
        // A replacement is a step of its own, never part of the palette's last write.
        connect(m_findDialog, &FindReplaceDialog::aboutToRun, this,
                [this] { static_cast<EditControlTextStore &>(m_document->store()).closeOpenStep(); });
        // Replace All changes the text in many places at once: the palettes catch up as for a paste.
        connect(m_findDialog, &FindReplaceDialog::textReplaced, this, [this] { showChangeAndFollow(); });
    }
    return m_findDialog;
}

void qnStyleSheetWindow::Find()
{
    findDialog()->showFind();
}

void qnStyleSheetWindow::Replace()
{
    findDialog()->showReplace();
}

void qnStyleSheetWindow::FindAgain()
{
    const EditorSearch &search = lastEditorSearch();
    if (search.isEmpty()) {
        Find();
        return;
    }
    const QString problem = search.problem();
    if (!problem.isEmpty())
        FindReplaceDialog::problemNotice(this, problem);
    else if (!search.findNext(m_editor->TextEditor()))
        FindReplaceDialog::notFoundNotice(this, search.text);
}

void qnStyleSheetWindow::Indent()
{
    useTheSheetsIndentation();
    // A step of the document's: nothing of it joins a palette's last write.
    BeginUndoStep();
    m_editor->TextEditor()->indentSelectedLines();
    EndUndoStep();
}

void qnStyleSheetWindow::Outdent()
{
    useTheSheetsIndentation();
    // A step of the document's: nothing of it joins a palette's last write.
    BeginUndoStep();
    m_editor->TextEditor()->outdentSelectedLines();
    EndUndoStep();
}

void qnStyleSheetWindow::useTheSheetsIndentation()
{
    const IndentUnit unit = indentUnitOf(m_editor->GetText());
    SourceEditControl *control = m_editor->TextEditor();
    control->setIndentationsUseTabs(unit.tabs);
    control->setIndentationWidth(unit.tabs ? 0 : unit.width);
}

void qnStyleSheetWindow::GotoLine()
{
    dlgGotoLine dialog(this);
    const QString answer = dialog.GetLineNumber();
    if (dialog.Canceled())
        return;
    SourceEditControl *control = m_editor->TextEditor();
    const std::optional<int> line = goToLineIndex(answer, control->NumLines());
    if (!line) {
        // The caret stays; the user learns why rather than wondering whether the command ran.
        if (frmMain *frame = GetMainForm())
            frame->ShowStatusMessage(goToLineProblem(answer, control->NumLines()));
        return;
    }
    const qsizetype offset = control->lineStartOffset(*line);
    SetSelection(offset, offset);
    // The keys typed next are for the line gone to, whichever control had the focus before the command.
    SetEditorFocus();
}

void qnStyleSheetWindow::CommentOut()
{
    const qsizetype length = m_editor->GetSelectionLength();
    if (length == 0)
        return;
    SourceEditControl *control = m_editor->TextEditor();
    const qsizetype a = control->offsetOfBytePosition(control->sci(QsciScintillaBase::SCI_GETSELECTIONSTART));
    const TextEdit edit = commentOutEdit(m_editor->GetText(), a, a + length);
    {
        DocumentUndoStep step(this);
        ReplaceText(edit.text, edit.start, edit.end);
    }
    // The rules commented out leave the statement list and the palettes at once, as a paste does.
    m_updates.handleCutPasteClear();
}

void qnStyleSheetWindow::PrintStyleSheet()
{
    printStyleSheet(m_editor->TextEditor(), this);
}

void qnStyleSheetWindow::LinkPage() { publishing::LinkPage(*this, window()); }
void qnStyleSheetWindow::LinkSite() { publishing::LinkSite(*this, window()); }
void qnStyleSheetWindow::LinkStyleSheet() { publishing::LinkStyleSheet(*this, window()); }
void qnStyleSheetWindow::Embed() { publishing::Embed(*this, window()); }

void qnStyleSheetWindow::PageSetup()
{
    pageSetup(this);
}

void qnStyleSheetWindow::UpdateColorCoding()
{
    m_editor->UpdateColorCoding();
}

void qnStyleSheetWindow::UpdateStatusBar()
{
    if (!drivesViews())
        return;
    // Asked of the control: the caret may have moved since the editor last took a move in (a drop, an Undo).
    SourceEditControl *control = m_editor->TextEditor();
    m_env->SetStatusBarText(QStringLiteral("CaretPosition"), QStringLiteral("Line %1 Col %2")
                                                                 .arg(control->caretLine() + 1)
                                                                 .arg(control->caretColumn()));
    m_env->SetStatusBarText(QStringLiteral("TypingMode"),
                            control->overwriteMode() ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

// ========================================================================================= context menu

void qnStyleSheetWindow::buildContextMenu()
{
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("mnuCSSPopUp"));
    auto add = [this](const char *name, const char *caption, auto slot) {
        QAction *a = m_contextMenu->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto separator = [this](const char *name) { m_contextMenu->addSeparator()->setObjectName(QLatin1String(name)); };
    add("mnuCSSPopupEditProperty", "Edit Property", [this] { m_host->EditCurrentProperty(); });
    separator("mnuCSSPopUpSeparator1");
    add("mnuCSSPopupNewStatement", "New Statement", [this] { m_host->NewStatement(QString()); });
    add("mnuCSSPopUpEditStatement", "Edit Selector", [this] { m_host->EditStatement(); });
    add("mnuCSSPopupDuplicateStatement", "Duplicate Statement", [this] { m_host->DuplicateStatement(); });
    add("mnuCSSPopupRemoveStatement", "Remove Statement", [this] { m_host->DeleteStatement(); });
    separator("mnuCSSPopUpSeparator2");
    add("mnuCSSPopUpCut", "Cut", [this] { m_editor->Cut(); });
    add("mnuCSSPopUpCopy", "Copy", [this] { m_editor->Copy(); });
    add("mnuCSSPopUpPaste", "Paste", [this] { m_editor->Paste(); });
    separator("mnuCSSPopUpSeparator3");
    add("mnuCSSPopupSelectAll", "Select All", [this] { m_editor->SelectAll(); });
    add("mnuCSSPopUpClear", "Clear", [this] { m_editor->Clear(); });
    giveAccessKeys(m_contextMenu);
}

void qnStyleSheetWindow::UpdateContextualMenu()
{
    auto item = [this](const char *name) { return m_contextMenu->findChild<QAction *>(QLatin1String(name)); };
    const bool selection = m_editor->GetSelectionLength() != 0;
    const bool paste = clipboardHasText();
    const bool text = m_editor->TextEditor()->length() > 0;
    const bool property = !GetCurrentPropertyName().isEmpty();
    item("mnuCSSPopupNewStatement")->setVisible(true);
    for (const char *name : {"mnuCSSPopUpCut", "mnuCSSPopUpCopy", "mnuCSSPopUpClear"})
        item(name)->setVisible(selection);
    item("mnuCSSPopUpPaste")->setVisible(paste);
    for (const char *name : {"mnuCSSPopUpEditStatement", "mnuCSSPopupSelectAll", "mnuCSSPopupRemoveStatement",
                             "mnuCSSPopupDuplicateStatement"})
        item(name)->setVisible(text);
    item("mnuCSSPopupEditProperty")->setVisible(property);
    item("mnuCSSPopUpSeparator1")->setVisible(property);
    item("mnuCSSPopUpSeparator2")->setVisible(paste || selection);
    item("mnuCSSPopUpSeparator3")->setVisible(text);
}

// ============================================================================================ events

bool qnStyleSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_bigChangeCatchUp.pending) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel: {
            // Whatever it reaches (a palette's field, the bar's button, the text) shows the change first. What
            // the views put away on the way is deleted later, so the key or the click still finds its widget.
            const QPointer<QObject> target = watched;
            catchUpWithBigChange();
            if (!target)
                return true;
            break;
        }
        default:
            break;
        }
    }
    SourceEditControl *control = m_editor->TextEditor();
    if (watched == control) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->text().isEmpty())
                m_typedByKey.insert(key->key(), key->text());
            if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
                m_host->DeleteKeyDown();
            // The control switches between inserting and overwriting on Insert: the status bar says which,
            // once it has.
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier)
                QTimer::singleShot(0, this, [this] { UpdateStatusBar(); });
        } else if (event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text().isEmpty() ? m_typedByKey.value(key->key()) : key->text();
            if (!key->isAutoRepeat())
                m_typedByKey.remove(key->key());
            KeyReleased(key->key(), typed);
        }
    } else if (watched == control->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                m_editor->MouseDown = true;
            else if (mouse->button() == Qt::RightButton)
                rightButtonPressed(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // The control handles the release first (a drag ends there); the caret is taken in after it.
                QTimer::singleShot(0, this, [this] { mouseReleased(); });
            }
        } else if (event->type() == QEvent::Drop) {
            // A drag started in the text ends in the drop, and the button's release never reaches the text: the
            // caret the drop leaves after the dropped text is taken in once the control has made the drop, and
            // the views show the text with what was dropped, as after a paste.
            QTimer::singleShot(0, this, [this, revision = m_editor->textRevision()] {
                mouseReleased();
                if (m_editor->textRevision() != revision)
                    showChangeAndFollow();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void qnStyleSheetWindow::rightButtonPressed(const QPoint &at)
{
    // A right-click outside the selection puts the caret where it was made, so the context menu's commands act
    // on the statement and the property under the pointer; one inside the selection keeps it (Cut, Copy).
    SourceEditControl *control = m_editor->TextEditor();
    const long position = control->sci(QsciScintillaBase::SCI_POSITIONFROMPOINT, long(at.x()), long(at.y()));
    const long from = control->sci(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long to = control->sci(QsciScintillaBase::SCI_GETSELECTIONEND);
    if (from != to && position >= from && position <= to)
        return;
    const qsizetype offset = control->offsetOfBytePosition(position);
    SetSelection(offset, offset);
}

void qnStyleSheetWindow::mouseReleased()
{
    m_editor->MouseDown = false;
    // The caret moves of the click were held back while the button was down: take in where it is now.
    m_editor->takeInCaret();
    UpdateStatusBar();
    m_editor->UpdateMenu();
}

// ======================================================================================= update scheduling

void qnStyleSheetWindow::restartTimer(WindowTimer timer)
{
    // Its whole interval, also after it was run out at once (queueLivePreview).
    m_timers[int(timer)]->start(windowTimerInterval(timer));
}

void qnStyleSheetWindow::stopTimer(WindowTimer timer)
{
    m_timers[int(timer)]->stop();
}

bool qnStyleSheetWindow::isTimerActive(WindowTimer timer) const
{
    // The preview's timer stands for the preview until its copy of the sheet is made (away from this thread).
    return m_timers[int(timer)]->isActive() || (timer == WindowTimer::PreviewDelay && m_previewCopies->pending());
}

void qnStyleSheetWindow::selectionChangedEvent()
{
    SelectionChangedEvent(GetSelectionStart());
}

bool qnStyleSheetWindow::NeedsUpdating() const
{
    return m_updates.needsUpdating();
}

void qnStyleSheetWindow::SetNeedsUpdating(bool value)
{
    m_updates.setNeedsUpdating(value);
}

bool qnStyleSheetWindow::SelectorsNeedUpdating() const
{
    return m_updates.selectorsNeedUpdating();
}

void qnStyleSheetWindow::SetSelectorsNeedUpdating(bool value)
{
    m_updates.setSelectorsNeedUpdating(value);
}

bool qnStyleSheetWindow::NeedsPreviewing() const
{
    return m_updates.needsPreviewing();
}

void qnStyleSheetWindow::SetNeedsPreviewing(bool value)
{
    m_updates.setNeedsPreviewing(value);
}

void qnStyleSheetWindow::EnableUpdates()
{
    m_updates.enableUpdates();
}

void qnStyleSheetWindow::DisableUpdates()
{
    m_updates.disableUpdates();
}

void qnStyleSheetWindow::ResetIdleTimer()
{
    m_updates.resetIdleTimer();
}

void qnStyleSheetWindow::UpdateOnIdle()
{
    m_updates.updateOnIdle();
}

void qnStyleSheetWindow::UpdateNow()
{
    m_updates.updateNow();
}

void qnStyleSheetWindow::LivePreview()
{
    m_updates.livePreview();
}

void qnStyleSheetWindow::DisableNextPreview()
{
    m_updates.disableNextPreview();
}

void qnStyleSheetWindow::DoLivePreview()
{
    if (!m_env->IsLivePreviewOn())
        return;
    PreviewNow();
    PreviewCurrentRule();
}

void qnStyleSheetWindow::queueLivePreview()
{
    // The preview's own timer, run out at once: the preview comes in the next turn of the event loop, the timer
    // stands for it until then (a window with a timer running still has work to do), and a change of the text
    // before then puts it off to the pause after that change, as any preview.
    m_timers[int(WindowTimer::PreviewDelay)]->start(0);
}

bool qnStyleSheetWindow::ensureStatementsCurrent()
{
    // The re-split waits for a pause in typing; whatever reads the statement list before then would find the
    // statements where they were before the last keys, and take the caret to be in another statement.
    if (!isTimerActive(WindowTimer::CacheStatementsDelay))
        return false;
    stopTimer(WindowTimer::CacheStatementsDelay);
    CacheStatements();
    if (analysePendingKeys())
        m_document->followCaret(caretNow(), false, true);
    return true;
}

bool qnStyleSheetWindow::cacheStatements()
{
    const quint64 takenUp = m_rulesTakenUp;
    CacheStatements();
    analysePendingKeys();
    // The pause after typing: the views follow what was typed. A change made from a palette or a dialog (the
    // keyboard is elsewhere) leaves them on what the user works with there.
    if (m_editor->TextEditor()->hasFocus() || m_followCaretOnSplit)
        followTypedCaret(caretNow());
    return m_rulesTakenUp != takenUp;
}

void qnStyleSheetWindow::followTypedCaret(qsizetype caret)
{
    // Keys that took the caret into another rule (a rule typed after the one the views hold) bring the views
    // along, whether or not the control reported the caret's move.
    const HeldStatement &held = m_document->heldRule();
    if (held.isHeld() && !(heldRuleFound() && statementAt(caret).start == held.start()))
        followCaretStatement(caret, false);
    else
        m_document->followCaret(caret, false, true);
}

qsizetype qnStyleSheetWindow::caretNow() const
{
    SourceEditControl *control = m_editor->TextEditor();
    return m_editor->XYToCharOffset(control->caretColumn(), control->caretLine());
}

void qnStyleSheetWindow::CacheStatements()
{
    // The document splits again around the last edit when its statements are behind the text; a palette that
    // read it first (shown in a pause of typing) left nothing to do.
    m_document->statements();
}

bool qnStyleSheetWindow::WholeStatementSelected() const
{
    return selectionSpansStatements(m_editor->GetSelectedText());
}

void qnStyleSheetWindow::KeyReleased(int qtKey, const QString &typedText)
{
    // In a big sheet a key does not wait for the whole sheet to be split again: while the re-split waits for the
    // pause in typing, the key is analysed right after it, with the statements as they are then.
    SourceEditControl *control = m_editor->TextEditor();
    if (isTimerActive(WindowTimer::CacheStatementsDelay) && control->textLength() > BigTextCharacters) {
        m_pendingKeys.push_back({qtKey, typedText, control->sci(QsciScintillaBase::SCI_GETCURRENTPOS)});
        return;
    }
    // The control reports caret moves when it next paints; a key released before that has already moved the
    // caret, so the analysis reads where the caret is now.
    analyseReleasedKey(qtKey, typedText, caretNow());
}

bool qnStyleSheetWindow::analysePendingKeys()
{
    if (m_pendingKeys.empty())
        return false;
    const std::vector<PendingKey> keys = std::exchange(m_pendingKeys, {});
    SourceEditControl *control = m_editor->TextEditor();
    for (const PendingKey &key : keys)
        analyseReleasedKey(key.key, key.text, control->offsetOfBytePosition(key.caretBytes));
    return true;
}

void qnStyleSheetWindow::analyseReleasedKey(int qtKey, const QString &typedText, qsizetype caret)
{
    // Only the text around the caret is read: this runs for every key.
    const bool resplit = ensureStatementsCurrent();
    KeyReleaseContext context;
    // The key edited the statement at the caret, which is not yet the one the palettes last followed when the
    // caret has just entered it.
    context.selectorType = qnStyleSheet::GetSelectorType(m_styleSheet->GetSelectorFromSelection(caret));
    // A condition block written in a rule holds declarations, as a rule does.
    if (const qsizetype number = m_styleSheet->GetStatementNumber(caret);
        number > 0 && m_styleSheet->statements().item(number - 1).nested)
        context.selectorType = SelectorType::Type;
    context.cursorInSelector = m_styleSheet->CursorInSelector(caret);
    context.wholeStatementSelected = WholeStatementSelected();
    context.key = classifyReleasedKey(qtKey, typedText);
    if (context.key == ReleasedKey::Separator) {
        const QString declaration = declarationAround(caret - 1);
        context.nameBeforeCaret = declarationName(declaration);
        context.valueBeforeCaret = declarationValue(declaration);
    } else {
        const QString declaration = declarationAround(caret);
        context.nameAtCaret = declarationName(declaration);
        context.valueAtCaret = declarationValue(declaration);
    }
    const KeyReleaseDecision decision = analyseKeyRelease(context, IsValidPropertyValue);
    if (decision.selectorsNeedUpdating)
        m_updates.setSelectorsNeedUpdating(true);
    if (decision.needsUpdating)
        m_updates.setNeedsUpdating(*decision.needsUpdating);
    if (resplit)
        followTypedCaret(caret);
}

void qnStyleSheetWindow::SelectionChangedEvent(qsizetype s)
{
    followCaretStatement(s, false);
}

void qnStyleSheetWindow::followCaretStatement(qsizetype s, bool reload)
{
    if (!drivesViews())
        return;
    stopTimer(WindowTimer::SelectionChangedDelay);
    ensureStatementsCurrent();
    const qsizetype current = GetCurrentStatementNumber(s);
    // The views go on showing the rule they hold while the caret stays in it; they take up the caret's
    // statement once it is another one. The last statement is always taken up afresh; the rules nested in it
    // follow it in the list.
    const StatementList &list = m_styleSheet->statements();
    qsizetype last = list.count() - 1;
    while (last > 0 && list.item(last).nested)
        last = list.item(last).parent;
    const bool sameRule = heldRuleFound() && statementAt(s).start == m_document->heldRule().start();
    const bool takeUp = reload || !sameRule || current > last;
    // The views follow the document: it tells them the place to mark and, taken up, the rule to show.
    m_document->followCaret(s, takeUp);
    if (takeUp && m_env->IsLivePreviewOn())
        PreviewCurrentRule();
    if (takeUp)
        ++m_rulesTakenUp;
    m_editor->caretTakenUp();
    UpdateMenus();
}

bool qnStyleSheetWindow::drivesViews() const
{
    return m_env->IsFrontWindow(const_cast<qnStyleSheetWindow *>(this));
}

void qnStyleSheetWindow::BringViewsUpToDate()
{
    // What the frame shows is the front window's; a window behind it catches up when it comes to the front.
    if (!drivesViews())
        return;
    // A big sheet's views still to catch up with its text (just read, or changed all over) do so first: a write
    // goes to the rule the caret is in now.
    if (m_bigChangeCatchUp.pending)
        catchUpWithBigChange();
    ensureStatementsCurrent();
    const qsizetype caret = GetSelectionStart();
    const bool moved = isTimerActive(WindowTimer::SelectionChangedDelay)
                       || !(heldRuleFound() && statementAt(caret).start == m_document->heldRule().start());
    // Text typed into the rule since the views loaded it (the refresh waits for the idle timer).
    const bool stale = m_updates.needsUpdating();
    if (moved || stale)
        followCaretStatement(caret, stale);
    if (stale || m_updates.selectorsNeedUpdating())
        m_updates.updateOnIdle();
}

void qnStyleSheetWindow::UpdateEditors()
{
    UpdateSelectorsPalette();
    showHeldRuleInViews(SheetDocument::AllRuleViews);
}

void qnStyleSheetWindow::UpdateEditorsOnStyleSheetChange()
{
    showHeldRuleInViews(SheetDocument::AllRuleViews);
    UpdateSelectorsPalette();
}

void qnStyleSheetWindow::UpdatePropertiesEditor()
{
    showHeldRuleInViews(SheetDocument::PropertiesView);
}

void qnStyleSheetWindow::UpdateCorePropertiesToolbar()
{
    showHeldRuleInViews(SheetDocument::BarView);
}

void qnStyleSheetWindow::showHeldRuleInViews(int ruleViews)
{
    // The views read the rule from the document: its statements are brought up to the control's text first (the
    // re-split waits for a pause in typing); the caret it reads from the control at the moment of asking.
    ensureStatementsCurrent();
    m_document->showHeldRule(ruleViews);
}

void qnStyleSheetWindow::UpdateSelectorsPalette()
{
    ensureStatementsCurrent();
    m_document->statementsSplit();
}

// ======================================================================================= where the user is

QString qnStyleSheetWindow::textForQueries() const
{
    return m_editor->GetText();
}

CurrentStatementQueries qnStyleSheetWindow::queriesAt(qsizetype caret, const QString &text) const
{
    return CurrentStatementQueries(*m_styleSheet, text, caret);
}

qsizetype qnStyleSheetWindow::GetCurrentStatementNumber(qsizetype position) const
{
    return m_styleSheet->GetStatementNumber(position);
}

qsizetype qnStyleSheetWindow::GetCurrentStatementStartChar() const
{
    const QString none;
    return queriesAt(GetSelectionStart(), none).GetCurrentStatementStartChar();
}

QString qnStyleSheetWindow::GetCurrentStatement() const
{
    const QString none;
    return queriesAt(GetSelectionStart(), none).GetCurrentStatement();
}

CaretStatement qnStyleSheetWindow::caretStatement() const
{
    return statementAt(GetSelectionStart());
}

CaretStatement qnStyleSheetWindow::statementAt(qsizetype position) const
{
    const QString none;
    return queriesAt(position, none).caretStatement();
}

void qnStyleSheetWindow::splitIfStale()
{
    const QString text = GetText();
    if (m_styleSheet->statements().wholeText() != text) {
        stopTimer(WindowTimer::CacheStatementsDelay);
        CacheStatements();
    }
}

bool qnStyleSheetWindow::heldRuleFound() const
{
    return m_document->heldRuleFound();
}

qsizetype qnStyleSheetWindow::viewPlaceNow() const
{
    return heldRuleFound() ? m_document->heldRule().inside() : GetSelectionStart();
}

qsizetype qnStyleSheetWindow::LastSelectedStatement() const
{
    return m_document->heldRule().isHeld() ? GetCurrentStatementNumber(viewPlaceNow()) : 0;
}

bool qnStyleSheetWindow::CursorInSelector() const
{
    return m_styleSheet->CursorInSelector(GetSelectionStart());
}

void qnStyleSheetWindow::InsertCursorAfterCurrentStatement()
{
    const QString text = textForQueries();
    const qsizetype p = queriesAt(GetSelectionStart(), text).positionAfterCurrentStatement();
    SetSelection(p, p);
}

QStringList qnStyleSheetWindow::GetCurrentSelectors()
{
    const QString none;
    return queriesAt(GetSelectionStart(), none).GetCurrentSelectors();
}

QStringList qnStyleSheetWindow::GetAllClasses() const
{
    return m_document->allClasses();
}

QStringList qnStyleSheetWindow::GetAllIDs() const
{
    return m_styleSheet->GetAllIDs();
}

QStringList qnStyleSheetWindow::GetCurrentColors()
{
    return m_styleSheet->GetAllColors();
}

QStringList qnStyleSheetWindow::GetCurrentFonts()
{
    return m_styleSheet->GetAllFonts();
}

QStringList qnStyleSheetWindow::GetCurrentURLs()
{
    return m_styleSheet->GetAllURLs();
}

QStringList qnStyleSheetWindow::GetStatementProperties(const QString &declarationBlock) const
{
    return qnStyleSheet::GetStatementProperties(declarationBlock);
}

QString qnStyleSheetWindow::GetCurrentPropertyName() const
{
    return qnStyleSheet::GetPropertyName(m_styleSheet->GetPropertyAtSelection(GetSelectionStart()));
}

QString qnStyleSheetWindow::declarationAround(qsizetype position) const
{
    // The editor keeps its copy of the text between changes, and the split shares it: the declaration is then
    // read from the start of its statement, not from the start of the sheet.
    const QString text = textForQueries();
    return queriesAt(position, text).GetCurrentPropertyFromChar(position);
}

QString qnStyleSheetWindow::declarationName(const QString &declaration)
{
    return declaration.isEmpty() ? QString() : qnStyleSheet::GetPropertyName(declaration);
}

QString qnStyleSheetWindow::declarationValue(const QString &declaration)
{
    return declaration.isEmpty() ? QString() : qnStyleSheet::GetPropertyValue(declaration);
}

QString qnStyleSheetWindow::GetCurrentPropertyFromText() const
{
    return declarationAround(GetSelectionStart());
}

QString qnStyleSheetWindow::GetCurrentPropertyFromChar(qsizetype position) const
{
    return declarationAround(position);
}

QString qnStyleSheetWindow::GetCurrentPropertyNameFromText() const
{
    return GetCurrentPropertyNameFromChar(GetSelectionStart());
}

QString qnStyleSheetWindow::GetCurrentPropertyNameFromChar(qsizetype position) const
{
    return declarationName(declarationAround(position));
}

QString qnStyleSheetWindow::GetCurrentPropertyValueFromText() const
{
    return GetCurrentPropertyValueFromChar(GetSelectionStart());
}

QString qnStyleSheetWindow::GetCurrentPropertyValueFromChar(qsizetype position) const
{
    return declarationValue(declarationAround(position));
}

TextFileFormat qnStyleSheetWindow::fileFormat() const
{
    return m_document->fileFormat();
}

bool qnStyleSheetWindow::editsHtmlPage() const
{
    return m_document->isPageStyleElement();
}
