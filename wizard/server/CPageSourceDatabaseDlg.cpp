/*
 * Implements the edit-mode source database tab: a server block titled as the source, plus a
 * database box built by MakeSourceDatabaseGroup, which is also what assigns m_database. The box
 * starts with the stored database as its only entry. Leaving the tab reads block and box into one
 * record and stores it as the task's source server.
 */
#include "wizard/server/CPageSourceDatabaseDlg.h"

#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/server/SourceDatabaseBox.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/DropDownComboBox.h"

#include <QGroupBox>

CPageSourceDatabaseDlg::CPageSourceDatabaseDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditSourceDatabase, tr("Source Database")),
      m_block(new ServerFieldsBlock(*this, tr("Connection"), true)) {
    m_block->setTitle(ServerGroupTitle(true));
    // This must run before the connect below, because m_database is still null until
    // MakeSourceDatabaseGroup sets it.
    LayOutServerPage(*this, m_block, MakeSourceDatabaseGroup(this, m_database));
    connect(m_database, &DropDownComboBox::DroppingDown, this, &CPageSourceDatabaseDlg::OnDropdownDatabase);
}

void CPageSourceDatabaseDlg::OnInitDialog() {
    const SMySQLServer source = m_draft.m_taskItem.GetSourceMySQLServer();
    m_block->Prepare(source);
    m_database->addItem(DatabaseIcon(*m_database), QString::fromStdString(source.DATABASE));
    m_database->setCurrentIndex(0);
}

bool CPageSourceDatabaseDlg::OnKillActive() {
    const std::optional<SMySQLServer> record = ReadSourceDatabaseRecord(*m_block, *m_database);
    if (!record)
        return false;
    m_draft.m_taskItem.SetSourceMySQLServer(*record);
    return true;
}

void CPageSourceDatabaseDlg::OnDropdownDatabase() {
    m_block->FillDatabaseList(*m_database, SourceDatabaseListHint());
}
