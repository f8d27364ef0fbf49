#include "model/SharedFileSave.h"

#include "model/DataFileFrame.h"

#include <cerrno>
#include <sys/stat.h>

bool DataFileAsRead::Matches(const DataFileAsRead& now) const {
    return state != State::Unreadable && state == now.state && bytes == now.bytes;
}

DataFileAsRead DataFileNow(const std::string& path) {
    DataFileAsRead now;
    if (ReadDataFileBytes(path, now.bytes)) {
        now.state = DataFileAsRead::State::Bytes;
        return now;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
        now.state = DataFileAsRead::State::Absent;
    return now;
}

SharedFileSaveResult SaveOverWhatWasRead(const std::string& folder, const std::string& path,
                                         DataFileAsRead& lastRead, const std::function<bool()>& write) {
    SharedFileSaveResult result;
    platform::RunnerLock lock;
    if (!lock.Acquire(folder, kSharedListEditorName)) {
        if (lock.FailureReason() == 0) {
            result.outcome = SharedFileSave::FolderHeld;
            result.holder = platform::RunnerLock::CurrentHolder(folder);
        }
        return result;
    }
    if (!lastRead.Matches(DataFileNow(path))) {
        result.outcome = SharedFileSave::ChangedElsewhere;
        return result;
    }
    if (!write())
        return result;
    lastRead = DataFileNow(path);
    result.outcome = SharedFileSave::Saved;
    return result;
}
