/*
 * Builds the wizard's destination server and database page from a server field block and a
 * destination database group, and drives them through the sheet's callbacks. Initialisation fills
 * the block from the task's destination server and shows the stored new-or-existing choice with
 * empty names. Next passes block and group to StoreDestDatabase, and its failure keeps the user on
 * the page. Dropping the database box down refills it from the server.
 */
#include "wizard/server/CDestDatabasePage.h"

#include "platform/ui/ControlId.h"
#include "wizard/server/DestDatabaseGroup.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/DropDownComboBox.h"

CDestDatabasePage::CDestDatabasePage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kDestDatabase, tr("Destination Database")),
      m_block(new ServerFieldsBlock(*this, tr("Connection"), false)),
      m_database(new DestDatabaseGroup(this)) {
    SetHeaderTitle(tr("Destination Server and Database"));
    SetHeaderSubtitle(tr("Please enter the information of the destination server and database."));
    m_block->setTitle(ServerGroupTitle(false));
    LayOutServerPage(*this, m_block, m_database);
    connect(m_database->DatabaseBox(), &DropDownComboBox::DroppingDown, this,
            &CDestDatabasePage::OnDropdownDatabase);
}

void CDestDatabasePage::OnInitDialog() {
    const CTaskItem& task = m_draft.m_taskItem;
    m_block->Prepare(task.GetDestMySQLServer());
    platform::ui::FindControl(this, server_field_ids::kPassword)->setFocus();
    // The wizard starts with empty names: the stored one is not shown.
    m_database->Show(task.GetBackupOptions().NEW_DEST_DATABASE == 1, QString());
}

bool CDestDatabasePage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::DestDatabase);
    return true;
}

int CDestDatabasePage::OnWizardNext() {
    // The message passed here is the page's own text for an empty existing-database box; -1 keeps
    // the wizard on this page.
    if (!StoreDestDatabase(m_draft.m_taskItem, *m_block, *m_database, tr("The database name is empty!")))
        return -1;
    return 0;
}

// Runs on every drop-down, so the list is filled from the block as it stands each time, not once
// at initialisation.
void CDestDatabasePage::OnDropdownDatabase() {
    m_block->FillDatabaseList(*m_database->DatabaseBox(), DestDatabaseListHint());
}
