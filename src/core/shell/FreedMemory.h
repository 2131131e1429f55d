#pragma once

#include <memory>

// Gives the memory the program has freed back to the system (glibc keeps freed blocks for the next allocation,
// so a closed big sheet would stay in the program's footprint for good). The work takes a while when much was
// freed, so it runs on a thread of its own, never on the caller's: one pass at a time, and one more queued at most
// when memory is freed during a pass. A pass under way is let finish before the application goes.
void ReturnFreedMemory();
// The same, after `parts` are let go on that thread: what a closed window held (its text, its statements, megabytes
// for a big sheet) is freed there, not on the caller's thread, which goes on at once.
void ReturnFreedMemory(std::shared_ptr<void> parts);
