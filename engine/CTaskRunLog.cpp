/*
 * Writes each run-log line into the task's log as a Warning or Error line.
 */
#include "engine/CTaskRunLog.h"

#include "model/TaskCodes.h"

void CTaskRunLog::LogWarning(const std::string& line) {
    m_task.AddLog(LogType::Warning, line);
}

void CTaskRunLog::LogError(const std::string& line) {
    m_task.AddLog(LogType::Error, line);
}
