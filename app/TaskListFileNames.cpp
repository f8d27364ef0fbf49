/*
 * Proposes the Save As file name from a date, and tells whether a path names a file the program
 * keeps. The path and the data folder both go through Resolved before their folders are compared.
 */
#include "app/TaskListFileNames.h"

#include "model/DataFileNames.h"

#include <cstdio>
#include <filesystem>

std::string ProposedTaskListName(const platform::DateTime& today) {
    if (!today.IsValid())
        return "Task List";
    char name[64];
    // Year unpadded, month and day padded to two digits; 64 bytes hold any three int values with
    // the prefix.
    std::snprintf(name, sizeof name, "Task List %d-%02d-%02d", today.Year(), today.Month(), today.Day());
    return name;
}

namespace {

std::filesystem::path Resolved(const std::string& path) {
    std::error_code ignored;
    // weakly_canonical follows links and removes "." and ".." for the existing part of the path;
    // on error it yields an empty path, and the lexically normal form is used instead.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ignored);
    return resolved.empty() ? std::filesystem::path(path).lexically_normal() : resolved;
}

} // namespace

bool IsKeptByTheProgram(const std::string& path, const std::string& dataFolder) {
    const std::filesystem::path file = Resolved(path);
    const std::string name = file.filename().string();
    // Options and server list names match in any folder, even for a file not there yet, since only
    // the bare name is compared.
    if (name == SystemOptionsFileIn("") || name == ServerListFileIn(""))
        return true;
    std::error_code ignored;
    if (dataFolder.empty() || !std::filesystem::exists(file, ignored))
        return false;
    // The data folder is taken as the resolved parent of its task list file, so it is resolved the
    // same way as the file.
    const std::filesystem::path data = Resolved(TaskListFileIn(dataFolder)).parent_path();
    const std::filesystem::path folder = file.parent_path();
    // Inside the data folder itself every existing file except the task list counts as kept.
    if (folder == data)
        return name != TaskListFileIn("");
    return folder == data / kLogsSubFolder || folder == data / kHistorySubFolder;
}
