/*
 * Wizard server page that reads one MySQL connection and stores it as the task's source or
 * destination server, as m_bSourceServer picks. When m_bCollectDatabases is set, a valid Next
 * first asks the user and then loads databases or tables into the sheet by task type. Only after
 * that load does it record this page as the last page.
 */
#include "wizard/CMySQLServerPage.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "wizard/ActivateWizardStep.h"
#include "wizard/CTaskWizardSheet.h"
#include "wizard/ServerFieldsBlock.h"
#include "wizard/ServerPageRules.h"

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

CMySQLServerPage::CMySQLServerPage()
    : PropertyPage(133, tr("MySQL Server")), m_block(new ServerFieldsBlock(*this, tr("Connection"), true)) {
    SetHeaderTitle(tr("MySQL Server"));
    SetHeaderSubtitle(tr("Please enter the information of the MySQL server."));
    LayOutServerPage(*this, m_block);
}

void CMySQLServerPage::OnInitDialog() {
    const CTaskSheet* sheet = TaskSheetOf(*this);
    m_block->setTitle(ServerGroupTitle(m_bSourceServer));
    m_block->Prepare(m_bSourceServer ? sheet->m_taskItem.GetSourceMySQLServer()
                                     : sheet->m_taskItem.GetDestMySQLServer());
}

bool CMySQLServerPage::OnSetActive() {
    ActivateWizardStep(*this, m_bSourceServer ? WizardStep::SourceServer : WizardStep::DestServer);
    return true;
}

int CMySQLServerPage::OnWizardNext() {
    auto* sheet = WizardOf(*this);
    // An empty optional means the fields failed their checks, so nothing is stored.
    const std::optional<SMySQLServer> record = m_block->ReadServerRecord();
    if (!record)
        return -1;
    if (m_bSourceServer)
        sheet->m_taskItem.SetSourceMySQLServer(*record);
    else if (!StoreDestServer(sheet->m_taskItem, sheet->m_nTaskType, *record, *m_block))
        return -1;
    // Without collection, Next succeeds and leaves m_nLastPageID untouched.
    if (!m_bCollectDatabases)
        return 0;
    if (!CollectDatabases(*record))
        return -1;
    sheet->m_nLastPageID = TemplateId();
    return 0;
}

bool CMySQLServerPage::CollectDatabases(const SMySQLServer& record) {
    auto* sheet = WizardOf(*this);
    // No and Cancel both return false, so Next returns -1 just as it does for a failed load.
    if (MessageBox(
            this,
            tr("If there are a lot of databases and tables on the server, \nit will take several "
               "minutes to collect the detailed information \nof these databases and tables.\n\nDo you "
               "want to continue?"),
            MessageIcon::Question, MessageButtons::YesNoCancel) != platform::ui::IDYES)
        return false;
    // Types 1, 2 and 7 load the database tree and then fit the backup options to the server
    // version. Type 4 loads a table list, where a zero result counts as failure. Every other type
    // loads nothing and succeeds.
    switch (sheet->m_nTaskType) {
    case 1:
    case 2:
    case 7:
        if (!sheet->LoadDatabaseTree(record))
            return false;
        sheet->AdjustBackupOptionsToServer(sheet->m_taskItem.GetTaskType(), sheet->m_nServerVersion);
        return true;
    case 4:
        return sheet->LoadTableList(record) != 0;
    default:
        return true;
    }
}
