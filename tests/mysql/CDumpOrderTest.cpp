// The walk of the dump order, seen from the run that walks it: which streams, steps and log points
// come in which order. The steps here never run their writers.

#include "mysql/CDumpOrder.h"

#include "RecordingDumpWalk.h"
#include "engine/DumpSettingsForRun.h"
#include "model/TaskCodes.h"
#include "mysql/SystemSchemas.h"
#include "support/FakeSqlConnection.h"
#include "support/ObjectDumpHelpers.h"

#include <gtest/gtest.h>

using testsupport::FakeSqlConnection;
using testsupport::StepName;
using Events = std::vector<std::string>;

namespace {

// Records what the walk asks for; every writer succeeds without running. The dump ends once
// endAfter events were recorded (never with 0).
class RecordingSteps : public IDumpSteps {
public:
    // The dump is told to end once the count of events reaches endAfter; 0 never ends it. In
    // AnEndedDumpTakesNoFurtherStep the walk still records "whole" and "close" after that point.
    bool MustEnd() override { return endAfter != 0 && events.size() >= endAfter; }
    // Answers with the target the walk then enters: database d becomes d_copy, seen as "enter
    // d_copy".
    bool SelectDatabase(const SDatabaseInfo& database, std::string& target) override {
        events.push_back("select " + database.DATABASE);
        target = database.DATABASE + "_copy";
        return true;
    }
    // created appends " created"; the expected lists show it only where the create-database step
    // ran just before.
    bool EnterTarget(const std::string& target, bool created) override {
        events.push_back("enter " + target + (created ? " created" : ""));
        return true;
    }
    // Joins the pieces as database/object plus suffix: the single stream passes empty names and
    // gives "open /", and a view's own stream gives "open d/v_view.sql".
    bool OpenStream(const std::string& database, const std::string& object, const char* suffix) override {
        events.push_back("open " + database + "/" + object + suffix);
        return true;
    }
    // Every stream in the expected lists ends with "whole" and then "close".
    bool StreamWhole(bool complete) override {
        events.push_back(complete ? "whole" : "not whole");
        return false;
    }
    void CloseStream() override { events.push_back("close"); }
    void FramingFailed() override {}
    // The event is the step's name from StepName, followed by the object's name when there is one,
    // as in "structure t" or a bare "functions".
    void Announce(EDumpStep step, const std::string& name) override {
        events.push_back(std::string(StepName(step)) + (name.empty() ? "" : " " + name));
    }
    bool RunWriter(const std::function<bool()>&, const std::string&) override { return true; }
    // Records only that tablespaces finished, ignoring the flag.
    void TablespacesDone(bool) override { events.push_back("tablespaces done"); }
    void UnknownEntry(const std::string& name) override { events.push_back("unknown " + name); }
    void UnreadableKind(EDumpStep step, const std::string& database) override {
        events.push_back(std::string("unreadable ") + StepName(step) + " of " + database);
    }
    void LogWarning(const std::string& line) override { events.push_back("warning " + line); }
    void LogError(const std::string& line) override { events.push_back("error " + line); }

    // Each callback appends here in call order; every test compares the whole vector.
    Events events;
    std::size_t endAfter = 0;
};

STableInfo Entry(const std::string& name, std::uint8_t type) {
    STableInfo entry;
    entry.SELECTED = Selected::Whole;
    entry.TABLE_TYPE = type;
    entry.DATABASE = "d";
    entry.TABLE_NAME = name;
    return entry;
}

// Only d is marked selected; left_out keeps the default selection and appears in no expected
// event.
std::vector<SDatabaseInfo> Databases() {
    SDatabaseInfo database;
    database.SELECTED = Selected::Whole;
    database.DATABASE = "d";
    // One entry of each of the three types, so a single database exercises table, view and unknown
    // steps.
    database.TABLES = {Entry("t", 1), Entry("v", 2), Entry("odd", 0)};
    SDatabaseInfo left;
    left.DATABASE = "left_out";
    return {database, left};
}

// A run's walk that reads from a source of version 10.0.0 and leaves the character-set rule out.
struct SWalk {
    FakeSqlConnection source{100000};
    RecordingSteps steps;
    SDumpSettings dump;

