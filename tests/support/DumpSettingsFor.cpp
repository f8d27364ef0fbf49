/*
 * Builds dump settings from a default SDumpRun through DumpSettingsForRun, then overwrites the
 * line end, quote flag, database and target so a writer test controls them.
 */
#include "support/DumpSettingsFor.h"

#include "engine/DumpSettingsForRun.h"

namespace testsupport {

SDumpSettings DumpSettingsFor(CSqlConnection* source, CSqlConnection* destination, CDumpFile* file,
                              IRunLog& log, const std::string& database, const std::string& lineEnd,
                              int quote, const std::string& target) {
    SDumpSettings dump = DumpSettingsForRun(SDumpRun(), source, file, destination, log, nullptr);
    dump.lineEnd = lineEnd;
    dump.quote = quote;
    dump.database = database;
    // For example, database "shop" with an empty target replays as "shop".
    dump.targetDatabase = target.empty() ? database : target;
    return dump;
}

} // namespace testsupport
