/*
 * Builds a page's server group box and moves a server record between it and the fields. Prepare
 * fills the connection choice from g_ServerList in list order, so row i of the choice is entry i
 * of the list, and OnNewServer keeps that match by appending to both. No field shows the SSL
 * settings. m_sslOptions holds them: Prepare, a chosen connection and the SSL Options dialog set
 * it, and ReadServerRecord adds it to what ReadServerFields reads. Test connection and
 * FillDatabaseList both read the record first, so a refused field stops them before any connection
 * is tried.
 */
#include "wizard/server/ServerFieldsBlock.h"

#include "dialogs/CSSLOptionsDlg.h"
#include "dialogs/CServerInfoDlg.h"
#include "dialogs/CharacterSetNames.h"
#include "dialogs/ConnectionTest.h"
#include "dialogs/DigitsEdit.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/ServerFields.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "mysql/CMySQLConnection.h"
#include "mysql/ServerListing.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/server/PageConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace server_field_ids;
using platform::ui::MessageBox;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

namespace {

// Turns a record's std::string into a QString, read as UTF-8 by fromStdString.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QIcon SavedConnectionIcon(const QWidget& widget) {
    return widget.style()->standardIcon(QStyle::SP_DriveNetIcon);
}

QIcon DatabaseIcon(const QWidget& widget) {
    return widget.style()->standardIcon(QStyle::SP_DriveHDIcon);
}

QString ServerGroupTitle(bool sourceServer) {
    return sourceServer ? QCoreApplication::translate("ServerFieldsBlock", "Source MySQL Server")
                        : QCoreApplication::translate("ServerFieldsBlock", "Destination MySQL Server");
}

// The block and `below` are stacked from the top, and the closing stretch takes the spare height
// so both stay at the top of the page.
void LayOutServerPage(QWidget& page, ServerFieldsBlock* block, QWidget* below) {
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(block);
    if (below)
        layout->addWidget(below);
    layout->addStretch(1);
}

// Each control is a child of the block tagged with its control id, so FindControl in
// ReadServerFields can find the field a refusal names by that id.
ServerFieldsBlock::ServerFieldsBlock(platform::ui::PropertyPage& page, const QString& connectionLabel,
                                     bool withCharacterSet)
    : QGroupBox(&page), m_page(page), m_connection(WithControlId(new QComboBox(this), kConnection)),
      m_host(WithControlId(new QLineEdit(this), kHost)),
      m_port(WithControlId(new DigitsEdit(5, 1, 65535, this), kPort)),
      m_username(WithControlId(new QLineEdit(this), kUsername)),
      m_password(WithControlId(new QLineEdit(this), kPassword)),
      m_compression(WithControlId(new QCheckBox(tr("Use compression protocol"), this), kCompression)),
      m_useSsl(WithControlId(new QCheckBox(tr("Use SSL protocol"), this), kUseSsl)),
      m_sslOptionsButton(WithControlId(new QPushButton(tr("SSL Options..."), this), kSslOptions)) {
    WithControlId(this, kGroup);
    auto* form = new QFormLayout(this);

    auto* newServer = WithControlId(new QPushButton(tr("New"), this), kNewServer);
    auto* connectionRow = new QHBoxLayout;
    connectionRow->addWidget(m_connection, 1);
    connectionRow->addWidget(newServer);
    form->addRow(connectionLabel, connectionRow);
    form->addRow(tr("Host name or IP address"), m_host);

    auto* test = WithControlId(new QPushButton(tr("Test connection"), this), kTestConnection);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(m_port);
    portRow->addStretch(1);
    portRow->addWidget(test);
    form->addRow(tr("MySQL Server Port"), portRow);
    form->addRow(tr("Username"), m_username);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Password"), m_password);

    auto* switches = new QHBoxLayout;
    switches->addWidget(m_compression);
    switches->addWidget(m_useSsl);
    switches->addStretch(1);
    switches->addWidget(m_sslOptionsButton);
    // An empty label puts the two switches and the SSL Options button in the field column, under
    // the fields above.
    form->addRow(QString(), switches);

    // The character set box is editable with NoInsert. A typed name that CharacterSetNames lacks
    // stays as the current text without joining the list, and ReadServerFields takes currentText,
    // whether typed or chosen.
    if (withCharacterSet) {
        m_characterSet = WithControlId(new QComboBox(this), kCharacterSet);
        m_characterSet->setEditable(true);
        m_characterSet->setInsertPolicy(QComboBox::NoInsert);
        m_characterSet->addItems(CharacterSetNames());
        auto* column = new QVBoxLayout;
        column->addWidget(m_characterSet);
        auto* note = new QLabel(tr("Enter a new one if it does not exist."), this);
        // Disabled only to grey the hint.
        note->setEnabled(false);
        column->addWidget(note);
        form->addRow(tr("Default Character Set"), column);
    }

    // activated fires only when the user picks a row, not on setCurrentIndex. So Prepare and
    // OnNewServer can set the row without loading a record, and OnNewServer calls the handler
    // itself.
    connect(m_connection, &QComboBox::activated, this, &ServerFieldsBlock::OnSelchangeConnection);
    connect(newServer, &QPushButton::clicked, this, &ServerFieldsBlock::OnNewServer);
    // clicked fires only on a user click, not on setChecked, so ShowRecord calls OnUseSsl itself
    // to match the button to the box.
    connect(m_useSsl, &QCheckBox::clicked, this, &ServerFieldsBlock::OnUseSsl);
    connect(m_sslOptionsButton, &QPushButton::clicked, this, &ServerFieldsBlock::OnSslOptions);
    connect(test, &QPushButton::clicked, this, &ServerFieldsBlock::OnTestConnection);
}

