/*
 * Helpers that run one writer of triggers, views, routines or events against a source connection
 * and return the text it wrote. Each helper writes into a capture used as the dump file, with a
 * run log tied to a fresh task item. It builds the settings with DumpSettingsFor, with no
 * destination connection and \n line ends, then copies in the backup options. The writer's result
 * is checked without a fatal assertion, so the text is still returned when the result differs.
 * kRestoreCharsets and CharsetLines give the expected lines that save, set and restore the
 * character settings.
 */
#pragma once
// What the trigger, view, routine and event writers put into a dump file of the source's
// database, their answer checked: for the tests on fake sources and on the test server alike.

#include "mysql/DumpEvents.h"
#include "mysql/DumpRoutines.h"
#include "mysql/DumpTriggers.h"
#include "mysql/DumpViews.h"

#include "engine/CTaskRunLog.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"

#include <gtest/gtest.h>

#include <string>

namespace writertext {

using testsupport::DumpCapture;
using testsupport::DumpSettingsFor;

// expectedResult lets a test ask for a failing writer and still read whatever was written before
// it failed.
inline std::string EventsText(CSqlConnection& source, const std::string& database, int quote,
                              const SBackupOptions& options = SBackupOptions(), bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote);
    dump.options = options;
    EXPECT_EQ(DumpEvents(dump), expectedResult);
    return capture.Text();
}

using Writer = bool (*)(const SDumpSettings&);

// The writer is passed as a plain function pointer, so this one helper serves every writer of this
// signature.
inline std::string RoutinesText(Writer writer, CSqlConnection& source, const std::string& database, int quote,
                                const SBackupOptions& options = SBackupOptions(),
                                bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote);
    dump.options = options;
    EXPECT_EQ(writer(dump), expectedResult);
    return capture.Text();
}

// Unlike the other helpers, the options have no default, and the writer is given one table of the
// database.
inline std::string TriggersText(CSqlConnection& source, const std::string& database, const std::string& table,
                                int quote, const SBackupOptions& options, bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    SDumpSettings dump = DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote);
    dump.options = options;
    EXPECT_EQ(DumpTriggers(dump, table), expectedResult);
    return capture.Text();
}

// Chooses which of the two view writers ViewText runs.
enum class Pass { StandIn, Structure };

inline std::string ViewText(Pass pass, CSqlConnection& source, const std::string& database,
                            const std::string& view, int quote,
                            const SBackupOptions& options = SBackupOptions(), bool expectedResult = true) {
    DumpCapture capture;
    CTaskItem task;
    CTaskRunLog runLog(task);
    // Both writers take the settings and the view name, so one variable can hold either.
    auto writer = pass == Pass::StandIn ? DumpViewStandIn : DumpViewStructure;
    SDumpSettings dump = DumpSettingsFor(&source, nullptr, capture.File(), runLog, database, "\n", quote);
    dump.options = options;
    EXPECT_EQ(writer(dump, view), expectedResult) << view;
    return capture.Text();
}

// Puts back the client character set, the results character set and the connection collation from
// the variables that CharsetLines saves.
inline const std::string kRestoreCharsets =
    "/*!50001 SET character_set_client      = @saved_cs_client */;\n"
    "/*!50001 SET character_set_results     = @saved_cs_results */;\n"
    "/*!50001 SET collation_connection      = @saved_col_connection */;\n";

// Saves the three session settings into @saved_ variables, then sets client and results to charset
// and the connection collation to collation. Each line sits in the same version comment.
inline std::string CharsetLines(const std::string& charset, const std::string& collation) {
    return "/*!50001 SET @saved_cs_client          = @@character_set_client */;\n"
           "/*!50001 SET @saved_cs_results         = @@character_set_results */;\n"
           "/*!50001 SET @saved_col_connection     = @@collation_connection */;\n"
           "/*!50001 SET character_set_client      = " +
           charset + " */;\n/*!50001 SET character_set_results     = " + charset +
           " */;\n/*!50001 SET collation_connection      = " + collation + " */;\n";
}

} // namespace writertext
