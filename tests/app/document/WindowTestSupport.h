#pragma once

#include "model/StatementList.h"

// Stand-ins for what surrounds a style sheet window in the program: the palettes, the main frame and the
// user who answers its questions. They record what the window asked for, and when.

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"

// Names of their own, so that no other test's stand-in of the same name is linked in their place.
namespace windowtest {

// One call a stand-in received: what, with which argument, and how many milliseconds after the clock started.
struct RecordedCall {
    QString what;
    QString argument;
    qint64 at = 0;
};

class CallLog
{
public:
    // The clock starts when the log is built, so each `at` counts from then until a clear restarts
    // it.
    CallLog() { clock.start(); }
    // `elapsed()` gives whole milliseconds, so two calls in the same millisecond share one `at`.
    void add(const QString &what, const QString &argument = QString()) { calls.append({what, argument, clock.elapsed()}); }
    int count(const QString &what) const
    {
        int n = 0;
        for (const RecordedCall &c : calls)
            n += c.what == what;
        return n;
    }
    QStringList names() const
    {
        QStringList out;
        for (const RecordedCall &c : calls)
            out << c.what;
        return out;
    }
    const RecordedCall *last(const QString &what) const
    {
        // Walking backwards finds the newest entry of that name; the returned pointer points into
        // `calls`, so a later add or clear may leave it pointing at nothing.
        for (auto it = calls.crbegin(); it != calls.crend(); ++it)
            if (it->what == what)
                return &*it;
        return nullptr;
    }
    void clear()
    {
        calls.clear();
        // Restarting the clock along with the clear makes later `at` values count from the clear,
        // on the same clock the tests read for "now".
        clock.restart();
    }
    QList<RecordedCall> calls;
    QElapsedTimer clock;
};

class FakePropertiesPalette : public QWidget, public WindowPropertiesPalette
{
public:
    explicit FakePropertiesPalette(CallLog &log) : m_log(log) { setObjectName(QStringLiteral("qnPropertiesEditor")); }
    void Enable() override { m_log.add(QStringLiteral("properties.Enable")); }
    void Disable() override { m_log.add(QStringLiteral("properties.Disable")); }
    void SetProperties(const QString &block) override { m_log.add(QStringLiteral("properties.SetProperties"), block); }
    void SelectPropertyinText(const QString &name) override { m_log.add(QStringLiteral("properties.Select"), name); }

private:
    CallLog &m_log;
};

class FakeSelectorPalette : public QWidget, public WindowSelectorPalette
{
public:
    explicit FakeSelectorPalette(CallLog &log) : m_log(log) { setObjectName(QStringLiteral("qnSelectorPalette")); }
    // The index is stored as decimal text, so tests compare it against strings such as "2".
    void SelectStatement(qsizetype n) override { m_log.add(QStringLiteral("selectors.SelectStatement"), QString::number(n)); }
    void UpdateSelectors(const StatementList &statements) override
    {
        // Only the statement count is kept, not the statements themselves.
        m_log.add(QStringLiteral("selectors.UpdateSelectors"), QString::number(statements.count()));
    }
    void SetSelectors(const StatementList &list) override
    {
        m_log.add(QStringLiteral("selectors.SetSelectors"), QString::number(list.count()));
    }

private:
    CallLog &m_log;
};

class FakeEnvironment : public qnStyleSheetWindowEnvironment
{
public:
    explicit FakeEnvironment(CallLog &log) : m_log(log) {}

    // `value()` gives nullptr for any form name a test has not put in `forms`.
    QWidget *FindEditor(const QString &formName) override { return forms.value(formName); }
    void UpdateMenuItem(const QString &tool, bool enabled) override { tools[tool] = enabled; }
    void SetStatusBarText(const QString &panel, const QString &text) override { status[panel] = text; }
    // The flag is logged as "1" or "0"; the second argument is ignored.
    void EnableCorePropertiesToolbar(bool on, const QString &) override { m_log.add(QStringLiteral("core.Enable"), on ? QStringLiteral("1") : QStringLiteral("0")); }
    void SetUpCorePropertiesToolbar(const QString &block) override { m_log.add(QStringLiteral("core.SetUp"), block); }
    QString CurrentForm() override { return QStringLiteral("Document"); }
    void ShowSupportWarnings(int code) override { m_log.add(QStringLiteral("support"), QString::number(code)); }
    bool IsLivePreviewOn() override { return livePreview; }
    QString GetSaveFileName(QWidget *, const QString &title, const QString &proposed, const QString &) override
    {
        dialogTitles << title;
        proposedNames << proposed;
        // Answers are used up in order, one per dialog; once the list is empty, every further
        // dialog returns a null QString.
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    QMessageBox::StandardButton AskSaveBeforeClosing(QWidget *, const QString &question, const QString &title) override
    {
        // The question and the title go into one entry, joined by '|', next to the entries of the
        // two changed-file questions.
        questions << question + u'|' + title;
        return closeAnswer;
    }
    bool AskSaveAsUtf8(QWidget *, const QString &) override
    {
        ++utf8Questions;
        return utf8Answer;
    }
    // Questions about a file another program changed: recorded, and answered "keep it" unless a test says.
    bool AskOverwriteChangedFile(QWidget *, const QString &path) override
    {
        questions << QStringLiteral("overwrite changed|") + path;
        return overwriteChangedAnswer;
    }
    bool AskReloadChangedFile(QWidget *, const QString &path, bool) override
    {
        questions << QStringLiteral("reload changed|") + path;
        return reloadChangedAnswer;
    }
    void ReportSaveFailure(QWidget *, SaveFailure failure, const QString &path, const QString &cause) override
    {
        // Each entry holds the failure kind as a number and the path, separated by a space, e.g.
        // "2 /tmp/u.css"; the full message goes into `failureMessages`.
        failures << QStringLiteral("%1 %2").arg(int(failure)).arg(path);
        failureMessages << saveFailureMessage(failure, path, cause);
    }

    QHash<QString, QWidget *> forms;
    QMap<QString, bool> tools;
    QMap<QString, QString> status;
    bool livePreview = true;
    QStringList saveAnswers, dialogTitles, proposedNames, questions, failures, failureMessages;
    // Cancel unless a test sets another button, so by default a close question does not go ahead.
    QMessageBox::StandardButton closeAnswer = QMessageBox::Cancel;
    bool utf8Answer = true;
    int utf8Questions = 0;
    bool overwriteChangedAnswer = false;
    bool reloadChangedAnswer = false;

private:
    CallLog &m_log;
};

// A window whose previews only report that they ran (the previews themselves belong elsewhere).
class WindowUnderTest : public qnStyleSheetWindow
{
public:
    // The window is built with no parent widget, so whoever creates it also deletes it.
    WindowUnderTest(qnStyleSheetWindowEnvironment *env, CallLog &log) : qnStyleSheetWindow(nullptr, env), m_log(log) {}
    void PreviewNow() override { m_log.add(QStringLiteral("PreviewNow")); }
    void PreviewCurrentRule() override { m_log.add(QStringLiteral("PreviewCurrentRule")); }

private:
    CallLog &m_log;
};

} // namespace windowtest

using namespace windowtest;
