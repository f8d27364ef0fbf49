/*
 * Edit page for source tables. It remembers which database the list was read from and empties the
 * list when the task's source database has changed by the time the page is shown. On leaving, it
 * checks the switches and the selection before storing them.
 */
#include "wizard/pickers/CPageChooseTablesDlg.h"

#include "wizard/sheets/WizardPageIds.h"

#include <QListWidget>

CPageChooseTablesDlg::CPageChooseTablesDlg(TaskDraft& draft)
    : CTablePickerPage(draft, page_id::kEditChooseTables, Kind::Choose) {}

void CPageChooseTablesDlg::OnInitDialog() {
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
    const SBackupDatabases stored = m_draft.m_taskItem.GetBackupDatabases();
    // The first stored database is where the stored tables came from; when nothing is stored, the
    // task's source database is taken.
    m_strListDatabase = stored.ARRAY_DATABASES_INFO.empty()
                            ? m_draft.m_taskItem.GetSourceMySQLServer().DATABASE
                            : stored.ARRAY_DATABASES_INFO.front().DATABASE;
}

bool CPageChooseTablesDlg::OnSetActive() {
    const std::string source = m_draft.m_taskItem.GetSourceMySQLServer().DATABASE;
    if (source != m_strListDatabase) {
        m_draft.m_arrTables.clear();
        m_listTables->clear();
        m_strListDatabase = source;
    }
    return true;
}

bool CPageChooseTablesDlg::OnKillActive() {
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, m_draft.m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records.")))
        return false;
    const std::size_t chosen = ReadSelection();
    // An empty selection passes only with the newly-created-tables switch on.
    if (chosen == 0 && options.NEWLY_CREATED_TABLES != 1) {
        RefuseNoTables();
        return false;
    }
    StoreChoice(options, chosen);
    return true;
}
