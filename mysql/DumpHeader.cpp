/*
 * Writes the header and the footer of a dump, each as one statement list. The header saves the
 * replaying session's character sets, time zone, checks, SQL mode and notes in @OLD_ variables,
 * then sets them for the replay. The footer restores them under the same switches, so it must
 * follow a header made with the same settings.
 */
#include "mysql/DumpHeader.h"

#include "mysql/CStatementList.h"
#include "mysql/DumpCharset.h"

#include <cstdio>

namespace {

// The run time as "2024-03-05 07:08:09"; -1 in every part of an invalid time.
std::string DateText(const platform::DateTime& time) {
    // Eighty bytes hold six ints of any value with their separators, so snprintf never truncates
    // here.
    char text[80];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

// A value shown on a banner line must not end the comment: line breaks become blanks.
std::string BannerValue(std::string text) {
    // Only CR and LF end a "--" comment line, so every other byte is left as it is.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

bool DumpHeader(const SDumpSettings& dump) {
    CStatementList list(dump);
    const std::string& e = dump.lineEnd;
    list.Add("-- Dorvane Professional Edition 4.1" + e + "--" + e +
             "-- Host: " + BannerValue(dump.server.SERVER) + e + "--" + e + "-- MySQL Server Version: " +
             BannerValue(dump.versionText) + e + "--" + e + "-- " + DateText(dump.runTime) + e + "--" + e +
             "-- ------------------------------------------------------" + e);
    if (dump.options.ADD_SET_NAMES == 1) {
        list.Add("/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */");
        list.Add("/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */");
        list.Add("/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */");
        // The version comes from the version text, not from the source connection:
        // "10.11.6-MariaDB-log" gives 101106 and thus utf8mb4. serverCharset is used only when the
        // text yields 0.
        std::string names = DumpCharacterSet(ServerVersionFromText(dump.versionText));
        if (names.empty())
            names = dump.serverCharset;
        if (!names.empty())
            list.Add("/*!40101 SET NAMES " + names + " */");
    }
    if (dump.timeZone != 0) {
        list.Add("/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */");
        list.Add("/*!40103 SET TIME_ZONE='+00:00' */");
    }
    if (dump.options.SET_UNIQUE_CHECKS_ZERO == 1)
        list.Add("/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */");
    if (dump.options.SET_FOREIGN_KEY_CHECKS_ZERO == 1)
        list.Add("/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */");
    // This line saves the mode on servers from 4.1.1 on. The next line, from 5.0.2, only changes
    // the mode, so @OLD_SQL_MODE keeps the value saved here.
    list.Add("/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */");
    // A date column may hold a day its month lacks, stored under ALLOW_INVALID_DATES: without the
    // mode the replay would make it 0000-00-00.
    list.Add("/*!50002 SET SQL_MODE='NO_AUTO_VALUE_ON_ZERO,ALLOW_INVALID_DATES' */");
    if (dump.options.SET_SQL_NOTES_ZERO == 1)
        list.Add("/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */");
    return list.FinalFlush(";", 1);
}

bool DumpFooter(const SDumpSettings& dump) {
    CStatementList list(dump);
    // Each restore is guarded by the same switch as its save in DumpHeader, so no @OLD_ variable
    // is read that the header did not set. SQL_MODE is always restored because it is always saved.
    if (dump.timeZone != 0)
        list.Add("/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */");
    list.Add("/*!40101 SET SQL_MODE=@OLD_SQL_MODE */");
    if (dump.options.SET_FOREIGN_KEY_CHECKS_ZERO == 1)
        list.Add("/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */");
    if (dump.options.SET_UNIQUE_CHECKS_ZERO == 1)
        list.Add("/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */");
    if (dump.options.ADD_SET_NAMES == 1) {
        list.Add("/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */");
        list.Add("/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */");
        list.Add("/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */");
    }
    if (dump.options.SET_SQL_NOTES_ZERO == 1)
        list.Add("/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */");
    return list.FinalFlush(";", 1);
}
