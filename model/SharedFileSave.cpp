#include "model/SharedFileSave.h"

#include "model/DataFileFrame.h"

#include <sys/stat.h>

namespace {

bool IsGone(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

} // namespace

std::optional<std::string> DataFileBytesNow(const std::string& path) {
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes))
        return std::nullopt;
    return bytes;
}

SharedFileSaveResult SaveOverWhatWasRead(const std::string& folder, const std::string& path,
                                         std::optional<std::string>& lastRead,
                                         const std::function<bool()>& write) {
    SharedFileSaveResult result;
    platform::RunnerLock lock;
    if (!lock.Acquire(folder, kSharedListEditorName)) {
        if (lock.FailureReason() == 0) {
            result.outcome = SharedFileSave::FolderHeld;
            result.holder = platform::RunnerLock::CurrentHolder(folder);
        }
        return result;
    }
    if (!IsGone(path) && DataFileBytesNow(path) != lastRead) {
        result.outcome = SharedFileSave::ChangedElsewhere;
        return result;
    }
    if (!write())
        return result;
    lastRead = DataFileBytesNow(path);
    result.outcome = SharedFileSave::Saved;
    return result;
}
