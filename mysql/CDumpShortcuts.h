#pragma once
// What the dump of one database knows ahead, from one query, so that each table's steps leave out
// statements whose answer is known: the tables whose columns SELECT * gives whole (no INVISIBLE,
// generated or FLOAT column: no SHOW COLUMNS before the rows), the tables no trigger can belong
// to (no SHOW TRIGGERS), the tables whose defaults call a sequence (no LOCK TABLES around their
// rows) and the sequences they name, the database's sequences (dumped before its other tables), the
// tables whose rows live elsewhere (dumped after its other tables, without rows), the
// system-versioned tables (whose history is asked about before their rows), and whether
// SQL_QUOTE_SHOW_CREATE is set already. Every answer errs on the side of asking:
// a table the query did not show by exactly its name is asked about as before, and so is every
// table when the query failed (a server without information_schema).

#include "mysql/CSqlConnection.h"
#include "mysql/OrderViewsByUse.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CDumpShortcuts {
public:
    // The shortcuts of the database (information_schema.COLUMNS, TRIGGERS and TABLES, one query). Read
    // before LOCK TABLES, which would hide the tables it does not name.
    static CDumpShortcuts Read(CSqlConnection& source, const std::string& database);

    // True when the table's columns are known to be plain: SELECT * reads every value of it.
    bool HasOnlyPlainColumns(const std::string& table) const;
    // True when a column default of the table may call a sequence (NEXTVAL(s)): an INSERT into it
    // under LOCK TABLES of the table alone is refused, as the lock leaves the sequence out.
    bool ReadsSequence(const std::string& table) const;
    // The sequences, with their databases, that the column defaults of the table name (none when
    // not known).
    std::set<SObjectName> SequencesCalledBy(const std::string& table) const;
    // True when the table is known to be a sequence.
    bool IsSequence(const std::string& table) const;
    // True when the table is known to hold no rows of its own: its engine keeps them in other tables
    // or on another server (MRG_MyISAM, MRG_ISAM, CONNECT, OQGRAPH, SPIDER, VP, FEDERATED, the
    // engines whose rows the standard dump client leaves out too). Its rows are those of the tables
    // it reads, which a replay would insert a second time through it.
    bool HoldsRowsElsewhere(const std::string& table) const;
    // False when the table is known to keep no history (it is not WITH SYSTEM VERSIONING).
    bool MayBeSystemVersioned(const std::string& table) const;
    // False when SHOW TRIGGERS LIKE the table is known to list none.
    bool MayHaveTriggers(const std::string& table) const;
    // False the first time, true once SET SQL_QUOTE_SHOW_CREATE=1 was sent (it is never switched off).
    bool QuoteShowCreateSent();

private:
    bool m_known = false;
    std::set<std::string> m_tables;      // every table the query showed
    std::set<std::string> m_plainTables; // those with plain columns
    // Those whose column defaults may call a sequence, with the sequences they name.
    std::map<std::string, std::set<SObjectName>> m_sequenceTables;
    std::set<std::string> m_sequences;        // the database's sequences
    std::set<std::string> m_rowsElsewhere;    // the tables that hold no rows of their own
    std::set<std::string> m_versioned;        // the system-versioned tables
    std::vector<std::string> m_triggerTables; // the tables named by a trigger
    bool m_quoteShowCreateSent = false;
};
