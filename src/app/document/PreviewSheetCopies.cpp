#include "document/PreviewSheetCopies.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThreadPool>

#include <optional>

#include "shell/TempFiles.h"

struct PreviewSheetCopies::State {
    struct Job {
        quint64 number = 0;
        QString styleSheetPath;
        QStringList folders;
        MakeText makeText;
        Done done;
    };
    quint64 asked = 0; // the number of the last copy asked for
    bool running = false;
    std::optional<Job> waiting;
};

namespace {
// One thread makes the copies of every window, one after another: the live preview shows one sheet at a time.
// Before the application goes, the copy under way is let finish (nothing is named any more by then).
QThreadPool &copyThread()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        qAddPostRoutine([] { copyThread().waitForDone(); });
        return made;
    }();
    return *pool;
}

void start(const std::shared_ptr<PreviewSheetCopies::State> &state, const PreviewSheetCopies::State::Job &job);

// Back on the thread that keeps the records: the copy asked for last is named and handed over; any other, and
// every copy whose owner went, is dropped, and leaves nothing on disk.
void finished(const std::weak_ptr<PreviewSheetCopies::State> &owner, const PreviewSheetCopies::State::Job &job,
              const PreparedTempFilePtr &prepared)
{
    const std::shared_ptr<PreviewSheetCopies::State> state = owner.lock();
    if (!state)
        return;
    state->running = false;
    if (state->waiting) {
        const PreviewSheetCopies::State::Job next = *state->waiting;
        state->waiting.reset();
        start(state, next);
    }
    if (job.number == state->asked && job.done)
        job.done(NameTempStyleSheetCopy(prepared));
}

void start(const std::shared_ptr<PreviewSheetCopies::State> &state, const PreviewSheetCopies::State::Job &job)
{
    state->running = true;
    const std::weak_ptr<PreviewSheetCopies::State> owner = state;
    copyThread().start([owner, job] {
        const PreparedTempFilePtr prepared =
            PrepareTempStyleSheetCopy(job.styleSheetPath, job.folders, job.makeText ? job.makeText() : QString());
        PreviewSheetCopies::State::Job done = job;
        done.makeText = nullptr; // the text and what it was made from are let go here, not on the window's thread
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [owner, done, prepared] { finished(owner, done, prepared); },
                                      Qt::QueuedConnection);
    });
}
} // namespace

PreviewSheetCopies::PreviewSheetCopies() : m_state(std::make_shared<State>()) {}

PreviewSheetCopies::~PreviewSheetCopies() = default;

void PreviewSheetCopies::request(const QString &styleSheetPath, const QString &text, Done done)
{
    request(styleSheetPath, MakeText([text] { return text; }), std::move(done));
}

void PreviewSheetCopies::afterCopies(std::function<void()> work)
{
    copyThread().start(std::move(work));
}

void PreviewSheetCopies::request(const QString &styleSheetPath, MakeText makeText, Done done)
{
    State::Job job{++m_state->asked, styleSheetPath, TempStyleSheetFolders(styleSheetPath), std::move(makeText),
                   std::move(done)};
    if (m_state->running)
        m_state->waiting = std::move(job);
    else
        start(m_state, job);
}

void PreviewSheetCopies::cancel()
{
    // The copy under way finds itself no longer the last asked for, and is dropped when it comes back.
    ++m_state->asked;
    m_state->waiting.reset();
}

bool PreviewSheetCopies::pending() const
{
    return m_state->running || m_state->waiting.has_value();
}
