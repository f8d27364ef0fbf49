#include "app/TaskListFileNames.h"

#include <cstdio>

std::string ProposedTaskListName(const platform::DateTime& today) {
    if (!today.IsValid())
        return "Task List";
    char name[64];
    std::snprintf(name, sizeof name, "Task List %d-%02d-%02d", today.Year(), today.Month(), today.Day());
    return name;
}

std::string WithTaskListExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.find('.') == std::string::npos ? path + ".tsk" : path;
}
