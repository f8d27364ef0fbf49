/*
 * Turns INFORMATION_SCHEMA.FILES rows into CREATE and ALTER statements, first for logfile groups
 * and then for tablespaces. Each listing walks rows ordered by name and compares each row's name
 * with the previous one: the first row of a name gets CREATE, a heading comment and its group-wide
 * clauses, while each later row gets an ALTER that adds one more file. An optional condition
 * narrows both queries, and DumpTablespacesOfDatabases builds it from database names. Both
 * listings feed one CStatementList, which is flushed only once both queries have succeeded.
 */
#include "mysql/DumpTablespaces.h"

#include "mysql/CStatementList.h"
#include "mysql/DumpNames.h"
#include "mysql/DumpObjectSettings.h"
#include "mysql/DumpObjectText.h"
#include "mysql/TextUtil.h"

namespace {

// Columns (from 0) of the two queries.
enum { kGroupName = 0, kGroupFile = 1, kGroupInitialSize = 3, kGroupEngine = 4, kGroupExtra = 5 };
// The indices follow the column order of the tablespace SELECT in ListTablespaces.
enum {
    kSpaceName = 0,
    kSpaceFile = 1,
    kSpaceGroup = 2,
    kSpaceExtentSize = 3,
    kSpaceInitialSize = 4,
    kSpaceEngine = 5
};

// The value of UNDO_BUFFER_SIZE= in an EXTRA text, up to the next ";"; false without one.
bool UndoBufferSize(std::string_view extra, std::string& size) {
    // For example, an EXTRA of "UNDO_BUFFER_SIZE=8388608;X" yields "8388608".
    constexpr std::string_view key = "UNDO_BUFFER_SIZE=";
    std::string_view::size_type pos = extra.find(key);
    if (pos == std::string_view::npos)
        return false;
    std::string_view rest = extra.substr(pos + key.size());
    // Without a ";", find returns npos and substr keeps the whole rest of the text.
    size = rest.substr(0, rest.find(';'));
    return true;
}

// The start of the statement for a file of the group named kind and name: CREATE under a comment
// line for the first file of a group, ALTER for the others, then the group and the file clause.
std::string StartStatement(CSqlConnection& source, CStatementList& list, bool newGroup,
                           const std::string& kind, std::string_view name, const std::string& fileClause,
                           std::string_view file) {
    // Only the first file of a group gets the heading comment, so each group is named once.
    if (newGroup)
        list.Add("-- " + kind + ": " + CommentText(name));
    // Names are always back-quoted here (flag 1), whatever dump.quote says, and the file name is
    // escaped into a string literal.
    return std::string(newGroup ? "CREATE " : "ALTER ") + ToUpper(kind) + " " + QuoteName(name, 1) + "  " +
           fileClause + " '" + source.EscapeString(file) + "'";
}

// Lists the logfile groups; false when the query failed.
bool ListLogfileGroups(CSqlConnection& source, CStatementList& list, const std::string& condition) {
    std::string sql = "SELECT LOGFILE_GROUP_NAME, FILE_NAME, TOTAL_EXTENTS, INITIAL_SIZE, ENGINE, EXTRA FROM "
                      "INFORMATION_SCHEMA.FILES WHERE FILE_TYPE = 'UNDO LOG' AND FILE_NAME IS NOT NULL AND "
                      "LOGFILE_GROUP_NAME IS NOT NULL";
    // The subquery keeps only the groups used by data files of tablespaces that the condition
    // selects.
    if (!condition.empty())
        sql += " AND LOGFILE_GROUP_NAME IN (SELECT DISTINCT LOGFILE_GROUP_NAME FROM INFORMATION_SCHEMA.FILES "
               "WHERE FILE_TYPE = 'DATAFILE'" +
               condition + ")";
    // Ordering by group name keeps the files of one group adjacent, which the CREATE or ALTER
    // choice below relies on.
    sql += " GROUP BY LOGFILE_GROUP_NAME, FILE_NAME, ENGINE ORDER BY LOGFILE_GROUP_NAME";
    std::unique_ptr<CSqlResult> groups = QueryStored(source, sql);
    if (!groups)
        return false;
    std::string previous;
    while (groups->FetchRow()) {
        // previous starts empty, so the first row starts a group.
        const bool newGroup = groups->View(kGroupName) != previous;
        std::string statement =
            StartStatement(source, list, newGroup, "Logfile group", groups->View(kGroupName), "ADD UNDOFILE",
                           groups->View(kGroupFile));
        if (newGroup) {
            std::string size;
            // Returning true after the break still lets the tablespaces be listed.
            if (!UndoBufferSize(groups->View(kGroupExtra), size))
                break;
            statement += "  UNDO_BUFFER_SIZE " + size;
            // previous advances only after a successful CREATE, so later files of the same name
            // become ALTER statements.
            previous = groups->Text(kGroupName);
        }
        list.Add(statement + "  INITIAL_SIZE " + groups->Text(kGroupInitialSize) +
                 "  ENGINE=" + groups->Text(kGroupEngine));
    }
    return true;
}

// Lists the tablespaces; false when the query failed.
bool ListTablespaces(CSqlConnection& source, CStatementList& list, const std::string& condition) {
    // Ordering by tablespace name keeps the files of one tablespace adjacent for the CREATE or
    // ALTER choice.
    std::unique_ptr<CSqlResult> spaces = QueryStored(
        source, "SELECT DISTINCT TABLESPACE_NAME, FILE_NAME, LOGFILE_GROUP_NAME, EXTENT_SIZE, "
                "INITIAL_SIZE, ENGINE FROM INFORMATION_SCHEMA.FILES WHERE FILE_TYPE = 'DATAFILE'" +
                    condition + " ORDER BY TABLESPACE_NAME, LOGFILE_GROUP_NAME");
    if (!spaces)
        return false;
    std::string previous;
    while (spaces->FetchRow()) {
        const bool newSpace = spaces->View(kSpaceName) != previous;
        std::string statement = StartStatement(source, list, newSpace, "Tablespace", spaces->View(kSpaceName),
                                               "ADD DATAFILE", spaces->View(kSpaceFile));
        if (newSpace) {
            // The logfile group and extent size go only on the CREATE; each ALTER adds a file with
            // just its initial size and engine.
            statement += "  USE LOGFILE GROUP " + QuoteName(spaces->View(kSpaceGroup), 1) + "  EXTENT_SIZE " +
                         spaces->Text(kSpaceExtentSize);
            previous = spaces->Text(kSpaceName);
        }
        list.Add(statement + "  INITIAL_SIZE " + spaces->Text(kSpaceInitialSize) +
                 "  ENGINE=" + spaces->Text(kSpaceEngine));
    }
    return true;
}

} // namespace

