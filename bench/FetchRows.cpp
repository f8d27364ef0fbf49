// dorvane-fetch: reads every row of one table as a backup does (the dump's character set, the same
// SELECT, rows streamed from the server) and does nothing with them but count them: the time the
// server takes to send a table, which no dump of it can beat. For bench/backup-vs-dump.sh.
//
//     DORVANE_PASSWORD=secret dorvane-fetch HOST PORT USER DATABASE TABLE

#include "bench/BenchUsage.h"
#include "bench/ServerArguments.h"
#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpNames.h"
#include "mysql/ServerConnection.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: DORVANE_PASSWORD=... dorvane-fetch HOST PORT USER DATABASE TABLE\n"
    "       dorvane-fetch --help\n"
    "\n"
    "A bench helper (docs/benchmarks.md): reads every row of the table as a backup does and only\n"
    "counts them: the time the server takes to send the table.\n";

} // namespace

int main(int argc, char** argv) {
    if (AsksForBenchUsage(argc, argv) || argc != 6)
        return PrintBenchUsage(argc, argv, kUsage);
    const SMySQLServer server = ServerFromArguments(argv);
    CMySQLConnection connection;
    if (!ConnectServer(connection, server, kInteractiveLimits) || !connection.SelectDb(argv[4])) {
        std::fprintf(stderr, "dorvane-fetch: %s\n", connection.Error().c_str());
        return 1;
    }
    const std::string charset = DumpCharacterSet(connection.ServerVersion());
    CResultsCharsetSwitch inDumpCharset(connection, !charset.empty(), charset);
    const std::string query = "SELECT /*!40001 SQL_NO_CACHE */ * FROM " + QuoteName(argv[5], 1);
    std::unique_ptr<CSqlResult> rows;
    if (!inDumpCharset.Switched() || !connection.Query(query) || !(rows = connection.UseResult())) {
        std::fprintf(stderr, "dorvane-fetch: %s\n", connection.Error().c_str());
        return 1;
    }
    std::uint64_t count = 0, bytes = 0;
    const unsigned columns = rows->NumFields();
    for (; rows->FetchRow(); ++count)
        for (unsigned column = 0; column < columns; ++column)
            bytes += rows->Length(column);
    const bool failed = rows->Failed();
    rows.reset();
    CloseConnection(connection);
    if (failed) {
        std::fprintf(stderr, "dorvane-fetch: the rows stopped coming\n");
        return 1;
    }
    std::printf("%llu rows, %llu bytes\n", static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(bytes));
    return 0;
}
