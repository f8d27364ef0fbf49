#include "dialogs/WorkForTaskListAlong.h"

#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllUsersDataFolder.h"
#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "platform/RunnerLock.h"

#include <filesystem>

namespace {

std::optional<std::string> BytesOf(const std::string& path) {
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes))
        return std::nullopt;
    return bytes;
}

} // namespace

void WorkForTaskListAlong::Note(const std::string& dataFolder) {
    m_dataFolder = dataFolder;
    m_leftThere = dataFolder.empty() ? std::nullopt : BytesOf(TaskListFile());
}

std::string WorkForTaskListAlong::TaskListFile() const {
    return m_dataFolder.empty() ? std::string() : TaskListFileIn(m_dataFolder);
}

bool WorkForTaskListAlong::Save() {
    m_refusal = Refusal::None;
    if (m_dataFolder.empty())
        return true;
    if (IsAllUsersDataFolder(m_dataFolder)) {
        // The tasks' logs and histories stay in the data folder in use, saved there.
        // A list that is gone (its folder removed meanwhile, say) loses nothing when written.
        platform::RunnerLock folder;
        std::error_code error;
        const bool gone = !std::filesystem::exists(std::filesystem::symlink_status(TaskListFile(), error));
        if (!folder.Acquire(m_dataFolder, kSharedListEditorName)) {
            m_refusal = folder.FailureReason() == 0 ? Refusal::FolderHeld : Refusal::None;
            return false;
        }
        if (!gone && BytesOf(TaskListFile()) != m_leftThere) {
            m_refusal = Refusal::ChangedThere;
            return false;
        }
        if (SaveTaskListFileAlone(TaskListFile()) == 0)
            return false;
        m_leftThere = BytesOf(TaskListFile());
        return true;
    }
    // The logs and histories of the tasks of all users edited here are the service's.
    return (IsSharedTaskListEdited() ? SaveTaskListFileAlone(TaskListFile())
                                     : SaveTaskList(TaskListFile())) != 0;
}
