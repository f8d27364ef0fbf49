#pragma once
// The one-time question whether the program is to start when the user logs in to the desktop.

#include <QDialog>

class QCheckBox;

namespace platform::ui {
class Autostart;
}

class CAskAutoRunDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDontAskId = 1472;
    static constexpr int kYesId = 1473;
    static constexpr int kNoId = 1474;
    static constexpr int kIconId = 474;

    // `program`: the full path the login start runs.
    CAskAutoRunDlg(platform::ui::Autostart& autostart, QString program, QWidget* parent = nullptr);

private:
    // Yes: starts at login from now on (RUN_BY_START 1), stores the check box, saves the options.
    void OnYes();
    // No: stores the check box and saves the options; the login start stays as it was.
    void OnNo();
    void StoreDontAsk();

    platform::ui::Autostart& m_autostart;
    QString m_program;
    QCheckBox* m_dontAsk;
};
