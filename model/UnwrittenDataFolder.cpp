/*
 * Holds, under one mutex, the single data folder left unwritten and the reason for it. Setting
 * replaces both values, and an empty folder turns the check off.
 */
#include "model/UnwrittenDataFolder.h"

#include "model/DataFolderMend.h"

#include <mutex>

namespace {

std::mutex g_UnwrittenLock;
std::string g_UnwrittenFolder;                                     // guarded by g_UnwrittenLock
UnwrittenBecause g_UnwrittenWhy = UnwrittenBecause::RootOnlyShows; // guarded by g_UnwrittenLock

} // namespace

void LeaveDataFolderUnwritten(const std::string& folder, UnwrittenBecause why) {
    std::lock_guard lock(g_UnwrittenLock);
    g_UnwrittenFolder = folder;
    g_UnwrittenWhy = why;
}

UnwrittenBecause WhyDataFolderUnwritten() {
    std::lock_guard lock(g_UnwrittenLock);
    return g_UnwrittenWhy;
}

bool IsInUnwrittenDataFolder(const std::string& path) {
    std::lock_guard lock(g_UnwrittenLock);
    // With no folder set, every path counts as writable; otherwise IsInsideDataFolder decides
    // whether the path lies inside.
    return !g_UnwrittenFolder.empty() && IsInsideDataFolder(g_UnwrittenFolder, path);
}
