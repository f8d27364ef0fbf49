/*
 * Read-only export table tab: a label above a list that is filled on initialization with one row
 * per stored export table, in stored order.
 */
#include "wizard/pickers/CPageViewSelectTablesDlg.h"

#include "platform/ui/ControlId.h"
#include "wizard/pickers/InsertTableRow.h"
#include "wizard/pickers/SelectTablesPanel.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CPageViewSelectTablesDlg::CPageViewSelectTablesDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewSelectTables, tr("Export Tables and Views")),
      m_list(platform::ui::WithControlId(new QListWidget(this), SelectTablesPanel::kExportList)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Export Tables and Views"), this));
    layout->addWidget(m_list, 1);
}

void CPageViewSelectTablesDlg::OnInitDialog() {
    const SExportTables tables = m_draft.m_taskItem.GetExportTables();
    // The list starts empty, so each index k equals its current count and InsertTableRow appends
    // every row.
    for (std::size_t k = 0; k < tables.ARRAY_EXPORT_TABLES.size(); ++k)
        InsertTableRow(*m_list, static_cast<int>(k), tables.ARRAY_EXPORT_TABLES[k]);
}
