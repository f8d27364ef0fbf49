/*
 * Reads the typed server fields into an SMySQLServer and refuses the first field that breaks a
 * rule, giving its message and control id. The OK read and the test read share the port parse and
 * the copy of the check boxes and login. The OK read adds the name check, the login checks and the
 * duplicate check.
 */
#include "dialogs/ServerFields.h"

#include "dialogs/NumberText.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using namespace server_field_ids;
using namespace server_info_ids;

QString PortMessage() {
    return QCoreApplication::translate("ServerFields", "Please enter a number between 1 and 65535.");
}

std::optional<std::uint32_t> Port(const QString& text) {
    // DigitsValue gives nothing for a text it cannot take up to 65535, and 0 is refused here as
    // well. For example, "3306" gives 3306 and "0" gives nothing.
    const std::optional<long long> value = DigitsValue(text, 65535);
    if (!value || *value < 1)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::uint8_t Flag(bool checked) {
    return checked ? 1 : 0;
}

void ReadChecksAndLogin(const ServerFieldTexts& fields, SMySQLServer& server) {
    server.SAVE_PWD = Flag(fields.savePassword);
    server.COMPRESSION = Flag(fields.compression);
    server.SSL = Flag(fields.useSsl);
    server.USERNAME = fields.username.toStdString();
    server.PASSWORD = fields.password.toStdString();
}

} // namespace

ServerFieldsResult ReadServerInfoFields(const ServerFieldTexts& fields, ServerDialogMode mode,
                                        const std::vector<SMySQLServer>& savedServers) {
    SMySQLServer server;
    server.CONNECTION_NAME = fields.connectionName.toStdString();
    if (server.CONNECTION_NAME.empty())
        return FieldRefusal{QCoreApplication::translate("ServerFields", "Please enter the Connection Name."),
                            kConnectionName};
    server.SERVER = fields.host.toStdString();
    if (server.SERVER.empty())
        return FieldRefusal{
            QCoreApplication::translate("ServerFields", "Please enter the Server name or IP address."),
            kHost};
    const std::optional<std::uint32_t> port = Port(fields.port);
    if (!port)
        return FieldRefusal{PortMessage(), kPort};
    server.PORT = *port;
    ReadChecksAndLogin(fields, server);
    // The username and password are required only when the password is to be saved. Without that
    // box, both may stay empty.
    if (server.SAVE_PWD == 1 && server.USERNAME.empty())
        return FieldRefusal{QCoreApplication::translate("ServerFields", "Please enter the username."),
                            kUsername};
    if (server.SAVE_PWD == 1 && server.PASSWORD.empty())
        return FieldRefusal{QCoreApplication::translate("ServerFields", "Please enter the password."),
                            kPassword};
    server.CHAR_SET = fields.characterSet.toStdString();
    server.COMMENT = fields.comment.toStdString();
    // Only a record in Add mode is compared with the saved ones, through SMySQLServer's ==. Edit
    // and View skip this comparison.
    if (mode == ServerDialogMode::Add &&
        std::find(savedServers.begin(), savedServers.end(), server) != savedServers.end())
        return FieldRefusal{
            QCoreApplication::translate("ServerFields", "The connection name already exists!"),
            kConnectionName};
    return server;
}

ServerFieldsResult ReadServerTestFields(const ServerFieldTexts& fields) {
    SMySQLServer server;
    // The test read takes neither a connection name nor a character set, and it does not require a
    // login even when the password is to be saved.
    server.CONNECTION_NAME.clear();
    server.SERVER = fields.host.toStdString();
    if (server.SERVER.empty())
        return FieldRefusal{
            QCoreApplication::translate("ServerFields", "Please enter the Host name or IP address."), kHost};
    const std::optional<std::uint32_t> port = Port(fields.port);
    if (!port)
        return FieldRefusal{PortMessage(), kPort};
    server.PORT = *port;
    ReadChecksAndLogin(fields, server);
    server.CHAR_SET.clear();
    return server;
}

std::uint32_t ShownPort(std::uint32_t port) {
    // For example, 0 and 70000 give 3306, and 3307 stays 3307.
    return port == 0 || port > 65535 ? 3306 : port;
}
