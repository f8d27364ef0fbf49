#include "legacy/LegacyTaskList.h"

#include "model/DataFileFrame.h"
#include "model/DataFolder.h"
#include "model/HistoryElements.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"
#include "model/TaskFieldBounds.h"
#include "model/TaskFileBaseName.h"
#include "model/TaskFileNames.h"
#include "platform/FitFileName.h"

#include <cstdint>
#include <set>

namespace {

void ApplyFixUps(CTaskItem& task) {
    task.RUN_NOW = 0;
    task.TASK_STATUS = TaskStatus::Stopped;
    task.STARTUP_TIME = STaskTime{};
    task.NEXT_RUN_TIME = STaskTime{};
    for (STableInfo& table : task.EXPORT_TABLES.ARRAY_EXPORT_TABLES)
        table.SELECTED = Selected::Whole;
}

// name, or name with "_2", "_3", ... before its extension when the name is taken.
std::string UniqueName(const std::string& base, const std::string& extension, std::set<std::string>& used) {
    std::string name = FirstFreeNumberedName(
        [&](const std::string& number) { return platform::FitFileName(base, number + extension); },
        [&](const std::string& tried) { return used.contains(tried); });
    used.insert(name);
    return name;
}

// The history of a task is saved as a history file of its own: it must fit that file's limit.
bool FitsHistoryFile(const SBackupHistory& history) {
    ElementBudget budget = DataFileBudget(kBackupHistoryFile);
    budget.Take(ElementsOfRecord(history));
    return !budget.Spent();
}

} // namespace

int ReadLegacyTaskList(const std::string& path, std::uint32_t signature, const TaskFieldsReader& fields,
                       std::vector<CTaskItem>& tasks) {
    ByteReader in;
    if (path.empty() || !in.Load(path, kTaskListFile) || in.U32() != signature)
        return 0;
    // 0 or less: the file holds no task.
    const std::int32_t count = in.I32();
    if (in.Failed())
        return 0;
    std::vector<CTaskItem> read;
    for (std::int32_t i = 0; i < count; ++i) {
        if (in.U32() != signature)
            return 0;
        const std::int64_t left = in.BudgetLeft();
        CTaskItem task;
        fields(in, task);
        if (in.U32() != signature || in.Failed() || !FitsHistoryFile(task.m_History))
            return 0;
        ApplyFixUps(task);
        // The task list's budget holds the history read with the task too: all of it is in memory.
        in.ChargeSince(left, ElementsOfItem(task) + ElementsOfRecord(task.m_History));
        if (in.Failed())
            return 0;
        read.push_back(std::move(task));
    }
    // Within the bounds of a task's fields, as the current layout is read, or not at all.
    if (const std::string over = TaskTextOverBound(read); !over.empty()) {
        SayTaskTextOverBound(path, over);
        return 0;
    }
    NameTaskFiles(read);
    tasks.insert(tasks.end(), read.begin(), read.end());
    return 1;
}

std::uint8_t ReadTaskHead(ByteReader& in, std::uint8_t key, CTaskItem& task) {
    task.TASK_ID = in.Text(key);
    task.RUN_NOW = in.Byte();
    task.TASK_NAME = in.Text(key);
    task.TASK_DESCRIPTION = in.Text(key);
    const std::uint8_t type = in.Byte();
    task.TASK_STATUS = in.Byte();
    task.CREATE_TIME = in.Time();
    task.STARTUP_TIME = in.Time();
    task.LAST_RUN_TIME = in.Time();
    task.NEXT_RUN_TIME = in.Time();
    task.LOG_LIST_FILE = in.Text(key);
    return type;
}

void NameTaskFiles(std::vector<CTaskItem>& tasks) {
    std::set<std::string> used;
    for (CTaskItem& task : tasks) {
        const std::string stored = BareFileName(task.LOG_LIST_FILE);
        task.LOG_LIST_FILE = stored.empty() ? std::string() : UniqueName(stored, ".list", used);
    }
    for (CTaskItem& task : tasks) {
        const std::string base = TaskFileBaseName(task.TASK_NAME, task.CREATE_TIME);
        if (task.LOG_LIST_FILE.empty())
            task.LOG_LIST_FILE = UniqueName(base, kLogListFileEnding, used);
        task.BACKUP_HISTORY_FILE = UniqueName(base, kHistoryFileEnding, used);
    }
}
