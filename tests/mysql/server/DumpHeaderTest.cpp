/*
 * Checks the text that DumpHeader and DumpFooter write. Each test builds an SDumpSettings through
 * DumpSettingsFor and points it at a DumpCapture file, a live connection or no sink, then compares
 * the result. The Header and Footer helpers fix the host, version text, time and character set, so
 * one banner constant serves every case. AllSwitchesOff clears the four option switches so that a
 * case can turn on exactly one of them. The tests pin down which option adds which lines, the line
 * order, the SET NAMES character set, how banner values stay inside comments, and that a
 * connection's session is changed by the header and restored by the footer.
 */
#include "mysql/DumpHeader.h"

#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using testsupport::DumpCapture;
using testsupport::DumpSettingsFor;

namespace {

// The exact banner Header produces with its default arguments and "\n" line endings: each value
// line is followed by a bare "--" line, and a rule and a blank line close it.
const std::string kBanner = "-- Dorvane Professional Edition 4.1\n--\n-- Host: db.example\n--\n"
                            "-- MySQL Server Version: 10.11.6-MariaDB-log\n--\n-- 2024-03-05 07:08:09\n--\n"
                            "-- ------------------------------------------------------\n\n";

// No source connection is given, only the capture file, so the header is built from the settings
// alone; EXPECT_TRUE records a failed write but the captured text is still returned for
// comparison.
std::string Header(const SBackupOptions& options, int timeZone,
                   const std::string& versionText = "10.11.6-MariaDB-log",
                   const std::string& charset = "latin1",
                   const platform::DateTime& time = platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9)) {
    DumpCapture capture;
    SMySQLServer server;
    server.SERVER = "db.example";
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(nullptr, nullptr, capture.File(), runLog);
    dump.server = server;
    dump.versionText = versionText;
    dump.runTime = time;
    dump.timeZone = timeZone;
    dump.options = options;
    dump.serverCharset = charset;
    EXPECT_TRUE(DumpHeader(dump));
    return capture.Text();
}

// Host, version text, time and character set are left unset, since the footer only restores
// session variables.
std::string Footer(const SBackupOptions& options, int timeZone) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(nullptr, nullptr, capture.File(), runLog);
    dump.timeZone = timeZone;
    dump.options = options;
    EXPECT_TRUE(DumpFooter(dump));
    return capture.Text();
}

// Default options turn all four switches on (the last check of EachSwitchAddsItsLines expects
// every line), so each case starts from this all-off set.
SBackupOptions AllSwitchesOff() {
    SBackupOptions options;
    options.ADD_SET_NAMES = 0;
    options.SET_UNIQUE_CHECKS_ZERO = 0;
    options.SET_FOREIGN_KEY_CHECKS_ZERO = 0;
    options.SET_SQL_NOTES_ZERO = 0;
    return options;
}

} // namespace

TEST(DumpHeader, EachSwitchAddsItsLines) {
    const std::string names = "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;\n"
                              "/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;\n"
                              "/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;\n"
                              "/*!40101 SET NAMES utf8mb4 */;\n";
    const std::string zone =
        "/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;\n/*!40103 SET TIME_ZONE='+00:00' */;\n";
    const std::string unique = "/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;\n";
    const std::string foreign =
        "/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;\n";
    const std::string mode = "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
                             "/*!50002 SET SQL_MODE='NO_AUTO_VALUE_ON_ZERO,ALLOW_INVALID_DATES' */;\n";
    const std::string notes = "/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;\n";

    // Time zone and SQL mode are not switches: the zone lines follow timeZone alone and the mode
    // lines appear in every case.
    struct Case {
        const char* name;
        std::uint8_t SBackupOptions::*field; // switched on alone; nullptr: all off
        int timeZone;
        std::string expected;
    } cases[] = {
        {"all off", nullptr, 1, kBanner + zone + mode},
        {"no time zone", nullptr, 0, kBanner + mode},
        {"set names", &SBackupOptions::ADD_SET_NAMES, 1, kBanner + names + zone + mode},
        {"unique", &SBackupOptions::SET_UNIQUE_CHECKS_ZERO, 1, kBanner + zone + unique + mode},
        {"foreign", &SBackupOptions::SET_FOREIGN_KEY_CHECKS_ZERO, 1, kBanner + zone + foreign + mode},
        {"notes", &SBackupOptions::SET_SQL_NOTES_ZERO, 1, kBanner + zone + mode + notes},
    };
    for (const Case& c : cases) {
        SBackupOptions options = AllSwitchesOff();
        if (c.field)
            options.*c.field = 1;
        EXPECT_EQ(Header(options, c.timeZone), c.expected) << c.name;
        if (c.field)
            options.*c.field = 2; // a switch counts only when it is exactly 1
        // With the field at 2 the output must equal the all-off output, e.g. "unique" at 2 gives
        // kBanner + zone + mode with no UNIQUE_CHECKS line.
        EXPECT_EQ(Header(options, c.timeZone), c.field ? kBanner + zone + mode : c.expected) << c.name;
    }
    // Fixes the full header order: names, zone, unique, foreign, mode, notes.
    EXPECT_EQ(Header(SBackupOptions(), 1), kBanner + names + zone + unique + foreign + mode + notes);
}