    // An account that may see everything.
    SWalk() : SWalk(testsupport::FakeGrants({{"global", "", "SELECT"}, {"global", "", "TRIGGER"}})) {}
    // The grants are taught before DumpSettingsForRun builds the settings from the run; tests then
    // change dump.options and the versions directly on the result.
    explicit SWalk(testsupport::FakeResult grants) {
        source.Answer(testsupport::kFakeGrantsQuery, std::move(grants));
        SDumpRun run;
        // SET_NAMES 0 is set on the run before the settings are built from it.
        run.options.SET_NAMES = 0;
        dump = DumpSettingsForRun(run, &source, nullptr, nullptr, steps, nullptr);
    }

    // Switches off every section but the tables' structure and the views.
    void TablesAndViewsOnly() {
        dump.options.TABLESPACES = 0;
        dump.options.ADD_CREATE_DATABASE = 0;
        dump.options.RECORDS = 0;
        dump.options.TRIGGERS = 0;
        dump.options.FUNCTIONS = 0;
        dump.options.PROCEDURES = 0;
        dump.options.EVENTS = 0;
    }
};

} // namespace

TEST(CDumpOrder, OneStreamInTheOrderOfTheLayout) {
    SWalk walk;
    CDumpOrder(walk.steps, walk.dump, false, false).OneStream(Databases());
    EXPECT_EQ(walk.steps.events,
              (Events{"open /", "tablespaces", "tablespaces done", "select d", "create database",
                      "enter d_copy created", "structure t", "rows t", "triggers t", "stand-in v",
                      "unknown odd", "functions", "procedures", "view v", "events", "whole", "close"}));
}

namespace {

// Two databases of a table and a view each, and a third of a table alone.
std::vector<SDatabaseInfo> ThreeDatabases() {
    std::vector<SDatabaseInfo> databases;
    for (const std::string name : {"reports", "app", "plain"}) {
        SDatabaseInfo database;
        database.SELECTED = Selected::Whole;
        database.DATABASE = name;
        database.TABLES = {Entry("t_" + name, 1)};
        if (name != "plain")
            database.TABLES.push_back(Entry("v_" + name, 2));
        databases.push_back(database);
    }
    return databases;
}

} // namespace

// A view may read the tables, views and functions of any database of the dump: the views of every
// database come after the tables and routines of all of them, and the events, which may run at
// once, after every view; each database is entered again unless it is the current one.
TEST(CDumpOrder, ViewsOfEveryDatabaseComeAfterAllTablesAndRoutines) {
    SWalk walk;
    walk.dump.options.TABLESPACES = 0;
    walk.dump.options.RECORDS = 0;
    walk.dump.options.TRIGGERS = 0;
    walk.dump.options.PROCEDURES = 0;
    CDumpOrder(walk.steps, walk.dump, false, false).OneStream(ThreeDatabases());
    // Traced: the first pass enters reports, app and plain in turn; the view pass enters reports
    // and app again, since plain has no view; the events pass enters all three again, each time
    // through select, create database and enter.
    EXPECT_EQ(walk.steps.events, (Events{"open /",
                                         "select reports",
                                         "create database",
                                         "enter reports_copy created",
                                         "structure t_reports",
                                         "stand-in v_reports",
                                         "functions",
                                         "select app",
                                         "create database",
                                         "enter app_copy created",
                                         "structure t_app",
                                         "stand-in v_app",
                                         "functions",
                                         "select plain",
                                         "create database",
                                         "enter plain_copy created",
                                         "structure t_plain",
                                         "functions",
                                         "select reports",
                                         "create database",
                                         "enter reports_copy created",
                                         "view v_reports",
                                         "select app",
                                         "create database",
                                         "enter app_copy created",
                                         "view v_app",
                                         "select reports",
                                         "create database",
                                         "enter reports_copy created",
                                         "events",
                                         "select app",
                                         "create database",
                                         "enter app_copy created",
                                         "events",
                                         "select plain",
                                         "create database",
                                         "enter plain_copy created",
                                         "events",
                                         "whole",
                                         "close"}));

    // In a stream per database, each holds its own views after its routines.
    SWalk perDatabase;
    // Every section but structure and views is off, then functions are turned back on, so each
    // per-database stream shows its functions before its view.
    perDatabase.TablesAndViewsOnly();
    perDatabase.dump.options.FUNCTIONS = 1;
    CDumpOrder(perDatabase.steps, perDatabase.dump, false, false).StreamPerDatabase(ThreeDatabases());
    // Each stream opens after its database is selected, and the enter carries no " created" mark
    // because create database is off.
    EXPECT_EQ(perDatabase.steps.events, (Events{"select reports",
                                                "open reports/",
                                                "enter reports_copy",
                                                "structure t_reports",
                                                "stand-in v_reports",
                                                "functions",
                                                "view v_reports",
                                                "whole",
                                                "close",
                                                "select app",
                                                "open app/",
                                                "enter app_copy",
                                                "structure t_app",
                                                "stand-in v_app",
                                                "functions",
                                                "view v_app",
                                                "whole",
                                                "close",
                                                "select plain",
                                                "open plain/",
                                                "enter plain_copy",
                                                "structure t_plain",
                                                "functions",
                                                "whole",
                                                "close"}));
}

