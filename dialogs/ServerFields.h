#pragma once
// The fields of the server information dialog as typed, and the rules that turn them into a
// server record: the OK check and the lighter check of the test connection.

#include "dialogs/FieldRefusal.h"
#include "dialogs/ServerFieldIds.h"
#include "model/SMySQLServer.h"

#include <QString>

#include <variant>
#include <vector>

// Control ids of the server information dialog beside the server fields (ServerFieldIds.h).
namespace server_info_ids {
constexpr int kConnectionName = 1347;
constexpr int kPortSpin = 1008;
constexpr int kSavePassword = 1181;
constexpr int kComment = 1182;
constexpr int kTestConnection = 1348;
constexpr int kOk = 1062;
constexpr int kCancel = 1063;
} // namespace server_info_ids

enum class ServerDialogMode { Add = 0, Edit = 1, View = 2 };

struct ServerFieldTexts {
    QString connectionName, host, port, username, password, characterSet, comment;
    bool savePassword = false, compression = false, useSsl = false;
};

using ServerFieldsResult = std::variant<SMySQLServer, FieldRefusal>;

// The OK check, in the order the fields are read; the first refusal wins. Texts are taken as
// typed. The record comes back without SSL settings (the caller adds its own).
ServerFieldsResult ReadServerInfoFields(const ServerFieldTexts& fields, ServerDialogMode mode,
                                        const std::vector<SMySQLServer>& savedServers);
// The record of the test connection: host and port checked, no character set.
ServerFieldsResult ReadServerTestFields(const ServerFieldTexts& fields);
// The port a stored record opens with: 3306 for 0 or anything above 65535.
std::uint32_t ShownPort(std::uint32_t port);
