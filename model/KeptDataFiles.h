#pragma once
// What becomes of a data file (task list, options, server list, a task's backup history and log
// list) that a runner cannot read, or that an older program version wrote: its original is never
// lost.
//
// - A copy is kept beside it (KeepCopyBeside): "<path>.bak" (with the file mode of its folder,
//   platform/NewEntryModes.h: 0660 in a folder shared with a group, else 0600); an existing "<path>.bak"
//   with other bytes stays, and the copy goes to "<path>.bak.2", "<path>.bak.3" and so on.
// - A file that exists but failed to load in this run (damaged, of an unknown first value, a read
//   error, over its limit) is noted by its loader (NoteDataFileLoad). A save over it keeps its
//   original aside first or refuses (the task list, engine/TaskServerTaskList.h): a task's history
//   or log list is moved aside by its name (MoveUnreadFileAside), the options and the server list
//   are copied (KeepUnreadFileAside). A runner's start keeps an unread task list, options or server
//   list aside at once (KeepUnreadFileAsideNow, engine/RunnerStart.h) to say where it is; that,
//   like a later load of the same path that reads the file, forgets the note. Paths count as one
//   when their absolute, normal forms are equal. Safe from any thread.
//   Why the two ways: a history or log list is read when a run uses it, so a member of a shared
//   folder who puts a large file back at its name after every run would have every run write a
//   copy of it under the runner's account; a move writes nothing. The start's files are read once
//   per start and stay at their names until a save (a runner that only shows its tasks, or saves
//   nothing, leaves each as it found it, for a later start or another runner to read), so their
//   originals are copied: one copy per start, within the file's limit, and none when a kept name
//   holds the same bytes already.
// - A file of an older layout keeps its original beside it before it is rewritten in the current
//   frame (KeepOlderFileAside), whichever program or command rewrites it.
// - A task's history or log list that could not be read gives the task's log a warning line
//   (LogUnreadTaskHistory, LogUnreadTaskLogList), where its user looks.

#include "model/CTaskItem.h"
#include "platform/FileIdentity.h"

#include <functional>
#include <optional>
#include <string>

// The name the copy of bytes is kept under: the first of "<path>.bak", "<path>.bak.2", ... that is
// free or holds exactly these bytes (a name that is neither a regular file nor free is passed over).
std::string CopyNameBeside(const std::string& path, const std::string& bytes);

// True when the copy was written now or one of the kept names holds exactly bytes already (an
// earlier call kept them); keptAs (when given) then receives that name. False when the copy cannot
// be written (a part written is removed).
bool KeepCopyBeside(const std::string& path, const std::string& bytes, std::string* keptAs = nullptr);

// read: the load took the file. Otherwise a file that exists (or whose existence cannot be told) is
// noted as failed; a missing one leaves the note as it was. opened: the identity of the file the
// failed load opened and found wanting (none when it could not open one: another holder had it, it
// was no regular file), which MoveUnreadFileAside asks for.
void NoteDataFileLoad(const std::string& path, bool read,
                      const std::optional<platform::FileIdentity>& opened = std::nullopt);

// True when path is noted as failed.
bool IsUnreadDataFile(const std::string& path);

// Called before a save over the options or the server list at path; true when the save may go on: path is not
// noted, it is missing now, or its original bytes are kept beside it, and then the note is forgotten (the
// save replaces the file) and keptAs (when given) receives the copy's name. False, the note kept, when the
// file cannot be read or the copy cannot be written: the save must leave the file.
bool KeepUnreadFileAside(const std::string& path, std::string* keptAs = nullptr);

// As KeepUnreadFileAside, for a save over a task's history or log list, but the original is renamed
// in its folder (never through a link, no FIFO opened) to the first of "<path>.bak",
// "<path>.bak.2", ... that is free; a name that is taken, by whatever, is passed over, so each
// keep-aside takes the next free name. No byte of it is written: the file keeps its own owner, file
// mode and inode. Only the very file the failed load opened and found wanting (or found a regular
// file whose mode refuses this account) is moved, unchanged since and held open by no other holder
// (platform/ExclusiveFile.h): a load that could not open the file because another holder had it
// judged nothing, and a file put at the name since was not judged. For anything else at path
// (such a file, a link, a FIFO), a failed rename or 999 kept names taken, the note stays and the
// save must leave it; the next load judges the file again. On a file system without rename without
// replacing, the kept name is a hard link and the save's own rename replaces the name.
bool MoveUnreadFileAside(const std::string& path, std::string* keptAs = nullptr);

// A start keeps the original of a file it could not read aside at once, before any save, so that it
// can say where the user finds it.
struct SUnreadFileKept {
    bool unread = false; // the file is noted as failed
    std::string keptAs;  // the copy's name; empty when the copy cannot be kept (the note stays)
};
SUnreadFileKept KeepUnreadFileAsideNow(const std::string& path);

// What of a file's bytes the copy of an older file keeps; nothing when no safe copy can be made of
// them. Without one, the copy holds the bytes as they are.
using KeptForm = std::function<std::optional<std::string>(const std::string& bytes)>;

// True when the file at path may be replaced or removed: there is none, it is in the current
// frame, its copy was kept now, or one of the kept names holds exactly that copy already. False,
// with nothing changed, when the file cannot be read, keptForm gives nothing, or the copy cannot be
// written.
bool KeepOlderFileAside(const std::string& path, const KeptForm& keptForm = {});

// Adds one warning line to the task's log when its history (log list) file is noted as failed.
void LogUnreadTaskHistory(CTaskItem& task);
void LogUnreadTaskLogList(CTaskItem& task);
