#include "engine/restore/UnpackedSqlFile.h"

#include "engine/restore/SqlFileEnding.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The regular files ending in ".sql" below the folder (links neither taken nor followed), sorted.
std::vector<fs::path> SqlFilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && !it->is_symlink(error) &&
            EndsWithSqlInAnyCase(it->path().filename().string()))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::string FindUnpackedSqlFile(const std::string& folder, const std::string& expectedName,
                                std::string& problem) {
    problem.clear();
    const fs::path expected = fs::path(folder) / expectedName;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(expected, error);
    if (fs::is_symlink(status)) {
        problem = "the archive holds a link in place of the file";
        return {};
    }
    if (fs::is_regular_file(status))
        return expected.string();
    const std::vector<fs::path> files = SqlFilesBelow(folder);
    if (files.size() == 1)
        return files.front().string();
    problem = "the archive holds no file named " + expectedName;
    if (files.empty()) {
        problem += " and no .sql file";
        return {};
    }
    problem += " but " + std::to_string(files.size()) + " .sql files (";
    for (std::size_t i = 0; i < files.size() && i < 3; ++i)
        problem += (i == 0 ? "" : ", ") + fs::relative(files[i], folder, error).string();
    problem += files.size() > 3 ? ", ...)" : ")";
    return {};
}