// m_sslOptions is taken before ShowRecord because no field shows it. The choice is left at -1, so
// the fields show the task's record rather than a saved connection's.
void ServerFieldsBlock::Prepare(const SMySQLServer& record) {
    m_sslOptions = record.SSL_OPTIONS;
    m_connection->clear();
    for (const SMySQLServer& saved : g_ServerList)
        m_connection->addItem(SavedConnectionIcon(*this), Text(saved.CONNECTION_NAME));
    m_connection->setCurrentIndex(-1);
    ShowRecord(record);
}

// COMPRESSION and SSL tick their boxes only when equal to 1; any other value leaves them clear.
// m_sslOptions is not touched here.
void ServerFieldsBlock::ShowRecord(const SMySQLServer& record) {
    m_host->setText(Text(record.SERVER));
    m_port->setText(QString::number(record.PORT));
    m_username->setText(Text(record.USERNAME));
    m_password->setText(Text(record.PASSWORD));
    m_compression->setChecked(record.COMPRESSION == 1);
    m_useSsl->setChecked(record.SSL == 1);
    // setChecked emits no clicked, so without this call the SSL Options button would keep the
    // enabled state of the previous record.
    OnUseSsl();
    if (m_characterSet)
        m_characterSet->setCurrentText(Text(record.CHAR_SET));
}

// The texts go through ReadServerTestFields, which returns either a record or a FieldRefusal
// carrying the message and the control id of the field to focus.
std::optional<SMySQLServer> ServerFieldsBlock::ReadServerFields() {
    ServerFieldTexts texts;
    texts.host = m_host->text();
    texts.port = m_port->text();
    texts.username = m_username->text();
    texts.password = m_password->text();
    texts.compression = m_compression->isChecked();
    texts.useSsl = m_useSsl->isChecked();
    ServerFieldsResult result = ReadServerTestFields(texts);
    if (const FieldRefusal* refusal = std::get_if<FieldRefusal>(&result)) {
        MessageBox(&m_page, refusal->message, MessageIcon::Exclamation);
        if (QWidget* field = platform::ui::FindControl(this, refusal->controlId))
            field->setFocus();
        return std::nullopt;
    }
    // The character set is added only when the block has its box.
    SMySQLServer record = std::get<SMySQLServer>(std::move(result));
    if (m_characterSet)
        record.CHAR_SET = m_characterSet->currentText().toStdString();
    return record;
}

std::optional<SMySQLServer> ServerFieldsBlock::ReadServerRecord() {
    std::optional<SMySQLServer> record = ReadServerFields();
    if (record)
        record->SSL_OPTIONS = m_sslOptions;
    return record;
}

// Rows stand for g_ServerList entries by position, so a row of -1 or a row past the list's end
// does nothing.
void ServerFieldsBlock::OnSelchangeConnection(int index) {
    if (index < 0 || index >= static_cast<int>(g_ServerList.size()))
        return;
    const SMySQLServer saved = g_ServerList[static_cast<std::size_t>(index)];
    ShowRecord(saved);
    // The connection's SSL settings go with its SSL switch.
    m_sslOptions = saved.SSL_OPTIONS;
    FocusFirstMissingField(saved);
}

