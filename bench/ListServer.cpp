// dorvane-list: lists the databases of a server with their tables and views as the task pages do
// (connect, the character-set rule at server level, the tree of every database) and prints how
// many it found. For bench/listing-through-delay.sh.
//
//     DORVANE_PASSWORD=secret dorvane-list HOST PORT USER [--one-by-one]
//
// --one-by-one tells views from tables with one SHOW CREATE TABLE per name, as the listing of
// servers before 5.0.2 does (and as every listing did before SHOW FULL TABLES was used).

#include "bench/ServerArguments.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/ServerConnection.h"
#include "mysql/ServerListing.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--one-by-one")) {
        std::fprintf(stderr, "usage: DORVANE_PASSWORD=... dorvane-list HOST PORT USER [--one-by-one]\n");
        return 2;
    }
    const SMySQLServer server = ServerFromArguments(argv);
    CMySQLConnection connection;
    if (!ConnectServer(connection, server, kInteractiveLimits)) {
        std::fprintf(stderr, "dorvane-list: %s\n", connection.Error().c_str());
        return 1;
    }
    const unsigned long version = connection.ServerVersion();
    DetectAndSetCharset(connection, 0, version, server.CHAR_SET);
    const std::vector<SDatabaseInfo> tree = ListDatabaseTree(connection, argc == 5 ? 50001 : version);
    std::size_t tables = 0;
    for (const SDatabaseInfo& database : tree)
        tables += database.TABLES.size();
    CloseConnection(connection);
    std::printf("%zu databases, %zu tables and views\n", tree.size(), tables);
    return 0;
}
