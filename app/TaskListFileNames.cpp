#include "app/TaskListFileNames.h"

#include <cstdio>

std::string ProposedTaskListName(const platform::DateTime& today) {
    if (!today.IsValid())
        return "Task List";
    char name[64];
    std::snprintf(name, sizeof name, "Task List %d-%02d-%02d", today.Year(), today.Month(), today.Day());
    return name;
}
