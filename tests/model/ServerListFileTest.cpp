/*
 * Tests saving the global list g_ServerList to the data file at ServerListFilePath and loading it
 * back, with the test helpers reading and writing that file under kServerListKey. SaveServerList
 * writes an XML document holding a VERSION element and one MYSQL_SERVER element per server, with
 * every field in a fixed order. ReadServerListXml replaces the list with the servers the file
 * keeps and returns 1, or returns 0 and leaves the list alone. The fixture's data folder comes
 * from DataFolderTest, and TearDown empties the global list so no test sees another's servers.
 */
#include "model/ServerListFile.h"
#include "model/DataFileKinds.h"
#include "model/Globals.h"
#include "model/ServerElements.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/SampleTask.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::ElementsText;
using testsupport::TempFolder;

namespace {

// Every text and number differs from the defaults, and the comment holds a CRLF and non-ASCII
// bytes. A round trip that dropped, trimmed or re-encoded a field would therefore show.
SMySQLServer NonDefaultServer(const std::string& name) {
    SMySQLServer server = testsupport::SampleServer("db.example.invalid");
    server.CONNECTION_NAME = name;
    server.PORT = 65535;
    server.COMMENT = "line 1\r\nline 2 \xF0\x9F\x94\x91";
    return server;
}

// Reproduces the exact bytes the saver puts around the servers, so a saved file can be compared
// whole; ServersText("") is the complete file for an empty list.
std::string ServersText(const std::string& servers) {
    return "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_SERVERS>\n\t<VERSION>4.1</VERSION>\n" + servers +
           "</VANTOREL_DVN_SERVERS>\n";
}

class ServerListFile : public testsupport::DataFolderTest {
protected:
    void TearDown() override { g_ServerList.clear(); }
};

} // namespace

TEST_F(ServerListFile, EmptyListHoldsOnlyVersionAndLoadsEmpty) {
    g_ServerList.clear();
    ASSERT_EQ(SaveServerList(), 1);
    EXPECT_EQ(ServerListFilePath(), m_dir.Folder() + "myserver.dll");
    EXPECT_EQ(testsupport::ReadDataFileText(ServerListFilePath(), kServerListKey), ServersText(""));
    // Loading the empty file over a one-server list empties the list rather than failing.
    g_ServerList = {NonDefaultServer("old")};
    ASSERT_EQ(ReadServerListXml(), 1);
    EXPECT_TRUE(g_ServerList.empty());
}

TEST_F(ServerListFile, BytesOfADefaultServer) {
    SMySQLServer server;
    server.CONNECTION_NAME = "local";
    g_ServerList = {server};
    ASSERT_EQ(SaveServerList(), 1);
    // Empty texts are written as an open and close tag pair, switches as 0, and SSL_OPTIONS as a
    // nested block even while SSL is 0.
    EXPECT_EQ(testsupport::ReadDataFileText(ServerListFilePath(), kServerListKey),
              ServersText("\t<MYSQL_SERVER>\n"
                          "\t\t<CONNECTION_NAME>local</CONNECTION_NAME>\n"
                          "\t\t<SERVER>localhost</SERVER>\n"
                          "\t\t<PORT>3306</PORT>\n"
                          "\t\t<USERNAME>root</USERNAME>\n"
                          "\t\t<PASSWORD></PASSWORD>\n"
                          "\t\t<DATABASE></DATABASE>\n"
                          "\t\t<COMMENT></COMMENT>\n"
                          "\t\t<SAVE_PWD>0</SAVE_PWD>\n"
                          "\t\t<COMPRESSION>0</COMPRESSION>\n"
                          "\t\t<SSL>0</SSL>\n"
                          "\t\t<NEW_DATABASE>0</NEW_DATABASE>\n"
                          "\t\t<CHAR_SET></CHAR_SET>\n"
                          "\t\t<SSL_OPTIONS>\n"
                          "\t\t\t<KEY_FILE></KEY_FILE>\n"
                          "\t\t\t<CERT_FILE></CERT_FILE>\n"
                          "\t\t\t<CA_FILE></CA_FILE>\n"
                          "\t\t\t<CA_PATH></CA_PATH>\n"
                          "\t\t\t<CIPHER></CIPHER>\n"
                          "\t\t</SSL_OPTIONS>\n"
                          "\t</MYSQL_SERVER>\n"));
}

