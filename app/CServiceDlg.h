#pragma once
// The service dialog: installs, removes, starts, stops and restarts the background service
// "dvnsvc" and chooses how it starts (Automatic, Manual, Disabled).

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace platform::ui {
class ServiceControl;
struct ServiceActionResult;
} // namespace platform::ui

class CServiceDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInstallId = 1401;
    static constexpr int kRemoveId = 1402;
    static constexpr int kStartId = 1403;
    static constexpr int kStopId = 1404;
    static constexpr int kRestartId = 1405;
    static constexpr int kRefreshId = 1406;
    static constexpr int kStartTypeId = 1407;
    static constexpr int kStatusId = 1408;
    static constexpr int kInformationId = 1409;
    static constexpr int kApplyId = 12321;

    // `programRunsTasks`: this program's task server runs the tasks, so the service may not be
    // installed or started now. `serviceProgram`: the full path of dvnsvc.
    CServiceDlg(platform::ui::ServiceControl& service, bool programRunsTasks, QString serviceProgram,
                QWidget* parent = nullptr);

    void Refresh();

private:
    void OnInstall();
    void OnStartOrRestart(bool restart);
    // Applies a changed start type; false when that failed.
    bool OnApply();
    void Report(const platform::ui::ServiceActionResult& result);
    QPushButton* AddButton(const QString& text, int id);

    platform::ui::ServiceControl& m_service;
    bool m_programRunsTasks;
    QString m_serviceProgram;
    int m_shownStartType = -1;
    QComboBox* m_startType;
    QLabel* m_status;
    QLabel* m_information;
};
