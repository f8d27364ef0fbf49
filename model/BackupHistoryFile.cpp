#include "model/BackupHistoryFile.h"

#include "model/DataFileFrame.h"
#include "model/DataFolder.h"
#include "model/HistoryElements.h"
#include "model/KeptDataFiles.h"

namespace {
const std::string kHistoryFolder = "History";
}

int SaveBackupHistory(const std::string& name, const SBackupHistory& history) {
    std::string path = DataFilePath(kHistoryFolder, name);
    if (path.empty() || !MoveUnreadFileAside(path))
        return 0;
    CreateDataSubFolder(kHistoryFolder);
    return SaveDataFile(path, kBackupHistoryFile,
                        [&](ElementWriter& writer) { DescribeElements(writer, history); });
}

int LoadBackupHistory(const std::string& name, SBackupHistory& history) {
    std::string path = DataFilePath(kHistoryFolder, name);
    if (path.empty())
        return 0;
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
