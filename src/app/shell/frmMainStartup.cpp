#include "shell/FrameLifecycle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <utility>

#include "document/SheetDocument.h"
#include "platform/SingleInstance.h"
#include "shell/FrameCommands.h"
#include "shell/FrameFileCommands.h"
#include "shell/FramePlacement.h"
#include "shell/FittingMessageBox.h"
#include "shell/FrameQuestions.h"
#include "shell/FrontDocumentViews.h"
#include "shell/LivePreviewSetting.h"
#include "shell/MessageReporter.h"
#include "shell/NativePaths.h"
#include "shell/ObjectLookup.h"
#include "shell/SettingsStore.h"
#include "shell/Preferences.h"
#include "shell/StyleSheetDocument.h"
#include "shell/SupportWatcher.h"
#include "shell/TempFiles.h"
#include "preview/PreviewFiles.h"
#include "shell/TextFiles.h"
#include "shell/UnsavedTexts.h"
#include "shell/CommandDispatch.h"
#include "shell/FrameParts.h"
#include "shell/frmMain.h"

namespace {
constexpr int kTypeSelectorFeature = 5;

QString unfinishedStartMessage(const QString &layoutSetAside)
{
    QString message = QStringLiteral("Quenlith did not finish starting last time. This time it starts with the "
                                     "Standard layout of its toolbars and palettes.");
    if (!layoutSetAside.isEmpty())
        message += QStringLiteral("\n\nThe layout it had is kept as \"%1\".").arg(ReadablePath(layoutSetAside));
    return message;
}
} // namespace

FrameLifecycle::FrameLifecycle(frmMain *frame) : QObject(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("FrameLifecycle"));
    frame->installEventFilter(this);
}

FrameLifecycle *FrameLifecycle::of(frmMain *frame)
{
    return framePart<FrameLifecycle>(frame);
}

// ---- loading ------------------------------------------------------------------------------------

void FrameLifecycle::Form_Load(const QStringList &commandLineFiles, SingleInstance *instance)
{
    guardedStep([&] { installFrameCommands(m_frame); });
    guardedStep([] { DeleteTempFilesOfEarlierRuns(); });
    // Before any file is opened: a save that an earlier run did not finish gets its file's old text back.
    guardedStep([] {
        for (const QString &message : RestoreInterruptedSaves())
            ShowMessage(MessageIcon::Exclamation, message);
    });
    if (instance)
        guardedStep([&] { HookMainWindow(instance); });
    m_frame->SettingFontFamily = false;
    m_frame->SettingFontSize = false;
    guardedStep([&] { SetLocation(); });
    // The standard arrangement again, at the frame's real size (a layout file, when there is one, replaces it).
    guardedStep([&] { m_frame->ShowPalettes(); });
    guardedStep([&] { GetWindowActivationList().clear(); });
    guardedStep([&] { m_frame->OpenLayout(); });
    guardedStep([&] { m_frame->OpenPalettes(); });
    guardedStep([&] { FrameCommands::of(m_frame)->SetLivePreview(IsLivePreviewOn()); });
    m_startedWithFile = !commandLineFiles.isEmpty();
    for (const QString &file : commandLineFiles)
        guardedStep([&] { openNamedFile(file); });
    guardedStep([&] {
        if (m_startedWithFile)
            return;
        if (GetSetupWizardCompleted() || !frameDialogs().WelcomeWizard) {
            // On a first run the welcome wizard opens the first document (an empty one when it is cancelled);
            // without the wizard an empty window is where a user starts.
            if (StyleSheetDocument *window = m_frame->OpenNewStyleSheet(QString()))
                m_emptyStartPane = window->DockStudioWindow();
        }
    });
    guardedStep([&] { FrameCommands::of(m_frame)->SetupPreviewBrowsers(); });
}

