/*
 * Checks how the events of one database are written. Each event gets a DROP line, then its CREATE
 * text between DELIMITER lines whose delimiter does not occur in that event, wrapped in statements
 * that save and restore the time zone, SQL mode and character sets. The helpers give a fake source
 * connection canned answers for SHOW EVENTS and SHOW CREATE EVENT, and EventBody builds the
 * expected lines for one event. The tests cover a second event that needs a different delimiter,
 * an event the server refuses to show, a database name holding a newline, and a refused event
 * list.
 */
#include "mysql/DumpEvents.h"

#include "WriterTexts.h"
#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ObjectDumpHelpers.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

namespace {

// Builds the SHOW CREATE EVENT answer with sql_mode NO_ZERO_DATE and time zone +01:00. With
// withCharsets false the three character-set columns are left off, matching EventBody's old-server
// branch, which writes a single comment line instead of character-set settings.
FakeResult ShowCreateEvent(const std::string& name, const std::string& create, bool withCharsets = true) {
    std::vector<std::string> names{"Event", "sql_mode", "time_zone", "Create Event"};
    FakeRow row{name, "NO_ZERO_DATE", "+01:00", create};
    if (withCharsets) {
        names.insert(names.end(), {"character_set_client", "collation_connection", "Database Collation"});
        row.insert(row.end(), {"utf8mb4", "utf8mb4_general_ci", "latin1_swedish_ci"});
    }
    return FakeTable(names, {row});
}

// The lines of one event after its DELIMITER line, each ended by the delimiter t.
std::string EventBody(const std::string& create, const std::string& t, bool withCharsets = true) {
    // The event's own time zone is saved before the CREATE text and restored right after it,
    // inside the SQL mode and character-set settings, so their restore lines come last.
    return (withCharsets ? CreationCharsetsText("utf8mb4", "utf8mb4_general_ci", t)
                         : "-- The old server version.\n") +
           CreationSqlModeText("NO_ZERO_DATE", t) + "/*!50003 SET @saved_time_zone      = @@time_zone */" +
           t + "\n/*!50003 SET time_zone             = '+01:00' */" + t + "\n" + create + t +
           "\n/*!50003 SET time_zone             = @saved_time_zone */" + t + "\n" + RestoreSqlModeText(t) +
           (withCharsets ? RestoreCharsetsText(t) : "");
}

// Lists two events in d but answers only for e1, so each test answers or refuses e2 itself. The
// body of e1 holds ';;' inside a literal, which forces a longer delimiter for that event.
void AnswerTwoEvents(FakeSqlConnection& source) {
    AnswerCollation(source);
    source.Answer("SHOW EVENTS", FakeTable({"Db", "Name"}, {{"d", "e1"}, {"d", "e2"}}));
    source.Answer("SHOW CREATE EVENT `e1`",
                  ShowCreateEvent("e1",
                                  "CREATE DEFINER=`u`@`h` EVENT `e1` ON SCHEDULE EVERY 1 DAY DO INSERT INTO "
                                  "`d`.t VALUES ('a;;b')"));
}

// Expected text for e1: the `d`. schema prefix is taken out of the body, the definer gets its own
// versioned comment, and because the body holds ';;' the delimiter becomes ';;;'.
const std::string kFirstEvent =
    "/*!50106 DROP EVENT IF EXISTS `e1` */;\nDELIMITER ;;;\n" +
    EventBody(
        "/*!50106 CREATE*/ /*!50117 DEFINER=`u`@`h`*/ /*!50106 EVENT `e1` ON SCHEDULE EVERY 1 DAY DO INSERT "
        "INTO t VALUES ('a;;b') */",
        ";;;");

} // namespace

// e2 holds no ';;', so the delimiter drops back to ';;'; its DROP line is still ended by the ';;;'
// in force at that point. Its body ends in a line comment, so the versioned comment closes on a
// line of its own.
TEST(DumpEvents, EachEventBetweenDelimitersThatDoNotOccurInIt) {
    FakeSqlConnection source;
    AnswerTwoEvents(source);
    source.Answer(
        "SHOW CREATE EVENT `e2`",
        ShowCreateEvent("e2", "CREATE EVENT e2 ON SCHEDULE EVERY 1 DAY DO SET @a = 1 -- one", false));
    SBackupOptions options;
    options.ADD_DROP_TABLE = 0; // events are dropped all the same
    EXPECT_EQ(
        EventsText(source, "d", 1, options),
        "-- Backing up events for database 'd'\n/*!50106 SET @save_time_zone= @@TIME_ZONE */;\n" +
            kFirstEvent + "/*!50106 DROP EVENT IF EXISTS `e2` */;;;\nDELIMITER ;;\n" +
            EventBody("/*!50106 CREATE*/ /*!50106 EVENT e2 ON SCHEDULE EVERY 1 DAY DO SET @a = 1 -- one\n */",
                      ";;", false) +
            "DELIMITER ;\n/*!50106 SET TIME_ZONE= @save_time_zone */;\n");
}

TEST(DumpEvents, AnEventThatCannotBeShownLeavesTheFileWithItsOwnDelimiter) {
    FakeSqlConnection source;
    // The refusal of e2 is set before the shared answers, so it is in place whatever
    // AnswerTwoEvents sends.
    source.Refuse("SHOW CREATE EVENT `e2`");
    AnswerTwoEvents(source);
    SBackupOptions options;
    options.LOCK_TABLES = 1;
    EXPECT_EQ(EventsText(source, "d", 1, options, 0),
              "-- Backing up events for database 'd'\n/*!50106 SET @save_time_zone= @@TIME_ZONE */;\n" +
                  kFirstEvent + "DELIMITER ;\n/*!50106 SET TIME_ZONE= @save_time_zone */;\n");
    // With LOCK_TABLES set, the mysql.event lock is the first thing sent; it is released once and
    // the result character set is restored once, even though e2 failed.
    EXPECT_EQ(source.Sent().front(), "LOCK TABLES mysql.event READ");
    EXPECT_EQ(source.SentStartingWith("UNLOCK TABLES").size(), 1u);
    EXPECT_EQ(source.SentStartingWith("SET SESSION character_set_results = @dorvane").size(), 1u);
}

TEST(DumpEvents, TheCommentNamesTheDatabaseOnOneLine) {
    FakeSqlConnection source;
    source.Answer("SHOW EVENTS", FakeTable({"Db", "Name"}, {}));
    // The newline in the name becomes a space, so the text after it stays inside the comment and
    // cannot start a statement. An empty event list writes nothing but that comment.
    EXPECT_EQ(EventsText(source, "a'\nDROP DATABASE b;", 1),
              "-- Backing up events for database 'a' DROP DATABASE b;'\n");
    // Nothing at all reaches a connection.
    FakeSqlConnection destination;
    CTaskItem task;
    CTaskRunLog runLog(task);
    // With a destination connection and no events, the dump still succeeds.
    EXPECT_TRUE(DumpEvents(DumpSettingsFor(&source, &destination, nullptr, runLog, "d")));
    EXPECT_TRUE(destination.Sent().empty());
}

TEST(DumpEvents, AListOfEventsThatCannotBeReadIsAFailure) {
    FakeSqlConnection source;
    // Error 1044 on the list leaves only the heading comment; no time-zone lines follow.
    source.Refuse("SHOW EVENTS", 1044, "Access denied");
    EXPECT_EQ(EventsText(source, "d", 1, SBackupOptions(), 0), "-- Backing up events for database 'd'\n");
}
