#pragma once
// The read-only summary of a new task that the wizard's last page shows: sections of a heading
// line and indented value lines, each line ending in CR LF, sections apart by one empty line;
// translated in the context "TaskSummaryText".

#include "model/CTaskItem.h"

#include <QString>

#include <string>

// "Manual", "Every Day", ... by RUN_TYPE; empty for a value outside the table.
QString ScheduleName(int runType);
// "CSV", "XML", "HTML", "TEXT" by EXPORT_FILE_TYPE; empty for any other value.
std::string ExportTypeWord(int exportFileType);
// The summary of `task` for the wizard of `taskType` whose type text is `typeText`; empty for a
// value that is not a task type.
QString TaskSummaryText(const CTaskItem& task, int taskType, const std::string& typeText);
