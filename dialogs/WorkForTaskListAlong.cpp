#include "dialogs/WorkForTaskListAlong.h"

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
    return TakenAlongTo().empty() || SaveTaskList(TakenAlongTo() + "tasks_pro.tsk") != 0;
}
