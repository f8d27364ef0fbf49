#pragma once
// The program login: user name and password of the options guard the main window.

#include <QDialog>

class QLineEdit;

class CUserLoginDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kUserNameId = 1009;
    static constexpr int kPasswordId = 1010;
    static constexpr int kOkId = 1062;
    static constexpr int kCancelId = 1063;

    explicit CUserLoginDlg(QWidget* parent = nullptr);

    // True when no login is configured, or the user logged in; false when refused or cancelled.
    static bool Ask(QWidget* parent);

private:
    // Ends with OK only when both entries match the options; an older plain password that
    // matched is replaced by its hash and the options are saved.
    void OnClickedOK();

    QLineEdit* m_user;
    QLineEdit* m_password;
};
