/*
 * Keeps a process-wide set of data file paths whose load failed, guarded by one mutex. Loads add
 * or remove entries. Keeping a file aside before a save copies it beside itself and then drops its
 * entry.
 */
#include "model/UnreadDataFiles.h"

#include "model/DataFileFrame.h"
#include "model/KeepCopyBeside.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace {

std::mutex g_UnreadFilesLock;
std::set<std::string> g_UnreadFiles; // guarded by g_UnreadFilesLock

// Keys paths by their absolute, lexically normal form, so "a/./b" and "a/b" count as one. When the
// absolute form cannot be made, the path itself is the key.
std::string PathKey(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

} // namespace

// A failed load of a missing file leaves the set alone. When existence cannot be told (ec set),
// the path is still noted.
void NoteDataFileLoad(const std::string& path, bool read) {
    std::lock_guard lock(g_UnreadFilesLock);
    std::error_code ec;
    if (read)
        g_UnreadFiles.erase(PathKey(path));
    else if (std::filesystem::exists(path, ec) || ec)
        g_UnreadFiles.insert(PathKey(path));
}

bool IsUnreadDataFile(const std::string& path) {
    std::lock_guard lock(g_UnreadFilesLock);
    return g_UnreadFiles.contains(PathKey(path));
}

bool KeepUnreadFileAside(const std::string& path, std::string* keptAs) {
    std::lock_guard lock(g_UnreadFilesLock);
    const auto noted = g_UnreadFiles.find(PathKey(path));
    if (noted == g_UnreadFiles.end())
        return true;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // When existence cannot be told, the note stays and the save is refused.
    if (ec)
        return false;
    std::string bytes;
    // A noted path that is now missing needs no copy, and its note is still dropped.
    if (exists && !(ReadDataFileBytes(path, bytes) && KeepCopyBeside(path, bytes, keptAs)))
        return false;
    g_UnreadFiles.erase(noted);
    return true;
}

// keptAs is cleared when the copy fails, so an empty name always means no copy was made.
SUnreadFileKept KeepUnreadFileAsideNow(const std::string& path) {
    SUnreadFileKept kept;
    kept.unread = IsUnreadDataFile(path);
    if (kept.unread && !KeepUnreadFileAside(path, &kept.keptAs))
        kept.keptAs.clear();
    return kept;
}
