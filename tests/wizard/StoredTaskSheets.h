#pragma once
// A stored task of each type and the property sheet opened on it, for the property sheet tests.

#include "support/ui/wizard/WizardTestSupport.h"

#include "wizard/sheets/CTaskPropertySheet.h"

#include <cstdint>
#include <memory>

namespace wizardtest {

inline std::unique_ptr<CTaskPropertySheet> NewSheet(const CTaskItem& task, int index, std::uint8_t mode,
                                                    int startPage = 0) {
    auto sheet = std::make_unique<CTaskPropertySheet>(
        QStringLiteral("Edit Task - ") + QString::fromStdString(task.GetTaskName()), nullptr, startPage);
    sheet->Draft().m_taskItem = task;
    sheet->Draft().m_nMode = mode;
    sheet->Draft().m_nTaskIndex = index;
    sheet->Draft().m_nTaskType = task.GetTaskType();
    sheet->AddPagesForType(sheet->Draft().m_nTaskType);
    return sheet;
}

inline CTaskItem Task(int type, const char* name) {
    CTaskItem task;
    task.SetTaskType(static_cast<std::uint8_t>(type));
    task.SetTaskName(name);
    task.SetTaskDescription("stored comment");
    // The databases and tables a stored backup or copy task has chosen.
    SMySQLServer source;
    source.DATABASE = "shop";
    task.SetSourceMySQLServer(source);
    SMySQLServer destination;
    destination.SERVER = "backup.example";
    destination.DATABASE = "shop_copy";
    task.SetDestMySQLServer(destination);
    task.SetBackupDatabases(
        {1, {{Selected::Whole, "shop", {{Selected::Whole, TableType::Table, "shop", "orders"}}}}});
    GiveTaskPageData(task);
    return task;
}

} // namespace wizardtest
