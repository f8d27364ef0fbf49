#pragma once
// "Enter a database": a database name typed by hand, for a user who may not list the server's
// databases. OK with an empty name is refused; m_strDatabaseName holds the name after OK.

#include <QDialog>

#include <string>

class QLineEdit;

class CAddDatabaseDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kName = 1524;
    static constexpr int kOk = 1062;
    static constexpr int kCancel = 1063;

    explicit CAddDatabaseDlg(QWidget* parent = nullptr);

    std::string m_strDatabaseName;

private:
    void OnClickedOK();

    QLineEdit* m_name;
};
