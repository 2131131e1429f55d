#pragma once

#include <QString>

#include <functional>
#include <memory>

// The live preview's copy of a window's sheet, made away from the window's thread: after a pause in typing in a
// sheet of megabytes, encoding its text and writing it to disk took the window that long. The text is taken as
// it is at the pause; its bytes are encoded and written into a file without a name by a thread of their own; back
// on the window's thread the file gets its name and its record (the records of the program's own files are kept
// there), and `done` is told its path ("" when no copy could be made).
//
// A later pause wins: a copy asked for while another is being made waits for it, and a copy asked for before
// the last one is never named (it leaves nothing on disk), nor is its `done` called. Nothing outlives the owner:
// a copy that comes back after the owner went is dropped the same way.
class PreviewSheetCopies
{
public:
    PreviewSheetCopies();
    ~PreviewSheetCopies();
    PreviewSheetCopies(const PreviewSheetCopies &) = delete;
    PreviewSheetCopies &operator=(const PreviewSheetCopies &) = delete;

    using Done = std::function<void(const QString &copyPath)>;
    void request(const QString &styleSheetPath, const QString &text, Done done);
    // The same, the text made on the copies' thread by `makeText` (the nested rules of a sheet of megabytes
    // written out), which may read only what it holds itself.
    using MakeText = std::function<QString()>;
    void request(const QString &styleSheetPath, MakeText makeText, Done done);
    // Runs `work` on the copies' thread once the copies asked for so far are made (what that thread keeps of a
    // closed window's text is let go there).
    static void afterCopies(std::function<void()> work);
    // The copies asked for so far are never named nor handed over (their owner is closing).
    void cancel();
    // A copy is being made or waits its turn.
    bool pending() const;

    // What the copies under way share with the thread that makes them.
    struct State;

private:
    std::shared_ptr<State> m_state;
};
