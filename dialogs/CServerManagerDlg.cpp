/*
 * Shows g_ServerList in a report table and runs the Server menu's add, edit, view, delete and move
 * commands on it. Each command changes g_ServerList first. Add, edit and delete then save the list
 * through SaveServerListOrSay. After a good save only the touched table row is updated; after a
 * failed one ShowServers rebuilds every row. Table row i always stands for g_ServerList[i], and
 * every handler relies on that, so a change to one must be mirrored in the other. Edit and view
 * run CServerInfoDlg on a copy of the record through RunServerInfo, so a cancelled dialog leaves
 * the list as it was.
 */
#include "dialogs/CServerManagerDlg.h"

#include "dialogs/CServerInfoDlg.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/ReportList.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

using platform::ui::ControlName;
using platform::ui::MessageBox;
using platform::ui::MessageIcon;

CServerManagerDlg::CServerManagerDlg(platform::ui::HelpViewer* help, QWidget* parent)
    : QDialog(parent), m_help(help) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kServer));
    setWindowTitle(tr("MySQL Servers"));
    setSizeGripEnabled(true);
    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(tr("&Server"));
    // Each menu action is named with ControlName(id), which is how Command(id) finds it again with
    // findChild.
    const auto add = [this, menu](int id, const QString& text, void (CServerManagerDlg::*handler)()) {
        QAction* action = menu->addAction(text, this, handler);
        action->setObjectName(ControlName(id));
    };
    add(kAddServer, tr("&Add Server..."), &CServerManagerDlg::OnAddServer);
    add(kEditServer, tr("&Edit Server..."), &CServerManagerDlg::OnEditServer);
    add(kDeleteServer, tr("&Delete Server"), &CServerManagerDlg::OnDeleteServer);
    menu->addSeparator();
    add(kViewServer, tr("&View Server..."), &CServerManagerDlg::OnViewServer);
    menu->addSeparator();
    // The move commands take a step argument, so they are added through lambdas rather than the
    // add helper, whose handlers take none.
    menu->addAction(tr("Move &Up"), this, [this] { MoveServer(-1); })->setObjectName(ControlName(kMoveUp));
    menu->addAction(tr("Move Dow&n"), this, [this] { MoveServer(1); })->setObjectName(ControlName(kMoveDown));
    menu->addSeparator();
    menu->addAction(tr("&Close"), this, &QDialog::reject)->setObjectName(ControlName(kClose));

    // The column order here must match the order of the values SetServerRow passes for each row.
    m_wndServerList = platform::ui::WithControlId(new ReportList({{tr("Connection Name"), 170, Qt::AlignLeft},
                                                                  {tr("Server"), 170, Qt::AlignLeft},
                                                                  {tr("Port"), 60, Qt::AlignRight},
                                                                  {tr("Username"), 140, Qt::AlignLeft},
                                                                  {tr("Password"), 80, Qt::AlignHCenter},
                                                                  {tr("Comment"), 260, Qt::AlignLeft}},
                                                                 this),
                                                  kServerList);
    // A double-click edits the selected row without the "choose a server" warning the Edit menu
    // command gives.
    connect(m_wndServerList, &QTableWidget::cellDoubleClicked, this, &CServerManagerDlg::OnDblclkServerList);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wndServerList);
    resize(900, 360);

    // The table is filled at construction, so it is complete before the dialog is run modally.
    ShowServers();
}

void CServerManagerDlg::ShowServers() {
    // Clearing the table first means no stale rows remain when the list has become shorter, for
    // example after a delete whose save failed.
    m_wndServerList->setRowCount(0);
    for (std::size_t i = 0; i < g_ServerList.size(); ++i)
        SetServerRow(static_cast<int>(i), g_ServerList[i]);
}

QAction* CServerManagerDlg::Command(int id) const {
    return findChild<QAction*>(ControlName(id));
}

// Newlines in the comment become spaces, so each server fills one table line. Any SAVE_PWD value
// other than 1 shows "NULL".
void CServerManagerDlg::SetServerRow(int index, const SMySQLServer& server) {
    // The password itself is never shown: only whether one is saved.
    m_wndServerList->SetRow(index,
                            {QString::fromStdString(server.CONNECTION_NAME),
                             QString::fromStdString(server.SERVER), QString::number(server.PORT),
                             QString::fromStdString(server.USERNAME),
                             server.SAVE_PWD == 1 ? QStringLiteral("****") : QStringLiteral("NULL"),
                             QString::fromStdString(server.COMMENT).replace(u'\n', u' ')},
                            style()->standardIcon(QStyle::SP_DriveNetIcon));
}

