#pragma once
// The task wizard and property sheets as a test plays them: each call is counted with the task it
// was given, and New, Edit and the restore wizard end with Finish or OK when a prepared task is
// queued (the task comes back as that task), with Cancel otherwise. Each counts as a modal window
// while it is up, as the real ones do, and runs whileUp then (a stop raised there comes while the
// window is up).

#include "app/TaskSheets.h"
#include "platform/ui/ModalsOpen.h"

#include <functional>

#include <optional>
#include <utility>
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
    // Runs in the next sheet while it is up.
    std::function<void()> whileUp;

private:
    bool Finish(CTaskItem& task) {
        shown.push_back(task);
        {
            const platform::ui::ModalOpen open;
            if (const std::function<void()> up = std::exchange(whileUp, {}))
                up();
        }
        if (!next)
            return false;
        task = *next;
        next.reset();
        return true;
    }
};

} // namespace apptest
