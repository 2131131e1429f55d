#pragma once
// The program as main() builds it with one sheet open from its file, the statements, properties and support
// palettes shown: the caret put as a click puts it, Edit answered with OK, the text saved with Ctrl+S and read back.

#include "../shell/ProgramFixture.h"
#include "WindowSettle.h"

#include <QPushButton>

#include "properties/qnPropertiesEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/ObjectLookup.h"

namespace programtest {

class SheetInProgram : public ProgramFixture
{
protected:
    // Opens the sheet with the palettes shown and the caret at "|", put there as a click puts it.
    void open(const QString &marked, const QString &name)
    {
        QString text = marked;
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        text.remove(caret, 1);
        path = writeFile(name, text.toUtf8());
        if (!program) {
            start(path);
            for (const char *dock : {"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport"})
                program->dsMain()->setDockWindowVisible(QLatin1String(dock), true);
            trigger("miWInfoFloater");   // Window > Info, which shows the page of the feature at the caret
        } else {
            program->OpenOneStyleSheet(path);
        }
        window = active();
        ASSERT_NE(window, nullptr);
        editorOf(window)->setFocus();
        waitForTimers();
        caretTo(caret);
    }
    void caretTo(qsizetype offset)
    {
        ASSERT_TRUE(ClickCaretTo(window, offset));
        settle();
    }
    void waitForTimers()
    {
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        settle();
    }
    QString caption(const char *dock) const { return program->dsMain()->dockWindowCaption(QLatin1String(dock)); }

    // Edit on the statement at the caret, from the statements palette; the dialog that opens is answered with a
    // click on OK. Gives the dialog's name, "" when none opened.
    QString editAndPressOk()
    {
        auto *palette =
            qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
        QAction *edit = palette ? palette->tool(QStringLiteral("miSEdit")) : nullptr;
        if (!edit || !edit->isEnabled())
            return QString();
        QString opened;
        withModalDialog(
            [&](QDialog *dialog) {
                opened = dialog->objectName();
                auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OK"));
                if (ok && ok->isEnabled()) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else {
                    ADD_FAILURE() << "OK is not enabled in " << opened.toStdString();
                    dialog->reject();
                }
            },
            [&] { edit->trigger(); });
        waitForTimers();
        return opened;
    }
    QString savedText()
    {
        QApplication::setActiveWindow(program.get());
        editorOf(window)->setFocus();
        QTest::keyClick(editorOf(window), Qt::Key_S, Qt::ControlModifier);
        waitForTimers();
        return QString::fromUtf8(readFile(path));
    }

    qnPropertiesEditor *propertiesPalette() const
    {
        return qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
    }

    qnStyleSheetWindow *window = nullptr;
    QString path;
};

} // namespace programtest
