#pragma once
// The data files that exist but failed to load in this run (damaged, of an unknown first value, a
// read error): what the user kept in them must not be lost to a later save. The loaders note each
// load here; a save over such a file either keeps the original aside first (the options and the
// server list) or refuses (the task list, engine/TaskServerTaskList.h). A runner's start keeps the
// original aside at once (KeepUnreadFileAsideNow) to say where it is; that, like a later load of the
// same path that reads the file, forgets the failure. Paths count as one when their absolute, normal
// forms are equal. Safe from any thread.

#include <string>

// read: the load took the file. Otherwise a file that exists (or whose existence cannot be told) is
// noted as failed; a missing one leaves the note as it was.
void NoteDataFileLoad(const std::string& path, bool read);

// True when path is noted as failed.
bool IsUnreadDataFile(const std::string& path);

// Called before a save over path; true when the save may go on: path is not noted, it is missing
// now, or its original bytes are kept beside it (model/KeepCopyBeside.h: "<path>.bak", never over
// another copy), and then the note is forgotten (the save replaces the file) and keptAs (when
// given) receives the copy's name. False, the note kept, when the file cannot be read or the copy
// cannot be written: the save must leave the file.
bool KeepUnreadFileAside(const std::string& path, std::string* keptAs = nullptr);

// A runner's start keeps the original of a file it could not read aside at once, before any save,
// so that it can say where the user finds it.
struct SUnreadFileKept {
    bool unread = false; // the file is noted as failed
    std::string keptAs;  // the copy's name; empty when the copy cannot be kept (the note stays)
};
SUnreadFileKept KeepUnreadFileAsideNow(const std::string& path);