// Only the menu commands use this; the double-click path reads the selection directly and stays
// silent when nothing is selected.
int CServerManagerDlg::ChosenRow() {
    const int row = m_wndServerList->SelectedRow();
    if (row < 0)
        MessageBox(this, tr("Please choose a server item."), MessageIcon::Exclamation);
    return row;
}

// Mode 0 adds, 1 edits and 2 views. `server` is in/out: on Cancel it keeps its old values and
// false is returned; on OK it receives the dialog's record.
bool CServerManagerDlg::RunServerInfo(std::uint8_t mode, SMySQLServer& server) {
    CServerInfoDlg dialog(m_help, this);
    dialog.m_nDlgMode = mode;
    dialog.m_server = server;
    if (platform::ui::RunModal(dialog) != platform::ui::IDOK)
        return false;
    server = dialog.m_server;
    return true;
}

// A default record is filled by the dialog and is appended only after OK.
void CServerManagerDlg::OnAddServer() {
    SMySQLServer server;
    if (!RunServerInfo(0, server))
        return;
    g_ServerList.push_back(server);
    // After a good save the new record's row is written at size − 1; for example, with 3 servers
    // before the add, it is row 3.
    if (SaveServerListOrSay(this))
        SetServerRow(static_cast<int>(g_ServerList.size()) - 1, server);
    else
        ShowServers();
}

void CServerManagerDlg::OnEditServer() {
    const int row = ChosenRow();
    if (row >= 0)
        EditRow(row);
}

void CServerManagerDlg::EditRow(int row) {
    // Working on a copy means that a cancelled edit never touches g_ServerList.
    SMySQLServer server = g_ServerList[static_cast<std::size_t>(row)];
    if (!RunServerInfo(1, server))
        return;
    g_ServerList[static_cast<std::size_t>(row)] = server;
    if (SaveServerListOrSay(this))
        SetServerRow(row, server);
    else
        ShowServers();
}

void CServerManagerDlg::OnDblclkServerList() {
    const int row = m_wndServerList->SelectedRow();
    if (row >= 0)
        EditRow(row);
}

// Viewing uses a copy and ignores the result, so nothing is stored or saved.
void CServerManagerDlg::OnViewServer() {
    const int row = ChosenRow();
    if (row < 0)
        return;
    SMySQLServer server = g_ServerList[static_cast<std::size_t>(row)];
    RunServerInfo(2, server);
}

void CServerManagerDlg::OnDeleteServer() {
    const int row = ChosenRow();
    if (row < 0)
        return;
    if (MessageBox(this, tr("Are you sure you wish to DELETE the server information now?"),
                   MessageIcon::Question, platform::ui::MessageButtons::YesNo) != platform::ui::IDYES)
        return;
    // The record leaves memory before the save. The table row is removed only when the save
    // succeeds; otherwise the whole table is redrawn from memory.
    g_ServerList.erase(g_ServerList.begin() + row);
    if (SaveServerListOrSay(this))
        m_wndServerList->removeRow(row);
    else
        ShowServers();
}

// Swaps the selected server with its neighbour in memory and in the table, and the selection
// follows it. Nothing is saved here. Row 0 with step −1 gives other = −1, and the last row with
// step +1 gives other = size; both return without a message.
void CServerManagerDlg::MoveServer(int step) {
    const int row = ChosenRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= static_cast<int>(g_ServerList.size()))
        return;
    std::swap(g_ServerList[static_cast<std::size_t>(row)], g_ServerList[static_cast<std::size_t>(other)]);
    SetServerRow(row, g_ServerList[static_cast<std::size_t>(row)]);
    SetServerRow(other, g_ServerList[static_cast<std::size_t>(other)]);
    m_wndServerList->SelectRow(other);
}

// The dialog's result is ignored, because every change has already been stored by the handlers
// while it was open.
void RunServerManager(QWidget* parent, platform::ui::HelpViewer* help) {
    CServerManagerDlg dialog(help, parent);
    platform::ui::RunModal(dialog);
}
