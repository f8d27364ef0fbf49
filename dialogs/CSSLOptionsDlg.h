#pragma once
// The five SSL settings of one connection: key, certificate, certificate authority file and
// folder, cipher. Free text; only the pickers look at the files.

#include "model/SSSLOptions.h"

#include "dialogs/CInitDialog.h"

class QLineEdit;

class CSSLOptionsDlg : public CInitDialog {
    Q_OBJECT
public:
    static constexpr int kKeyFile = 1547, kCertFile = 1548, kCaFile = 1549, kCaPath = 1550, kCipher = 1551;
    static constexpr int kBrowseKey = 1546, kBrowseCert = 1552, kBrowseCa = 1553, kBrowseCaFolder = 1554;
    static constexpr int kOk = 1, kCancel = 2;

    explicit CSSLOptionsDlg(QWidget* parent = nullptr);

    SSSLOptions m_sslOptions; // in before the run, out after OK

protected:
    void OnInitDialog() override;

private:
    void OnClickedOK();
    void BrowseFile(int editId);
    void OnBrowseCaFolder();
    QLineEdit* Edit(int id) const;
};
