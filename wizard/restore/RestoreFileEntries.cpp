/*
 * Helpers that turn a chosen path into an SFileInfo entry and edit the vector of entries the
 * restore panel keeps. The vector is the panel's model, and these functions never touch the widget
 * list.
 */
#include "wizard/restore/RestoreFileEntries.h"

#include "dialogs/RestoreTaskFromBackupRun.h"
#include "model/TaskCodes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::uint8_t> RestorePageFileType(const std::string& name) {
    if (name.size() <= 3)
        return std::nullopt;
    // The kind comes from RestoreFileTypeOfPath. Its FromHistory result is refused here, so only
    // suffix-typed files are offered on the pages.
    const std::uint8_t type = RestoreFileTypeOfPath(name);
    if (type == RestoreFileType::FromHistory)
        return std::nullopt;
    return type;
}

std::optional<SFileInfo> ReadRestorePageFile(const std::string& path) {
    std::optional<SFileInfo> file = ReadRestoreFile(path);
    // A file that reads fine but whose name has no page type is dropped as well, so callers see a
    // single "none".
    if (!file || !RestorePageFileType(file->FILE_NAME))
        return std::nullopt;
    return file;
}

QString FileSizeText(std::uint64_t bytes) {
    // Rounded up: a file that holds anything never shows as 0 KB.
    return QCoreApplication::translate("RestoreFileEntries", "%1 KB").arg((bytes + 1023) / 1024);
}

void RemoveRestoreFiles(std::vector<SFileInfo>& files, std::vector<int> rows) {
    // Sorted and de-duplicated, then erased from the highest row down so no erasure shifts an
    // index still to come. For example, rows {2,0,2} on five entries become {0,2}; erasing 2 and
    // then 0 leaves the old entries 1, 3 and 4. Out-of-range rows are skipped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row >= 0 && *row < static_cast<int>(files.size()))
            files.erase(files.begin() + *row);
}

int FindRestoreFile(const std::vector<SFileInfo>& files, const std::string& path) {
    // Linear scan with exact string comparison, so paths differing only in case or separators
    // count as different files.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].FILE_PATH == path)
            return static_cast<int>(i);
    return -1;
}
