#include "engine/TaskServerTaskList.h"

#include "engine/CTaskServer.h"
#include "legacy/LegacyFormats.h"
#include "legacy/LegacyReaders.h"
#include "model/DataFileFrame.h"
#include "model/DataFolder.h"
#include "model/DataFolderUse.h"
#include "model/KeptDataFiles.h"
#include "model/ReadStop.h"
#include "model/TaskCodes.h"
#include "model/TaskEdits.h"
#include "model/TaskFieldBounds.h"
#include "model/TaskListFileFormat.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

platform::CriticalSection g_TaskListFileLock;

namespace {

using TaskListReader = int (*)(const std::string& path, std::vector<CTaskItem>& tasks);

// Whether the last read of the current layout kept every file name as the file has it (a save
// then writes the tasks as the file holds them). Under g_TaskListFileLock.
bool g_namesAsRead = false;

int ReadCurrentLayout(const std::string& path, std::vector<CTaskItem>& tasks) {
    return ReadTaskListFile(path, tasks, &g_namesAsRead) ? 1 : 0;
}

// Any other first value has no reader, 0xBFDFAEB0 and 0xCABDF9EA included (no layout of theirs is
// known): such a file fails to load and is kept, rather than loading as a task list without tasks.
TaskListReader ReaderFor(std::uint32_t signature) {
    switch (signature) {
    case kDataFileSignature:
        return ReadCurrentLayout;
    case kTaskListV7:
        return ReadTaskListV7;
    case kTaskListV6:
        return ReadTaskListV6;
    case kTaskListV5:
        return ReadTaskListV5;
    case kTaskListV4:
        return ReadTaskListV4;
    case kTaskListV3:
        return ReadTaskListV3;
    case kTaskListV2:
        return ReadTaskListV2;
    case kTaskListV1:
        return ReadTaskListV1;
    default:
        return nullptr;
    }
}

// Puts the tasks read into the task server in their order; each gets a new TASK_ID. A task a
// file says runs (saved during a run by another install, or by a process that died) is stopped:
// no run outlives its process.
int ReplaceTasks(std::vector<CTaskItem>& tasks, std::uint64_t* edits) {
    for (CTaskItem& task : tasks)
        if (task.TASK_STATUS == TaskStatus::Running)
            task.TASK_STATUS = TaskStatus::Stopped;
    const bool wasRunning = g_TaskServer.m_bRunning != 0;
    if (wasRunning) {
        if (g_TaskServer.StopAll() != 0)
            return 0;
    } else {
        g_TaskServer.RemoveAllTasks();
    }
    for (CTaskItem& task : tasks)
        g_TaskServer.AddTask(task);
    if (edits)
        *edits = TaskEditCount();
    if (wasRunning && g_TaskServer.StartAll() != 0)
        return 0;
    return 1;
}

// Reads with the reader and installs what it read; fileRead tells whether the file was taken, and
// asRead whether the task server now holds the file's tasks (also none, when it held none).
// edits (when given) receives the count of the tasks' edits once the tasks read are in place, before
// any runs.
int ReadAndReplace(TaskListReader reader, const std::string& path, bool& fileRead, bool* asRead = nullptr,
                   std::uint64_t* edits = nullptr) {
    std::vector<CTaskItem> tasks;
    fileRead = reader && reader(path, tasks) != 0;
    if (!fileRead)
        return 0;
    if (tasks.empty()) {
        if (asRead)
            *asRead = g_TaskServer.GetTaskCount() == 0;
        if (edits)
            *edits = TaskEditCount();
        return 1;
    }
    const int replaced = ReplaceTasks(tasks, edits);
    if (asRead)
        *asRead = replaced == 1;
    return replaced;
}

// The task as a save would write it, without what a start or a run sets anew (the id each load
// gives, the status, the progress, a pending run request, the times of the start and of the next
// run): two lists that differ only there hold the same work.
std::string TaskWithoutRunState(CTaskItem task) {
    const CTaskItem defaults;
    task.TASK_ID = defaults.TASK_ID;
    task.TASK_STATUS = defaults.TASK_STATUS;
    task.TASK_PERCENTAGE = defaults.TASK_PERCENTAGE;
    task.RUN_NOW = defaults.RUN_NOW;
    task.STARTUP_TIME = defaults.STARTUP_TIME;
    task.NEXT_RUN_TIME = defaults.NEXT_RUN_TIME;
    return TaskItemText(task);
}

// The task list file this program last read or wrote in the current layout, and the count of the
// tasks' edits (model/TaskEdits.h) as it then was: a stop that finds the count unchanged has nothing
// to write there, and never writes the tasks out to tell.
struct SKnownList {
    std::string path;
    std::uint64_t edits = 0;
    bool known = false;
};
SKnownList g_knownList; // under g_TaskListFileLock

// edits: the count taken before the tasks were read or copied for the write, so that an edit made
// meanwhile is never taken for saved.
void KnowList(const std::string& path, std::uint64_t edits) {
    g_knownList = SKnownList{path, edits, true};
}

// Whether a task holds a history or a log list of an older task list, which a save writes out.
bool TaskHoldsOlderLists() {
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i) {
        CTaskItem* task = g_TaskServer.GetTask(i);
        auto lock = task->Lock();
        if (task->m_HistoryHeld || task->m_LogListHeld)
            return true;
    }
    return false;
}

} // namespace

