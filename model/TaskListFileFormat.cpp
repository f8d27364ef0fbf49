#include "model/TaskListFileFormat.h"

#include "model/BackupHistoryFile.h"
#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DataFolderUse.h"
#include "model/ElementWriter.h"
#include "model/KeptDataFiles.h"
#include "model/ReadStop.h"
#include "model/SharedTaskFiles.h"
#include "model/TaskElements.h"
#include "model/TaskFieldBounds.h"
#include "model/TaskLogFiles.h"
#include "model/xml_string_writer.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_tasksWrittenOut{0};

} // namespace

std::uint64_t TasksWrittenOut() {
    return g_tasksWrittenOut.load();
}

std::string TaskListFilePath() {
    return TaskListFileIn(DataFolderPath());
}

bool WriteTaskListFile(const std::string& path, const std::vector<CTaskItem>& tasks) {
    // Only the lists a task holds from an older task list: every other named file is the truth
    // already, and a task without a file name has nothing to save. A list that cannot be written
    // (another member may have put anything at its name) keeps no save of the task list from
    // happening: the older list's original, kept aside before its first save, still carries it.
    for (const CTaskItem& task : tasks) {
        if (task.m_HistoryHeld && !BareFileName(task.BACKUP_HISTORY_FILE).empty())
            SaveBackupHistory(task.BACKUP_HISTORY_FILE, task.m_History);
        if (task.m_LogListHeld && !BareFileName(task.LOG_LIST_FILE).empty() && !task.m_LogList.empty())
            SaveTaskLogList(task.LOG_LIST_FILE, task.m_LogList);
    }
    return WriteTaskListItems(path, tasks);
}

bool WriteTaskListItems(const std::string& path, const std::vector<CTaskItem>& tasks) {
    // A list its reader would refuse is never written over the old one.
    if (!TaskTextOverBound(tasks).empty())
        return false;
    g_tasksWrittenOut.fetch_add(tasks.size());
    return SaveDataFile(path, kTaskListFile,
                        [&](ElementWriter& writer) { writer.Items("TASK_ITEM", tasks); });
}

bool TaskListOverBound(const std::vector<CTaskItem>& tasks) {
    return static_cast<std::int64_t>(DataFileBytes(kTaskListFile, [&](ElementWriter& writer) {
                                         writer.Items("TASK_ITEM", tasks);
                                     }).size()) > kTaskListFile.mostBytes;
}

std::string TaskItemText(const CTaskItem& task) {
    g_tasksWrittenOut.fetch_add(1);
    pugi::xml_document document;
    ElementWriter(document).Group("TASK_ITEM", task);
    xml_string_writer text;
    document.save(text, "", pugi::format_raw);
    return text.result;
}

bool ReadTaskListFile(const std::string& path, std::vector<CTaskItem>& tasks, bool* namesAsRead) {
    std::vector<CTaskItem> loaded;
    // A text over the list's bound of any text is over its own field's bound too: either is said
    // with the field's.
    std::string over;
    if (!LoadDataFile(
            path, kTaskListFile, [&](ElementReader& reader) { reader.Items("TASK_ITEM", loaded); }, nullptr,
            &over) ||
        ReadStopAsked()) {
        if (!over.empty())
            SayTaskTextOverBound(path, over);
        return false;
    }
    if (over = TaskTextOverBound(loaded); !over.empty()) {
        SayTaskTextOverBound(path, over);
        return false;
    }
    std::vector<std::pair<std::string, std::string>> named;
    named.reserve(loaded.size());
    for (CTaskItem& task : loaded) {
        named.emplace_back(task.BACKUP_HISTORY_FILE, task.LOG_LIST_FILE);
        task.BACKUP_HISTORY_FILE = BareFileName(task.BACKUP_HISTORY_FILE);
        task.LOG_LIST_FILE = BareFileName(task.LOG_LIST_FILE);
    }
    NameSharedTaskFilesAnew(loaded);
    if (namesAsRead) {
        *namesAsRead = true;
        for (std::size_t i = 0; i < loaded.size(); ++i)
            *namesAsRead = *namesAsRead && named[i].first == loaded[i].BACKUP_HISTORY_FILE &&
                           named[i].second == loaded[i].LOG_LIST_FILE;
    }
    tasks = std::move(loaded);
    return true;
}
