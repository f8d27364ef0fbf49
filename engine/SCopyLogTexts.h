#pragma once
// The wording of a copy run's log lines. The backups and the restores onto another server or
// database say the same things in their own words; everything else they log is common. (The line
// after the source connection also differs between a server and a database copy: SCopyForm.)
//
// A step's line is the run's word for it, what the step writes (StepObject) and "...".

#include "engine/CErrorKeepingConnection.h"
#include "mysql/IDumpSteps.h"

#include <string>

struct SCopyLogTexts {
    const char* doing;             // before the object of a step: "Backing up "
    const char* failed;            // before the object of a failed step: "Failed to back up "
    const char* tablespacesFailed; // "%s" is the source's error text
    const char* database;
};

// The backups onto another server or database (BackupToServer and BackupToDatabase).
inline constexpr SCopyLogTexts kBackupCopyTexts{
    "Backing up ",
    "Failed to back up ",
    "Failed! Error: %s when trying to back up tablespaces.",
    "Backing up the database ",
};

// The restores from another server or database (RestoreFromServer and RestoreFromDatabase).
inline constexpr SCopyLogTexts kRestoreCopyTexts{
    "Restoring ",
    "Failed to restore ",
    "Failed! Error: %s when trying to restore tablespaces.",
    "Restoring the database ",
};

// What a step of the dump order writes, on the named object ("" for the database's own steps):
// "the records of the table t".
inline std::string StepObject(EDumpStep step, const std::string& name) {
    switch (step) {
    case EDumpStep::kTablespaces:
        return "the tablespaces of the selected databases";
    case EDumpStep::kCreateDatabase:
        return "the structure of the database";
    case EDumpStep::kTableStructure:
        return "the structure of the table " + name;
    case EDumpStep::kTableRows:
        return "the records of the table " + name;
    case EDumpStep::kTriggers:
        return "the triggers of the table " + name;
    case EDumpStep::kSequenceState:
        return "the state of the sequence " + name;
    case EDumpStep::kViewStandIn:
        return "the temporary view " + name;
    case EDumpStep::kView:
        return "the view " + name;
    case EDumpStep::kFunctions:
        return "the functions";
    case EDumpStep::kProcedures:
        return "the stored procedures";
    case EDumpStep::kPackages:
        return "the packages";
    case EDumpStep::kEvents:
        return "the events";
    }
    return {};
}

// The log line of a step of the dump order on the named object.
inline std::string StepLine(const SCopyLogTexts& texts, EDumpStep step, const std::string& name) {
    return texts.doing + StepObject(step, name) + "...";
}

// The closing line of a step that failed, neither stopped nor cut off by a lost connection: the
// source server's error when it gave one, else the writer's own error line (IDumpSteps::RunWriter),
// else the step's object, after lines that gave the reason (a statement the destination refused).
inline std::string StepFailureLine(const SCopyLogTexts& texts, const SServerError& sourceError,
                                   const std::string& writerFailure, EDumpStep step,
                                   const std::string& name) {
    if (sourceError.number != 0)
        return "Failed!  Error NO. " + std::to_string(sourceError.number) + "  " + sourceError.text;
    if (!writerFailure.empty())
        return writerFailure;
    return texts.failed + StepObject(step, name) + "!";
}
