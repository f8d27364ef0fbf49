/*
 * Edit page for choosing databases and tables: initialization shows the task's stored switches and
 * choice in the tree, under a wait cursor. Leaving the page checks the switches and then the tree
 * before it stores both into the task.
 */
#include "wizard/pickers/CPageChooseDatabasesDlg.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QPushButton>

CPageChooseDatabasesDlg::CPageChooseDatabasesDlg(TaskDraft& draft)
    : CDatabasePickerPage(draft, page_id::kEditChooseDatabases, Kind::Choose) {}

void CPageChooseDatabasesDlg::OnInitDialog() {
    const platform::ui::ScopedWaitCursor wait(this);
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
}

bool CPageChooseDatabasesDlg::OnKillActive() {
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, m_draft.m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records.")))
        return false;
    // ReadAllNodes also writes the tree's states into m_arrDatabases, which StoreChoice then
    // saves. A sum of zero is accepted only when the newly-created-databases switch is on.
    if (ReadAllNodes() > 0 || options.NEWLY_CREATED_DATABASES == 1) {
        StoreChoice(options);
        return true;
    }
    platform::ui::MessageBox(this, tr("Please choose the source databases or tables."),
                             platform::ui::MessageIcon::Exclamation);
    FocusTree();
    return false;
}
