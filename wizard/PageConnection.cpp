#include "wizard/PageConnection.h"

#include "mysql/ConnectCursor.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/ServerConnection.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

bool ConnectFromPage(CMySQLConnection& connection, const SMySQLServer& server, std::uint32_t& serverVersion,
                     QWidget* owner) {
    const SConnectLimits limits{10, 10, 10};
    if (ConnectServer(connection, server, limits) != &connection) {
        const unsigned number = connection.Errno();
        const std::string text = connection.Error();
        CloseConnection(connection);
        EndConnectCursor(owner);
        platform::ui::MessageBox(
            owner,
            QCoreApplication::translate("PageConnection",
                                        "Failed to connect to the MySQL server!\n\nError NO. %1\n%2")
                .arg(number)
                .arg(QString::fromStdString(text)),
            platform::ui::MessageIcon::Stop);
        return false;
    }
    serverVersion = static_cast<std::uint32_t>(connection.ServerVersion());
    DetectAndSetCharset(connection, 0, serverVersion, server.CHAR_SET);
    return true;
}