void FrameLifecycle::SetLocation()
{
    const StoredFramePlacement placement = ReadFramePlacement();
    if (placement.maximizedKnown && placement.maximized) {
        // Most of the screen is the frame's normal size: what it shows when the window manager does not
        // maximise a window before it is mapped, and what un-maximising it gives.
        placeOnMostOfTheScreen();
        m_frame->setWindowState(m_frame->windowState() | Qt::WindowMaximized);
        return;
    }
    const double dpiX = m_frame->logicalDpiX();
    const double dpiY = m_frame->logicalDpiY();
    QRect rect(m_frame->pos(), m_frame->size());
    if (placement.left)
        rect.moveLeft(TwipsToPixels(*placement.left, dpiX));
    if (placement.top)
        rect.moveTop(TwipsToPixels(*placement.top, dpiY));
    if (placement.width)
        rect.setWidth(qMax(1, TwipsToPixels(*placement.width, dpiX)));
    if (placement.height)
        rect.setHeight(qMax(1, TwipsToPixels(*placement.height, dpiY)));
    if (!placement.left && !placement.top && !placement.width && !placement.height)
        return;

    // A position stored on a screen that is gone (or a changed arrangement) must not put the frame out of reach.
    QList<QRect> areas;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        areas << screen->availableGeometry();
    rect = KeepOnScreen(rect, areas);
    m_frame->setWindowState(m_frame->windowState() & ~Qt::WindowMaximized);
    m_frame->move(rect.topLeft());
    m_frame->resize(rect.size());
}

