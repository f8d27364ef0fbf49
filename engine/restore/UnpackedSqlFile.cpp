#include "engine/restore/UnpackedSqlFile.h"

#include "engine/restore/SqlFileEnding.h"
#include "engine/restore/TableDumpStatement.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

struct SUnpackedFile {
    std::string path; // below the top folder
    int kind = 0;     // KindOf
    timespec written{};
    mode_t type = 0; // S_IFREG, S_IFLNK, ...
};

constexpr int kTableKind = 1;

// The place of the file's kind, by its name, in the order a backup of one file per table writes its
// files.
int KindOf(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const struct {
        const char* ending;
        int kind;
    } kinds[] = {{".sql_tablespaces.sql", 0}, {".sql_functions.sql", 2}, {".sql_procedures.sql", 3},
                 {".sql_packages.sql", 4},    {".sql_view.sql", 5},      {".sql_events.sql", 6}};
    for (const auto& [ending, kind] : kinds)
        if (lower.ends_with(ending))
            return kind;
    return kTableKind;
}

// The place of the kind of the regular file `name` in the folder open as fd: a file named like
// another kind that holds a table (a table named "x.sql_events") is a table's file.
int KindOfFile(int fd, const std::string& name, const platform::StopCheck& stop) {
    const int kind = KindOf(name);
    return kind != kTableKind && HoldsATable(fd, name, stop) ? kTableKind : kind;
}

bool ReadsBefore(const SUnpackedFile& a, const SUnpackedFile& b) {
    return std::tie(a.kind, a.written.tv_sec, a.written.tv_nsec, a.path) <
           std::tie(b.kind, b.written.tv_sec, b.written.tv_nsec, b.path);
}

// Adds the entries below the folder open as fd (prefix: its path below the top folder) that are
// files to read (`wanted`) to files, also those that are not regular files; links are neither taken
// nor followed. Takes fd over and closes it.
template <typename Wanted>
void AddFilesBelow(int fd, const std::string& prefix, const Wanted& wanted, const platform::StopCheck& stop,
                   std::vector<SUnpackedFile>& files) {
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            const int below =
                ::openat(::dirfd(listing), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (below >= 0)
                AddFilesBelow(below, prefix + name + "/", wanted, stop, files);
        } else if (wanted(prefix + name)) {
            const int kind = S_ISREG(info.st_mode) ? KindOfFile(::dirfd(listing), name, stop) : KindOf(name);
            files.push_back({prefix + name, kind, info.st_mtim, info.st_mode & S_IFMT});
        }
    }
    ::closedir(listing);
}

} // namespace

std::vector<std::string> FindUnpackedSqlFiles(int folder, const std::string& expectedName,
                                              std::string& problem, const platform::StopCheck& stop) {
    problem.clear();
    std::vector<SUnpackedFile> files;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        AddFilesBelow(
            fd, "",
            [&expectedName](const std::string& path) {
                return path == expectedName || EndsWithSqlInAnyCase(path);
            },
            stop, files);
    std::sort(files.begin(), files.end(), ReadsBefore);
    // An archive may hold a link, or anything else, in place of a file: it is never read.
    for (const SUnpackedFile& file : files)
        if (file.type != S_IFREG) {
            problem = std::string("the archive holds ") +
                      (file.type == S_IFLNK ? "a link" : "a special file") + " in place of the file";
            if (file.path != expectedName)
                problem += " " + file.path;
            return {};
        }
    if (files.empty()) {
        problem = "the archive holds no file named " + expectedName + " and no .sql file";
        return {};
    }
    std::vector<std::string> paths;
    for (const SUnpackedFile& file : files)
        paths.push_back(file.path);
    return paths;
}
