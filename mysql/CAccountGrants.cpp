/*
 * Reads the current account's privileges on one database from information_schema in a single query
 * and sorts them into sets by reach. The checks then ask whether a needed privilege is held at any
 * reach that covers the object. Read must come first. A failed query leaves every set empty, so
 * each check then answers false.
 */
#include "mysql/CAccountGrants.h"

#include <memory>

namespace {

// The grantee as information_schema writes it, 'user'@'host', from CURRENT_USER() (user@host; a
// user name may hold '@', a host name never does).
const char* const kGrantee = "CONCAT('''', LEFT(CURRENT_USER(), CHAR_LENGTH(CURRENT_USER()) - "
                             "CHAR_LENGTH(SUBSTRING_INDEX(CURRENT_USER(), '@', -1)) - 1), '''@''', "
                             "SUBSTRING_INDEX(CURRENT_USER(), '@', -1), '''')";

// One row per privilege of the account: its reach ("global", "database", "table" with the table's
// name, "procedures") and its name. A database grant may name a pattern (`shop\_%`.*): the server
// matches it as LIKE does, case-sensitively.
std::string GrantsQuery(CSqlConnection& connection, const std::string& database) {
    // The connection escapes the database name, and it is wrapped in quotes. The same literal
    // serves both the pattern match and the exact table comparison.
    std::string name = "'";
    connection.AppendEscaped(name, database);
    name += '\'';
    // Joining on the current user's grantee string keeps only this account's rows, and the reach
    // column sends each row to its set. BINARY makes LIKE case-sensitive. The database name stands
    // on the left because the grant's TABLE_SCHEMA is the pattern: a grant on shop\_% matches the
    // database shop_main. SELECT on mysql.proc counts at procedures reach, whether it is granted
    // on the whole mysql schema or on the proc table alone.
    return "SELECT g.reach, g.object, g.privilege FROM (SELECT " + std::string(kGrantee) +
           " AS grantee) AS me JOIN ("
           "SELECT 'global' AS reach, '' AS object, GRANTEE AS grantee, PRIVILEGE_TYPE AS privilege "
           "FROM information_schema.USER_PRIVILEGES "
           "UNION ALL SELECT 'database', '', GRANTEE, PRIVILEGE_TYPE "
           "FROM information_schema.SCHEMA_PRIVILEGES WHERE BINARY " +
           name +
           " LIKE TABLE_SCHEMA "
           "UNION ALL SELECT 'procedures', '', GRANTEE, PRIVILEGE_TYPE "
           "FROM information_schema.SCHEMA_PRIVILEGES WHERE BINARY 'mysql' LIKE TABLE_SCHEMA "
           "UNION ALL SELECT 'table', TABLE_NAME, GRANTEE, PRIVILEGE_TYPE "
           "FROM information_schema.TABLE_PRIVILEGES WHERE BINARY TABLE_SCHEMA = " +
           name +
           " UNION ALL SELECT 'procedures', '', GRANTEE, PRIVILEGE_TYPE "
           "FROM information_schema.TABLE_PRIVILEGES WHERE TABLE_SCHEMA = 'mysql' AND TABLE_NAME = 'proc'"
           ") AS g ON g.grantee = me.grantee";
}

const std::set<std::string> kTrigger = {"TRIGGER"};
// The privileges with which the server lists every routine of a database.
const std::set<std::string> kListsRoutines = {"EXECUTE", "ALTER ROUTINE", "CREATE ROUTINE",
                                              "SHOW CREATE ROUTINE", "SHOW_ROUTINE"};
const std::set<std::string> kReadsProcedures = {"SELECT"};

// True when the two sets share at least one name; an empty set never matches.
bool Holds(const std::set<std::string>& privileges, const std::set<std::string>& wanted) {
    for (const std::string& privilege : privileges)
        if (wanted.count(privilege) != 0)
            return true;
    return false;
}

} // namespace

CAccountGrants CAccountGrants::Read(CSqlConnection& connection, const std::string& database) {
    CAccountGrants grants;
    if (!connection.Query(GrantsQuery(connection, database)))
        return grants;
    std::unique_ptr<CSqlResult> rows = connection.StoreResult();
    // A null result ends the loop at once, so the grants stay empty.
    while (rows && rows->FetchRow()) {
        const std::string reach = rows->Text(0);
        const std::string privilege = rows->Text(2);
        // Table rows are grouped by the table name in column 1. A row with any other reach is
        // ignored.
        if (reach == "global")
            grants.m_global.insert(privilege);
        else if (reach == "database")
            grants.m_database.insert(privilege);
        else if (reach == "procedures")
            grants.m_procedures.insert(privilege);
        else if (reach == "table")
            grants.m_tables[rows->Text(1)].insert(privilege);
    }
    return grants;
}

// TRIGGER held globally or on the whole database covers every table; otherwise the table's own
// grant decides. The table name must match a map key exactly.
bool CAccountGrants::SeesTriggersOf(const std::string& table) const {
    if (Holds(m_global, kTrigger) || Holds(m_database, kTrigger))
        return true;
    const auto onTable = m_tables.find(table);
    return onTable != m_tables.end() && Holds(onTable->second, kTrigger);
}

// SELECT is checked at global and procedures reach only, while the listing privileges are checked
// at global and database reach.
bool CAccountGrants::SeesEveryRoutine() const {
    return Holds(m_global, kReadsProcedures) || Holds(m_procedures, kReadsProcedures) ||
           Holds(m_global, kListsRoutines) || Holds(m_database, kListsRoutines);
}

// Triggers get their own message. Any other step is called functions or packages, or else stored
// procedures.
std::string UnreadableKindError(EDumpStep step, const std::string& database) {
    if (step == EDumpStep::kTriggers)
        return "Failed! The account may not see the triggers of the database " + database +
               ": it needs the TRIGGER privilege on the table.";
    const std::string kind = step == EDumpStep::kFunctions  ? "functions"
                             : step == EDumpStep::kPackages ? "packages"
                                                            : "stored procedures";
    return "Failed! The account may not see every one of the " + kind + " of the database " + database +
           ": it needs SELECT on mysql.proc, or EXECUTE, ALTER ROUTINE or CREATE ROUTINE on the database.";
}