TEST(DumpHeader, FooterRestoresInItsOwnOrder) {
    // The footer order is not the header's reversed: zone and mode come first, then foreign before
    // unique, the character set trio, and notes last.
    EXPECT_EQ(Footer(AllSwitchesOff(), 1), "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n"
                                           "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n");
    EXPECT_EQ(Footer(AllSwitchesOff(), 0), "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n");
    EXPECT_EQ(Footer(SBackupOptions(), 1),
              "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n"
              "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n"
              "/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;\n"
              "/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;\n"
              "/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;\n"
              "/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */;\n"
              "/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;\n"
              "/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;\n");
}

TEST(DumpHeader, SetNamesNamesTheCharacterSetTheRowsAreReadIn) {
    SBackupOptions options = AllSwitchesOff();
    options.ADD_SET_NAMES = 1;
    auto setNames = [&](const std::string& versionText, const std::string& charset) {
        std::string text = Header(options, 0, versionText, charset);
        std::string::size_type at = text.find("SET NAMES");
        return at == std::string::npos ? std::string("<none>") : text.substr(at, text.find(" */", at) - at);
    };
    // The setting of the connection does not change what the rows are read in.
    EXPECT_EQ(setNames("10.11.6-MariaDB", "latin1"), "SET NAMES utf8mb4");
    EXPECT_EQ(setNames("5.5.3", ""), "SET NAMES utf8mb4");
    // Below version 5.5.3 the name is utf8 and from 5.5.3 on it is utf8mb4, whatever character set
    // is passed.
    EXPECT_EQ(setNames("5.5.2-log", "latin1"), "SET NAMES utf8");
    // A version text without a version falls back to the argument; nothing rather than an empty name.
    EXPECT_EQ(setNames("unknown", "koi8r"), "SET NAMES koi8r");
    // An empty version text with an empty character set leaves out the SET NAMES lines entirely.
    EXPECT_EQ(setNames("", ""), "<none>");
}

TEST(DumpHeader, BannerValuesCannotLeaveTheComment) {
    DumpCapture capture;
    SMySQLServer server;
    server.SERVER = "host\nDROP DATABASE x;\r\n";
    CTaskItem task;
    CTaskRunLog runLog(task);
    // The last argument sets the line ending, which is why the expected lines end in "\r\n".
    SDumpSettings dump = DumpSettingsFor(nullptr, nullptr, capture.File(), runLog, "", "\r\n");
    dump.server = server;
    dump.versionText = "1.2.3\nSELECT 1;";
    dump.timeZone = 0;
    dump.options = AllSwitchesOff();
    // The return value is not checked; only the banner text matters here, and runTime is left at
    // its default.
    DumpHeader(dump);
    std::string text = capture.Text();
    // Each "\n" and "\r" in the host becomes a space, so the trailing "\r\n" of the host leaves
    // two spaces before the real line end.
    EXPECT_NE(text.find("-- Host: host DROP DATABASE x;  \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("-- MySQL Server Version: 1.2.3 SELECT 1;\r\n"), std::string::npos) << text;
    // An unset run time prints every date and time part as -1.
    EXPECT_NE(text.find("-- -1--1--1 -1:-1:-1\r\n"), std::string::npos) << text;
}

TEST(DumpHeader, NoSinkWritesNothing) {
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(nullptr, nullptr, nullptr, runLog);
    dump.versionText = "10.11.6";
    dump.serverCharset = "utf8";
    // With neither a file nor a destination connection, both calls fail instead of writing
    // nowhere.
    EXPECT_FALSE(DumpHeader(dump));
    EXPECT_FALSE(DumpFooter(dump));
}

TEST(DumpHeader, ConnectionSinkSetsAndRestoresTheSession) {
    testsupport::TestServer server;
    auto destination = testsupport::ConnectTo(server);
    ASSERT_TRUE(
        destination->Query("SET SESSION time_zone='+05:00', sql_mode='STRICT_ALL_TABLES', NAMES latin1"));
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(nullptr, destination.get(), nullptr, runLog, "", "\r\n");
    dump.versionText = destination->ServerInfo();
    dump.serverCharset = "latin1";
    EXPECT_TRUE(DumpHeader(dump));
    // An empty pending log means every statement sent to the connection ran without error.
    EXPECT_TRUE(task.GetPendingLog().empty());
    EXPECT_EQ(testsupport::QueryScalar(
                  *destination,
                  "SELECT CONCAT_WS(',', @@time_zone, @@sql_mode, @@unique_checks, @@foreign_key_checks, "
                  "@@sql_notes, @@character_set_client)"),
              "+00:00,NO_AUTO_VALUE_ON_ZERO,ALLOW_INVALID_DATES,OFF,OFF,OFF,utf8mb4");
    EXPECT_TRUE(DumpFooter(dump));
    EXPECT_EQ(testsupport::QueryScalar(
                  *destination,
                  "SELECT CONCAT_WS(',', @@time_zone, @@sql_mode, @@unique_checks, @@foreign_key_checks, "
                  "@@sql_notes, @@character_set_client)"),
              "+05:00,STRICT_ALL_TABLES,ON,ON,ON,latin1");
}
