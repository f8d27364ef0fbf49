#include "wizard/server/NewDatabaseName.h"

#include "engine/copy/CopyTargetName.h"
#include "platform/DateTime.h"

#include <algorithm>

std::size_t NewDatabaseNameCharacters(const std::string& name, const CTaskItem& task) {
    const SMySQLServer source = task.GetSourceMySQLServer();
    // The date and time macros have one length whatever the run's time.
    const std::string expanded =
        ExpandTargetDatabaseName(name, true, task.GetTaskName(), source.SERVER, source.DATABASE,
                                 platform::DateTime::FromParts(2000, 1, 1, 0, 0, 0));
    // UTF-8: every byte but the continuation bytes begins a character.
    return static_cast<std::size_t>(std::count_if(expanded.begin(), expanded.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
