/*
 * Builds a read-only view of one of the task's servers for the view-mode sheet. The constructor
 * lays out fields, each tagged with a control id, and OnInitDialog later finds them by those ids.
 * It fills them from the source or destination server chosen by m_bSourceServer. The database
 * field is filled only for the database-to-database types, and the protocols box shows
 * ProtocolsText.
 */
#include "wizard/server/CPageViewMySQLServerDlg.h"

#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace server_field_ids;
using platform::ui::FindControl;
using platform::ui::WithControlId;

namespace {

// Makes a read-only line edit tagged with the given control id so that OnInitDialog can find it
// later.
QLineEdit* ReadOnlyEdit(QWidget* parent, int id) {
    auto* edit = WithControlId(new QLineEdit(parent), id);
    edit->setReadOnly(true);
    // Taken by a click (to copy a value), not by the tab opening: nothing shows selected.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

} // namespace

QString ProtocolsText(const SMySQLServer& server) {
    QString text;
    // Only a value of exactly 1 counts as on; the CRLF puts a following SSL line on a line of its
    // own.
    if (server.COMPRESSION == 1)
        text += QCoreApplication::translate("CPageViewMySQLServerDlg", "Use compression protocol\r\n");
    if (server.SSL == 1)
        text += QCoreApplication::translate("CPageViewMySQLServerDlg", "Use SSL protocol");
    // With both switches off, for example COMPRESSION 0 and SSL 0, the text stays empty and "None"
    // is shown instead.
    return text.isEmpty() ? QCoreApplication::translate("CPageViewMySQLServerDlg", "None") : text;
}

CPageViewMySQLServerDlg::CPageViewMySQLServerDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewServer, tr("MySQL Server")) {
    // The group reuses ServerFieldsBlock's group id, so OnInitDialog retitles it by that id the
    // way the edit pages are titled.
    auto* group = WithControlId(new QGroupBox(tr("MySQL Server"), this), ServerFieldsBlock::kGroup);
    auto* form = new QFormLayout(group);
    form->addRow(tr("Host name or IP address"), ReadOnlyEdit(group, kHost));
    auto* port = ReadOnlyEdit(group, kPort);
    port->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Capped at the width of eight digits plus 12 pixels to keep the port field narrow.
    port->setMaximumWidth(port->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    form->addRow(tr("MySQL Server Port"), port);
    form->addRow(tr("Username"), ReadOnlyEdit(group, kUsername));
    auto* password = ReadOnlyEdit(group, kPassword);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Password"), password);
    form->addRow(tr("Database"), ReadOnlyEdit(group, kDatabase));
    form->addRow(tr("Default Character Set"), ReadOnlyEdit(group, kCharacterSet));

    auto* protocolsGroup = new QGroupBox(tr("Protocols"), group);
    auto* protocols = WithControlId(new QPlainTextEdit(protocolsGroup), kProtocols);
    protocols->setReadOnly(true);
    protocols->setFocusPolicy(Qt::ClickFocus);
    // Sized to two text lines plus padding, which is the most text ProtocolsText produces.
    protocols->setFixedHeight(protocols->fontMetrics().lineSpacing() * 2 + 14);
    (new QVBoxLayout(protocolsGroup))->addWidget(protocols);
    form->addRow(protocolsGroup);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
}

void CPageViewMySQLServerDlg::OnInitDialog() {
    const CTaskItem& task = m_draft.m_taskItem;
    const SMySQLServer server = m_bSourceServer ? task.GetSourceMySQLServer() : task.GetDestMySQLServer();
    FindControl<QGroupBox>(this, ServerFieldsBlock::kGroup)->setTitle(ServerGroupTitle(m_bSourceServer));
    FindControl<QLineEdit>(this, kHost)->setText(QString::fromStdString(server.SERVER));
    FindControl<QLineEdit>(this, kPort)->setText(QString::number(server.PORT));
    FindControl<QLineEdit>(this, kUsername)->setText(QString::fromStdString(server.USERNAME));
    FindControl<QLineEdit>(this, kPassword)->setText(QString::fromStdString(server.PASSWORD));
    const std::uint8_t type = task.GetTaskType();
    // For the other types the field is left as it is, which on a fresh page is empty.
    if (type == TaskType::BackupToDatabase || type == TaskType::RestoreFromDatabase)
        FindControl<QLineEdit>(this, kDatabase)->setText(QString::fromStdString(server.DATABASE));
    FindControl<QLineEdit>(this, kCharacterSet)->setText(QString::fromStdString(server.CHAR_SET));
    FindControl<QPlainTextEdit>(this, kProtocols)->setPlainText(ProtocolsText(server));
}
