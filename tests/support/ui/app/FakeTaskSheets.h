#pragma once
// The task wizard and property sheets as a test plays them: each call is counted with the task it
// was given, and New, Edit and the restore wizard end with Finish or OK when a prepared task is
// queued (the task comes back as that task), with Cancel otherwise.

#include "app/TaskSheets.h"

#include <optional>
#include <vector>

namespace apptest {

class FakeTaskSheets : public TaskSheets {
public:
    bool NewTask(QWidget*, CTaskItem& task) override { return Finish(task); }
    bool EditTask(QWidget*, CTaskItem& task) override { return Finish(task); }
    void ViewTask(QWidget*, const CTaskItem& task) override { shown.push_back(task); }
    bool PrepareRestoreTask(QWidget*, CTaskItem& task) override { return Finish(task); }

    // The next sheet ends with Finish or OK and this task.
    std::optional<CTaskItem> next;
    // Every task a sheet was opened on, in order.
    std::vector<CTaskItem> shown;

private:
    bool Finish(CTaskItem& task) {
        shown.push_back(task);
        if (!next)
            return false;
        task = *next;
        next.reset();
        return true;
    }
};

} // namespace apptest
