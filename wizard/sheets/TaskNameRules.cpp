/*
 * Checks names on plain strings; the server's names are copied out by position, so an index into
 * them matches ownIndex.
 */
#include "wizard/sheets/TaskNameRules.h"

#include "engine/CTaskServer.h"

std::string DefaultTaskName(std::int32_t taskCount) {
    return "Task " + std::to_string(taskCount + 1);
}

TaskNameProblem CheckTaskName(const std::string& name, const std::vector<std::string>& taskNames,
                              std::int32_t ownIndex) {
    // Only spaces and tabs count as blank: "" and " \t" are Empty.
    if (name.find_first_not_of(" \t") == std::string::npos)
        return TaskNameProblem::Empty;
    // Skipping its own position lets an edited task keep its name; -1 matches no position, so a
    // new task is checked against every name.
    for (std::size_t i = 0; i < taskNames.size(); ++i)
        if (static_cast<std::int32_t>(i) != ownIndex && taskNames[i] == name)
            return TaskNameProblem::Taken;
    return TaskNameProblem::None;
}

std::vector<std::string> TaskNamesOf(const CTaskServer& server) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < server.GetTaskCount(); ++i)
        names.push_back(server.GetTaskCopy(i).GetTaskName());
    return names;
}
