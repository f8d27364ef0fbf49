/*
 * Works on absolute POSIX paths through stat, access and mkdir, plus the platform folder and
 * file-name helpers. The proposal helpers build names, the test helpers check a path without
 * opening it, and the folder helpers create folders only when asked.
 */
#include "wizard/backup/BackupFileRules.h"

#include "engine/CleanFileName.h"
#include "platform/AtomicFile.h"
#include "platform/FitFileName.h"

#include <algorithm>
#include <cctype>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new entry needs both write and search (execute) permission on the folder, so both bits are
// checked. A path that exists but is not a folder fails here.
bool IsWritableFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Compares from the back with reverse iterators, so "dump.SQL" ends with ".sql". The casts to
// unsigned char keep tolower defined for bytes above 127.
bool EndsWithNoCase(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::string DefaultBackupBaseName(const std::string& taskName, const platform::DateTime& now) {
    // The time stamp is added only when cleaning changed the name. A month of 3 adds "3", not
    // "03", because to_string pads nothing.
    std::string base = CleanFileName(taskName);
    if (base.empty())
        base = "Default";
    std::string stamp;
    if (base != taskName) {
        stamp = "_";
        for (int part : {now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()})
            stamp += std::to_string(part);
    }
    // Room for ".sql" and the ending a compression adds.
    return platform::FitFileName(base, stamp, platform::kMaxFileNameBytes - 8);
}

// Both known endings are four bytes long, which is why four bytes are cut. For example, "a.SQL"
// with ".php" gives "a.php", while "a" gives "a.php".
std::string ReplaceFileEnding(const std::string& text, const std::string& ending) {
    if (text.empty())
        return text;
    for (const char* known : {".sql", ".php"})
        if (EndsWithNoCase(text, known))
            return text.substr(0, text.size() - 4) + ending;
    return text + ending;
}

// A path ending in '/' names a folder, not a file, so it fails before any stat. The folder tested
// keeps its final '/', so "/x.sql" tests "/".
bool IsFileCreatable(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.back() == '/')
        return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    // An existing file is never opened here. Only its folder's permissions decide, so a read-only
    // file in a writable folder passes.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    return IsWritableFolder(folder);
}

// The folder is also returned when that path exists but is not a folder, because stat succeeds and
// S_ISDIR fails.
std::string MissingFolderOfFile(const std::string& path) {
    if (path.empty() || path.front() != '/')
        return {};
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return {};
    return folder;
}

bool CreateFolderIfMissing(const std::string& path) {
    if (path.empty() || path.front() != '/')
        return false;
    // An existing writable folder returns true without calling mkdir. An existing folder that
    // cannot be written makes mkdir fail, so the result is false.
    if (IsWritableFolder(path))
        return true;
    // The new folder is tested again rather than trusting mkdir, so a folder that was made but
    // cannot be written still fails.
    return ::mkdir(path.c_str(), 0700) == 0 && IsWritableFolder(path);
}

bool CreateFolderLevels(const std::string& path) {
    if (path.empty() || path.front() != '/')
        return false;
    // The levels made by CreateFolderPath are checked for writability in the same way.
    return IsWritableFolder(path) || (platform::CreateFolderPath(path) && IsWritableFolder(path));
}

std::string TrimmedFolderText(const std::string& text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() of the reverse iterator points one past the last non-blank character. For an
    // all-blank text, first is at the end and last at the start, so first < last fails and the
    // result is empty.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    std::string folder = first < last ? std::string(first, last) : std::string();
    // Blanks before the final '/' are around the last folder's name too.
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
        while (!folder.empty() && blank(folder.back()))
            folder.pop_back();
        folder += '/';
    }
    return folder;
}

std::string FolderToBrowse(const std::string& text) {
    // "/data/" becomes "/data", but "/" keeps its only character.
    return text.size() > 1 && text.back() == '/' ? text.substr(0, text.size() - 1) : text;
}

std::string WithFinalSlash(const std::string& text) {
    // An empty text becomes "/".
    return !text.empty() && text.back() == '/' ? text : text + '/';
}
