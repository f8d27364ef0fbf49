#pragma once
// The task wizard and the task property sheet as the task list opens them. Each call runs its
// window modally on the task it is given.

#include "model/CTaskItem.h"

class QWidget;

class TaskSheets {
public:
    virtual ~TaskSheets() = default;

    // The task-type chooser, then the new-task wizard of the chosen type on a default task of it.
    // True after Finish, with the finished task in task; false after Cancel in either window.
    virtual bool NewTask(QWidget* parent, CTaskItem& task) = 0;
    // The property sheet in edit mode on a copy of a stopped task. True after OK, with the edited
    // copy in task.
    virtual bool EditTask(QWidget* parent, CTaskItem& task) = 0;
    // The property sheet in view mode; nothing comes back.
    virtual void ViewTask(QWidget* parent, const CTaskItem& task) = 0;
    // The new-task wizard on a prepared restore task (its TASK_TYPE set). True after Finish, with
    // the finished task in task.
    virtual bool PrepareRestoreTask(QWidget* parent, CTaskItem& task) = 0;
};
