/*
 * Turns paths into restore file entries and works on lists of them. The file type comes from the
 * last three characters of the name, and the size and local modification time come from fstat. The
 * remaining helpers show sizes in whole kilobytes, remove rows by index and find an entry by path.
 */
#include "wizard/RestoreFileEntries.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Compares the last three characters without regard to case: "dump.SQL" gives 0, "a.gz" 1, "b.7z"
// 2 and "c.ZIP" 3. A name of three characters or fewer gives none, so "sql" alone is rejected.
std::optional<std::uint8_t> RestoreFileType(const std::string& name) {
    if (name.size() <= 3)
        return std::nullopt;
    std::string ending = name.substr(name.size() - 3);
    for (char& c : ending)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "sql")
        return 0;
    if (ending == ".gz")
        return 1;
    if (ending == ".7z")
        return 2;
    if (ending == "zip")
        return 3;
    return std::nullopt;
}

std::optional<SFileInfo> ReadRestoreFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Only a regular file whose fstat succeeds is accepted; the descriptor is closed before the
    // result is checked.
    struct stat status {};
    const bool read = ::fstat(fd, &status) == 0;
    ::close(fd);
    if (!read || !S_ISREG(status.st_mode))
        return std::nullopt;
    SFileInfo info;
    // The file name is the part after the last slash, or the whole path when there is no slash.
    const std::size_t slash = path.find_last_of('/');
    info.FILE_NAME = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::optional<std::uint8_t> type = RestoreFileType(info.FILE_NAME);
    if (!type)
        return std::nullopt;
    info.FILE_TYPE = *type;
    info.FILE_PATH = path;
    info.FILE_SIZE = static_cast<std::uint64_t>(status.st_size);
    std::tm local{};
    const std::time_t modified = status.st_mtime;
    // If the time cannot be converted, only the hour, minute and second are set to -1, and the
    // date fields keep their defaults.
    if (::localtime_r(&modified, &local)) {
        info.YEAR = local.tm_year + 1900;
        info.MONTH = local.tm_mon + 1;
        info.DAY = local.tm_mday;
        info.HOUR = local.tm_hour;
        info.MINUTE = local.tm_min;
        info.SECOND = local.tm_sec;
        // tm_wday counts from 0 for Sunday, so DAY_OF_WEEK runs from 1 (Sunday) to 7.
        info.DAY_OF_WEEK = local.tm_wday + 1;
    } else {
        info.HOUR = info.MINUTE = info.SECOND = -1;
    }
    return info;
}

std::string FileSizeText(std::uint64_t bytes) {
    // Integer division rounds down: 1023 bytes shows "0 KB" and 2048 shows "2 KB".
    return std::to_string(bytes / 1024) + " KB";
}

// Rows are sorted and duplicates removed, then erased from the highest down so that each erase
// leaves the lower indices valid; indices out of range are skipped. For example, rows {2, 0, 2} on
// five files erase entry 2 and then entry 0.
void RemoveRestoreFiles(std::vector<SFileInfo>& files, std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row >= 0 && *row < static_cast<int>(files.size()))
            files.erase(files.begin() + *row);
}

// Exact string comparison of paths; returns the index of the first match, or -1.
int FindRestoreFile(const std::vector<SFileInfo>& files, const std::string& path) {
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].FILE_PATH == path)
            return static_cast<int>(i);
    return -1;
}
