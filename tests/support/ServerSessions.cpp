/*
 * Counts sessions in information_schema.PROCESSLIST by statement text, by selected database, or by
 * table being read. Each query leaves out the asking session through CONNECTION_ID(), and
 * std::stoi parses the COUNT(*) text.
 */
#include "support/ServerSessions.h"

namespace testsupport {

int SessionsRunning(TestServer& server, const std::string& text) {
    // The text goes into a LIKE pattern as it is, so any % or _ in it acts as a wildcard.
    return std::stoi(
        server.Scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID()"
                      " AND INFO LIKE '%" +
                      text + "%'"));
}

int SessionsInDatabase(TestServer& server, const std::string& database) {
    return std::stoi(server.Scalar(
        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND DB = '" +
        database + "'"));
}

int SessionsReadingRows(TestServer& server, const std::string& database, const std::string& table) {
    return std::stoi(server.Scalar(
        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND DB = '" +
        database + "' AND INFO LIKE 'SELECT %FROM `" + table + "`%'"));
}

bool SessionRunning(TestServer& server, const std::string& id, const std::string& text) {
    // A process id is unique in the list, so the count is "0" or "1".
    return server.Scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = " + id +
                         " AND INFO LIKE '%" + text + "%'") == "1";
}

} // namespace testsupport
