#pragma once
// The task list's sheets as the program opens them: the type chooser and the new-task wizard, and
// the task property sheet (wizard/sheets/TaskSheetCommands.h).

#include "app/TaskSheets.h"

namespace platform::ui {
class HelpViewer;
}

class WizardTaskSheets : public TaskSheets {
public:
    explicit WizardTaskSheets(platform::ui::HelpViewer* help) : m_help(help) {}

    bool NewTask(QWidget* parent, CTaskItem& task) override;
    bool EditTask(QWidget* parent, CTaskItem& task) override;
    void ViewTask(QWidget* parent, const CTaskItem& task) override;
    bool PrepareRestoreTask(QWidget* parent, CTaskItem& task) override;

private:
    platform::ui::HelpViewer* m_help;
};