void FrameLifecycle::placeOnMostOfTheScreen()
{
    QRect area = m_firstStartArea;
    if (area.isEmpty()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    if (area.isEmpty())
        return;
    const QRect first = FirstStartFrameRect(area);
    m_frame->move(first.topLeft());
    m_frame->resize(first.size());
}

void FrameLifecycle::showFrame()
{
    m_floatingAfterStart.clear();
    const QList<DockWindow *> docks = m_frame->dsMain()->dockWindows();
    for (DockWindow *dock : docks) {
        guardedStep([&] {
            if (dock->isFloating() && !dock->isHidden()) {
                m_floatingAfterStart << dock;
                dock->hide();
            }
        });
    }
    if (m_frame->windowState() & Qt::WindowMaximized) {
        // A window manager may drop a maximised state asked for before the window is on the screen (openbox
        // does, and the frame then opens at its normal size): the frame is shown at its normal size and
        // maximised as soon as it is on the screen, as a click on its maximise button would.
        m_frame->setWindowState(m_frame->windowState() & ~Qt::WindowMaximized);
        m_frame->show();
        QWindow *window = m_frame->windowHandle();
        if (window && !window->isExposed()) {
            m_maximiseWhenShown = window;
            window->installEventFilter(this);
        } else {
            m_frame->setWindowState(m_frame->windowState() | Qt::WindowMaximized);
        }
    } else {
        m_frame->show();
    }
    guardedStep([&] { bringFloatingPalettesForward(); });
    // The sheet opened at start-up was activated before its palettes could be seen, so the previews showed
    // nothing: now they can, they show it (or, with no sheet, the preview page on its own).
    guardedStep([&] { m_frame->commandDispatch()->followFrontWindow(); });
}

void FrameLifecycle::bringFloatingPalettesForward()
{
    // A palette floated at the last exit comes back where it was, as long as that is on a screen now, and in
    // front of the frame: a frame shown (or maximised) after it would cover it.
    QList<QRect> areas;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        areas << screen->availableGeometry();
    const QList<DockWindow *> docks = m_frame->dsMain()->dockWindows();
    for (DockWindow *dock : docks) {
        if (!dock->isFloating() || dock->isHidden())
            continue;
        if (!areas.isEmpty()) {
            const QRect kept = KeepOnScreen(dock->geometry(), areas);
            if (kept != dock->geometry())
                dock->setGeometry(kept);
        }
        dock->raise();
    }
}

void FrameLifecycle::RunStartupSteps()
{
    // What was typed into the sheet a start has opened before a question of the start is up goes into it: taken
    // in first, as a modal window would have the keys for the window under it dropped.
    if (m_startedWithFile)
        guardedStep([] { QCoreApplication::processEvents(); });
    // One message says what could not be read and was reset, and where the damaged files were put.
    guardedStep([&] {
        const QString reset =
            SettingsResetMessage(m_settingsRepair, m_frame->layoutReset(), m_frame->layoutSetAside());
        if (!reset.isEmpty())
            ShowMessage(MessageIcon::Exclamation, reset);
    });
    guardedStep([&] {
        if (m_frame->lastStartUnfinished())
            ShowMessage(MessageIcon::Exclamation, unfinishedStartMessage(m_frame->layoutSetAside()));
    });
    guardedStep([&] { OfferUnsavedTexts(); });
    // Until the set-up is completed, at every start: also one with a file named (a user who only ever opens files
    // from the file manager), over the sheet the frame has opened.
    if (!GetSetupWizardCompleted()) {
        if (const auto &wizard = frameDialogs().WelcomeWizard)
            guardedStep(wizard);
    }
    // Read again: the wizard may have changed them.
    guardedStep([&] { FrameCommands::of(m_frame)->SetLivePreview(GetLivePreviewOn()); });
    guardedStep([&] { m_frame->SetUpAutoSelectEditors(); });
    guardedStep([] { ShowSupportWarnings(kTypeSelectorFeature); });
    // With a sheet in front the watcher goes back to the feature at its caret, where the other views show the
    // statement: they may have caught up with the caret before this step (a palette shown during the start makes
    // them), and nothing else would tell the watcher again.
    guardedStep([&] {
        if (FrontDocumentViews *views = m_frame->frontDocumentViews())
            views->showSupportAtCaret();
    });
    // Last: the wizard, when finished, may have made the program the default editor already.
    if (GetAskToMakeDefaultCSSEditor()) {
        if (const auto &question = frameDialogs().AskToMakeDefaultCSSEditor)
            guardedStep(question);
    }
    // The palettes that float come back beside the frame, which stays in front: a window manager may hand the
    // focus to each new window, and the keys typed as the frame shows would go into a palette's list. Until the
    // frame is in front again, keys that reach such a palette go on into the sheet's text.
    for (const QPointer<DockWindow> &dock : std::exchange(m_floatingAfterStart, {})) {
        if (!dock)
            continue;
        guardedStep([&] {
            dock->show();
            m_keysForTheFrame << dock.data();
        });
    }
    if (!m_keysForTheFrame.isEmpty()) {
        // Also when the frame is in front now: the window manager may hand such a palette the focus a moment later.
        qApp->installEventFilter(this);
        guardedStep([&] { m_frame->activateWindow(); });
    }
    guardedStep([&] { bringFloatingPalettesForward(); });
    // The start is over when its steps are: once what they left for the event loop has run too (the layout laid
    // out at the frame's size, which a frame still to be maximised does once it is on the screen).
    if (m_maximiseWhenShown)
        m_finishStartWhenMaximised = true;
    else
        finishStartSoon();
}

void FrameLifecycle::finishStartSoon()
{
    QTimer::singleShot(0, m_frame, [frame = m_frame] { guardedStep([&] { frame->startFinished(); }); });
}

// ---- closing ------------------------------------------------------------------------------------

bool FrameLifecycle::Form_QueryUnload()
{
    // By pane, so a window that goes away while an earlier one is asked is not reached.
    QList<QPointer<DocumentPane>> panes;
    const QList<DocumentPane *> all = m_frame->dsMain()->documents();
    for (DocumentPane *pane : all)
        panes << pane;
    for (const QPointer<DocumentPane> &pane : panes) {
        StyleSheetDocument *window = frmMain::documentOf(pane.data());
        if (!window)
            continue;
        bool mayClose = false;
        // A window whose changes the user is asked about is the one in front while asked: its name in the
        // question and the text behind it agree.
        if (window->IsDirty() && pane)
            pane->activate();
        try {
            mayClose = window->DoHide();
        } catch (...) {
            // A window that cannot answer keeps the program open: its text is not thrown away unasked.
            mayClose = false;
        }
        if (!mayClose) {
            // The program stays, and every window with it as it was: an answer No given to an earlier window
            // was for a quit that did not happen. The windows asked before this one agreed and put their tools
            // away: the tools come back from the window in front.
            for (const QPointer<DocumentPane> &asked : panes) {
                if (StyleSheetDocument *earlier = asked ? frmMain::documentOf(asked.data()) : nullptr)
                    guardedStep([&] { earlier->KeepAfterClose(); });
            }
            m_frame->commandDispatch()->followFrontWindow();
            return false;
        }
    }
    UnhookMainWindow();
    return true;
}

void FrameLifecycle::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;

    guardedStep([] {
        if (QWidget *options = FindLoadedForm(QStringLiteral("frmTypeAheadOptions")))
            options->close();
    });

    guardedStep([&] {
        const Qt::WindowStates state = m_frame->windowState();
        if (state & Qt::WindowMinimized)
            return;  // the position of an earlier exit stays
        const bool maximized = state & Qt::WindowMaximized;
        // A maximised frame keeps the size it had before, so un-maximising it next time gives that back.
        QRect rect(m_frame->pos(), m_frame->size());
        if ((maximized || state & Qt::WindowFullScreen) && m_frame->normalGeometry().isValid())
            rect = m_frame->normalGeometry();
        const double dpiX = m_frame->logicalDpiX();
        const double dpiY = m_frame->logicalDpiY();
        SaveFramePlacement(PixelsToTwips(rect.x(), dpiX), PixelsToTwips(rect.y(), dpiY),
                           PixelsToTwips(rect.width(), dpiX), PixelsToTwips(rect.height(), dpiY), maximized);
    });
    // A settings write that failed says so now, over the frame: a message left for the event loop would come
    // after the frame has gone, with nothing left to end the run once it is answered.
    sayWaitingMessages();

    guardedStep([&] {
        QString cause;
        if (m_frame->SaveLayout(&cause) || cause.isEmpty())
            return;
        // Ended by a signal, nobody is there to read a message: the log says it.
        if (m_quitting)
            qWarning("%s", qPrintable(m_frame->layoutNotSavedMessage(cause)));
        else
            ShowMessage(MessageIcon::Exclamation, m_frame->layoutNotSavedMessage(cause));
    });
    // An end the program chose: its start, too, came to its end.
    guardedStep([&] { m_frame->startFinished(); });
    // A floating palette is a window of its own: left shown, it would stay on the screen, empty, after the
    // frame has gone and keep the program running. Where it floats is in the layout just saved.
    const QList<DockWindow *> floating = m_frame->dsMain()->dockWindows();
    for (DockWindow *dock : floating) {
        guardedStep([&] {
            if (dock->isFloating())
                dock->hide();
        });
    }

    // Their owners were asked in the close request; nothing is saved here.
    const QList<DocumentPane *> panes = m_frame->dsMain()->documents();
    for (DocumentPane *pane : panes)
        guardedStep([&] { delete pane; });
    const QList<DockWindow *> docks = m_frame->dsMain()->dockWindows();
    for (DockWindow *dock : docks) {
        guardedStep([&] {
            if (QWidget *form = dock->widget()) {
                dock->setWidget(nullptr);
                delete form;
            }
        });
    }

    guardedStep([] { DeleteLastPreviewCSSFile(); });
    guardedStep([] { DeleteLastPreviewHTMLFile(); });
    guardedStep([] {
        DeleteFileIfExists(GetLastCurrentRulePreviewFile());
        SaveLastCurrentRulePreviewFile(QString());
    });
    guardedStep([] { PurgeFilesToDelete(); });
    // Whatever temporary files of the program are still about (those of browser previews) go as well.
    guardedStep([] { DeleteAllOwnTempFiles(); });
    // What the steps above left to be written later is written now, and what could not be is said while the
    // frame is still there.
    guardedStep([] { FlushPendingSettings(); });
    sayWaitingMessages();
    emit unloaded();
}