bool DumpTablespacesOfDatabases(const SDumpSettings& dump, const std::vector<std::string>& databases) {
    CSqlConnection& source = *dump.source;
    // For databases "a" and "b" the result is " AND TABLESPACE_NAME IN (SELECT DISTINCT
    // TABLESPACE_NAME FROM INFORMATION_SCHEMA.PARTITIONS WHERE TABLE_SCHEMA IN ('a','b'))".
    std::string condition = " AND TABLESPACE_NAME IN (SELECT DISTINCT TABLESPACE_NAME FROM "
                            "INFORMATION_SCHEMA.PARTITIONS WHERE TABLE_SCHEMA IN (";
    for (const std::string& database : databases) {
        condition += '\'';
        source.AppendEscaped(condition, database);
        condition += "',";
    }
    if (databases.empty())
        condition += "NULL"; // no database: nothing matches
    else
        condition.pop_back();
    condition += "))";
    return DumpTablespaces(dump, condition);
}

bool DumpTablespaces(const SDumpSettings& dump, const std::string& condition) {
    CSqlConnection& source = *dump.source;
    CStatementList list(dump);
    // A failed query returns before any flush, so the listed statements are never written; a
    // failed group query also skips the tablespace query.
    if (!ListLogfileGroups(source, list, condition) || !ListTablespaces(source, list, condition))
        return false;
    return list.FinalFlush(";", 0);
}
