#include "model/SharedFileSave.h"

#include "model/DataFileFrame.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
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

bool MemberSaveOutlasted(std::chrono::steady_clock::duration held) {
    return held > kMemberSaveHoldMost;
}

WaitForEditor WaitAMomentForEditor(const std::function<std::chrono::steady_clock::time_point()>& now) {
    // By the clock, not by looks: a look at the holder may itself take a while (platform/LockHolders.h).
    auto since = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    return [since, now] {
        const auto at = now();
        if (!*since)
            *since = at;
        if (MemberSaveOutlasted(at - **since))
            return false;
        const timespec pause{0, 20'000'000};
        ::nanosleep(&pause, nullptr);
        return true;
    };
}

SharedFileSaveResult SaveOverWhatWasRead(const std::string& folder, const std::string& path,
                                         DataFileAsRead& lastRead, const std::function<bool()>& write,
                                         const WaitForEditor& wait) {
    SharedFileSaveResult result;
    platform::RunnerLock lock;
    while (!lock.Acquire(folder, kSharedListEditorName)) {
        if (lock.FailureReason() != 0)
            return result;
        result.holder = platform::RunnerLock::CurrentHolder(folder);
        // A holder that has not written its name yet ("?"), or a lock just released (""), is looked
        // at again too.
        const bool forAMoment = result.holder.name == kSharedListEditorName || result.holder.name == "?" ||
                                result.holder.name.empty();
        if (!forAMoment || !wait()) {
            result.outcome = SharedFileSave::FolderHeld;
            return result;
        }
    }
    result.holder = {};
    // Another program that only reads the file holds it a moment (a reader's lock keeps out the read
    // that compares it): waited for as a member's hold of the folder is; held longer, the file is
    // taken as changed and nothing is written. A file there where none was read matches nothing,
    // held or not.
    while (lastRead.state == DataFileAsRead::State::Bytes && IsDataFileHeld(path) && wait()) {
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
