#pragma once
// The rules of a task's name: a proposal for a new task, and the test a name must pass before it
// is stored (not empty nor blanks only, and unique in the task list by exact, case-sensitive
// comparison).

#include <cstdint>
#include <string>
#include <vector>

class CTaskServer;

enum class TaskNameProblem { None, Empty, Taken };

// "Task %d" with the number of tasks plus one.
std::string DefaultTaskName(std::int32_t taskCount);
// The name as typed (no trimming; blanks only count as empty) against the names of the task list; the
// position `ownIndex` (the edited task itself, -1 for a new task) is skipped.
TaskNameProblem CheckTaskName(const std::string& name, const std::vector<std::string>& taskNames,
                              std::int32_t ownIndex);
// The names of the server's tasks, by position.
std::vector<std::string> TaskNamesOf(const CTaskServer& server);
