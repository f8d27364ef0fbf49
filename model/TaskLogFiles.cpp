/*
 * Reads and writes the task log files and log list files kept in the logs subfolder of the data
 * folder. Two helpers turn a name into a path there and hand the element name to the shared
 * data-file save and load. The public functions add the log-specific steps around them. The log
 * list load reports its outcome to NoteDataFileLoad, and SaveTaskLogList calls MoveUnreadFileAside
 * before writing. Reads go into a local vector, so the caller's vector changes only when the read
 * succeeds.
 */
#include "model/TaskLogFiles.h"

#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/KeptDataFiles.h"
#include "model/TaskLogElements.h"

namespace {

// An empty path or an empty item list gives 0 before the logs subfolder is created, so nothing is
// made when there is nothing to write. fileSize, when given, is passed on to SaveDataFile.
template <class Item>
int SaveItems(const std::string& name, const DataFileKind& kind, const char* itemName,
              const std::vector<Item>& items, std::uint64_t* fileSize = nullptr) {
    std::string path = DataFilePath(kLogsSubFolder, name);
    if (path.empty() || items.empty())
        return 0;
    CreateDataSubFolder(kLogsSubFolder);
    return SaveDataFile(
        path, kind, [&](ElementWriter& writer) { writer.Items(itemName, items); }, fileSize);
}

// Reads straight into the vector it is given; the public loaders pass a fresh local one so that
// their own output stays unchanged on failure.
template <class Item>
int LoadItems(const std::string& name, const DataFileKind& kind, const char* itemName,
              std::vector<Item>& items, std::optional<platform::FileIdentity>* opened = nullptr) {
    std::string path = DataFilePath(kLogsSubFolder, name);
    return !path.empty() &&
           LoadDataFile(
               path, kind, [&](ElementReader& reader) { reader.Items(itemName, items); }, opened);
}

} // namespace

int WriteTaskLogFile(const std::string& name, const std::vector<STaskLogItem>& lines,
                     STaskLogListItem& entry) {
    std::uint64_t fileSize = 0;
    if (!SaveItems(name, kTaskLogFile, "TASK_LOG_ITEM", lines, &fileSize))
        return 0;
    // lines is not empty here, because SaveItems gives 0 for no lines. The entry is dated by the
    // first line of the log.
    const STaskLogItem& first = lines.front();
    entry.FILE_NAME = BareFileName(name);
    entry.FILE_SIZE = fileSize;
    entry.YEAR = first.YEAR;
    entry.MONTH = first.MONTH;
    entry.DAY = first.DAY;
    entry.HOUR = first.HOUR;
    entry.MINUTE = first.MINUTE;
    entry.SECOND = first.SECOND;
    entry.DAY_OF_WEEK = first.DAY_OF_WEEK;
    return 1;
}

int SaveTaskLogList(const std::string& name, const std::vector<STaskLogListItem>& list) {
    // The empty check comes first, so an empty list neither moves a file aside nor writes. When
    // MoveUnreadFileAside gives false, nothing is written.
    if (list.empty() || !MoveUnreadFileAside(DataFilePath(kLogsSubFolder, name)))
        return 0;
    return SaveItems(name, kTaskLogListFile, "TASK_LOG_FILE", list);
}

int LoadTaskLogList(const std::string& name, std::vector<STaskLogListItem>& list) {
    std::vector<STaskLogListItem> loaded;
    std::optional<platform::FileIdentity> opened;
    const bool read = LoadItems(name, kTaskLogListFile, "TASK_LOG_FILE", loaded, &opened) != 0;
    // The outcome is noted whenever the name gives a path, after a failed read as well as a
    // successful one.
    if (const std::string path = DataFilePath(kLogsSubFolder, name); !path.empty())
        NoteDataFileLoad(path, read, opened);
    if (!read)
        return 0;
    // Names are reduced before the drop, so an entry with no bare file name left is removed rather
    // than kept with an empty name.
    for (STaskLogListItem& entry : loaded)
        entry.FILE_NAME = BareFileName(entry.FILE_NAME);
    std::erase_if(loaded, [](const STaskLogListItem& entry) { return entry.FILE_NAME.empty(); });
    list = std::move(loaded);
    return 1;
}

int ReadTaskLogFile(const std::string& name, std::vector<STaskLogItem>& lines) {
    std::vector<STaskLogItem> loaded;
    if (!LoadItems(name, kTaskLogFile, "TASK_LOG_ITEM", loaded))
        return 0;
    lines = std::move(loaded);
    return 1;
}
