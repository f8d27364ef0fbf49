/*
 * Expands a new database name the way a run would, and counts the characters of the result for the
 * length check.
 */
#include "wizard/server/NewDatabaseName.h"

#include "engine/copy/CopyTargetName.h"

#include <algorithm>

std::string NewDatabaseNameOfRun(const std::string& name, const CTaskItem& task,
                                 const platform::DateTime& runTime) {
    const SMySQLServer source = task.GetSourceMySQLServer();
    return ExpandTargetDatabaseName(name, true, task.GetTaskName(), source.SERVER, source.DATABASE, runTime);
}

std::size_t NewDatabaseNameCharacters(const std::string& name, const CTaskItem& task) {
    const std::string expanded =
        NewDatabaseNameOfRun(name, task, platform::DateTime::FromParts(2000, 1, 1, 0, 0, 0));
    // UTF-8: every byte but the continuation bytes begins a character.
    return static_cast<std::size_t>(std::count_if(expanded.begin(), expanded.end(), [](char c) {
        // For example, "é" is the two bytes 0xC3 0xA9; only 0xC3 passes the mask test, so it
        // counts as one character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
