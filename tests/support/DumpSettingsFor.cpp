#include "support/DumpSettingsFor.h"

namespace testsupport {

SDumpSettings DumpSettingsFor(CSqlConnection* source, CSqlConnection* destination, CDumpFile* file,
                              CTaskItem& task, const std::string& database, const std::string& lineEnd,
                              int quote, const std::string& target) {
    SDumpSettings dump;
    dump.source = source;
    dump.destination = destination;
    dump.file = file;
    dump.task = &task;
    dump.database = database;
    dump.targetDatabase = target.empty() ? database : target;
    dump.lineEnd = lineEnd;
    dump.quote = quote;
    if (source)
        dump.version = source->ServerVersion();
    return dump;
}

} // namespace testsupport
