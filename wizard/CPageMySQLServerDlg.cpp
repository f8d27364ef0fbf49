/*
 * Server tab of the property sheet. One connection block is titled and filled from the task's
 * source or destination server, as m_bSourceServer picks, and is stored back when the tab is left
 * in edit mode.
 */
#include "wizard/CPageMySQLServerDlg.h"

#include "wizard/CTaskSheet.h"
#include "wizard/ServerFieldsBlock.h"
#include "wizard/ServerPageRules.h"

#include <QVBoxLayout>

CPageMySQLServerDlg::CPageMySQLServerDlg()
    : PropertyPage(226, tr("MySQL Server")), m_block(new ServerFieldsBlock(*this, tr("Connections"), true)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_block);
    layout->addStretch(1);
}

void CPageMySQLServerDlg::OnInitDialog() {
    const CTaskItem& task = TaskSheetOf(*this)->m_taskItem;
    m_block->setTitle(ServerGroupTitle(m_bSourceServer));
    m_block->Prepare(m_bSourceServer ? task.GetSourceMySQLServer() : task.GetDestMySQLServer());
}

bool CPageMySQLServerDlg::OnKillActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    if (sheet->m_nMode == CTaskSheet::kView)
        return true;
    const std::optional<SMySQLServer> record = m_block->ReadServerRecord();
    // Invalid fields return false before anything is stored.
    if (!record)
        return false;
    // The destination goes through StoreDestServer with the task type, and its result is returned.
    // The source is stored with no further check.
    if (!m_bSourceServer)
        return StoreDestServer(sheet->m_taskItem, sheet->m_nTaskType, *record, *m_block);
    sheet->m_taskItem.SetSourceMySQLServer(*record);
    return true;
}
