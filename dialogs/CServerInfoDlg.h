#pragma once
// One saved MySQL connection, for adding, editing or viewing. The caller sets m_nDlgMode and
// m_server before the run and takes m_server back after OK; adding it to the server list and
// saving the list is the caller's work.

#include "dialogs/CInitDialog.h"
#include "dialogs/ServerFields.h"
#include "model/SMySQLServer.h"

#include <cstdint>

namespace platform::ui {
class HelpViewer;
}

class CServerInfoDlg : public CInitDialog {
    Q_OBJECT
public:
    // `help` serves the connection-failure dialog of Test Connection (may be null).
    explicit CServerInfoDlg(platform::ui::HelpViewer* help = nullptr, QWidget* parent = nullptr);

    std::uint8_t m_nDlgMode = 0; // ServerDialogMode: 0 add, 1 edit, 2 view
    SMySQLServer m_server;
    SSSLOptions m_sslOptions; // the SSL settings while the dialog is open

protected:
    void OnInitDialog() override;

private:
    void OnClickedOK();
    void OnSavePassword();
    void OnUseSsl();
    void OnSslOptions();
    void OnTestConnection();
    ServerFieldTexts FieldTexts() const;
    // Shows the refusal and moves the focus; true when there was one.
    bool Refuse(const ServerFieldsResult& result);
    ServerDialogMode Mode() const { return static_cast<ServerDialogMode>(m_nDlgMode); }

    platform::ui::HelpViewer* m_help;
};
