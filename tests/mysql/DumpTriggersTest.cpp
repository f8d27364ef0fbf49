/*
 * Checks the text written for one table's triggers against a fake server that answers or refuses
 * chosen statements. SHOW TRIGGERS gives the list that drives the output. A trigger whose SHOW
 * CREATE TRIGGER is refused is rebuilt from the list's columns in version-comment form, each under
 * its own SESSION SQL_MODE. A trigger that answers is written from its original statement between
 * creation settings and their restore. Any failed query must leave no text and put the session's
 * result character set back.
 */
#include "mysql/DumpTriggers.h"

#include "WriterTexts.h"
#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/ObjectDumpHelpers.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace writertext;

TEST(DumpTriggers, OldServerFormFromTheTriggerList) {
    struct Case {
        std::string definer;
        std::string statement;
        std::string created;
    } cases[] = {
        {"u@h", "SET NEW.a = 1",
         "/*!50003 CREATE */ /*!50017 DEFINER=`u`@`h` */ /*!50003 TRIGGER `tr` BEFORE INSERT ON `t` FOR EACH "
         "ROW "
         "SET NEW.a = 1 */;;\n"},
        {"a@b@c", "\nSET NEW.a = 1",
         "/*!50003 CREATE */ /*!50017 DEFINER=`a`@`b@c` */ /*!50003 TRIGGER `tr` BEFORE INSERT ON `t` FOR "
         "EACH ROW\n"
         "SET NEW.a = 1 */;;\n"},
        {"uh", "SET NEW.a = 1 -- one",
         "/*!50003 CREATE */ /*!50003 TRIGGER `tr` BEFORE INSERT ON `t` FOR EACH ROW SET NEW.a = 1 -- one\n "
         "*/;;\n"},
        {"@h", "SET NEW.a = `d`.f()",
         "/*!50003 CREATE */ /*!50003 TRIGGER `tr` BEFORE INSERT ON `t` FOR EACH ROW SET NEW.a = f() */;;\n"},
    };
    for (const Case& c : cases) {
        FakeSqlConnection source(50020);
        AnswerCollation(source);
        source.Answer("SHOW TRIGGERS LIKE 't'", FakeTable({"Trigger", "Event", "Table", "Statement", "Timing",
                                                           "Created", "sql_mode", "Definer"},
                                                          {{"tr", "INSERT", "t", c.statement, "BEFORE",
                                                            std::nullopt, "STRICT_ALL_TABLES", c.definer}}));
        // Refusing every SHOW CREATE TRIGGER forces the rebuilt form for the listed trigger.
        source.Refuse("SHOW CREATE TRIGGER");
        // Default options include the DROP TRIGGER IF EXISTS line. The old SQL mode is saved
        // before DELIMITER ;; and restored after DELIMITER ;, with the row's sql_mode set in
        // between.
        EXPECT_EQ(TriggersText(source, "d", "t", 1, SBackupOptions()),
                  "-- The old server version.\n/*!50003 SET @OLD_SQL_MODE=@@SQL_MODE*/;\n"
                  "/*!50032 DROP TRIGGER IF EXISTS `tr` */;\nDELIMITER ;;\n"
                  "/*!50003 SET SESSION SQL_MODE=\"STRICT_ALL_TABLES\" */;;\n" +
                      c.created + "DELIMITER ;\n/*!50003 SET SESSION SQL_MODE=@OLD_SQL_MODE */;\n")
            << c.definer;
    }
}

