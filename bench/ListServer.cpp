// dorvane-list: lists the databases of a server with their tables and views as the task pages do
// (connect, the character-set rule at server level, the tree of every database) and prints how
// many it found. For bench/listing-through-delay.sh.
//
//     DORVANE_PASSWORD=secret dorvane-list HOST PORT USER [--per-database]
//
// --per-database lists as the pages did before: SHOW DATABASES, then each database selected and
// listed by itself (SHOW FULL TABLES), two statements per database.

#include "bench/BenchUsage.h"
#include "bench/ServerArguments.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/ServerConnection.h"
#include "mysql/ServerListing.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: DORVANE_PASSWORD=... dorvane-list HOST PORT USER [--per-database]\n"
    "       dorvane-list --help\n"
    "\n"
    "A bench helper (docs/benchmarks.md): lists the databases of the server with their tables and views\n"
    "as the task pages do and prints how many it found. --per-database lists each database by itself.\n";

std::vector<SDatabaseInfo> ListPerDatabase(CMySQLConnection& connection, unsigned long version) {
    std::vector<SDatabaseInfo> tree;
    for (const std::string& name : ListDatabaseNames(connection)) {
        SDatabaseInfo database;
        database.DATABASE = name;
        if (connection.SelectDb(name))
            ListTablesAndViews(connection, version, name, database.TABLES);
        tree.push_back(std::move(database));
    }
    return tree;
}

} // namespace

int main(int argc, char** argv) {
    if (AsksForBenchUsage(argc, argv) || argc < 4 || argc > 5 ||
        (argc == 5 && std::string(argv[4]) != "--per-database"))
        return PrintBenchUsage(argc, argv, kUsage);
    const SMySQLServer server = ServerFromArguments(argv);
    CMySQLConnection connection;
    if (!ConnectServer(connection, server, kInteractiveLimits)) {
        std::fprintf(stderr, "dorvane-list: %s\n", connection.Error().c_str());
        return 1;
    }
    const unsigned long version = connection.ServerVersion();
    DetectAndSetCharset(connection, 0, version, server.CHAR_SET);
    const std::vector<SDatabaseInfo> tree =
        argc == 5 ? ListPerDatabase(connection, version) : ListDatabaseTree(connection, version);
    std::size_t tables = 0;
    for (const SDatabaseInfo& database : tree)
        tables += database.TABLES.size();
    CloseConnection(connection);
    std::printf("%zu databases, %zu tables and views\n", tree.size(), tables);
    return 0;
}
