#pragma once
// The mark of a task run in progress: a small file in the data folder's "Logs" folder named after
// the task's log list ("<log list>.running"), holding the run's start time. It is made when the run
// starts and removed when the run ends, however it ends; one that outlives its run tells the next
// runner of the data folder that the run was interrupted: its program was killed, or the machine
// went down (ClearInterruptedRuns.h). A task without a log list gets no mark.

#include "model/CTaskItem.h"

#include <string>

class CRunMarker {
public:
    // Marks the task's run as begun now (a mark left by an earlier run is replaced).
    explicit CRunMarker(const CTaskItem& task);
    // Removes the mark, unless a later run of the task has replaced it meanwhile.
    ~CRunMarker();
    CRunMarker(const CRunMarker&) = delete;
    CRunMarker& operator=(const CRunMarker&) = delete;

    // The mark's path for the task; empty when the task has no log list.
    static std::string PathFor(const CTaskItem& task);
    // The start time a mark holds ("YYYY-MM-DD hh:mm:ss"); empty when it holds none.
    static std::string StartTimeIn(const std::string& path);

private:
    std::string m_path;
    // The mark this run made, open while the run lasts, so that a later run's mark is always
    // another file (its inode cannot be reused meanwhile).
    int m_fd = -1;
};
