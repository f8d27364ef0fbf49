#pragma once
// The server tab of the property sheet in edit mode, once for the source server and once for the
// destination server (m_bSourceServer, set by the sheet). Leaving the tab stores the server; a task
// with both tabs refuses one server on both (the destination tab except for restores from files).

#include "wizard/sheets/TaskDraftPage.h"

#include <cstdint>

class ServerFieldsBlock;

class CPageMySQLServerDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageMySQLServerDlg(TaskDraft& draft);

    bool m_bSourceServer = true;

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    ServerFieldsBlock* m_block;
};
