#pragma once

// The program as main() builds it: the main frame with the real style sheet windows and the real properties
// palette, started through the frame's own start-up with a sheet from the command line, shown at the size of a
// common desktop. Settings, the layout file and the sheet live in a temporary folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "platform/DockStudio.h"
#include "model/SheetValueLists.h"
#include "model/ValueLists.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/FrameLifecycle.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"
#include "shell/frmMain.h"

class ProgramFrameFixture : public ::testing::Test
{
protected:
    // The sheet opened from the command line.
    virtual QByteArray sheetText() const
    {
        return "body {\n  font-family: Arial, sans-serif;\n  font-size: 12px;\n  font-weight: normal;\n"
               "  color: #212529;\n  letter-spacing: 1px;\n  line-height: 1.5;\n  text-align: left;\n}\n";
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        setSettingsFilePath(m_folder.filePath(QStringLiteral("settings.ini")));
        SaveSetupWizardCompleted(true);
        SaveAskToMakeDefaultCSSEditor(false);
        const QString sheet = m_folder.filePath(QStringLiteral("sheet.css"));
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sheetText());
        file.close();

        // As main() does, in its order.
        InitValueLists();
        frame = std::make_unique<frmMain>();
        frame->setLayoutFilePath(m_folder.filePath(QStringLiteral("Layouts/current")));
        installStyleSheetWindows(*frame);
        frame->setPaletteFactory(QStringLiteral("qnPropertiesEditor"),
                                 [](QWidget *parent) -> QWidget * { return new qnPropertiesEditor(parent); });
        setFrontStyleSheetProvider([]() -> const qnStyleSheet * {
            auto *window = dynamic_cast<qnStyleSheetWindow *>(activeStyleSheetWindow());
            return window ? &window->styleSheet() : nullptr;
        });
        FrameLifecycle *lifecycle = FrameLifecycle::of(frame.get());
        lifecycle->Form_Load(sheet);
        lifecycle->showFrame();
        lifecycle->RunStartupSteps();
        frame->resize(1400, 900);
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        settle();

        ASSERT_EQ(frame->openDocuments().size(), 1);
        if (!frame->ActiveDocument()) {
            // A frame that did not take up its start-up document as the front one: the sheet is opened again
            // through File > Open, as a user would, so the tests here still act on the front window.
            StyleSheetDocument *first = frame->openDocuments().first();
            ASSERT_NE(first->DockStudioWindow(), nullptr);
            first->DockStudioWindow()->close();
            settle();
            frame->OpenOneStyleSheet(sheet);
            settle();
        }
        ASSERT_EQ(frame->openDocuments().size(), 1);
        window = dynamic_cast<qnStyleSheetWindow *>(frame->ActiveDocument());
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(frame->ActiveDocument(), window);
        palette = qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
        ASSERT_NE(palette, nullptr);
    }

    void TearDown() override
    {
        frame.reset();
        settle();
        setFrontStyleSheetProvider(nullptr);
        setSettingsFilePath(QString());
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    SourceEditControl *control() const { return window->CSSEditor()->TextEditor(); }

    // The caret goes before `token` in the text, and the window takes it up as it does after its delay.
    void moveCaretTo(const QString &token)
    {
        const qsizetype at = window->GetText().indexOf(token);
        ASSERT_GE(at, 0) << token.toStdString();
        window->CacheStatements();
        window->SetSelection(at, at);
        window->SelectionChangedEvent(at);
        settle();
    }

    // The loaded category editor as a widget.
    QWidget *loadedEditor() const
    {
        CategoryEditor *editor = nullptr;
        return palette->GetCurrentEditor(editor) ? editor->asWidget() : nullptr;
    }

    std::unique_ptr<frmMain> frame;
    qnStyleSheetWindow *window = nullptr;
    qnPropertiesEditor *palette = nullptr;

private:
    QTemporaryDir m_folder;
};
