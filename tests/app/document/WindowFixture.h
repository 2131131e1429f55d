#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "WindowTestSupport.h"
#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "model/qnStyleSheet.h"
#include "shell/FrontDocumentViews.h"
#include "shell/MessageReporter.h"

// A window with both palettes loaded and visible, in a temporary folder of files.
class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHandler = setMessageHandler([this](MessageIcon, const QString &text) { messages << text; });
        properties.show();
        selectors.show();
        env.forms.insert(properties.objectName(), &properties);
        env.forms.insert(selectors.objectName(), &selectors);
        window = std::make_unique<WindowUnderTest>(&env, log);
        // The palettes follow the window's document, as the frame's follow the front one. Their catching up with
        // it as they begin is the frame's doing, not the window's: the log keeps only what the window caused.
        const qsizetype logged = log.calls.size();
        views.follow(window->sheetDocument());
        log.calls.resize(logged);
        window->resize(600, 400);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        setMessageHandler(previousHandler);
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path(name);
    }
    static QByteArray readFile(const QString &file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    SourceEditControl *control() const { return window->CSSEditor()->TextEditor(); }
    // Puts the caret at an offset the way a user would (not through SetSelection, which the window makes itself).
    void caretTo(qsizetype offset)
    {
        int line = 0, column = 0;
        line = window->CSSEditor()->CharOffsetToRow(offset);
        column = window->CSSEditor()->CharOffsetToColumn(offset);
        control()->setCaret(column, line);
        // The control reports the move when it next paints, which a busy machine may put off: wait until the
        // window's editor has taken in where the caret is now.
        EXPECT_TRUE(QTest::qWaitFor([this] { return caretReported(); }, kWaitMs)) << "the caret move was never reported";
    }
    // The editor has taken in the caret where it is (the control reports a move when it paints).
    bool caretReported() const
    {
        return window->CSSEditor()->LastCaretX == control()->caretColumn()
               && window->CSSEditor()->LastCaretY == control()->caretLine();
    }
    // How long a test waits for something the window is bound to do: far longer than any of its delays, so that
    // only a fault, never a busy machine, runs it out.
    static constexpr int kWaitMs = 30000;
    void type(const QString &keys) { QTest::keyClicks(control(), keys); }

    QTemporaryDir dir;
    CallLog log;
    FakeEnvironment env{log};
    FakePropertiesPalette properties{log};
    FakeSelectorPalette selectors{log};
    FrontDocumentViews views{env};
    std::unique_ptr<WindowUnderTest> window;
    QStringList messages;
    MessageHandler previousHandler;
};
