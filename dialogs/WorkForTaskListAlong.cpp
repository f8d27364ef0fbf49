#include "dialogs/WorkForTaskListAlong.h"

#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFileNames.h"

std::string WorkForTaskListAlong::TaskListFile() const {
    return m_dataFolder.empty() ? std::string() : TaskListFileIn(m_dataFolder);
}

bool WorkForTaskListAlong::Save() const {
    if (m_dataFolder.empty())
        return true;
    // The logs and histories of the tasks of all users edited here are the service's.
    return (IsSharedTaskListEdited() ? SaveTaskListFileAlone(TaskListFile())
                                     : SaveTaskList(TaskListFile())) != 0;
}
