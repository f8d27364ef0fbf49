/*
 * Implements the wizard's server page, which serves for either the source or the destination
 * server. Initialisation titles the field block and fills it from the matching server of the task.
 * Next reads the block and stores the record, sending the destination through StoreDestServer's
 * checks. When collecting is on, Next then loads the lists for the following picker and fits the
 * backup options to the server, except for table exports.
 */
#include "wizard/server/CMySQLServerPage.h"

#include "model/TaskCodes.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/pickers/LoadServerLists.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

CMySQLServerPage::CMySQLServerPage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kServer, tr("MySQL Server")),
      m_block(new ServerFieldsBlock(*this, tr("Connection"), true)) {
    SetHeaderTitle(tr("MySQL Server"));
    SetHeaderSubtitle(tr("Please enter the information of the MySQL server."));
    LayOutServerPage(*this, m_block);
}

void CMySQLServerPage::OnInitDialog() {
    // Done here rather than in the constructor because m_bSourceServer is public and may change
    // after construction.
    m_block->setTitle(ServerGroupTitle(m_bSourceServer));
    m_block->Prepare(m_bSourceServer ? m_draft.m_taskItem.GetSourceMySQLServer()
                                     : m_draft.m_taskItem.GetDestMySQLServer());
}

bool CMySQLServerPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, m_bSourceServer ? WizardStep::SourceServer : WizardStep::DestServer);
    return true;
}

int CMySQLServerPage::OnWizardNext() {
    const std::optional<SMySQLServer> record = m_block->ReadServerRecord();
    if (!record)
        return -1;
    // The source record is stored without further checks; the destination record goes through
    // StoreDestServer, which can refuse it.
    if (m_bSourceServer)
        m_draft.m_taskItem.SetSourceMySQLServer(*record);
    else if (!StoreDestServer(m_draft.m_taskItem, m_draft.m_nTaskType, *record, *m_block))
        return -1;
    // With collecting off, a stored server is enough to move on.
    if (!m_bCollectDatabases)
        return 0;
    if (!CollectDatabases(*record))
        return -1;
    if (m_draft.m_nTaskType != TaskType::ExportTables)
        AdjustBackupOptionsToServer(m_draft);
    return 0;
}

bool CMySQLServerPage::CollectDatabases(const SMySQLServer& record) {
    // Back and Next again with the same fields: the lists, and the choice on the next page, stay.
    if (ListsStillFrom(m_draft, record, std::string()))
        return true;
    // Any answer but Yes, No and Cancel alike, keeps the user on the page without loading.
    if (MessageBox(
            this,
            tr("If there are a lot of databases and tables on the server, \nit will take several "
               "minutes to collect the detailed information \nof these databases and tables.\n\nDo you "
               "want to continue?"),
            MessageIcon::Question, MessageButtons::YesNoCancel) != platform::ui::IDYES)
        return false;
    switch (m_draft.m_nTaskType) {
    case TaskType::BackupToSqlFiles:
    case TaskType::BackupToServer:
    case TaskType::RestoreFromServer:
        if (!LoadDatabaseTree(m_draft, record, GetSheet()))
            return false;
        break;
    case TaskType::ExportTables:
        if (!LoadTableList(m_draft, record, GetSheet()))
            return false;
        break;
    // Other types load nothing here but are still noted as loaded for this server.
    default:
        break;
    }
    // Noted only after a successful load, so a refused or failed load is offered again on the next
    // Next.
    NoteListsLoaded(m_draft, record, std::string());
    return true;
}
