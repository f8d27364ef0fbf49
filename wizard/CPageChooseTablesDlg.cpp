/*
 * Table choice tab for one source database. It remembers which database its list belongs to and
 * empties the list once the task's source database differs from that one.
 */
#include "wizard/CPageChooseTablesDlg.h"

#include "wizard/CTaskSheet.h"

#include <QListWidget>

CPageChooseTablesDlg::CPageChooseTablesDlg() : CTablePickerPage(281, Kind::Choose) {}

void CPageChooseTablesDlg::OnInitDialog() {
    AdjustNewlyCreatedToType();
    ShowTaskChoice();
    const SBackupDatabases stored = Sheet()->m_taskItem.GetBackupDatabases();
    // The first stored database is taken as the list's owner. With none stored, the source
    // server's database is used instead.
    m_strListDatabase = stored.ARRAY_DATABASES_INFO.empty()
                            ? Sheet()->m_taskItem.GetSourceMySQLServer().DATABASE
                            : stored.ARRAY_DATABASES_INFO.front().DATABASE;
}

bool CPageChooseTablesDlg::OnSetActive() {
    CTaskSheet* sheet = Sheet();
    const std::string source = sheet->m_taskItem.GetSourceMySQLServer().DATABASE;
    // A different source database makes both the sheet's table array and the shown list stale, so
    // both are emptied.
    if (source != m_strListDatabase) {
        sheet->m_arrTables.clear();
        m_listTables->clear();
        m_strListDatabase = source;
    }
    return true;
}

bool CPageChooseTablesDlg::OnKillActive() {
    CTaskSheet* sheet = Sheet();
    if (sheet->m_nMode == CTaskSheet::kView)
        return true;
    SBackupOptions options;
    if (!m_switches.ReadChecked(this, sheet->m_taskItem.GetBackupOptions(), options,
                                tr("Please choose the table structure or records.")))
        return false;
    const std::size_t chosen = ReadSelection();
    // An empty selection passes only with the newly-created-tables switch at 1, and no question is
    // asked, unlike on the wizard page.
    if (chosen == 0 && options.NEWLY_CREATED_TABLES != 1) {
        RefuseNoTables();
        return false;
    }
    StoreChoice(options, chosen);
    return true;
}
