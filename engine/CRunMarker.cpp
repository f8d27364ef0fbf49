/*
 * Makes, reads and removes a task's running mark. The constructor replaces any mark at the path
 * with a new file holding the start time and keeps it open. The destructor removes the file only
 * while it is still that file. StartTimeIn reads the time back from any mark.
 */
#include "engine/CRunMarker.h"

#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "platform/Clock.h"
#include "platform/FolderBelow.h"
#include "platform/FormatText.h"
#include "platform/NewEntryModes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kStartTimeLength = 19; // "YYYY-MM-DD hh:mm:ss"

std::string StartTimeNow() {
    const platform::DateTime now = platform::Clock::Now();
    return FormatText("%04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                      now.Minute(), now.Second());
}

// A '0' in kForm stands for any digit; every other character must match exactly.
bool IsStartTime(const std::string& text) {
    static const std::string kForm = "0000-00-00 00:00:00";
    if (text.size() != kForm.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kForm[i] == '0' ? (text[i] < '0' || text[i] > '9') : text[i] != kForm[i])
            return false;
    return true;
}

} // namespace

std::string CRunMarker::PathFor(const CTaskItem& task) {
    std::string logList;
    {
        // LOG_LIST_FILE is copied under the task's lock, which is let go before the path is built.
        auto lock = task.Lock();
        logList = task.LOG_LIST_FILE;
    }
    const std::string path = DataFilePath(kLogsSubFolder, logList);
    return path.empty() ? path : path + ".running";
}

std::string CRunMarker::StartTimeIn(const std::string& path) {
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    const int fd = folder.IsOpen() ? platform::OpenRegularFileAt(folder.Fd(), name, O_RDONLY) : -1;
    if (fd < 0)
        return {};
    // Only the first 19 bytes are read, so the trailing newline is not needed; a shorter file
    // gives empty.
    std::string text(kStartTimeLength, '\0');
    const ssize_t got = ::read(fd, text.data(), text.size());
    ::close(fd);
    return got == ssize_t(text.size()) && IsStartTime(text) ? text : std::string();
}

CRunMarker::CRunMarker(const CTaskItem& task) : m_path(PathFor(task)) {
    if (m_path.empty() || !CreateDataSubFolder(kLogsSubFolder))
        return;
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(m_path, name));
    if (!folder.IsOpen())
        return;
    ::unlinkat(folder.Fd(), name.c_str(), 0);
    m_fd = platform::OpenRegularFileAt(folder.Fd(), name, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (m_fd < 0)
        return;
    // Created as 0600, then given the mode that the folder's files take.
    platform::GiveFolderFileMode(m_fd, m_path);
    const std::string text = StartTimeNow() + "\n";
    const ssize_t written = ::write(m_fd, text.data(), text.size());
    (void)written; // a mark without its time still tells that the run did not end
}

CRunMarker::~CRunMarker() {
    if (m_fd < 0)
        return;
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(m_path, name));
    struct stat ours {};
    struct stat now {};
    // A match of device and inode with the file still open here means the mark at the name is this
    // run's. Otherwise a later run replaced it, and that mark stays.
    if (folder.IsOpen() && ::fstat(m_fd, &ours) == 0 &&
        ::fstatat(folder.Fd(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == ours.st_dev &&
        now.st_ino == ours.st_ino)
        ::unlinkat(folder.Fd(), name.c_str(), 0);
    ::close(m_fd);
}