void FrameLifecycle::sayWaitingMessages()
{
    guardedStep([&] {
        // Ended by a signal, nobody is there to read a message: the log says it.
        if (m_quitting) {
            for (const QString &text : TakeWaitingMessages())
                qWarning("%s", qPrintable(text));
        } else {
            ShowWaitingMessages();
        }
    });
}

void FrameLifecycle::QuitWithoutAsking()
{
    // A question open now runs its own event loop inside the code that asked it: it is answered Cancel, and the
    // program ends once that code has returned.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(10, this, &FrameLifecycle::QuitWithoutAsking);
        return;
    }
    if (m_quitting)
        return;
    m_quitting = true;
    guardedStep([&] { UnhookMainWindow(); });
    // What is not saved is not saved: the user did not choose where it should go. Its text is kept aside in the
    // program's own folder for the next start to offer back; the user's files are not touched.
    for (StyleSheetDocument *window : m_frame->openDocuments())
        guardedStep([&] {
            if (window->IsDirty())
                keepUnsavedText(window);
            window->SetIsDirty(false);
        });
    Form_Unload();
    m_frame->close();
    QCoreApplication::exit(0);
}

bool FrameLifecycle::forwardKeyToTheFrame(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        break;
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *palette = widget ? qobject_cast<DockWindow *>(widget->window()) : nullptr;
    if (!palette || !m_keysForTheFrame.contains(palette))
        return false;
    // Keys go to the palette's focus widget (or the palette itself when it has none).
    if (widget != (palette->focusWidget() ? palette->focusWidget() : palette))
        return false;
    QWidget *target = m_frame->focusWidget() ? m_frame->focusWidget() : m_frame;
    const auto *key = static_cast<QKeyEvent *>(event);
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                   key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count(), key->device());
    QCoreApplication::sendEvent(target, &copy);
    if (event->type() == QEvent::ShortcutOverride && copy.isAccepted())
        event->accept();
    return true;
}

