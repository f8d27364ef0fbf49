/*
 * Implements the edit-mode destination database tab with the same server block and destination
 * group as the wizard page. Unlike that page, it is prefilled with the stored database name and
 * checked when the tab is left rather than on Next. Whenever StoreDestDatabase fails, leaving the
 * tab is refused and the user stays on it.
 */
#include "wizard/server/CPageDestDatabaseDlg.h"

#include "platform/ui/ControlId.h"
#include "wizard/server/DestDatabaseGroup.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/DropDownComboBox.h"

CPageDestDatabaseDlg::CPageDestDatabaseDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditDestDatabase, tr("Destination Database")),
      m_block(new ServerFieldsBlock(*this, tr("Connection"), false)),
      m_database(new DestDatabaseGroup(this)) {
    m_block->setTitle(ServerGroupTitle(false));
    LayOutServerPage(*this, m_block, m_database);
    connect(m_database->DatabaseBox(), &DropDownComboBox::DroppingDown, this,
            &CPageDestDatabaseDlg::OnDropdownDatabase);
}

void CPageDestDatabaseDlg::OnInitDialog() {
    const CTaskItem& task = m_draft.m_taskItem;
    const SMySQLServer destination = task.GetDestMySQLServer();
    m_block->Prepare(destination);
    platform::ui::FindControl(this, server_field_ids::kPassword)->setFocus();
    // Any nonzero flag counts as a new database, and the stored name goes into the field of
    // whichever choice that checks.
    m_database->Show(task.GetBackupOptions().NEW_DEST_DATABASE != 0,
                     QString::fromStdString(destination.DATABASE));
}

bool CPageDestDatabaseDlg::OnKillActive() {
    return StoreDestDatabase(m_draft.m_taskItem, *m_block, *m_database, tr("The database name is empty."));
}

void CPageDestDatabaseDlg::OnDropdownDatabase() {
    m_block->FillDatabaseList(*m_database->DatabaseBox(), DestDatabaseListHint());
}
