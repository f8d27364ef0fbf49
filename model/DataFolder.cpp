/*
 * Turns names into paths under the data folder and acts on entries there through a handle to their
 * folder from OpenDataFileFolder. Each fstatat or unlinkat then reads the final name relative to
 * that handle with AT_SYMLINK_NOFOLLOW, so a link at the name is seen as a link and not followed.
 * DataFileProblem puts what stands at a path into a phrase for the service log, or an empty string
 * when nothing there is refused.
 */
#include "model/DataFolder.h"

#include "model/DataFolderUse.h"
#include "platform/AtomicFile.h"
#include "platform/FitFileName.h"
#include "platform/FolderBelow.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string BareFileName(const std::string& name) {
    std::size_t separator = name.find_last_of("/\\");
    std::string bare = separator == std::string::npos ? name : name.substr(separator + 1);
    // A last part of "." or ".." would name a folder, not a file: "logs/.." gives an empty name.
    if (bare == "." || bare == "..")
        return {};
    return platform::FitWholeFileName(bare);
}

std::string DataFilePath(const std::string& subFolder, const std::string& name) {
    std::string bare = BareFileName(name);
    // Without a name the result is empty, never the bare sub-folder path.
    if (bare.empty())
        return {};
    return DataFolderPath() + subFolder + "/" + bare;
}

bool CreateDataSubFolder(const std::string& subFolder) {
    return platform::CreateFolder(DataFolderPath() + subFolder);
}

int OpenDataFileFolder(const std::string& path, std::string& name) {
    return platform::OpenFolderOf(path, DataFolderPath(), name);
}

bool DataFileEntry(const std::string& path, struct stat& entry) {
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    return folder.IsOpen() && ::fstatat(folder.Fd(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

bool RemoveDataFile(const std::string& path) {
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    struct stat info {};
    // Only a regular file is unlinked; a link, folder or anything else at the name stays and gives
    // false.
    return folder.IsOpen() && ::fstatat(folder.Fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode) && ::unlinkat(folder.Fd(), name.c_str(), 0) == 0;
}

std::string DataFileProblem(const std::string& path) {
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    // Only these two errors of opening the folder are reported; any other failure counts as no
    // problem.
    if (!folder.IsOpen())
        return errno == ELOOP || errno == ENOTDIR
                   ? path + " lies behind a link or something that is no folder"
                   : "";
    struct stat info {};
    if (::fstatat(folder.Fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return "";
    // A link itself is refused even when it points at a regular file.
    if (S_ISLNK(info.st_mode))
        return path + " is a link";
    return S_ISREG(info.st_mode) ? "" : path + " is not a regular file";
}