bool FrameLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_keysForTheFrame.isEmpty()) {
        // The frame in front, or the user's own click anywhere: from then on keys go where the focus is.
        if ((watched == m_frame && event->type() == QEvent::WindowActivate)
            || event->type() == QEvent::MouseButtonPress) {
            m_keysForTheFrame.clear();
            qApp->removeEventFilter(this);
        } else if (event->type() == QEvent::WindowActivate && qobject_cast<DockWindow *>(watched)
                   && m_keysForTheFrame.contains(static_cast<DockWindow *>(watched))) {
            // Such a palette was handed the front by the window manager, not by the user: the frame goes on.
            m_frame->activateWindow();
        } else if (forwardKeyToTheFrame(watched, event)) {
            return true;
        }
    }
    if (watched == m_maximiseWhenShown && event->type() == QEvent::Expose && m_maximiseWhenShown->isExposed()) {
        m_maximiseWhenShown->removeEventFilter(this);
        m_maximiseWhenShown = nullptr;
        // After the exposure has been handled: the window is mapped by then, so the request reaches the window
        // manager as a change of a shown window's state.
        QMetaObject::invokeMethod(
            m_frame,
            [this, frame = m_frame] {
                frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
                bringFloatingPalettesForward();
                if (std::exchange(m_finishStartWhenMaximised, false))
                    finishStartSoon();
            },
            Qt::QueuedConnection);
        return false;
    }
    if (watched == m_frame && event->type() == QEvent::Close) {
        bool mayClose = false;
        try {
            mayClose = m_unloaded || Form_QueryUnload();
        } catch (...) {
            mayClose = false;
        }
        if (!mayClose) {
            event->ignore();
            return true;
        }
        Form_Unload();
        return false;
    }
    return QObject::eventFilter(watched, event);
}

