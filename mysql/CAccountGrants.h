#pragma once
// What the account of a source connection may see of one database's triggers and routines, from the
// grants the server shows that account (information_schema's privilege tables).
//
// The server lists nothing it withholds, and says nothing about it: an account without the TRIGGER
// privilege on a table is shown no trigger of it; an account that may neither read mysql.proc nor
// hold a routine privilege on the whole database is shown only the routines it owns or was granted
// one by one. A dump that trusted those listings would lose the objects without a word, so it asks
// these grants first. Grants that reach the account only through a role or PUBLIC are not shown in
// those tables: such an account counts as one that may not see, which fails a run that might have
// succeeded, but never lets one lose objects silently.

#include "mysql/CSqlConnection.h"
#include "mysql/IDumpSteps.h"

#include <map>
#include <set>
#include <string>

class CAccountGrants {
public:
    // The grants of the connection's account that bear on the database (one query). An account
    // whose grants could not be read may see nothing.
    static CAccountGrants Read(CSqlConnection& connection, const std::string& database);

    // Whether SHOW TRIGGERS lists every trigger of the database's table: the account holds TRIGGER
    // on every table, on the database or on that table.
    bool SeesTriggersOf(const std::string& table) const;
    // Whether SHOW FUNCTION STATUS and SHOW PROCEDURE STATUS list every routine of the database: the
    // account may read mysql.proc, or holds a routine privilege (EXECUTE, ALTER ROUTINE, CREATE
    // ROUTINE, SHOW CREATE ROUTINE) on every database or on this one. (A routine it is listed but
    // not shown the body of still fails the dump: DumpRoutines.)
    bool SeesEveryRoutine() const;

private:
    std::set<std::string> m_global;                        // on every database
    std::set<std::string> m_database;                      // on the database
    std::set<std::string> m_procedures;                    // on mysql or mysql.proc
    std::map<std::string, std::set<std::string>> m_tables; // on a table of the database
};

// The error line for a kind of object (kTriggers, kFunctions, kProcedures, kPackages) that the account may
// not see in the database, with what it lacks.
std::string UnreadableKindError(EDumpStep step, const std::string& database);
