/*
 * Copies data files from one data folder to another: either only the missing ones, or one file
 * replacing its old copy. It also saves a shared data file only over what was last read of it.
 * Paths are built by plain concatenation of folder and file name.
 */
#include "dialogs/WorkForCopy.h"

#include "model/AppFolders.h"
#include "model/CopyFileIfMissing.h"
#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/KeptDataFiles.h"
#include "platform/AtomicFile.h"

#include <optional>

namespace {

// Read as every data file is: never through a link, never waiting for a FIFO, within the limit.
std::optional<std::string> ReadBytes(const std::string& path) {
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes))
        return std::nullopt;
    return bytes;
}

} // namespace

void MakeDataFolderWithSubFolders(const std::string& toDataFolder) {
    platform::CreateFolderPath(toDataFolder);
    for (const char* sub : kDataFolderSubFolders)
        platform::CreateFolder(toDataFolder + sub);
}

std::vector<std::string> CopyMissingDataFiles(const std::string& fromDataFolder,
                                              const std::string& toDataFolder) {
    std::vector<std::string> copied;
    MakeDataFolderWithSubFolders(toDataFolder);
    for (const std::string& name : DataFolderFiles())
        if (CopyFileIfMissing(fromDataFolder + name, toDataFolder + name))
            copied.push_back(name);
    return copied;
}

bool ReplaceDataFileKeepingCopy(const std::string& fromDataFolder, const std::string& toDataFolder,
                                const std::string& name) {
    const std::optional<std::string> ours = ReadBytes(fromDataFolder + name);
    const std::optional<std::string> there = ReadBytes(toDataFolder + name);
    // Both files must be readable before anything is written. The target's old bytes are kept
    // beside it first, and the && order makes the replace run last.
    return ours && there && KeepCopyBeside(toDataFolder + name, *there) &&
           platform::ReplaceFile(toDataFolder + name, *ours);
}

SharedFileSaveResult PutSharedDataFile(const std::string& toDataFolder, const std::string& name,
                                       const std::string& bytes, DataFileAsRead& lastRead) {
    const std::string path = toDataFolder + name;
    return SaveOverWhatWasRead(toDataFolder, path, lastRead, [&] {
        // A copy of the last-read bytes is kept beside the file only when it was read as bytes; in
        // any other read state, the writer goes straight to the replace.
        return (lastRead.state != DataFileAsRead::State::Bytes || KeepCopyBeside(path, lastRead.bytes)) &&
               platform::ReplaceFile(path, bytes);
    });
}
