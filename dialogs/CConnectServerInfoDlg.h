#pragma once
// Reports a failed connection attempt, with a button to the help page on connecting.

#include "dialogs/CInitDialog.h"

#include <QString>

namespace platform::ui {
class HelpViewer;
}

class CConnectServerInfoDlg : public CInitDialog {
    Q_OBJECT
public:
    static constexpr int kMessage = 1469;
    static constexpr int kOk = 1467;
    static constexpr int kHowToConnect = 1468;
    // Without a help viewer the "How to connect" button is not offered.
    explicit CConnectServerInfoDlg(platform::ui::HelpViewer* help, QWidget* parent = nullptr);

    QString m_strMessage; // set before the dialog is run

protected:
    void OnInitDialog() override;

private:
    void OnHowToConnect();

    platform::ui::HelpViewer* m_help;
};