// Focuses the first of host, port, user name and password that the record leaves unusable, in form
// order, with a port outside 1 to 65535 counting as unusable. For example, a host with port 0
// focuses the port. When all four are usable, the choice keeps the focus.
void ServerFieldsBlock::FocusFirstMissingField(const SMySQLServer& record) {
    if (record.SERVER.empty())
        m_host->setFocus();
    else if (record.PORT < 1 || record.PORT > 65535)
        m_port->setFocus();
    else if (record.USERNAME.empty())
        m_username->setFocus();
    else if (record.PASSWORD.empty())
        m_password->setFocus();
    else
        m_connection->setFocus();
}

// Only IDOK from the Add-mode dialog changes anything. The record joins g_ServerList before the
// save. When the save succeeds, its new row at count() - 1 matches its list index, and
// OnSelchangeConnection shows it and takes its SSL settings.
void ServerFieldsBlock::OnNewServer() {
    CServerInfoDlg dialog(SheetHelpViewer(&m_page), &m_page);
    dialog.m_nDlgMode = static_cast<std::uint8_t>(ServerDialogMode::Add);
    if (platform::ui::RunModal(dialog) != platform::ui::IDOK)
        return;
    g_ServerList.push_back(dialog.m_server);
    if (!SaveServerListOrSay(this)) {
        // Memory may hold the file's connections now: the choice shows them, and the fields the new one.
        Prepare(dialog.m_server);
        return;
    }
    m_connection->addItem(SavedConnectionIcon(*this), Text(dialog.m_server.CONNECTION_NAME));
    const int index = m_connection->count() - 1;
    // setCurrentIndex emits no activated, so the handler is called directly.
    m_connection->setCurrentIndex(index);
    OnSelchangeConnection(index);
}

void ServerFieldsBlock::OnUseSsl() {
    m_sslOptionsButton->setEnabled(m_useSsl->isChecked());
}

// The dialog edits a copy; only OK writes it back into m_sslOptions, which ReadServerRecord then
// adds to the record.
void ServerFieldsBlock::OnSslOptions() {
    CSSLOptionsDlg dialog(&m_page);
    dialog.m_sslOptions = m_sslOptions;
    if (platform::ui::RunModal(dialog) == platform::ui::IDOK)
        m_sslOptions = dialog.m_sslOptions;
}

// A refused field ends the test after its message. Otherwise the test connects with the page's SSL
// settings as well.
void ServerFieldsBlock::OnTestConnection() {
    if (const std::optional<SMySQLServer> record = ReadServerRecord())
        RunConnectionTest(&m_page, *record, SheetHelpViewer(&m_page));
}

// The typed text is saved first because clear() on an editable box also empties its edit text. It
// is set again after the names are added, since adding to an empty box selects its first item.
void ServerFieldsBlock::FillDatabaseList(QComboBox& box, const QString& emptyListMessage) {
    const QString typed = box.currentText();
    box.clear();
    box.setEditText(typed);
    const std::optional<SMySQLServer> record = ReadServerRecord();
    if (!record)
        return;
    // ReadFromPage ends this cursor itself when it returns false. On success it is ended below,
    // before any message box.
    platform::ui::ScopedWaitCursor wait(&m_page, platform::WaitCursor::Kind::Sql);
    // The version found here is the list's own business: the sheet keeps the one of its loaders.
    std::uint32_t version = 0;
    // Shared because the read runs on the call's thread and writes into it. It is read here only
    // after ReadFromPage has returned true.
    auto names = std::make_shared<std::vector<std::string>>();
    if (!ReadFromPage(*record, version, &m_page, wait, [names](CMySQLConnection& connection, std::uint32_t) {
            *names = ListDatabaseNames(connection);
        }))
        return;
    for (const std::string& name : *names)
        box.addItem(DatabaseIcon(box), Text(name));
    wait.End();
    box.setEditText(typed);
    // Only an empty result gets this message. A failed connection has already been reported and
    // returned above.
    if (box.count() < 1) {
        MessageBox(&m_page, emptyListMessage, MessageIcon::Information);
        box.setFocus();
    }
}