// ---- hand-over ----------------------------------------------------------------------------------

void FrameLifecycle::HookMainWindow(SingleInstance *instance)
{
    if (!instance || m_instance == instance)
        return;
    m_instance = instance;
    connect(instance, &SingleInstance::fileHandedOver, this, &FrameLifecycle::receiveHandOver);
    instance->listen();
}

void FrameLifecycle::UnhookMainWindow()
{
    if (!m_instance)
        return;
    disconnect(m_instance, &SingleInstance::fileHandedOver, this, &FrameLifecycle::receiveHandOver);
    m_instance->close();
    m_instance.clear();
}

void FrameLifecycle::receiveHandOver(const QString &path)
{
    if (QApplication::activeModalWidget() || !m_waitingHandOvers.isEmpty()) {
        m_waitingHandOvers << path;
        if (!m_handOverWait) {
            m_handOverWait = new QTimer(this);
            m_handOverWait->setInterval(100);
            connect(m_handOverWait, &QTimer::timeout, this, &FrameLifecycle::openWaitingHandOvers);
        }
        m_handOverWait->start();
        return;
    }
    openHandOver(path);
}

void FrameLifecycle::openWaitingHandOvers()
{
    if (QApplication::activeModalWidget())
        return;
    m_handOverWait->stop();
    // Each file in turn; one that asks a question of its own (a page's open option) holds the rest back again.
    while (!m_waitingHandOvers.isEmpty()) {
        if (QApplication::activeModalWidget()) {
            m_handOverWait->start();
            return;
        }
        openHandOver(m_waitingHandOvers.takeFirst());
    }
}

void FrameLifecycle::openHandOver(const QString &path)
{
    try {
        // Only what a second start of this program would send: a file the user can open, never a folder, a
        // device or a path relative to some other process's folder. A file named that cannot be opened is said
        // so, as one named on the command line is: the user is waiting for it.
        if (!path.isEmpty() && !QDir::isAbsolutePath(path))
            ShowMessage(MessageIcon::Critical,
                        CannotOpenFileMessage(path, QStringLiteral("its path does not start at the root folder")));
        else if (const QString cause = path.isEmpty() ? QString() : UnreadableFileCause(path); !cause.isEmpty())
            ShowMessage(MessageIcon::Critical, CannotOpenFileMessage(path, cause));
        else if (!path.isEmpty())
            openNamedFile(path);
    } catch (...) {
    }
    bringToFront();
}

