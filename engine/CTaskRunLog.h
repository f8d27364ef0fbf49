#pragma once
// The run log (IRunLog) of a task's run: each line goes into the task's log, as a warning or an
// error line, when it is written.

#include "model/CTaskItem.h"
#include "mysql/IRunLog.h"

#include <string>

class CTaskRunLog : public IRunLog {
public:
    explicit CTaskRunLog(CTaskItem& task) : m_task(task) {}

    void LogWarning(const std::string& line) override;
    void LogError(const std::string& line) override;

private:
    CTaskItem& m_task;
};
