#pragma once
// The server tab of the property sheet in view mode, once for the source server and once for the
// destination server (m_bSourceServer, set by the sheet): every field read-only, the database for
// the database-to-database types and the protocols in use.

#include "model/SMySQLServer.h"
#include "wizard/sheets/TaskDraftPage.h"

#include <QString>

#include <cstdint>

class CPageViewMySQLServerDlg : public TaskDraftPage {
    Q_OBJECT
public:
    // The page's own ids; host, port, username and password carry those of ServerFieldIds.h.
    static constexpr int kDatabase = 1012, kCharacterSet = 1613, kProtocols = 1261;

    explicit CPageViewMySQLServerDlg(TaskDraft& draft);

    bool m_bSourceServer = true;

protected:
    void OnInitDialog() override;
};

// "Use compression protocol\r\n" and "Use SSL protocol" for the switches that are on; "None"
// when neither is.
QString ProtocolsText(const SMySQLServer& server);