TEST_F(ServerListFile, EveryFieldAndTheOrderSurviveSaveAndLoad) {
    // Saved as "b" then "a", so the load must keep file order rather than sort by name.
    std::vector<SMySQLServer> saved = {NonDefaultServer("b"), NonDefaultServer("a")};
    saved[1].SAVE_PWD = 0; // the password is written as held whatever SAVE_PWD says
    g_ServerList = saved;
    ASSERT_EQ(SaveServerList(), 1);
    g_ServerList.clear();
    ASSERT_EQ(ReadServerListXml(), 1);
    EXPECT_EQ(ElementsText(g_ServerList), ElementsText(saved));
}

TEST_F(ServerListFile, WhichServersAreKept) {
    // A server is dropped if it lacks a non-empty CONNECTION_NAME or has an empty SERVER element.
    // A missing SERVER keeps the default localhost, an empty PORT reads as 0, and SSL set without
    // SSL_OPTIONS keeps the default SSL options.
    struct Case {
        const char* what;
        std::string children;
        bool kept;
        std::string server;
        std::uint32_t port;
    } cases[] = {
        {"no connection name", "<SERVER>h</SERVER>", false, "", 0},
        {"empty connection name", "<CONNECTION_NAME></CONNECTION_NAME>", false, "", 0},
        {"no SERVER keeps localhost", "<CONNECTION_NAME>n</CONNECTION_NAME>", true, "localhost", 3306},
        {"empty SERVER", "<CONNECTION_NAME>n</CONNECTION_NAME><SERVER />", false, "", 0},
        {"empty PORT gives 0", "<CONNECTION_NAME>n</CONNECTION_NAME><PORT></PORT>", true, "localhost", 0},
        {"SSL without SSL_OPTIONS", "<CONNECTION_NAME>n</CONNECTION_NAME><SSL>1</SSL>", true, "localhost",
         3306},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeding an "old" server before each load shows that a load replaces the list rather than
        // adding to it.
        g_ServerList = {NonDefaultServer("old")};
        testsupport::WriteDataFileText(ServerListFilePath(),
                                       ServersText("<MYSQL_SERVER>" + c.children + "</MYSQL_SERVER>"),
                                       kServerListKey);
        ASSERT_EQ(ReadServerListXml(), 1);
        ASSERT_EQ(g_ServerList.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(g_ServerList[0].SERVER, c.server);
            EXPECT_EQ(g_ServerList[0].PORT, c.port);
            EXPECT_EQ(ElementsText(g_ServerList[0].SSL_OPTIONS), ElementsText(SSSLOptions()));
        }
    }
}

// Servers sharing a connection name are both kept, in file order, and an element other than
// MYSQL_SERVER under the root is skipped.
TEST_F(ServerListFile, DuplicateNamesAreBothLoadedAndOtherElementsIgnored) {
    testsupport::WriteDataFileText(
        ServerListFilePath(),
        ServersText(
            "<MYSQL_SERVER><CONNECTION_NAME>same</CONNECTION_NAME><SERVER>one</SERVER></MYSQL_SERVER>"
            "<OTHER />"
            "<MYSQL_SERVER><CONNECTION_NAME>same</CONNECTION_NAME><SERVER>two</SERVER></MYSQL_SERVER>"),
        kServerListKey);
    ASSERT_EQ(ReadServerListXml(), 1);
    ASSERT_EQ(g_ServerList.size(), 2u);
    EXPECT_EQ(g_ServerList[0].SERVER, "one");
    EXPECT_EQ(g_ServerList[1].SERVER, "two");
}

// A file with the signature and no root leaves the list as it was (not emptied).
TEST_F(ServerListFile, FailedLoadLeavesTheListAsItWas) {
    std::vector<SMySQLServer> before = {NonDefaultServer("kept")};
    g_ServerList = before;
    testsupport::WriteDataFileText(ServerListFilePath(), "<?xml version=\"1.0\"?>\n<OTHER />\n",
                                   kServerListKey);
    // A root other than the server list's own makes the load return 0.
    EXPECT_EQ(ReadServerListXml(), 0);
    EXPECT_EQ(ElementsText(g_ServerList), ElementsText(before));
}
