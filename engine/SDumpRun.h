#pragma once
// What a run that writes a dump has of its own: what it read from its task and its run when it
// began, and what it learned of the servers while it prepared their sessions. DumpSettingsForRun
// makes the dump writers' settings of it.

#include "model/SBackupOptions.h"
#include "model/SBufferOptions.h"
#include "model/SIniSettings.h"
#include "model/SMySQLServer.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <limits>
#include <string>

struct SDumpRun {
    SMySQLServer server; // the source server's record
    SBackupOptions options;
    SBufferOptions buffer;
    SIniSettings tuning;
    platform::DateTime runTime; // the moment the run started
    // The character-set rule at server level (DetectCharset), or "".
    std::string serverCharset;
    // The longest statement the destination takes (its max_allowed_packet); a file takes any.
    std::uint64_t destinationMostStatementBytes = std::numeric_limits<std::uint64_t>::max();
};
