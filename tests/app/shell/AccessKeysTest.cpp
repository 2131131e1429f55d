// Every window the program shows, reached as a user reaches it (each command of the menus with a sheet open, and
// the palettes): no two of its controls shown together share an access key.

#include "ProgramFixture.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProgressDialog>

#include "AccessKeyCheck.h"
#include "platform/DockStudio.h"
#include "properties/EditorTable.h"
#include "properties/qnPropertiesEditor.h"
#include "publishing/PublishDialogs.h"
#include "shell/FrameFileCommands.h"
#include "shell/dlgOpenOption.h"

namespace {

using namespace programtest;

// seen holds each window already checked, keyed by object name and title. found gathers one line
// per clash and is reported in a single failure at the end.
class AccessKeys : public ProgramFixture
{
protected:
    // Windows whose texts are Qt's own.
    static bool qtsOwn(const QWidget *window)
    {
        return qobject_cast<const QFileDialog *>(window) || qobject_cast<const QColorDialog *>(window)
            || qobject_cast<const QFontDialog *>(window) || qobject_cast<const QPrintDialog *>(window)
            || qobject_cast<const QPageSetupDialog *>(window) || qobject_cast<const QProgressDialog *>(window);
    }

    // The same dialog reached by several commands is checked once. One class shown under different
    // titles is checked once per title.
    void inspect(QWidget *window)
    {
        if (!window || qtsOwn(window))
            return;
        const QString name = window->objectName() + QLatin1Char('/') + window->windowTitle();
        if (seen.contains(name))
            return;
        seen << name;
        for (const QString &clash : accesskeys::clashes(window))
            found << name + QStringLiteral(": ") + clash;
    }

    // These are the visible top-level windows other than the main window, menus and docks.
    // Comparing them before and after a command shows what the command opened without blocking.
    QList<QWidget *> shownWindows() const
    {
        QList<QWidget *> shown;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != program.get() && !qobject_cast<QMenu *>(widget)
                && !qobject_cast<DockWindow *>(widget))
                shown << widget;
        return shown;
    }

    QStringList seen;
    QStringList found;
};

TEST_F(AccessKeys, NoTwoControlsShownTogetherShareAKey)
{
    const QString sheet = writeFile(QStringLiteral("keys.css"), "body { color: red; }\n.a { margin: 0 }\n");
    start(sheet);

    for (DockWindow *dock : program->dsMain()->dockWindows())
        inspect(dock->widget());
    // The Properties palette with each of its editors.
    auto *properties = program->findChild<qnPropertiesEditor *>();
    ASSERT_NE(properties, nullptr);
    // Each editor shows a different set of controls, so each is shown, allowed to settle, and
    // checked. The check is called directly because inspect would skip the palette after its first
    // editor, as its name would already be in seen.
    for (int editor = 0; editor < kEditorCount; ++editor) {
        properties->ShowEditor(editor);
        settle(20);
        for (const QString &clash : accesskeys::clashes(properties))
            found << QStringLiteral("Properties, editor %1: %2").arg(editor).arg(clash);
    }

    // Commands that end the program or its windows, or that wait on another program.
    const QStringList skipped = {QStringLiteral("miFExit"), QStringLiteral("miFClose")};
    QList<QAction *> commands;
    for (QAction *action : program->dsMain()->menuBar()->actions())
        if (action->menu())
            commands += menuActions(action->menu());

    // trigger() does not return while a command's modal dialog runs its own event loop. This timer
    // fires inside that loop every 20 ms, checks the dialog and then rejects or closes it.
    auto *watch = new QTimer;
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == program.get())
            return;
        inspect(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watch->start();
    // std::as_const keeps the range-for from detaching the list.
    for (QAction *command : std::as_const(commands)) {
        if (!command || !command->isEnabled() || skipped.contains(command->objectName()))
            continue;
        SCOPED_TRACE(command->objectName().toStdString());
        const QList<QWidget *> before = shownWindows();
        command->trigger();
        settle();
        // Windows that appeared during the command are checked and closed, so the next command
        // starts from the same screen.
        for (QWidget *window : shownWindows()) {
            if (before.contains(window))
                continue;
            inspect(window);
            window->close();
        }
        settle();
        // Some commands close the sheet. Reopening it keeps the remaining commands running with a
        // sheet open.
        if (program->openDocuments().isEmpty())
            FrameFileCommands::of(program.get())->OpenOneStyleSheet(sheet);
    }
    // Windows of the first run and of questions no menu command asks.
    for (const auto &dialog : {frameDialogs().WelcomeWizard, frameDialogs().AskToMakeDefaultCSSEditor})
        if (dialog)
            dialog();
    // The timer is stopped only after the first-run dialogs, so it can dismiss any of them that
    // are modal.
    delete watch;
    // These dialogs are built and checked without being shown. shownInWindow looks at hidden state
    // only below the window, so an unshown window's controls still count.
    dlgOpenOption openOption(program.get());
    inspect(&openOption);
    dlgLinkStyleSheet link(sheet, program.get());
    inspect(&link);
    dlgEmbedStyleSheet embed(sheet, program.get());
    inspect(&embed);

    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    // The windows the check must not miss.
    for (const char *window : {"FindReplaceDialog", "dlgGotoLine", "frmOptions", "frmWelcomeWizard"}) {
        // This checks that the walk reached these dialogs. A run that opened none of them would
        // otherwise pass with nothing found.
        const bool reached = std::any_of(seen.cbegin(), seen.cend(),
                                         [&](const QString &name) { return name.startsWith(QLatin1String(window)); });
        EXPECT_TRUE(reached) << window << " in " << seen.join(u',').toStdString();
    }
}

} // namespace
