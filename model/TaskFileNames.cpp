/*
 * Chooses a free base for a task's two files. FreeTaskFileBase starts from TaskFileBaseName and
 * asks FirstFreeNumberedName for the first numbered variant that the caller's taken test lets
 * pass. SetTaskFileBase then stores both file names built from that base.
 */
#include "model/TaskFileNames.h"

#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/TaskFileBaseName.h"

#include <algorithm>
#include <filesystem>

namespace {

// True when the data folder holds an entry of any kind at path, a link itself included.
bool EntryInFolder(const std::string& path) {
    std::error_code error;
    const auto type = std::filesystem::symlink_status(path, error).type();
    // An error other than a missing path reports type none, and the path then counts as free.
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

} // namespace

std::string FirstFreeNumberedName(const std::function<std::string(const std::string& number)>& name,
                                  const std::function<bool(const std::string& name)>& taken) {
    std::string tried = name("");
    // Numbering starts at 2 and has no upper limit: with "B" and "B_2" taken, the result is "B_3".
    for (int n = 2; taken(tried); ++n)
        tried = name("_" + std::to_string(n));
    return tried;
}

bool TaskFileBaseTaken(const std::string& base, const std::vector<CTaskItem>& tasks,
                       const std::set<std::string>& claimedPaths) {
    const std::string logList = base + kLogListFileEnding;
    const std::string history = base + kHistoryFileEnding;
    // Stored names are compared after BareFileName, so a task naming a file in another folder with
    // the same final name still takes the base.
    const bool namedByATask = std::any_of(tasks.begin(), tasks.end(), [&](const CTaskItem& task) {
        return BareFileName(task.GetLogListFile()) == logList ||
               BareFileName(task.GetBackupHistoryFile()) == history;
    });
    if (namedByATask)
        return true;
    for (const std::string& path :
         {DataFilePath(kLogsSubFolder, logList), DataFilePath(kHistorySubFolder, history)})
        if (claimedPaths.contains(path) || EntryInFolder(path))
            return true;
    return false;
}

std::string FreeTaskFileBase(const std::string& taskName, const STaskTime& created,
                             const std::function<bool(const std::string& base)>& taken) {
    const std::string first = TaskFileBaseName(taskName, created);
    // The number goes after the stamp. The room FitFileName left for the ending covers "_99999"
    // and ".log.list".
    return FirstFreeNumberedName([&](const std::string& number) { return first + number; }, taken);
}

void SetTaskFileBase(CTaskItem& task, const std::string& base) {
    task.SetLogListFile(base + kLogListFileEnding);
    task.SetBackupHistoryFile(base + kHistoryFileEnding);
}
