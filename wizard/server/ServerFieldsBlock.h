#pragma once
// The server fields every server page of the task sheets shows: the saved connections with
// "New", host, port, user name, password, the compression and SSL switches with the page's own
// SSL settings, the character set (not on the destination database pages) and "Test connection".
// It reads what is typed into a server record, and fills a page's database box from the server.
//
// The SSL settings shown by "SSL Options..." belong to the page: they come from the task's record
// when the page is prepared, and from a saved connection when the user chooses one. Test
// connection and the database list connect with them and with the character set shown.

#include "dialogs/ServerFieldIds.h"
#include "model/SMySQLServer.h"

#include <QGroupBox>
#include <QIcon>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace platform::ui {
class PropertyPage;
}

class ServerFieldsBlock : public QGroupBox {
    Q_OBJECT
public:
    // The ids of the block's own controls; the server fields carry those of ServerFieldIds.h.
    static constexpr int kGroup = 1243;
    static constexpr int kConnection = 1379;
    static constexpr int kNewServer = 1443;
    static constexpr int kTestConnection = 1450;

    // `connectionLabel` is "Connection"; without `withCharacterSet` the record's
    // character set is always empty.
    ServerFieldsBlock(platform::ui::PropertyPage& page, const QString& connectionLabel,
                      bool withCharacterSet);

    // Lists the saved connections (none chosen), takes the record's SSL settings and shows it.
    void Prepare(const SMySQLServer& record);
    // Host, port, user name, password, the two switches and the character set of the record.
    void ShowRecord(const SMySQLServer& record);
    // The fields as a fresh record (no connection name, database, comment or SSL settings): none,
    // after the refusal was shown and the field focused, when the host is empty or the port is
    // not a number from 1 to 65535.
    std::optional<SMySQLServer> ReadServerFields();
    // ReadServerFields with the page's SSL settings: the record a page stores.
    std::optional<SMySQLServer> ReadServerRecord();

    // Empties `box`, connects with the fields and lists the server's databases into it. A failed
    // connection is reported; an empty list shows `emptyListMessage` and focuses the box.
    void FillDatabaseList(QComboBox& box, const QString& emptyListMessage);

    QLineEdit* HostEdit() const { return m_host; }

private:
    void OnSelchangeConnection(int index);
    void OnNewServer();
    void OnUseSsl();
    void OnSslOptions();
    void OnTestConnection();
    void FocusFirstMissingField(const SMySQLServer& record);

    platform::ui::PropertyPage& m_page;
    SSSLOptions m_sslOptions;
    QComboBox* m_connection;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_username;
    QLineEdit* m_password;
    QCheckBox* m_compression;
    QCheckBox* m_useSsl;
    QPushButton* m_sslOptionsButton;
    QComboBox* m_characterSet = nullptr;
};

// The pictures of a saved connection and of a database in the pages' lists.
QIcon SavedConnectionIcon(const QWidget& widget);
QIcon DatabaseIcon(const QWidget& widget);
// "Source MySQL Server" or "Destination MySQL Server".
QString ServerGroupTitle(bool sourceServer);
// Lays a server page out: the server fields, then `below` (the page's database box, if any), then
// the free space.
void LayOutServerPage(QWidget& page, ServerFieldsBlock* block, QWidget* below = nullptr);