void FrameLifecycle::bringToFront()
{
    if (m_frame->windowState() & Qt::WindowMinimized)
        m_frame->setWindowState((m_frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_frame->show();
    m_frame->raise();
    m_frame->activateWindow();
}

void FrameLifecycle::openNamedFile(const QString &path)
{
    // A file named when the program was started is listed with the recent files, as one chosen in the Open
    // dialog is, once a window shows it.
    FrameFileCommands *files = FrameFileCommands::of(m_frame);
    files->OpenOneStyleSheet(path);
    const QString clean = CleanPath(path);
    for (StyleSheetDocument *window : m_frame->openDocuments()) {
        if (window->GetFile() == clean || SameFileOnDisk(window->GetFile(), clean)) {
            files->AddToRecentFiles(path);
            break;
        }
    }
}

// ---- unsaved text of an earlier run ------------------------------------------------------------

namespace {
// Whether the window's document is a page's style element (saved back into the page), as its document says.
bool isPageStyleElement(StyleSheetDocument *window)
{
    const SheetDocument *document = window->sheetDocument();
    return document && document->isPageStyleElement();
}
} // namespace

void FrameLifecycle::keepUnsavedText(StyleSheetDocument *window)
{
    UnsavedText unsaved;
    unsaved.path = window->GetFile();
    unsaved.kind = isPageStyleElement(window) ? UnsavedTextKind::PageStyleElement : UnsavedTextKind::StyleSheet;
    unsaved.time = QDateTime::currentDateTimeUtc();
    unsaved.caption = window->caption();
    unsaved.text = window->GetText();
    // Nobody is there to be told: the end goes on, and the log says what was lost.
    if (QString cause; !KeepUnsavedText(unsaved, &cause))
        qWarning("Quenlith could not keep the unsaved text of %s: %s", qPrintable(unsaved.caption),
                 qPrintable(cause));
}

void FrameLifecycle::OfferUnsavedTexts()
{
    KeptUnsavedTexts kept;
    for (const QString &message : kept.messages())
        ShowMessage(MessageIcon::Exclamation, message);
    if (kept.texts().isEmpty())
        return;
    switch (frameQuestions().AskYesNoCancel(m_frame, UnsavedTextsQuestion(kept.texts()))) {
    case YesNoCancel::Cancel:
        return;  // kept for the next start
    case YesNoCancel::No:
        for (qsizetype i = 0; i < kept.texts().size(); ++i)
            kept.remove(i);
        return;
    case YesNoCancel::Yes:
        break;
    }
    for (qsizetype i = 0; i < kept.texts().size(); ++i) {
        // A text whose window could not be made stays in the store, for the next start.
        guardedStep([&] {
            if (reopenUnsavedText(kept.texts()[i])) {
                kept.remove(i);
                closeEmptyStartWindow();
            }
        });
    }
    m_frame->refreshDocumentCaptions();
}

void FrameLifecycle::closeEmptyStartWindow()
{
    // The empty window a start opens is where a user starts without a text; a text given back is where the
    // user goes on. Closed only as it was opened: untouched, without a file.
    const QPointer<DocumentPane> pane = std::exchange(m_emptyStartPane, nullptr);
    StyleSheetDocument *window = pane ? frmMain::documentOf(pane.data()) : nullptr;
    if (window && !window->IsDirty() && window->GetFile().isEmpty() && window->GetText().isEmpty())
        m_frame->dsMain()->closeDocument(pane.data());
}

bool FrameLifecycle::reopenUnsavedText(const UnsavedText &unsaved)
{
    if (UnsavedTextHasItsFile(unsaved)) {
        // The file as it is on disk, then the text as a change: an undo shows the disk's text, a save writes
        // this one.
        StyleSheetDocument *window = FrameFileCommands::of(m_frame)->OpenFileWindow(unsaved.path);
        if (window && window->GetFile() == unsaved.path &&
            isPageStyleElement(window) == (unsaved.kind == UnsavedTextKind::PageStyleElement)) {
            window->PutTextAsChange(unsaved.text);
            return true;
        }
        // A window that shows the file otherwise (a page that no longer reads as one): the text must not go into
        // it, where a save would write it over something else.
    }
    StyleSheetDocument *window = m_frame->OpenNewStyleSheet(unsaved.text);
    if (!window)
        return false;
    // An untitled window keeps the name it is given now; the text of a file that is gone says where it came from.
    if (!unsaved.path.isEmpty()) {
        if (QWidget *widget = window->asWidget())
            widget->setWindowTitle(UnsavedTextOrphanCaption(unsaved));
        window->NotifyStateChanged();
    }
    return true;
}

// ---- helpers of start-up ------------------------------------------------------------------------

QString absoluteCommandLinePath(const QString &path)
{
    return AbsolutePathAsGiven(path);
}

void installFrameMessageBoxes(frmMain *frame)
{
    QPointer<frmMain> owner(frame);
    setMessageHandler([owner](MessageIcon icon, const QString &text) {
        QMessageBox::Icon boxIcon = QMessageBox::Information;
        if (icon == MessageIcon::Critical)
            boxIcon = QMessageBox::Critical;
        else if (icon == MessageIcon::Exclamation)
            boxIcon = QMessageBox::Warning;
        ShowFittingMessageBox(owner.data(), boxIcon, frmMain::applicationTitle(), text);
    });
}
