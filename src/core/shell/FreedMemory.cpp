#include "shell/FreedMemory.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
#ifdef __GLIBC__
QThreadPool &trimThread()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        qAddPostRoutine([] { trimThread().waitForDone(); });
        return made;
    }();
    return *pool;
}

// A pass queued and not yet begun covers whatever is freed until it begins.
std::atomic_bool g_passQueued{false};
#endif
} // namespace

void ReturnFreedMemory()
{
#ifdef __GLIBC__
    if (g_passQueued.exchange(true))
        return;
    trimThread().start([] {
        g_passQueued = false;
        malloc_trim(0);
    });
#endif
}

void ReturnFreedMemory(std::shared_ptr<void> parts)
{
#ifdef __GLIBC__
    if (!parts) {
        ReturnFreedMemory();
        return;
    }
    // The pass that frees the parts trims after them; one queued before it may have begun already.
    trimThread().start([parts = std::move(parts)]() mutable {
        parts.reset();
        malloc_trim(0);
    });
#else
    parts.reset();
#endif
}
