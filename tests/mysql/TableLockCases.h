#pragma once
// The pieces of the read-lock tests, on a fake source and on the test server: a table list entry
// and the dump settings of a lock.

#include "mysql/DumpDatabase.h"

#include <cstdint>
#include <string>

namespace tablelock {

inline STableInfo Entry(const std::string& database, const std::string& name, std::uint8_t type,
                        std::uint8_t selected = 2) {
    STableInfo entry;
    entry.DATABASE = database;
    entry.TABLE_NAME = name;
    entry.TABLE_TYPE = type;
    entry.SELECTED = selected;
    return entry;
}

// The settings of a lock on the source for the database at the server version.
inline SDumpSettings LockOf(CSqlConnection& source, const std::string& database, unsigned long version,
                            int quote) {
    SDumpSettings dump;
    dump.source = &source;
    dump.database = database;
    dump.version = version;
    dump.quote = quote;
    return dump;
}

} // namespace tablelock
