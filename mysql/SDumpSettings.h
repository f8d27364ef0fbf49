#pragma once
// What every dump writer of one dump stream takes: the connections and the sink, the log that
// receives the sinks' error lines, the options and tuning of the run, the server versions that gate
// sections, and the database being written. A writer's own object (a table, a view, a routine kind)
// is its only other parameter.
//
// Every writer returns true when its queries succeeded and the sink reported success, false
// otherwise, also without a sink.

#include "model/SBackupOptions.h"
#include "model/SBufferOptions.h"
#include "model/SIniSettings.h"
#include "model/SMySQLServer.h"
#include "mysql/CDumpFile.h"
#include "mysql/CDumpShortcuts.h"
#include "mysql/CServerWords.h"
#include "mysql/CSqlConnection.h"
#include "mysql/DumpNames.h"
#include "mysql/IRunLog.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

struct SDumpSettings {
    // The connection the dump reads (not needed by the header and the footer).
    CSqlConnection* source = nullptr;
    // The sink: the output file when there is one, otherwise the destination connection.
    CSqlConnection* destination = nullptr;
    CDumpFile* file = nullptr;
    // Receives the destination's error lines; a writer with a sink needs it.
    IRunLog* log = nullptr;

    // The header's banner: the record's server, the source's version text and the run time.
    SMySQLServer server;
    std::string versionText;
    platform::DateTime runTime;
    // The header's SET NAMES when the version text names no version ("" leaves it out).
    std::string serverCharset;

    SBackupOptions options;
    SBufferOptions buffer;
    SIniSettings tuning;
    std::string lineEnd = "\r\n";
    int quote = 1;
    int binary = 1;   // SHOW CREATE texts read in binary
    int timeZone = 1; // the header sets the time zone to UTC, the footer restores it

    // The source server's version, and the destination's (a file reaches every version): a section
    // is written when both reach its version (DumpLayout.h).
    unsigned long version = 0;
    unsigned long destinationVersion = ~0UL;
    bool Reaches(unsigned long threshold) const {
        return version >= threshold && destinationVersion >= threshold;
    }

    // True once the dump must end at once (the run was stopped, a connection was lost): asked
    // before every row. Empty: never.
    std::function<bool()> mustEnd;
    // The longest statement the destination takes (its max_allowed_packet), for a copy; an INSERT
    // also ends at this length.
    std::uint64_t destinationMostStatementBytes = std::numeric_limits<std::uint64_t>::max();

    // Where a writer that fails with no error of the server or of its sink gives its error line,
    // naming the object and what it lacks (nullptr: nowhere).
    std::string* failure = nullptr;

    // What the dump of the current database knows ahead (CDumpShortcuts.h); nullptr: nothing.
    CDumpShortcuts* shortcuts = nullptr;
    // The source server's key words and built-in functions, read once by the walk (CDumpOrder);
    // nullptr: not known.
    const CServerWords* words = nullptr;

    // The database being written, and its name where the dump is replayed.
    std::string database;
    std::string targetDatabase;
};