namespace {

// What a save of a list without tasks leaves at its path.
enum class EmptyList { Removed, Written };

// The histories and log lists that the tasks held from an older task list are in their files now,
// which are the truth from here on: the live tasks let them go.
void LetWrittenListsGo(const std::vector<CTaskItem>& written) {
    for (std::size_t i = 0; i < written.size(); ++i) {
        CTaskItem* live = g_TaskServer.GetTask(static_cast<std::int32_t>(i));
        if (!live || (!written[i].m_HistoryHeld && !written[i].m_LogListHeld))
            continue;
        auto lock = live->Lock();
        if (written[i].m_HistoryHeld && live->m_HistoryHeld) {
            live->m_HistoryHeld = false;
            live->m_History = SBackupHistory();
        }
        if (written[i].m_LogListHeld && live->m_LogListHeld) {
            live->m_LogListHeld = false;
            live->m_LogList = std::vector<STaskLogListItem>();
        }
    }
}

// SaveTaskList's work; taskFiles: the tasks' history and log list files are written too; cut: every
// text over its bound is cut to fit it (TaskCutToBounds).
int SaveTasks(const std::string& path, bool taskFiles, EmptyList empty, bool cut = false) {
    platform::CriticalSectionLock lock(g_TaskListFileLock);
    if (path.empty())
        return 0;
    const std::uint64_t edits = TaskEditCount();
    const std::int32_t count = g_TaskServer.GetTaskCount();
    if (IsLeftUnwritten(path) || IsUnreadDataFile(path) || !KeepOlderFileAside(path))
        return 0;
    if (count < 1 && empty == EmptyList::Removed) {
        // A list without tasks is a file that is not there: one that stays was not saved.
        std::error_code error;
        if (std::filesystem::remove(path, error) || !error) {
            KnowList(path, edits);
            return 1;
        }
        errno = error.value();
        return 0;
    }
    // Sized once and filled by assignment: a copy of a task would start with TASK_PERCENTAGE -1,
    // and the file holds the live value.
    std::vector<CTaskItem> tasks(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const CTaskItem* live = g_TaskServer.GetTask(i);
        tasks[static_cast<std::size_t>(i)] = *live;
        tasks[static_cast<std::size_t>(i)].TASK_PERCENTAGE = live->GetTaskPercentage();
        if (cut)
            tasks[static_cast<std::size_t>(i)] =
                TaskCutToBounds(std::move(tasks[static_cast<std::size_t>(i)]));
    }
    const bool written = taskFiles ? WriteTaskListFile(path, tasks) : WriteTaskListItems(path, tasks);
    if (written && taskFiles)
        LetWrittenListsGo(tasks);
    if (written)
        KnowList(path, edits);
    return written ? 1 : 0;
}

} // namespace

