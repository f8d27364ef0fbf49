#include "wizard/CPageViewRestoreFilesDlg.h"

#include "wizard/CTaskSheet.h"
#include "wizard/RestoreFilesPanel.h"

#include <QVBoxLayout>

CPageViewRestoreFilesDlg::CPageViewRestoreFilesDlg()
    : PropertyPage(288, tr("SQL and ZIP Files")),
      m_panel(new RestoreFilesPanel(RestoreFilesPanel::Kind::View, this)) {
    (new QVBoxLayout(this))->addWidget(m_panel);
}

void CPageViewRestoreFilesDlg::OnInitDialog() {
    m_panel->Fill(TaskSheetOf(*this)->m_taskItem);
}
