/*
 * Implements the wizard's source server and database page. Next reads the server block and
 * database box into one record. If the lists already came from that server and database, Next only
 * stores the record and refits the options. Otherwise it asks first, then stores the record, loads
 * the database's tables and notes the load last, so a refused or failed load is offered again on
 * the next Next.
 */
#include "wizard/server/CSourceDatabasePage.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/pickers/LoadServerLists.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/server/SourceDatabaseBox.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/DropDownComboBox.h"

#include <QGroupBox>
#include <QLineEdit>

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

CSourceDatabasePage::CSourceDatabasePage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kSourceDatabase, tr("Source Database")),
      m_block(new ServerFieldsBlock(*this, tr("Connection"), true)) {
    SetHeaderTitle(tr("Source Server and Database"));
    SetHeaderSubtitle(tr("Please enter the information of the source server and database."));
    m_block->setTitle(ServerGroupTitle(true));
    LayOutServerPage(*this, m_block, MakeSourceDatabaseGroup(this, m_database));
    connect(m_database, &DropDownComboBox::DroppingDown, this, &CSourceDatabasePage::OnDropdownDatabase);
}

void CSourceDatabasePage::OnInitDialog() {
    m_block->Prepare(m_draft.m_taskItem.GetSourceMySQLServer());
    platform::ui::FindControl(this, server_field_ids::kPassword)->setFocus();
}

bool CSourceDatabasePage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::SourceDatabase);
    return true;
}

int CSourceDatabasePage::OnWizardNext() {
    const std::optional<SMySQLServer> record = ReadSourceDatabaseRecord(*m_block, *m_database);
    if (!record)
        return -1;
    // Back and Next again with the same fields: the tables, and the choice on the next page, stay.
    if (ListsStillFrom(m_draft, *record, record->DATABASE)) {
        m_draft.m_taskItem.SetSourceMySQLServer(*record);
        AdjustBackupOptionsToServer(m_draft);
        return 0;
    }
    // Any answer but Yes keeps the user on the page, with the task's source server left unchanged.
    if (MessageBox(
            this,
            tr("If there are a lot of tables on the database, it will take \nseveral minutes to collect "
               "the detailed information of \nthese tables.\n\nDo you want to continue?"),
            MessageIcon::Question, MessageButtons::YesNoCancel) != platform::ui::IDYES)
        return -1;
    // Stored before loading, so a failed load still leaves the new server in the task, while the
    // lists stay unmarked.
    m_draft.m_taskItem.SetSourceMySQLServer(*record);
    if (!LoadDatabaseTables(m_draft, *record, GetSheet()))
        return -1;
    AdjustBackupOptionsToServer(m_draft);
    // The database name is part of the key here, unlike on the server page, so changing only the
    // database causes a reload.
    NoteListsLoaded(m_draft, *record, record->DATABASE);
    return 0;
}

void CSourceDatabasePage::OnDropdownDatabase() {
    m_block->FillDatabaseList(*m_database, SourceDatabaseListHint());
}
