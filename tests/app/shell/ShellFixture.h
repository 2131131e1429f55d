#pragma once

// A shown frame whose style sheet windows are small stand-ins that keep a file, a text and a changed state, and
// record what the frame asked of them; the frame's questions and messages are answered and recorded here.

#include "FrameFixture.h"

#include <QFile>
#include <QStringList>

#include <deque>
#include <functional>

#include "shell/FrameQuestions.h"
#include "shell/MessageReporter.h"
#include "shell/StyleSheetDocument.h"

// In a namespace of their own: other tests of this program have classes of the same names.
namespace shelltest {

// What every stand-in window reports, in order: "Save style_sheet_1.css", "DoHide style_sheet_2.css", ...
struct WindowLog {
    QStringList calls;
    // Answers of the save-before-closing question, in order: true saves (or discards), false cancels. With no
    // answer left the window may close.
    std::deque<bool> closeAnswers;
    // Names given in the save dialog of a window without a file, in order; "" cancels.
    std::deque<QString> saveNames;
};

class ShellRecordingWindow : public QWidget, public StyleSheetDocument
{
public:
    explicit ShellRecordingWindow(WindowLog &log) : m_log(log) {}

    void SetText(const QString &text) override { m_text = text; }
    QString GetText() override { return m_text; }
    QString GetFile() override { return m_file; }
    bool IsDirty() override { return m_dirty; }
    void SetIsDirty(bool dirty) override { m_dirty = dirty; }
    void OpenStyleSheet(const QString &path) override
    {
        record(QStringLiteral("OpenStyleSheet"));
        m_file = path;
        QFile file(path);
        m_text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        m_dirty = false;
        setWindowTitle(path);
    }
    void NewStyleSheetFromTemplate(const QString &path) override
    {
        record(QStringLiteral("NewStyleSheetFromTemplate ") + path);
    }
    void Save() override
    {
        record(QStringLiteral("Save"));
        if (m_file.isEmpty()) {
            const QString name = m_log.saveNames.empty() ? QString() : m_log.saveNames.front();
            if (!m_log.saveNames.empty())
                m_log.saveNames.pop_front();
            if (name.isEmpty())
                return;
            m_file = name;
        }
        m_dirty = false;
    }
    void SaveAs() override { record(QStringLiteral("SaveAs")); }
    bool DoHide() override
    {
        record(QStringLiteral("DoHide"));
        if (!m_dirty || m_log.closeAnswers.empty())
            return true;
        const bool answer = m_log.closeAnswers.front();
        m_log.closeAnswers.pop_front();
        return answer;
    }
    void UpdateColorCoding() override { record(QStringLiteral("UpdateColorCoding")); }
    void FormatStyleSheetText() override { record(QStringLiteral("FormatStyleSheetText")); }
    void PreviewNow() override { record(QStringLiteral("PreviewNow")); }
    void PreviewCurrentRule() override { record(QStringLiteral("PreviewCurrentRule")); }
    void PreviewInOther(const QString &browser) override { record(QStringLiteral("PreviewInOther ") + browser); }
    void Embed() override { record(QStringLiteral("Embed")); }
    void PrintStyleSheet() override { record(QStringLiteral("PrintStyleSheet")); }
    void OpenLinkWizard() override { record(QStringLiteral("OpenLinkWizard")); }
    void OpenNavbarWizard() override { record(QStringLiteral("OpenNavbarWizard")); }

private:
    void record(const QString &call) { m_log.calls << call + QLatin1Char(' ') + windowTitle(); }

    WindowLog &m_log;
    QString m_text;
    QString m_file;
    bool m_dirty = false;
};

class ScriptedQuestions : public FrameQuestions
{
public:
    QString AskOpenFileName(QWidget *, const QString &title, const QString &filter) override
    {
        asked << QStringLiteral("open: ") + title + QStringLiteral(" | ") + filter;
        startFolders << fileDialogStartFolder();
        return take(openNames, QString());
    }
    QString AskSaveFileName(QWidget *, const QString &title, const QString &, const QString &) override
    {
        asked << QStringLiteral("save: ") + title;
        startFolders << fileDialogStartFolder();
        const QString path = take(saveNames, QString());
        rememberDialogFolder(path);
        return path;
    }
    int GetHTMLOpenOption(QWidget *) override
    {
        asked << QStringLiteral("html");
        return take(htmlOptions, 0);
    }
    bool PageSetup(QWidget *) override
    {
        asked << QStringLiteral("page setup");
        return true;
    }

    QString AskFolder(QWidget *, const QString &prompt) override
    {
        asked << QStringLiteral("folder: ") + prompt;
        return take(folders, QString());
    }
    bool ConfirmOkCancel(QWidget *, const QString &question) override
    {
        asked << QStringLiteral("confirm: ") + question;
        return take(confirmations, false);
    }
    bool ConfirmOkCancelDefaultCancel(QWidget *parent, const QString &question) override
    {
        return ConfirmOkCancel(parent, question);
    }
    // Unanswered, the question is cancelled, as its close box does.
    YesNoCancel AskYesNoCancel(QWidget *, const QString &question) override
    {
        asked << QStringLiteral("yes/no/cancel: ") + question;
        return take(yesNoCancel, YesNoCancel::Cancel);
    }

    std::deque<QString> openNames;
    std::deque<QString> saveNames;
    std::deque<QString> folders;
    std::deque<bool> confirmations;
    std::deque<int> htmlOptions;
    std::deque<YesNoCancel> yesNoCancel;
    QStringList asked;
    // The folder each file dialog started in.
    QStringList startFolders;

private:
    template <class T>
    static T take(std::deque<T> &queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

class ShellFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        m_previousQuestions = setFrameQuestions(&questions);
        m_previousHandler = setMessageHandler([this](MessageIcon icon, const QString &text) {
            messages << (icon == MessageIcon::Critical ? QStringLiteral("critical: ") : QStringLiteral("note: ")) + text;
        });
        useRecordingWindows(*frame);
    }

    void TearDown() override
    {
        FrameFixture::TearDown();
        setFrameQuestions(m_previousQuestions);
        setMessageHandler(m_previousHandler);
        frameDialogs() = FrameDialogs();
    }

    void useRecordingWindows(frmMain &target)
    {
        target.setDocumentFactory([this](QWidget *) { return new ShellRecordingWindow(log); });
    }

    // A file in the fixture's folder with the given content.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QStringList openFiles() const
    {
        QStringList files;
        for (StyleSheetDocument *document : frame->openDocuments())
            files << document->GetFile();
        return files;
    }

    QStringList recentFiles() const
    {
        ListTool *list = frame->dsMain()->listTool(QStringLiteral("MRUFileList"));
        return list ? list->texts() : QStringList();
    }

    WindowLog log;
    ScriptedQuestions questions;
    QStringList messages;

private:
    FrameQuestions *m_previousQuestions = nullptr;
    MessageHandler m_previousHandler;
};

} // namespace shelltest
