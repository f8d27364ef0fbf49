#pragma once
// A task's backup history (History/) and log list (Logs/) live in their files and are read when
// they are used, never held for every task: whatever the number of tasks, a process holds at most
// one history and one log list read from files at a time (plus what a window shows). A task holds
// one in memory only where CTaskItem::HoldsBackupHistory / HoldsLogList say so (no file name: the
// list is the task's alone; an older task list carried it: until a save writes it).
//
// Every use takes one process-wide lock, before the task's own lock and before a worker's gate
// (engine/CTaskWorker.h, UnlessRevoked), never the other way round.
// A file that exists but cannot be read counts as an empty list; a change of it gives the task's
// log the warning line of model/KeptDataFiles.h, and its save keeps the original aside first.

#include "model/CTaskItem.h"

#include <mutex>
#include <vector>

enum class ETaskFileList { BackupHistory, LogList };

// The process-wide lock of the tasks' history and log list files (recursive: a history in use may
// write its task's log list).
std::unique_lock<std::recursive_mutex> LockTaskFileLists();

// The task's history (log list): the one it holds, else its file's (empty when missing or unread).
SBackupHistory ReadTaskBackupHistory(const CTaskItem& task);
std::vector<STaskLogListItem> ReadTaskLogList(const CTaskItem& task);

// One of a task's lists in use: from construction to destruction the task's m_History (m_LogList)
// is the list (the one it holds, else read from its file), changed under the task's lock and saved
// with Save; the destruction lets a list read from a file go (its memory too). The process-wide
// lock is held all along.
class CTaskFileListInUse {
public:
    CTaskFileListInUse(CTaskItem& task, ETaskFileList list);
    ~CTaskFileListInUse();
    CTaskFileListInUse(const CTaskFileListInUse&) = delete;
    CTaskFileListInUse& operator=(const CTaskFileListInUse&) = delete;

    // Writes the list to its file (an empty log list removes the file); true when written. After
    // that the file is the truth: a list the task held from an older task list is held no more.
    // False for a task without a file name, and when the file cannot be written.
    bool Save();

private:
    std::unique_lock<std::recursive_mutex> m_fileLock;
    CTaskItem& m_task;
    ETaskFileList m_list;
};
