#include "legacy/RewriteInCurrentFormat.h"

#include "model/DataFileFrame.h"

#include "platform/ExclusiveFile.h"

#include <filesystem>

namespace {

// Copies the file to path + ".bak", which must not exist yet; a copy that fails is removed.
bool KeepBackupCopy(const std::string& path) {
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes))
        return false;
    const std::string backup = path + ".bak";
    platform::ExclusiveFile file;
    if (!file.Open(backup, platform::ExclusiveFile::Mode::CreateNew, 0600))
        return false;
    if (file.Write(bytes) && file.Sync() && file.CloseChecked())
        return true;
    file.Close();
    std::error_code ignored;
    std::filesystem::remove(backup, ignored);
    return false;
}

} // namespace

bool RewriteInCurrentFormat(const std::string& path, bool read, const std::function<int()>& save,
                            IfMissing ifMissing) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return !ec && ifMissing == IfMissing::kCreate && save() == 1;
    std::uint32_t signature = 0;
    if (!read || !ReadDataFileSignature(path, signature) || signature == kDataFileSignature)
        return false;
    return KeepBackupCopy(path) && save() == 1;
}
