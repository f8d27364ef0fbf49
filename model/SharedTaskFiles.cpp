#include "model/SharedTaskFiles.h"

#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/TaskCodes.h"
#include "model/TaskFileNames.h"

#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

struct STaskFileKind {
    const char* subFolder;
    const char* extension;
    const char* what;
    std::string CTaskItem::*name;
};

constexpr STaskFileKind kTaskFileKinds[] = {
    {kHistorySubFolder, kHistoryFileEnding, "backup history", &CTaskItem::BACKUP_HISTORY_FILE},
    {kLogsSubFolder, kLogListFileEnding, "log list", &CTaskItem::LOG_LIST_FILE},
};

// The files the tasks so far name: by path, and by device and inode for those that exist.
struct SClaimedFiles {
    std::set<std::string> paths;
    std::set<std::pair<dev_t, ino_t>> entries;
};

// True when an earlier task claimed the file at path; otherwise it is claimed now.
bool ClaimedBefore(const std::string& path, SClaimedFiles& claimed) {
    struct stat entry {};
    const bool exists = DataFileEntry(path, entry);
    const std::pair<dev_t, ino_t> identity{entry.st_dev, entry.st_ino};
    if (claimed.paths.contains(path) || (exists && claimed.entries.contains(identity)))
        return true;
    claimed.paths.insert(path);
    if (exists)
        claimed.entries.insert(identity);
    return false;
}

// A name of the kind whose base is free (model/TaskFileNames.h), the names claimed so far taken too.
std::string FreshName(const CTaskItem& task, const STaskFileKind& kind, const std::vector<CTaskItem>& tasks,
                      const SClaimedFiles& claimed) {
    return FreeTaskFileBase(
               task.GetTaskName(), task.GetCreateTime(),
               [&](const std::string& base) { return TaskFileBaseTaken(base, tasks, claimed.paths); }) +
           kind.extension;
}

std::string SharedFileLine(const STaskFileKind& kind, const std::string& shared, const std::string& own) {
    const std::string folder = std::string(kind.subFolder) + "/";
    return std::string("The ") + kind.what + " file " + folder + shared +
           " is named by another task too! This task keeps its own in " + folder + own + ", starting empty.";
}

} // namespace

void NameSharedTaskFilesAnew(std::vector<CTaskItem>& tasks) {
    SClaimedFiles claimed;
    for (CTaskItem& task : tasks)
        for (const STaskFileKind& kind : kTaskFileKinds) {
            std::string& name = task.*kind.name;
            const std::string path = DataFilePath(kind.subFolder, name);
            if (path.empty() || !ClaimedBefore(path, claimed))
                continue;
            const std::string shared = BareFileName(name);
            name = FreshName(task, kind, tasks, claimed);
            claimed.paths.insert(DataFilePath(kind.subFolder, name));
            task.AddLog(LogType::Warning, SharedFileLine(kind, shared, name));
        }
}
