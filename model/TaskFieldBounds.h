#pragma once
// The most each text of a task holds, in the bytes its save writes (escaped, SavedTextBytes.h: an
// '&' counts five). A task list is read only when every text of every task is
// within its field's bound (and the whole file within the task list's size, DataFileKinds.h), so
// that whatever is read the program writes back within the few seconds of a stop; a save never
// writes a list it would refuse to read.

#include "model/CTaskItem.h"
#include "model/DataFileKinds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A name, a folder or a file's path, a server's address or login, a database's or a table's name,
// a file name format, a separator: what a path may hold on this system (PATH_MAX).
inline constexpr std::int64_t kMostTaskFieldBytes = 4096;
// The comment of a task, several lines of text.
inline constexpr std::int64_t kMostTaskDescriptionBytes = std::int64_t{64} << 10;
// One statement of a SQL script task: as large as the client library sends by default.
inline constexpr std::int64_t kMostTaskStatementBytes = kMostTaskTextBytes;

// A text within its field's bound is within the task list's bound of any text (DataFileKinds.h).
static_assert(kMostTaskFieldBytes <= kMostTaskTextBytes && kMostTaskDescriptionBytes <= kMostTaskTextBytes &&
              kMostTaskStatementBytes <= kMostTaskTextBytes);

// The bound of the text of the element of that name in a task (TaskElements.h).
std::int64_t MostTaskTextBytes(std::string_view element);

// Whether text, saved as the element of that name, writes more than its bound: the one test of a
// typed text, asked by every window that takes a text of a task before it keeps it.
bool TextOverBound(std::string_view element, std::string_view text);

// The element of the first text of the task that holds more than its bound; empty when there is none.
std::string TaskTextOverBound(const CTaskItem& task);

// The element of the first text over its bound in any of the tasks; empty when there is none.
std::string TaskTextOverBound(const std::vector<CTaskItem>& tasks);

// The text cut at its end to at most `room` bytes as its save writes them, whole characters only
// (never inside a character of UTF-8); the text as it is when it fits.
std::string TextCutToRoom(std::string text, std::int64_t room);

// The task with every text over its bound cut to fit it, ending in a line that says so
// (kCutTextLine): what a save that may not fail over a bound (the tasks kept at a log-out) writes.
CTaskItem TaskCutToBounds(CTaskItem task);
inline constexpr std::string_view kCutTextLine =
    "\n-- [Dorvane cut this text here: it was longer than its field holds.]";

// One line in "service.log" for a task list of the data folder refused because a task's text of the
// element holds more than its bound.
void SayTaskTextOverBound(const std::string& path, const std::string& element);
