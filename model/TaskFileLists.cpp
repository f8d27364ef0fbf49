/*
 * Reads and writes a task's backup history and log list under one process-wide recursive lock.
 * ReadTaskBackupHistory and ReadTaskLogList return the list the task holds, or else one loaded
 * from its file. CTaskFileListInUse holds the lock for its whole lifetime and swaps a loaded list
 * into the task. Save writes the list back and clears the task's held flag. On destruction the
 * object swaps an empty list back in, unless the task still holds the list.
 */
#include "model/TaskFileLists.h"

#include "model/BackupHistoryFile.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/KeptDataFiles.h"
#include "model/TaskLogFiles.h"

#include <malloc.h>
#include <sys/stat.h>
#include <utility>

namespace {

std::recursive_mutex g_TaskFileListsLock;

bool Holds(const CTaskItem& task, ETaskFileList list) {
    return list == ETaskFileList::BackupHistory ? task.HoldsBackupHistory() : task.HoldsLogList();
}

// Replaces the task's list with value, under its lock; the old value goes with value's scope.
template <class List> void SwapInto(CTaskItem& task, List STaskFields::*field, List& value) {
    auto lock = task.Lock();
    // The swap under the task's lock moves the task's old list into value, so that list is freed
    // only after the lock is released.
    std::swap(task.*field, value);
}

} // namespace

std::unique_lock<std::recursive_mutex> LockTaskFileLists() {
    return std::unique_lock(g_TaskFileListsLock);
}

SBackupHistory ReadTaskBackupHistory(const CTaskItem& task) {
    const auto fileLock = LockTaskFileLists();
    if (task.HoldsBackupHistory())
        return task.GetBackupHistory();
    SBackupHistory history;
    LoadBackupHistory(task.GetBackupHistoryFile(), history);
    return history;
}

std::vector<STaskLogListItem> ReadTaskLogList(const CTaskItem& task) {
    const auto fileLock = LockTaskFileLists();
    if (task.HoldsLogList())
        return task.GetLogList();
    std::vector<STaskLogListItem> list;
    LoadTaskLogList(task.GetLogListFile(), list);
    return list;
}

CTaskFileListInUse::CTaskFileListInUse(CTaskItem& task, ETaskFileList list)
    : m_fileLock(LockTaskFileLists()), m_task(task), m_list(list) {
    // A held list is already in the task, so nothing is loaded; unless Save clears the held flag,
    // the destructor leaves it there too.
    if (Holds(task, list))
        return;
    // Read without the task's lock: the task's other users go on meanwhile.
    if (list == ETaskFileList::BackupHistory) {
        SBackupHistory history;
        if (!LoadBackupHistory(task.GetBackupHistoryFile(), history))
            LogUnreadTaskHistory(task);
        SwapInto(task, &STaskFields::m_History, history);
    } else {
        std::vector<STaskLogListItem> logList;
        if (!LoadTaskLogList(task.GetLogListFile(), logList))
            LogUnreadTaskLogList(task);
        SwapInto(task, &STaskFields::m_LogList, logList);
    }
}

CTaskFileListInUse::~CTaskFileListInUse() {
    // The held flags are checked again here: after a successful Save they are false, so even a
    // list the task held is let go.
    if (Holds(m_task, m_list))
        return;
    if (m_list == ETaskFileList::BackupHistory) {
        SBackupHistory none;
        SwapInto(m_task, &STaskFields::m_History, none);
    } else {
        std::vector<STaskLogListItem> none;
        SwapInto(m_task, &STaskFields::m_LogList, none);
    }
    // The lists are read on the threads of many tasks, and each thread's heap would otherwise keep
    // the largest list it ever read: what was freed goes back to the system.
    ::malloc_trim(0);
}

bool CTaskFileListInUse::Save() {
    bool written = false;
    if (m_list == ETaskFileList::BackupHistory) {
        written = SaveBackupHistory(m_task.GetBackupHistoryFile(), m_task.GetBackupHistory()) != 0;
    } else {
        const std::string name = m_task.GetLogListFile();
        const std::vector<STaskLogListItem> list = m_task.GetLogList();
        // An empty log list is not written. Its file is moved aside by MoveUnreadFileAside and
        // then removed. The save counts as written when the removal succeeds or no entry is left
        // at the path, and an empty path gives false.
        if (!list.empty())
            written = SaveTaskLogList(name, list) != 0;
        else if (const std::string path = DataFilePath(kLogsSubFolder, name);
                 !path.empty() && MoveUnreadFileAside(path)) {
            struct stat entry {};
            written = RemoveDataFile(path) || !DataFileEntry(path, entry);
        }
    }
    if (written) {
        // The flag is cleared under the task's lock so that later reads go to the file and the
        // destructor drops the list.
        auto lock = m_task.Lock();
        (m_list == ETaskFileList::BackupHistory ? m_task.m_HistoryHeld : m_task.m_LogListHeld) = false;
    }
    return written;
}