TEST(CDumpOrder, UnknownEntriesFirstComeBeforeTheDatabasesSteps) {
    SWalk walk;
    walk.TablesAndViewsOnly();
    // The fourth argument true moves "unknown odd" ahead of "enter d_copy" and right after the
    // stream opens.
    CDumpOrder(walk.steps, walk.dump, false, true).StreamPerDatabase(Databases());
    EXPECT_EQ(walk.steps.events, (Events{"select d", "open d/", "unknown odd", "enter d_copy", "structure t",
                                         "stand-in v", "view v", "whole", "close"}));
}

TEST(CDumpOrder, StreamPerObjectBeginsEachWithTheDatabase) {
    SWalk walk;
    // Tablespaces and functions stay on, so their own per-database streams appear as well as those
    // of the table and the view.
    walk.dump.options.RECORDS = 0;
    walk.dump.options.TRIGGERS = 0;
    walk.dump.options.PROCEDURES = 0;
    walk.dump.options.EVENTS = 0;
    CDumpOrder(walk.steps, walk.dump, false, false).StreamPerObject(Databases());
    // Per object, tablespaces come after "select d" and are announced before their stream
    // "d/_tablespaces.sql" opens; the table's stream takes its name, functions take
    // "_functions.sql", the view "v_view.sql", and create database is repeated inside each stream
    // after it opens.
    EXPECT_EQ(walk.steps.events, (Events{"select d",
                                         "tablespaces",
                                         "open d/_tablespaces.sql",
                                         "tablespaces done",
                                         "whole",
                                         "close",
                                         "unknown odd",
                                         "open d/t",
                                         "create database",
                                         "structure t",
                                         "whole",
                                         "close",
                                         "functions",
                                         "open d/_functions.sql",
                                         "create database",
                                         "whole",
                                         "close",
                                         "open d/v_view.sql",
                                         "create database",
                                         "stand-in v",
                                         "view v",
                                         "whole",
                                         "close"}));

    // The views' streams after the tables and routines of every database, in the order of their
    // uses (the definitions cannot be read here: list order), then the events' streams, each
    // database entered again unless it is the current one.
    SWalk databases;
    databases.TablesAndViewsOnly();
    // Only structure and views are on, so there are no events streams, and plain, which has no
    // view, is not selected again.
    CDumpOrder(databases.steps, databases.dump, false, false).StreamPerObject(ThreeDatabases());
    EXPECT_EQ(databases.steps.events, (Events{"select reports",
                                              "open reports/t_reports",
                                              "structure t_reports",
                                              "whole",
                                              "close",
                                              "select app",
                                              "open app/t_app",
                                              "structure t_app",
                                              "whole",
                                              "close",
                                              "select plain",
                                              "open plain/t_plain",
                                              "structure t_plain",
                                              "whole",
                                              "close",
                                              "select reports",
                                              "open reports/v_reports_view.sql",
                                              "stand-in v_reports",
                                              "view v_reports",
                                              "whole",
                                              "close",
                                              "select app",
                                              "open app/v_app_view.sql",
                                              "stand-in v_app",
                                              "view v_app",
                                              "whole",
                                              "close"}));
}

