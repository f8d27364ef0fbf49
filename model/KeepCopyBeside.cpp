#include "model/KeepCopyBeside.h"

#include "model/DataFileFrame.h"
#include "model/DataFolder.h"

#include "platform/ExclusiveFile.h"
#include "platform/FolderBelow.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace {

// Writes bytes to backup, which must not exist yet; a copy that fails is removed.
bool WriteNewCopy(const std::string& backup, const std::string& bytes) {
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(backup, name));
    platform::ExclusiveFile file;
    if (!folder.IsOpen() || !file.OpenIn(folder.Fd(), name, platform::ExclusiveFile::Mode::CreateNew, 0600))
        return false;
    if (file.Write(bytes) && file.Sync() && file.CloseChecked())
        return true;
    file.Close();
    ::unlinkat(folder.Fd(), name.c_str(), 0);
    return false;
}

} // namespace

std::string CopyNameBeside(const std::string& path, const std::string& bytes) {
    // A ".bak" with other bytes is an earlier original (say, of a version run again after an
    // upgrade): it stays, and this one is kept beside it under the next free number.
    for (int number = 1;; ++number) {
        std::string backup = path + ".bak";
        if (number > 1) {
            backup += '.';
            backup += std::to_string(number);
        }
        std::error_code error;
        const auto type = std::filesystem::symlink_status(backup, error).type();
        std::string earlier;
        if (type == std::filesystem::file_type::not_found ||
            (type == std::filesystem::file_type::regular && ReadDataFileBytes(backup, earlier) &&
             earlier == bytes))
            return backup;
    }
}

bool KeepCopyBeside(const std::string& path, const std::string& bytes, std::string* keptAs) {
    const std::string backup = CopyNameBeside(path, bytes);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(backup, error)) &&
        !WriteNewCopy(backup, bytes))
        return false;
    if (keptAs)
        *keptAs = backup;
    return true;
}
