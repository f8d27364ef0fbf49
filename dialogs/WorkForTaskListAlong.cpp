#include "dialogs/WorkForTaskListAlong.h"

#include "engine/TaskServerTaskList.h"
#include "model/DataFileNames.h"

std::string WorkForTaskListAlong::TaskListFile() const {
    return m_dataFolder.empty() ? std::string() : TaskListFileIn(m_dataFolder);
}

bool WorkForTaskListAlong::Save() const {
    return m_dataFolder.empty() || SaveTaskList(TaskListFile()) != 0;
}
