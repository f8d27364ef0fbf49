/*
 * Copies the run's fixed values into the settings, then derives what depends on where the dump
 * goes and on the source server; the version checks come last because they need the source's
 * version set first.
 */
#include "engine/DumpSettingsForRun.h"

#include "mysql/DumpLayout.h"

#include <utility>

SDumpSettings DumpSettingsForRun(const SDumpRun& run, CSqlConnection* source, CDumpFile* file,
                                 CSqlConnection* destination, IRunLog& log, std::function<bool()> mustEnd) {
    SDumpSettings dump;
    dump.source = source;
    dump.file = file;
    dump.destination = destination;
    dump.log = &log;
    dump.mustEnd = std::move(mustEnd);

    dump.server = run.server;
    dump.options = run.options;
    dump.buffer = run.buffer;
    dump.tuning = run.tuning;
    dump.runTime = run.runTime;
    dump.serverCharset = run.serverCharset;
    dump.destinationMostStatementBytes = run.destinationMostStatementBytes;

    const bool toFile = file != nullptr;
    // Only a destination server without a file has its version read; with a file it stays as the
    // settings start it.
    if (destination && !toFile)
        dump.destinationVersion = destination->ServerVersion();
    dump.lineEnd = toFile && run.options.USE_LINE_RETURN == 1 ? "\n" : "\r\n";
    // With a file the option decides; statements sent to a server always get quoted names.
    dump.quote = toFile && run.options.QUOTE_NAMES == 0 ? 0 : 1;
    if (!source)
        return dump; // the header and the footer alone
    dump.version = source->ServerVersion();
    dump.versionText = source->ServerInfo();
    if (!dump.Reaches(kDumpVersionCharacterSets)) {
        dump.options.ADD_SET_NAMES = 0;
        dump.binary = 0;
    }
    return dump;
}
