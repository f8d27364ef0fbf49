/*
 * Saves and loads a task's backup history in the History sub-folder through the shared data-file
 * frame. Before saving, an unreadable old file is moved aside and the sub-folder is made. A load
 * records what it opened and touches the caller's history only once the whole file is read.
 */
#include "model/BackupHistoryFile.h"

#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/HistoryElements.h"
#include "model/KeptDataFiles.h"

int SaveBackupHistory(const std::string& name, const SBackupHistory& history) {
    std::string path = DataFilePath(kHistorySubFolder, name);
    // If the unread file cannot be kept, the save stops rather than write over it.
    if (path.empty() || !MoveUnreadFileAside(path))
        return 0;
    CreateDataSubFolder(kHistorySubFolder);
    return SaveDataFile(path, kBackupHistoryFile,
                        [&](ElementWriter& writer) { DescribeElements(writer, history); });
}

int LoadBackupHistory(const std::string& name, SBackupHistory& history) {
    std::string path = DataFilePath(kHistorySubFolder, name);
    if (path.empty())
        return 0;
    // Read into a local copy, so a failed read leaves history as it was.
    SBackupHistory loaded;
    std::optional<platform::FileIdentity> opened;
    const bool read = LoadDataFile(
        path, kBackupHistoryFile, [&](ElementReader& reader) { DescribeElements(reader, loaded); }, &opened);
    NoteDataFileLoad(path, read, opened);
    if (!read)
        return 0;
    history = std::move(loaded);
    return 1;
}