namespace {

// Whether path names the data folder's task list file, however it is spelt.
bool IsTheFoldersTaskList(const std::string& path) {
    if (path == TaskListFilePath())
        return true;
    struct stat chosen {
    }, list{};
    return DataFileEntry(path, chosen) && DataFileEntry(TaskListFilePath(), list) &&
           chosen.st_dev == list.st_dev && chosen.st_ino == list.st_ino;
}

// The task list of all users that this program only edits is written under its lock alone.
bool IsTheSharedListEdited(const std::string& path) {
    return EditsAllUsersTaskList() && IsTheFoldersTaskList(path);
}

} // namespace

bool IsShownTaskListFile(const std::string& path) {
    return !TasksRunHere() && IsTheFoldersTaskList(path);
}

int SaveTaskList(const std::string& path) {
    return IsTheSharedListEdited(path) ? 0 : SaveTasks(path, true, EmptyList::Removed);
}

int SaveTaskListIfChanged(const std::string& path) {
    {
        platform::CriticalSectionLock lock(g_TaskListFileLock);
        if (g_knownList.known && g_knownList.path == path && g_knownList.edits == TaskEditCount() &&
            !TaskHoldsOlderLists())
            return 1;
    }
    return SaveTaskList(path);
}

int SaveTaskListCopy(const std::string& path) {
    if (!TasksRunHere())
        return IsShownTaskListFile(path) ? 0 : SaveTasks(path, false, EmptyList::Written);
    return SaveTasks(path, true, EmptyList::Written);
}

int SaveTaskListCopyCut(const std::string& path) {
    if (!TasksRunHere())
        return IsShownTaskListFile(path) ? 0 : SaveTasks(path, false, EmptyList::Written, true);
    return SaveTasks(path, true, EmptyList::Written, true);
}

int SaveTaskListFileAlone(const std::string& path) {
    return SaveTasks(path, false, EmptyList::Removed);
}

int LoadTaskList(const std::string& path, std::uint32_t& signature) {
    platform::CriticalSectionLock lock(g_TaskListFileLock);
    signature = 0;
    if (path.empty())
        return 0;
    bool fileRead = false;
    bool asRead = false;
    int result = 0;
    std::uint64_t edits = 0;
    if (ReadDataFileSignature(path, signature))
        result = ReadAndReplace(ReaderFor(signature), path, fileRead, &asRead, &edits);
    // A read that a stop ended judges nothing of the file.
    if (ReadStopAsked())
        return 0;
    NoteDataFileLoad(path, fileRead);
    // A file of an older layout is not what a save writes: it is written anew.
    if (asRead && signature == kDataFileSignature && g_namesAsRead)
        KnowList(path, edits);
    return result;
}

int ReadTaskListXml(const std::string& path) {
    if (path.empty())
        return 0;
    bool fileRead = false;
    return ReadAndReplace(ReadCurrentLayout, path, fileRead);
}

bool TaskListFileHoldsTheTasks(const std::string& path) {
    platform::CriticalSectionLock lock(g_TaskListFileLock);
    const std::int32_t count = g_TaskServer.GetTaskCount();
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
        return count < 1;
    std::uint32_t signature = 0;
    std::vector<CTaskItem> held;
    const TaskListReader reader = ReadDataFileSignature(path, signature) ? ReaderFor(signature) : nullptr;
    if (!reader || reader(path, held) == 0 || held.size() != static_cast<std::size_t>(count))
        return false;
    for (std::int32_t i = 0; i < count; ++i)
        if (TaskWithoutRunState(*g_TaskServer.GetTask(i)) !=
            TaskWithoutRunState(held[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

bool IsTaskListFile(const std::string& path) {
    std::uint32_t signature = 0;
    if (!ReadDataFileSignature(path, signature))
        return false;
    if (signature != kDataFileSignature)
        return ReaderFor(signature) != nullptr;
    // The other data files share the frame; a task list's text decodes with the task list's key.
    pugi::xml_document document;
    return static_cast<bool>(ReadDataDocument(path, kTaskListFile, document));
}
