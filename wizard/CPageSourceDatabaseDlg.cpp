/*
 * Source database tab of the property sheet: a connection block and a database combo, both filled
 * from the task's source server. The combo's list is fetched from the server only when the user
 * drops it down. Leaving in edit mode stores the combined record as the source server.
 */
#include "wizard/CPageSourceDatabaseDlg.h"

#include "wizard/CTaskSheet.h"
#include "wizard/DropDownComboBox.h"
#include "wizard/ServerFieldsBlock.h"
#include "wizard/ServerPageRules.h"
#include "wizard/SourceDatabaseBox.h"

#include <QGroupBox>
#include <QVBoxLayout>

CPageSourceDatabaseDlg::CPageSourceDatabaseDlg()
    : PropertyPage(283, tr("Source Database")),
      m_block(new ServerFieldsBlock(*this, tr("Connection"), true)) {
    m_block->setTitle(ServerGroupTitle(true));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_block);
    layout->addWidget(MakeSourceDatabaseGroup(this, m_database));
    layout->addStretch(1);
    connect(m_database, &DropDownComboBox::DroppingDown, this, &CPageSourceDatabaseDlg::OnDropdownDatabase);
}

void CPageSourceDatabaseDlg::OnInitDialog() {
    const SMySQLServer source = TaskSheetOf(*this)->m_taskItem.GetSourceMySQLServer();
    m_block->Prepare(source);
    // Until the first drop-down the combo holds just the stored database at index 0, so opening
    // the tab queries nothing.
    m_database->addItem(DatabaseIcon(*m_database), QString::fromStdString(source.DATABASE));
    m_database->setCurrentIndex(0);
}

bool CPageSourceDatabaseDlg::OnKillActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    if (sheet->m_nMode == CTaskSheet::kView)
        return true;
    const std::optional<SMySQLServer> record = ReadSourceDatabaseRecord(*m_block, *m_database);
    // A failed read returns false and keeps the stored source server as it was.
    if (!record)
        return false;
    sheet->m_taskItem.SetSourceMySQLServer(*record);
    return true;
}

// Each drop-down refills the combo through the connection block's current fields.
void CPageSourceDatabaseDlg::OnDropdownDatabase() {
    m_block->FillDatabaseList(*m_database, SourceDatabaseListHint());
}
