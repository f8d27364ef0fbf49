#include "dialogs/WorkForTaskListAlong.h"

#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"

namespace {

std::string& TakenAlongTo() {
    static std::string folder;
    return folder;
}

} // namespace

void NoteTaskListTakenAlong(const std::string& dataFolder) {
    TakenAlongTo() = dataFolder;
}

const std::string& TaskListTakenAlongTo() {
    return TakenAlongTo();
}

bool SaveTaskListTakenAlong() {
    if (TakenAlongTo().empty())
        return true;
    // The logs and histories of the tasks of all users edited here are the service's.
    const std::string path = TakenAlongTo() + "tasks_pro.tsk";
    return (IsSharedTaskListEdited() ? SaveTaskListFileAlone(path) : SaveTaskList(path)) != 0;
}
