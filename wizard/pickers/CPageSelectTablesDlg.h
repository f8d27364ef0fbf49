#pragma once
// The export table tab of the property sheet in edit mode: shows the stored export tables, which
// "<" takes out at once; a Refresh loads the source server's databases for adding, and keeps the
// chosen tables the server still has. Leaving it stores the export list.

#include "wizard/sheets/TaskDraftPage.h"

class SelectTablesPanel;

class CPageSelectTablesDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageSelectTablesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    SelectTablesPanel* m_panel;
};
