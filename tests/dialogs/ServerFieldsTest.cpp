/*
 * Tests the server dialog's field rules without any widgets. ReadServerInfoFields turns the raw
 * ServerFieldTexts into either a fresh SMySQLServer or a FieldRefusal carrying a message and the
 * control id to focus. It checks the fields in a fixed order, so the first failing field decides
 * the message. ReadServerTestFields does the same for the connection test but checks only host and
 * port. ShownPort picks the port put in the edit when a record opens.
 */
#include "dialogs/ServerFields.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace server_field_ids;
using namespace server_info_ids;

// Every field is set so this base record passes in both modes. The comment holds a newline to show
// it comes through verbatim.
ServerFieldTexts Filled() {
    ServerFieldTexts fields;
    fields.connectionName = "Office";
    fields.host = "db.example.org";
    fields.port = "3307";
    fields.username = "backup";
    fields.password = "pw";
    fields.savePassword = true;
    fields.characterSet = "UTF8";
    fields.comment = "line 1\nline 2";
    return fields;
}

struct Case {
    const char* name;
    std::function<void(ServerFieldTexts&)> change;
    ServerDialogMode mode;
    // A null message marks an accepted case, and focus is then not compared.
    const char* message; // nullptr: accepted
    int focus;
};

// saved holds one record named Existing for the duplicate cases. The no-name case also clears the
// host yet still gets the name message, which pins the name check before the host check. A port
// must be plain decimal digits in 1..65535: a letter, a sign, and 2^64+1 are refused. 2^64+1 would
// wrap to 1 in 64-bit arithmetic. Leading zeros are accepted.
TEST(ServerFieldsTest, OkChecksInOrderWithMessageAndFocus) {
    std::vector<SMySQLServer> saved(1);
    saved[0].CONNECTION_NAME = "Existing";
    // With savePassword set, an empty username or password is refused; without it both may be
    // empty. The duplicate-name check runs only in Add mode and compares case, so existing passes.
    const Case cases[] = {
        {"all filled", [](ServerFieldTexts&) {}, ServerDialogMode::Add, nullptr, 0},
        {"no name",
         [](ServerFieldTexts& f) {
             f.connectionName.clear();
             f.host.clear();
         },
         ServerDialogMode::Add, "Please enter the Connection Name.", kConnectionName},
        {"no host", [](ServerFieldTexts& f) { f.host.clear(); }, ServerDialogMode::Edit,
         "Please enter the Server name or IP address.", kHost},
        {"empty port", [](ServerFieldTexts& f) { f.port.clear(); }, ServerDialogMode::Add,
         "Please enter a number between 1 and 65535.", kPort},
        {"port 0", [](ServerFieldTexts& f) { f.port = "0"; }, ServerDialogMode::Add,
         "Please enter a number between 1 and 65535.", kPort},
        {"port 65536", [](ServerFieldTexts& f) { f.port = "65536"; }, ServerDialogMode::Add,
         "Please enter a number between 1 and 65535.", kPort},
        {"port overflowing", [](ServerFieldTexts& f) { f.port = "18446744073709551617"; },
         ServerDialogMode::Add, "Please enter a number between 1 and 65535.", kPort},
        {"port with a letter", [](ServerFieldTexts& f) { f.port = "33o6"; }, ServerDialogMode::Add,
         "Please enter a number between 1 and 65535.", kPort},
        {"port with a sign", [](ServerFieldTexts& f) { f.port = "-1"; }, ServerDialogMode::Add,
         "Please enter a number between 1 and 65535.", kPort},
        {"port 65535 with leading zeros", [](ServerFieldTexts& f) { f.port = "0065535"; },
         ServerDialogMode::Add, nullptr, 0},
        {"saved password without user", [](ServerFieldTexts& f) { f.username.clear(); },
         ServerDialogMode::Add, "Please enter the username.", kUsername},
        {"saved password empty", [](ServerFieldTexts& f) { f.password.clear(); }, ServerDialogMode::Add,
         "Please enter the password.", kPassword},
        {"no saved password, no user",
         [](ServerFieldTexts& f) {
             f.savePassword = false;
             f.username.clear();
             f.password.clear();
         },
         ServerDialogMode::Add, nullptr, 0},
        {"name taken, same case", [](ServerFieldTexts& f) { f.connectionName = "Existing"; },
         ServerDialogMode::Add, "The connection name already exists!", kConnectionName},
        {"name taken, other case", [](ServerFieldTexts& f) { f.connectionName = "existing"; },
         ServerDialogMode::Add, nullptr, 0},
        {"name taken while editing", [](ServerFieldTexts& f) { f.connectionName = "Existing"; },
         ServerDialogMode::Edit, nullptr, 0},
    };
    // Each case starts from a new Filled copy, so no change carries into the next case.
    for (const Case& c : cases) {
        ServerFieldTexts fields = Filled();
        c.change(fields);
        const ServerFieldsResult result = ReadServerInfoFields(fields, c.mode, saved);
        if (c.message) {
            // ASSERT ends the test at a wrong alternative, so the std::get below cannot throw.
            ASSERT_TRUE(std::holds_alternative<FieldRefusal>(result)) << c.name;
            EXPECT_EQ(std::get<FieldRefusal>(result), (FieldRefusal{c.message, c.focus})) << c.name;
        } else {
            EXPECT_TRUE(std::holds_alternative<SMySQLServer>(result)) << c.name;
        }
    }
}

