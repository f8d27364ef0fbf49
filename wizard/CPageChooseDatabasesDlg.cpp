/*
 * Database choice tab of the property sheet. It shows the task's stored choice and hides Refresh
 * in view mode. Leaving in edit mode checks the switches and the checked tree nodes before
 * storing.
 */
#include "wizard/CPageChooseDatabasesDlg.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/CTaskSheet.h"

#include <QPushButton>

CPageChooseDatabasesDlg::CPageChooseDatabasesDlg() : CDatabasePickerPage(227, Kind::Choose) {}

void CPageChooseDatabasesDlg::OnInitDialog() {
    const platform::ui::ScopedWaitCursor wait(this);
    CTaskSheet* sheet = Sheet();
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
    if (sheet->m_nMode == CTaskSheet::kView) {
        m_refresh->setEnabled(false);
        m_refresh->setVisible(false);
    }
}

bool CPageChooseDatabasesDlg::OnKillActive() {
    if (Sheet()->m_nMode == CTaskSheet::kView)
        return true;
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, Sheet()->m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records.")))
        return false;
    // Leaving with no checked node is allowed only when the newly-created-databases switch is 1.
    // Otherwise a warning is shown, focus goes to the tree and false is returned.
    if (ReadAllNodes() > 0 || options.NEWLY_CREATED_DATABASES == 1) {
        StoreChoice(options);
        return true;
    }
    platform::ui::MessageBox(this, tr("Please choose the source databases or tables."),
                             platform::ui::MessageIcon::Exclamation);
    FocusTree();
    return false;
}
