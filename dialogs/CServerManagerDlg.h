#pragma once
// The saved MySQL connections (g_ServerList): add, edit, view, delete and reorder them. Adding,
// editing and deleting save the server list at once; moving does not (the new order reaches the
// file with the next change that saves it).

#include "model/SMySQLServer.h"

#include <QDialog>

class QAction;
class ReportList;
namespace platform::ui {
class HelpViewer;
}

class CServerManagerDlg : public QDialog {
    Q_OBJECT
public:
    // Menu command ids.
    static constexpr int kAddServer = 32850, kEditServer = 32851, kDeleteServer = 32852, kViewServer = 32853,
                         kMoveUp = 32854, kMoveDown = 32855, kClose = 32856;
    static constexpr int kServerList = 1172;

    // `help` serves the connection-failure dialog of the server dialog's test (may be null).
    explicit CServerManagerDlg(platform::ui::HelpViewer* help = nullptr, QWidget* parent = nullptr);

    // The command as the menu runs it.
    QAction* Command(int id) const;

private:
    void SetServerRow(int index, const SMySQLServer& server);
    // Every row anew from g_ServerList: after a save that was not made, memory may hold the file's.
    void ShowServers();
    // The selected row, or -1 after the "Please choose a server item." warning.
    int ChosenRow();
    // Runs the server dialog on `server`; true with the accepted record in it after OK.
    bool RunServerInfo(std::uint8_t mode, SMySQLServer& server);
    void OnAddServer();
    void OnEditServer();
    void EditRow(int row);
    void OnViewServer();
    void OnDeleteServer();
    void MoveServer(int step);
    void OnDblclkServerList();

    platform::ui::HelpViewer* m_help;
    ReportList* m_wndServerList;
};

// The server-manager command.
void RunServerManager(QWidget* parent, platform::ui::HelpViewer* help = nullptr);
