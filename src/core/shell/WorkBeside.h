#pragma once

// Work done on a thread of its own while the caller goes on (a big file's digest while its text is decoded, the
// pieces of a big sheet being formatted).

#include <future>
#include <system_error>
#include <utility>

// Starts `work` on a thread of its own, or, when no thread can be had, leaves it to be done where its result is
// asked for. Every future is waited for before what the work reads goes away.
template <typename Work>
auto startBeside(Work work)
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error &) {
        return std::async(std::launch::deferred, std::move(work));
    }
}