TEST(CDumpOrder, VersionGatesOfBothServers) {
    SWalk walk;
    // Create database and rows are off, so the list keeps neither the create step, the " created"
    // mark nor any rows event.
    walk.dump.options.ADD_CREATE_DATABASE = 0;
    walk.dump.options.RECORDS = 0;
    walk.dump.destinationVersion = 50105; // triggers and routines, not tablespaces and events
    // Against the first test's list, only tablespaces and events are missing.
    CDumpOrder(walk.steps, walk.dump, false, false).OneStream(Databases());
    EXPECT_EQ(walk.steps.events,
              (Events{"open /", "select d", "enter d_copy", "structure t", "triggers t", "stand-in v",
                      "unknown odd", "functions", "procedures", "view v", "whole", "close"}));
}

// A source with packages gets their step after the procedures, unless neither functions nor
// procedures are dumped; a destination without packages gets a warning line naming each instead,
// and a source below them is not asked.
TEST(CDumpOrder, PackagesFollowTheRoutinesOrAreNamedWhereTheDestinationLacksThem) {
    const std::string leftOut = "warning " + PackageLeftOutWarning("d", "pk");
    const struct {
        const char* name;
        // The destination gate lies between 100304 and 100305: the first gets the warning line,
        // the second the packages step; ~0UL is the largest unsigned long, past every gate.
        unsigned long sourceVersion;
        unsigned long destinationVersion;
        bool routines;
        bool hasPackages;
        // The events expected between "unknown odd" and "view v".
        Events routineEvents;
    } cases[] = {
        {"a file", 101100, ~0UL, true, true, {"functions", "procedures", "packages"}},
        {"a destination with packages", 101100, 100305, true, true, {"functions", "procedures", "packages"}},
        {"a destination without them", 101100, 100304, true, true, {"functions", "procedures", leftOut}},
        {"no functions or procedures", 101100, ~0UL, false, true, {}},
        {"no packages", 101100, ~0UL, true, false, {"functions", "procedures"}},
        {"a source without packages", 100304, ~0UL, true, true, {"functions", "procedures"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SWalk walk;
        walk.TablesAndViewsOnly();
        // Functions and procedures are switched together, so "no functions or procedures" switches
        // both off.
        walk.dump.options.FUNCTIONS = c.routines ? 1 : 0;
        walk.dump.options.PROCEDURES = c.routines ? 1 : 0;
        walk.dump.version = c.sourceVersion;
        walk.dump.destinationVersion = c.destinationVersion;
        // Taught only for the cases with packages; the source at 100304 is taught it too, yet gets
        // no packages step.
        if (c.hasPackages)
            walk.source.Answer("SHOW PACKAGE STATUS WHERE Db = 'd'",
                               testsupport::FakeTable({"Db", "Name"}, {{"d", "pk"}}));
        CDumpOrder(walk.steps, walk.dump, false, false).OneStream(Databases());
        // The head and tail every case shares; with the other sections off, only the routine
        // events differ between cases.
        Events expected{"open /", "select d", "enter d_copy", "structure t", "stand-in v", "unknown odd"};
        expected.insert(expected.end(), c.routineEvents.begin(), c.routineEvents.end());
        expected.insert(expected.end(), {"view v", "whole", "close"});
        EXPECT_EQ(walk.steps.events, expected);
    }
}

// A chosen schema no server takes back is left out with a warning line of the run, in list order;
// the databases around it are walked as ever.
TEST(CDumpOrder, UndumpableSchemaIsAWarningOfTheRun) {
    // information_schema is put first in the list, wholly selected.
    SWalk walk;
    walk.TablesAndViewsOnly();
    SDatabaseInfo schema;
    schema.SELECTED = Selected::Whole;
    schema.DATABASE = "information_schema";
    std::vector<SDatabaseInfo> databases = Databases();
    databases.insert(databases.begin(), schema);
    CDumpOrder(walk.steps, walk.dump, false, true).OneStream(databases);
    // The warning is the first event after the stream opens, before d is selected, and d's steps
    // follow unchanged; the fourth argument true again puts "unknown odd" before the enter.
    EXPECT_EQ(walk.steps.events, (Events{"open /", "warning " + UndumpableSchemaWarning("information_schema"),
                                         "select d", "unknown odd", "enter d_copy", "structure t",
                                         "stand-in v", "view v", "whole", "close"}));
}

TEST(CDumpOrder, AnEndedDumpTakesNoFurtherStep) {
    SWalk walk;
    // Traced: "open /", "tablespaces", "tablespaces done", "select d", "create database", "enter
    // d_copy created" and "structure t" make seven, so rows and every later step are skipped while
    // "whole" and "close" still end the stream.
    walk.steps.endAfter = 7; // after the table's structure
    CDumpOrder(walk.steps, walk.dump, false, false).OneStream(Databases());
    EXPECT_EQ(walk.steps.events,
              (Events{"open /", "tablespaces", "tablespaces done", "select d", "create database",
                      "enter d_copy created", "structure t", "whole", "close"}));
}

// Each case gives the account a grants table; a kind it may not read gets an "unreadable <kind> of
// d" event right after that kind's step event, in place of its dump.
TEST(CDumpOrder, KindsTheAccountMayNotSeeAreReportedInsteadOfDumped) {
    struct Case {
        const char* name;
        std::vector<testsupport::FakeRow> grants;
        Events triggersAndRoutines; // the events from the table's triggers on, without the views
    } cases[] = {
        {"no grants",
         {},
         {"triggers t", "unreadable triggers of d", "functions", "unreadable functions of d", "procedures",
          "unreadable procedures of d", "events"}},
        {"trigger on another table and routines listed",
         {{"table", "t2", "TRIGGER"}, {"database", "", "EXECUTE"}},
         {"triggers t", "unreadable triggers of d", "functions", "procedures", "events"}},
        {"trigger on the table, mysql.proc readable",
         {{"table", "t", "TRIGGER"}, {"procedures", "", "SELECT"}},
         {"triggers t", "functions", "procedures", "events"}},
        {"on the database",
         {{"database", "", "TRIGGER"}, {"database", "", "ALTER ROUTINE"}},
         {"triggers t", "functions", "procedures", "events"}},
        {"select on the database alone reads no routine",
         {{"database", "", "SELECT"}, {"global", "", "TRIGGER"}},
         {"triggers t", "functions", "unreadable functions of d", "procedures", "unreadable procedures of d",
          "events"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These grants replace the see-everything account of SWalk().
        SWalk walk(testsupport::FakeGrants(c.grants));
        walk.dump.options.TABLESPACES = 0;
        walk.dump.options.ADD_CREATE_DATABASE = 0;
        walk.dump.options.RECORDS = 0;
        // Tablespaces, create database and rows are off, leaving the triggers and routines the
        // grants decide, plus the events.
        CDumpOrder(walk.steps, walk.dump, false, true).OneStream(Databases());
        Events expected = {"open /", "select d", "unknown odd", "enter d_copy", "structure t"};
        expected.insert(expected.end(), c.triggersAndRoutines.begin(), c.triggersAndRoutines.end());
        Events withoutViews;
        for (const std::string& event : walk.steps.events)
            if (event != "stand-in v" && event != "view v")
                withoutViews.push_back(event);
        expected.push_back("whole");
        expected.push_back("close");
        EXPECT_EQ(withoutViews, expected);
        // The grants are asked once per database, for the one selected.
        const auto asked = walk.source.SentStartingWith(testsupport::kFakeGrantsQuery);
        // Exactly one grants query is sent, though left_out is also in the list.
        ASSERT_EQ(asked.size(), 1u);
        // The query must name d; BINARY makes the LIKE compare bytes, so the match is
        // case-sensitive.
        EXPECT_NE(asked[0].find("BINARY 'd' LIKE TABLE_SCHEMA"), std::string::npos) << asked[0];
    }
}

namespace {

// Two databases of a table, a view and a sequence listed last, the shortcuts naming the sequence.
std::vector<SDatabaseInfo> DatabasesWithSequences(SWalk& walk) {
    testsupport::FakeResult shortcuts;
    for (const char* name : {"kind", "name", "value", "text"})
        shortcuts.fields.push_back(testsupport::FakeField(name));
    shortcuts.rows = {{"s", "seq", "1", std::nullopt}};
    // Taught as the answer to the query beginning SELECT 'c', TABLE_NAME.
    walk.source.Answer("SELECT 'c', TABLE_NAME", shortcuts);
    walk.dump.options.TABLESPACES = 0;
    walk.dump.options.ADD_CREATE_DATABASE = 0;
    walk.dump.options.TRIGGERS = 0;
    walk.dump.options.PROCEDURES = 0;
    walk.dump.options.EVENTS = 0;
    std::vector<SDatabaseInfo> databases;
    for (const char* name : {"a", "b"}) {
        SDatabaseInfo database;
        database.SELECTED = Selected::Whole;
        database.DATABASE = name;
        // seq is listed last, yet the expected events put its structure and rows before t's within
        // each database.
        database.TABLES = {Entry("t", 1), Entry("v", 2), Entry("seq", 1)};
        databases.push_back(database);
    }
    return databases;
}

} // namespace

// A table's default may call a sequence of any database the dump holds: the sequences' states come
// again after the tables and routines of every database, before the views (in a stream per
// database, after those of its own database; per object, in a stream of each database's own), each
// database entered again unless it is the current one.
TEST(CDumpOrder, SequenceStatesComeAfterTheRowsOfEveryTable) {
    SWalk one;
    CDumpOrder(one.steps, one.dump, false, false).OneStream(DatabasesWithSequences(one));
    EXPECT_EQ(
        one.steps.events,
        (Events{"open /",       "select a",      "enter a_copy",       "structure seq", "rows seq",
                "structure t",  "rows t",        "stand-in v",         "functions",     "select b",
                "enter b_copy", "structure seq", "rows seq",           "structure t",   "rows t",
                "stand-in v",   "functions",     "select a",           "enter a_copy",  "sequence state seq",
                "select b",     "enter b_copy",  "sequence state seq", "select a",      "enter a_copy",
                "view v",       "select b",      "enter b_copy",       "view v",        "whole",
                "close"}));

    SWalk perDatabase;
    const std::vector<SDatabaseInfo> databases = DatabasesWithSequences(perDatabase);
    // Only database a is passed; its sequence state follows its own functions and comes before its
    // view, all in one stream.
    CDumpOrder(perDatabase.steps, perDatabase.dump, false, false).StreamPerDatabase({databases[0]});
    EXPECT_EQ(
        perDatabase.steps.events,
        (Events{"select a", "open a/", "enter a_copy", "structure seq", "rows seq", "structure t", "rows t",
                "stand-in v", "functions", "sequence state seq", "view v", "whole", "close"}));

    SWalk perObject;
    // Functions off leaves, per database, a stream for seq and one for t, then a "_sequences.sql"
    // stream for each database, then a "v_view.sql" stream for each.
    perObject.dump.options.FUNCTIONS = 0;
    CDumpOrder(perObject.steps, perObject.dump, false, false)
        .StreamPerObject(DatabasesWithSequences(perObject));
    EXPECT_EQ(perObject.steps.events, (Events{"select a",
                                              "open a/seq",
                                              "structure seq",
                                              "rows seq",
                                              "whole",
                                              "close",
                                              "open a/t",
                                              "structure t",
                                              "rows t",
                                              "whole",
                                              "close",
                                              "select b",
                                              "open b/seq",
                                              "structure seq",
                                              "rows seq",
                                              "whole",
                                              "close",
                                              "open b/t",
                                              "structure t",
                                              "rows t",
                                              "whole",
                                              "close",
                                              "select a",
                                              "open a/_sequences.sql",
                                              "sequence state seq",
                                              "whole",
                                              "close",
                                              "select b",
                                              "open b/_sequences.sql",
                                              "sequence state seq",
                                              "whole",
                                              "close",
                                              "select a",
                                              "open a/v_view.sql",
                                              "stand-in v",
                                              "view v",
                                              "whole",
                                              "close",
                                              "select b",
                                              "open b/v_view.sql",
                                              "stand-in v",
                                              "view v",
                                              "whole",
                                              "close"}));
}
