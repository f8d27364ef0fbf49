#pragma once
// The one way a member's desktop program writes a data file of the folder of all users, which every
// member of the service's group writes (the task list, the options, the saved connections): under the
// folder's runner lock, taken for the moment of the write under the name kSharedListEditorName (a
// starting dvnsvc waits for it), and only over the file as this program last read or wrote it, so a
// change another member or the service made meanwhile is never written over. A file that is gone
// (its folder removed meanwhile, say) loses nothing when written.

#include "platform/RunnerLock.h"

#include <functional>
#include <optional>
#include <string>

// The name a save writes into the runner lock of the folder.
inline constexpr char kSharedListEditorName[] = "dorvane-edit";

// The bytes of the data file at path as they are now; nullopt when no file can be read.
std::optional<std::string> DataFileBytesNow(const std::string& path);

enum class SharedFileSave {
    Saved,            // written; lastRead holds the bytes written
    FolderHeld,       // another runner holds the folder's lock (holder): nothing written
    ChangedElsewhere, // the file holds other bytes than lastRead: nothing written
    NotWritten,       // the lock could not be taken or write failed (the old file stays)
};
struct SharedFileSaveResult {
    SharedFileSave outcome = SharedFileSave::NotWritten;
    platform::RunnerLock::Holder holder; // for FolderHeld
};

// Under the runner lock of folder (ending in '/'): when the file at path holds lastRead (or is gone),
// calls write (true when it wrote the file) and then sets lastRead to the file's bytes.
SharedFileSaveResult SaveOverWhatWasRead(const std::string& folder, const std::string& path,
                                         std::optional<std::string>& lastRead,
                                         const std::function<bool()>& write);
