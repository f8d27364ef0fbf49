#pragma once
// What a window says of a text of a task over its field's bound (model/TaskFieldBounds.h) and of a
// task list over its size: the refusal of a page that takes the text, and why a save failed.

#include "model/CTaskItem.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

// The words for the field of the element (TaskElements.h): "the task name", "the SQL statement".
QString TaskFieldWords(std::string_view element);

// The refusal of a text of the element over its bound, naming the field and the bound.
QString TextOverBoundText(std::string_view element);

// The refusal of the first text of the task over its bound (TextOverBoundText); empty when none is.
QString TaskTextRefusal(const CTaskItem& task);

// The refusal of a task list larger than a task list is read (kMostTaskListBytes), naming the bound.
QString TaskListOverBoundText();

// The refusal of the task list with the task in the place of the index (at the end when no task has
// it: a new one) when that list is larger than a task list is read (TaskListOverBoundText); empty
// when it is within.
QString TaskListWithTaskRefusal(const CTaskItem& task, std::int32_t index);

// Why the tasks cannot be saved for a bound: the first task with a text over its bound, naming the
// task and the field, or the list over its size; empty when the tasks are within every bound.
QString TasksOverBoundText(const std::vector<CTaskItem>& tasks);
