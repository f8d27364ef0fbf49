/*
 * Implements the edit-mode server tab for either the source or the destination server. The field
 * block is titled and filled from the matching server when the tab is built, and is read back and
 * stored through the matching Store function when the tab is left.
 */
#include "wizard/server/CPageMySQLServerDlg.h"

#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/sheets/WizardPageIds.h"

CPageMySQLServerDlg::CPageMySQLServerDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditServer, tr("MySQL Server")),
      m_block(new ServerFieldsBlock(*this, tr("Connection"), true)) {
    LayOutServerPage(*this, m_block);
}

void CPageMySQLServerDlg::OnInitDialog() {
    const CTaskItem& task = m_draft.m_taskItem;
    m_block->setTitle(ServerGroupTitle(m_bSourceServer));
    m_block->Prepare(m_bSourceServer ? task.GetSourceMySQLServer() : task.GetDestMySQLServer());
}

bool CPageMySQLServerDlg::OnKillActive() {
    const std::optional<SMySQLServer> record = m_block->ReadServerRecord();
    // ReadServerRecord gives nothing when the fields cannot form a record; false keeps the user on
    // the tab.
    if (!record)
        return false;
    return m_bSourceServer ? StoreSourceServer(m_draft.m_taskItem, m_draft.m_nTaskType, *record, *m_block)
                           : StoreDestServer(m_draft.m_taskItem, m_draft.m_nTaskType, *record, *m_block);
}
