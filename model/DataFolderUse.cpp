/*
 * Keeps the chosen data folder and its use. The path is written only by ChooseDataFolder, before
 * any thread starts, and read without a lock. The use and the who-may-write words sit together
 * under g_UseLock, and Current copies both at once, so one decision's fields are never mixed with
 * another's.
 */
#include "model/DataFolderUse.h"

#include "model/DataFolderMend.h"

#include <mutex>

namespace {

struct SFolderUse {
    FolderUse use = FolderUse::RunsTasks;
    std::string othersMayWrite;
};

// Written only by ChooseDataFolder, before any worker thread starts.
std::string g_DataFolder;
std::mutex g_UseLock;
SFolderUse g_Use; // guarded by g_UseLock

// Returns a copy taken under the lock, so callers read use and words from the same decision.
SFolderUse Current() {
    std::lock_guard lock(g_UseLock);
    return g_Use;
}

} // namespace

const std::string& DataFolderPath() {
    return g_DataFolder;
}

void ChooseDataFolder(const std::string& folder) {
    g_DataFolder = folder;
    std::lock_guard lock(g_UseLock); // the use alone: the folder is chosen before any thread reads it
    // Resets to RunsTasks with no words.
    g_Use = SFolderUse{};
}

void DecideFolderUse(FolderUse use, const std::string& othersMayWrite) {
    std::lock_guard lock(g_UseLock);
    // The words are kept only for ShowsOthersFolder and cleared for every other use.
    g_Use = SFolderUse{use, use == FolderUse::ShowsOthersFolder ? othersMayWrite : std::string()};
}

void ShowAllUsersTasksOnly(bool serviceRuns) {
    std::lock_guard lock(g_UseLock);
    // Only the use changes; any words set before are left in place.
    g_Use.use = serviceRuns ? FolderUse::ShowsServicesTasks : FolderUse::ShowsChangedTasks;
}

FolderUse CurrentFolderUse() {
    return Current().use;
}

bool TasksRunHere(FolderUse use) {
    return use == FolderUse::RunsTasks;
}

bool OnlyShowsTasks(FolderUse use) {
    // True for all four Shows… values.
    return use != FolderUse::RunsTasks && use != FolderUse::EditsAllUsersTasks;
}

bool ShownAsTheServiceRunsThem(FolderUse use) {
    return use == FolderUse::ShowsServicesTasks || use == FolderUse::ShowsAsRoot;
}

bool EditsAllUsersTaskList(FolderUse use) {
    return use == FolderUse::EditsAllUsersTasks;
}

bool TasksRunHere() {
    return TasksRunHere(CurrentFolderUse());
}

bool OnlyShowsTasks() {
    return OnlyShowsTasks(CurrentFolderUse());
}

bool ShownAsTheServiceRunsThem() {
    return ShownAsTheServiceRunsThem(CurrentFolderUse());
}

bool EditsAllUsersTaskList() {
    return EditsAllUsersTaskList(CurrentFolderUse());
}

bool WritesDataFilesAtClose() {
    const FolderUse use = CurrentFolderUse();
    // The two uses that write nothing in the folder write nothing at close either.
    return use != FolderUse::ShowsAsRoot && use != FolderUse::ShowsOthersFolder;
}

bool IsLeftUnwritten(const std::string& path) {
    const SFolderUse use = Current();
    // One snapshot decides this. With no folder chosen, or a path outside it, the answer is false.
    return (use.use == FolderUse::ShowsAsRoot || use.use == FolderUse::ShowsOthersFolder) &&
           !g_DataFolder.empty() && IsInsideDataFolder(g_DataFolder, path);
}

std::string OthersMayWriteWords() {
    return Current().othersMayWrite;
}