TEST(DumpTriggers, EachTriggerInTheFormItsServerAllows) {
    FakeSqlConnection source;
    AnswerCollation(source);
    // The underscore of a_b is escaped in the LIKE pattern, since _ would otherwise match any one
    // character.
    source.Answer(
        "SHOW TRIGGERS LIKE 'a\\_b'",
        FakeTable({"Trigger", "Event", "Table", "Statement", "Timing", "Created", "sql_mode", "Definer"},
                  {{"old", "UPDATE", "a_b", "SET @a = 1", "AFTER", std::nullopt, "", "u@h"},
                   {"new", "DELETE", "a_b", "SET @b = 1", "AFTER", std::nullopt, "", "u@h"}}));
    // Only `old` is refused, so the two triggers of one table come out in different forms, in list
    // order.
    source.Refuse("SHOW CREATE TRIGGER `old`");
    source.Answer(
        "SHOW CREATE TRIGGER `new`",
        FakeTable(
            {"Trigger", "sql_mode", "SQL Original Statement", "character_set_client", "collation_connection",
             "Database Collation"},
            {{"new", "", "CREATE DEFINER=`u`@`h` TRIGGER new AFTER DELETE ON a_b FOR EACH ROW SET @b = 1",
              "utf8", "utf8_general_ci", "utf8_bin"}}));
    SBackupOptions options;
    // With ADD_DROP_TABLE off, no DROP TRIGGER line is written.
    options.ADD_DROP_TABLE = 0;
    // The trigger of a database that had another collation is written as any other.
    EXPECT_EQ(
        TriggersText(source, "d", "a_b", 1, options),
        "-- The old server version.\n/*!50003 SET @OLD_SQL_MODE=@@SQL_MODE*/;\nDELIMITER ;;\n"
        "/*!50003 SET SESSION SQL_MODE=\"\" */;;\n"
        "/*!50003 CREATE */ /*!50017 DEFINER=`u`@`h` */ /*!50003 TRIGGER `old` AFTER UPDATE ON `a_b` FOR "
        "EACH "
        "ROW SET @a = 1 */;;\nDELIMITER ;\n/*!50003 SET SESSION SQL_MODE=@OLD_SQL_MODE */;\n" +
            CreationSettingsText("utf8", "utf8_general_ci", "") +
            "DELIMITER ;;\n/*!50003 CREATE*/ /*!50017 DEFINER=`u`@`h`*/ /*!50003 TRIGGER new AFTER DELETE ON "
            "a_b FOR EACH ROW SET @b = 1 */;;\nDELIMITER ;\n" +
            RestoreSettingsText());
}

TEST(DumpTriggers, FailuresWriteNothingAndLeaveTheResultCharacterSetAlone) {
    struct Case {
        const char* refused;
    } cases[] = {{"SET @dorvane_saved_results"}, {"select @@collation_database"}, {"SHOW TRIGGERS"}};
    // Statements go out in the order saving SET, collation query, then SHOW TRIGGERS, and each
    // case refuses one of them.
    for (const Case& c : cases) {
        FakeSqlConnection source;
        AnswerCollation(source);
        source.Refuse(c.refused);
        EXPECT_EQ(TriggersText(source, "d", "t", 1, SBackupOptions(), 0), "") << c.refused;
        // Switched to binary, then back: the last statement puts the saved character set back.
        const auto& sent = source.Sent();
        ASSERT_FALSE(sent.empty());
        // When the saving SET itself is refused, nothing else is sent, so there is no saved value
        // to restore. Every later failure must end with the restore.
        if (std::string(c.refused) != "SET @dorvane_saved_results") {
            EXPECT_EQ(sent.back(), "SET SESSION character_set_results = @dorvane_saved_results") << c.refused;
        } else {
            EXPECT_EQ(sent.size(), 1u);
        }
    }
}

TEST(DumpTriggers, NoSinkIsAFailure) {
    FakeSqlConnection source;
    AnswerCollation(source);
    source.Answer("SHOW TRIGGERS", FakeTable({"Trigger"}, {}));
    CTaskItem task;
    CTaskRunLog runLog(task);
    // Even an empty trigger list fails when both pointer arguments of the settings are null.
    EXPECT_EQ(DumpTriggers(DumpSettingsFor(&source, nullptr, nullptr, runLog, "d"), "t"), false);
}
