#pragma once
// The log of the run that a class of mysql/ works for: where it puts the warning and error lines it
// writes itself (a schema left out of a dump, a statement the destination refused). The engine
// writes them into the task's log; a dump run (IDumpSteps) is one.

#include <string>

class IRunLog {
public:
    virtual ~IRunLog() = default;

    virtual void LogWarning(const std::string& line) = 0;
    virtual void LogError(const std::string& line) = 0;
};
