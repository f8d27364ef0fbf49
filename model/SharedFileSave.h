#pragma once
// The one way a member's desktop program writes a data file of the folder of all users, which every
// member of the service's group writes (the task list, the options, the saved connections): under the
// folder's runner lock, taken for the moment of the write under the name kSharedListEditorName (a
// starting dvnsvc waits for it), and only over the file as this program last read or wrote it, so a
// change another member or the service made meanwhile is never written over. A file that was not
// there is written only while it is still not there (an empty task list is saved by removing the
// file, so a file gone since it was read is another member's change); a file that could not be read
// (held open by another program, a link, over the limit) is never written over.

#include "platform/RunnerLock.h"

#include <chrono>
#include <functional>
#include <string>

// The name a save writes into the runner lock of the folder.
inline constexpr char kSharedListEditorName[] = "dorvane-edit";

// A data file as a program read it.
struct DataFileAsRead {
    enum class State {
        Unreadable, // something is there that could not be read: it matches nothing
        Absent,     // no file there
        Bytes,      // the file held bytes
    };
    State state = State::Unreadable;
    std::string bytes; // for Bytes

    // True when now is the file as it was read: absent then and now, or the same bytes.
    bool Matches(const DataFileAsRead& now) const;
};

// The data file at path as it is now.
DataFileAsRead DataFileNow(const std::string& path);

enum class SharedFileSave {
    Saved,            // written; lastRead holds the file as written
    FolderHeld,       // another runner holds the folder's lock (holder): nothing written
    ChangedElsewhere, // the file is not as lastRead (or could not be read then or now): nothing
                      // written
    NotWritten,       // the lock could not be taken or write failed (the old file stays)
};
struct SharedFileSaveResult {
    SharedFileSave outcome = SharedFileSave::NotWritten;
    platform::RunnerLock::Holder holder; // for FolderHeld
};

// How long a holder that calls itself a member's save (kSharedListEditorName) may hold the folder:
// a save and every runner's start wait for it so long and no longer, then judge it as any other
// program.
inline constexpr std::chrono::seconds kMemberSaveHoldMost{10};

// True when a member's save that has held the folder for `held` holds it longer than a moment.
bool MemberSaveOutlasted(std::chrono::steady_clock::duration held);

// How a save waits while another member's program holds the folder for a moment (its own save, its
// start): called after each refused look; false gives up.
using WaitForEditor = std::function<bool()>;
// Pauses 20 ms a look until MemberSaveOutlasted, counted from the first look by now; the desktop
// program's start waits for such a holder so too.
WaitForEditor WaitAMomentForEditor(
    const std::function<std::chrono::steady_clock::time_point()>& now = std::chrono::steady_clock::now);

// Under the runner lock of folder (ending in '/'): when the file at path matches lastRead, calls
// write (true when it wrote the file, or removed it) and then sets lastRead to the file as it is.
// The lock held as kSharedListEditorName is waited for (wait); any other holder refuses at once. A
// file another program holds open a moment (a reader's lock, model/DataFileFrame.h IsDataFileHeld) is
// waited for too (wait), then taken as changed.
SharedFileSaveResult SaveOverWhatWasRead(const std::string& folder, const std::string& path,
                                         DataFileAsRead& lastRead, const std::function<bool()>& write,
                                         const WaitForEditor& wait = WaitAMomentForEditor());
