#pragma once

// The program as main() builds it, with the previews in, started on a style sheet that lives in a folder whose
// name holds quotes, blanks and ";", and browsers that are small scripts writing the arguments they get.

#include "../shell/ProgramFixture.h"
#include "PageScript.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "platform/BrowserLauncher.h"
#include "preview/PreviewBrowsers.h"
#include "preview/PreviewFiles.h"
#include "preview/WebBrowserControl.h"
#include "preview/frmPreview.h"
#include "shell/FrameLifecycle.h"
#include "shell/FrameQuestions.h"
#include "shell/HelpLinks.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"

namespace previewtest {

class PreviewFixture : public programtest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        site = tempPath(QStringLiteral("my \"site\"; one"));
        QDir().mkpath(site + QStringLiteral("/css"));
        sheet = writeFile(QStringLiteral("my \"site\"; one/css/main.css"),
                          "body { background-color: rgb(1, 2, 3) }\np { color: red }\n");
        page = writeFile(QStringLiteral("my \"site\"; one/index.html"),
                         "<html><head><title>Home</title></head><body><p>Home page</p></body></html>");
        SavePreviewFile(page);
        SaveAllPreviewFiles({page});
        SetLivePreviewOn(true);
        start(sheet);
        previousLocator = setBrowserLocator([this] {
            ++located;
            return locatorAnswer;
        });
        life = FrameLifecycle::of(program.get());
    }

    void TearDown() override
    {
        DeleteAllOwnTempFiles();
        setBrowserLocator(previousLocator);
        ProgramFixture::TearDown();
        frameDialogs() = FrameDialogs();
    }

    qnStyleSheetWindow *window() const { return dynamic_cast<qnStyleSheetWindow *>(program->ActiveDocument()); }
    frmPreview *palette() const { return dynamic_cast<frmPreview *>(program->FindEditor(QStringLiteral("frmPreview"))); }

    // A stand-in browser: writes each argument it gets on a line of <name>.args beside itself.
    QString browserProgram(const QString &relativePath)
    {
        const QString path = tempPath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The list appears whole (a rename), so a reader never meets it half-written on a busy machine.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\nmv \"$0.part\" \"$0.args\"\n");
        script.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // The arguments a stand-in browser got; empty when it was not started within the wait. They are taken: the
    // next call waits for the next start.
    static QStringList argumentsOf(const QString &program, int waitMs = 30000)
    {
        const QString out = program + QStringLiteral(".args");
        if (!QTest::qWaitFor([&] { return QFileInfo(out).size() > 0; }, waitMs))
            return {};
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray list = f.readAll();
        f.remove();
        return QString::fromUtf8(list).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The program's temporary files in a folder.
    static QStringList tempFilesIn(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("qnTemp*")}, QDir::Files | QDir::Hidden);
    }

    // Runs a script in the page a web pane shows and gives back its result as text.
    static QString evaluate(WebBrowserControl *pane, const QString &script)
    {
        return pagescript::run(pane->view()->page(), script).toString();
    }

    // Waits until the pane shows a page whose body has that background colour.
    static bool showsBackground(WebBrowserControl *pane, const QString &colour, int waitMs = 15000)
    {
        return QTest::qWaitFor(
            [&] {
                return evaluate(pane, QStringLiteral("getComputedStyle(document.body).backgroundColor")) == colour;
            },
            waitMs);
    }

    QString site;
    QString sheet;
    QString page;
    FrameLifecycle *life = nullptr;
    int located = 0;
    QString locatorAnswer;
    BrowserLocator previousLocator;
};

} // namespace previewtest