// Edit mode with an empty saved list keeps the duplicate check out of the way. The host keeps its
// spaces untrimmed, and the flags come out as 1. DATABASE and NEW_DATABASE stay at their defaults
// because no field text feeds them.
TEST(ServerFieldsTest, AcceptedRecordIsBuiltFreshFromTheTexts) {
    ServerFieldTexts fields = Filled();
    fields.compression = true;
    fields.useSsl = true;
    fields.host = " spaced ";
    const SMySQLServer server =
        std::get<SMySQLServer>(ReadServerInfoFields(fields, ServerDialogMode::Edit, {}));
    EXPECT_EQ(server.CONNECTION_NAME, "Office");
    EXPECT_EQ(server.SERVER, " spaced "); // as typed
    EXPECT_EQ(server.PORT, 3307u);
    EXPECT_EQ(server.USERNAME, "backup");
    EXPECT_EQ(server.PASSWORD, "pw");
    EXPECT_EQ(server.SAVE_PWD, 1);
    EXPECT_EQ(server.COMPRESSION, 1);
    EXPECT_EQ(server.SSL, 1);
    EXPECT_EQ(server.CHAR_SET, "UTF8");
    EXPECT_EQ(server.COMMENT, "line 1\nline 2");
    EXPECT_EQ(server.DATABASE, "");
    EXPECT_EQ(server.NEW_DATABASE, 0);
}

// An empty connection name and an empty saved password do not stop the test path. Its host message
// says Host name, unlike the Server name wording on the OK path.
TEST(ServerFieldsTest, TestConnectionChecksHostAndPortOnly) {
    ServerFieldTexts fields = Filled();
    fields.connectionName.clear();
    fields.savePassword = true;
    fields.password.clear();
    EXPECT_TRUE(std::holds_alternative<SMySQLServer>(ReadServerTestFields(fields)));
    fields.host.clear();
    EXPECT_EQ(std::get<FieldRefusal>(ReadServerTestFields(fields)),
              (FieldRefusal{"Please enter the Host name or IP address.", kHost}));
    fields.host = "h";
    fields.port = "70000";
    EXPECT_EQ(std::get<FieldRefusal>(ReadServerTestFields(fields)),
              (FieldRefusal{"Please enter a number between 1 and 65535.", kPort}));
}

// A stored port outside 1..65535 opens as 3306, while the two bounds themselves are shown
// unchanged.
TEST(ServerFieldsTest, StoredPortOutsideTheRangeOpensAs3306) {
    EXPECT_EQ(ShownPort(0), 3306u);
    EXPECT_EQ(ShownPort(65536), 3306u);
    EXPECT_EQ(ShownPort(1), 1u);
    EXPECT_EQ(ShownPort(65535), 65535u);
}

} // namespace
