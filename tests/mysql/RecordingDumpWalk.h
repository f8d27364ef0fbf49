#pragma once
// What the tests of the walk of the dump order and of its parts record: each step by its name, and a
// walk (IDumpWalk) that records what a part of the order asks of it, with the run's warning lines.

#include "model/SDatabaseInfo.h"
#include "model/TaskCodes.h"
#include "mysql/IDumpWalk.h"
#include "mysql/IRunLog.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

inline const char* StepName(EDumpStep step) {
    switch (step) {
    case EDumpStep::kTablespaces:
        return "tablespaces";
    case EDumpStep::kCreateDatabase:
        return "create database";
    case EDumpStep::kTableStructure:
        return "structure";
    case EDumpStep::kTableRows:
        return "rows";
    case EDumpStep::kTriggers:
        return "triggers";
    case EDumpStep::kSequenceState:
        return "sequence state";
    case EDumpStep::kViewStandIn:
        return "stand-in";
    case EDumpStep::kView:
        return "view";
    case EDumpStep::kFunctions:
        return "functions";
    case EDumpStep::kProcedures:
        return "procedures";
    case EDumpStep::kPackages:
        return "packages";
    case EDumpStep::kEvents:
        return "events";
    }
    return "?";
}

// Records each call as a line: "enter d" (with " in stream" and " with shortcuts"), "open
// object+suffix", "whole" or "not whole", "<step> name", "warning <line>". Every writer succeeds
// without running; the databases of `unenterable` get no entry. The dump ends once endAfter lines
// were recorded (never with 0).
class RecordingDumpWalk : public IDumpWalk, public IRunLog {
public:
    bool MustEnd() override { return endAfter != 0 && events.size() >= endAfter; }
    bool EnterAgain(const SDatabaseInfo& database, bool inStream, bool withShortcuts) override {
        events.push_back("enter " + database.DATABASE + (inStream ? " in stream" : "") +
                         (withShortcuts ? " with shortcuts" : ""));
        return unenterable.count(database.DATABASE) == 0;
    }
    bool BeginObjectStream(const std::string& object, const char* suffix) override {
        events.push_back("open " + object + suffix);
        return true;
    }
    void EndStream(bool complete) override { events.push_back(complete ? "whole" : "not whole"); }
    bool Step(EDumpStep step, const std::string& name, const std::function<bool()>&) override {
        events.push_back(std::string(StepName(step)) + " " + name);
        return true;
    }
    void LogWarning(const std::string& line) override { events.push_back("warning " + line); }
    void LogError(const std::string& line) override { events.push_back("error " + line); }

    std::vector<std::string> events;
    std::set<std::string> unenterable;
    std::size_t endAfter = 0;
};

// A chosen database of these chosen entries (name, TableType), in list order.
inline SDatabaseInfo ChosenDatabase(const std::string& name,
                                    const std::vector<std::pair<std::string, std::uint8_t>>& entries) {
    SDatabaseInfo database;
    database.SELECTED = Selected::Whole;
    database.DATABASE = name;
    for (const auto& [table, type] : entries) {
        STableInfo entry;
        entry.SELECTED = Selected::Whole;
        entry.TABLE_TYPE = type;
        entry.DATABASE = name;
        entry.TABLE_NAME = table;
        database.TABLES.push_back(entry);
    }
    return database;
}

} // namespace testsupport
