#include "mysql/DumpRoutines.h"

#include "mysql/CBinaryNamesSwitch.h"
#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CSourceTableLock.h"
#include "mysql/CStatementList.h"
#include "mysql/DatabaseQualifier.h"
#include "mysql/DumpNames.h"
#include "mysql/DumpObjectSettings.h"
#include "mysql/DumpObjectText.h"
#include "mysql/SShownObject.h"

#include <vector>

namespace {

// Columns (from 0) of SHOW ... STATUS and SHOW CREATE FUNCTION / PROCEDURE.
enum { kListName = 1 };
enum {
    kShowSqlMode = 1,
    kShowCreate = 2,
    kShowCharsetClient = 3,
    kShowCollation = 4,
    kShowColumnsWithCharsets = 6
};

enum class ReadResult { Failed, Read, ReadWithoutRestore };

// What a kind of routine is called in definitions and in error lines.
struct SRoutineKind {
    EDefinitionKind definition;
    const char* word;
    bool package;
};

SRoutineKind RoutineKind(const std::string& kind) {
    if (kind == "FUNCTION")
        return {EDefinitionKind::Function, "function ", false};
    if (kind == "PACKAGE")
        return {EDefinitionKind::Package, "package ", true};
    if (kind == "PACKAGE BODY")
        return {EDefinitionKind::PackageBody, "package body ", true};
    return {EDefinitionKind::Procedure, "stored procedure ", false};
}

// The routines of the kind, each with its SHOW CREATE result, read under the lock and in binary
// as asked. A routine that went since it was listed is passed over.
ReadResult ReadRoutines(CSqlConnection& source, const std::string& kind, const std::string& database,
                        const SBackupOptions& options, int binary, std::vector<SShownObject>& shown) {
    CSourceTableLock lock(source, options.LOCK_TABLES == 1, "LOCK TABLES mysql.proc READ");
    if (!ReadDatabaseCollation(source))
        return ReadResult::Failed;
    CResultsCharsetSwitch inBinary(source, binary != 0, "binary");
    if (!inBinary.Switched())
        return ReadResult::Failed;
    std::unique_ptr<CSqlResult> routines =
        QueryStored(source, "SHOW " + kind + " STATUS WHERE Db = '" + source.EscapeString(database) + "'");
    if (!routines)
        return ReadResult::Failed;
    CBinaryNamesSwitch names(source, binary != 0);
    if (!names.Switched())
        return ReadResult::Failed;
    while (routines->FetchRow()) {
        const std::string name = routines->Text(kListName);
        // The source is asked with the name quoted whatever the quote flag says for the dump.
        if (std::unique_ptr<CSqlResult> create =
                QueryStored(source, "SHOW CREATE " + kind + " " + QuoteName(name, 1)))
            shown.push_back(SShownObject{name, std::move(create)});
    }
    return names.Restore() && inBinary.Restore() ? ReadResult::Read : ReadResult::ReadWithoutRestore;
}

// One row of SHOW CREATE, whose CREATE statement is not empty. A routine created in a database of
// another collation is written the same way: its CREATE statement names its own character sets.
bool WriteRoutine(const SDumpSettings& dump, CStatementList& list, const CSqlResult& row,
                  const std::string& kind, const std::string& name) {
    CSqlConnection& source = *dump.source;
    const std::string quotedName = QuoteName(name, dump.quote);
    const bool addDrop = dump.options.ADD_DROP_TABLE == 1;
    const bool charsets = row.NumFields() >= kShowColumnsWithCharsets;
    // The server reads DROP PACKAGE only under the package's own sql_mode (ORACLE).
    const bool dropUnderOwnMode = RoutineKind(kind).package;
    const std::string drop = "/*!50003 DROP " + kind + " IF EXISTS " + quotedName + " */";
    if (addDrop && !dropUnderOwnMode)
        list.Add(drop);
    if (charsets)
        AddCreationCharsets(list, row.Text(kShowCharsetClient), row.Text(kShowCollation));
    else
        list.Add("-- The old server version.");
    AddCreationSqlMode(list, source, row.Text(kShowSqlMode));
    if (addDrop && dropUnderOwnMode)
        list.Add(drop);
    bool ok = list.Flush(";", 1) != 0;

    // The delimiter follows on the statement's line, unless a line comment would swallow it.
    const std::string_view create = row.View(kShowCreate);
    const SSqlQuoting quoting = QuotingOfSqlMode(row.View(kShowSqlMode));
    list.Add("DELIMITER ");
    list.Add(DefinitionForTarget(dump, RoutineKind(kind).definition, name,
                                 std::string(create) + (EndsInLineComment(create, quoting) ? "\n" : " "),
                                 quoting));
    ok = list.Flush(";;", 1) != 0 && ok;

    list.Add("DELIMITER ");
    AddRestoreSqlMode(list);
    if (charsets)
        AddRestoreCharsets(list);
    return list.Flush(";", 1) != 0 && ok;
}

// The error line for a listed routine whose statement the server withholds from the account.
std::string WithheldRoutineError(const std::string& kind, const std::string& name,
                                 const std::string& database) {
    return std::string("Failed! The account may not see the body of the ") + RoutineKind(kind).word +
           QuoteName(name, 1) + " of the database " + database +
           ": it needs SELECT on mysql.proc, or to be its definer.";
}

} // namespace

bool DumpRoutines(const SDumpSettings& dump, const std::string& kind) {
    CSqlConnection& source = *dump.source;
    std::vector<SShownObject> shown;
    const ReadResult read = ReadRoutines(source, kind, dump.database, dump.options, dump.binary, shown);
    if (read == ReadResult::Failed)
        return false;

    CStatementList list(dump);
    bool ok = read == ReadResult::Read;
    for (const SShownObject& routine : shown) {
        CSqlResult& create = *routine.create;
        while (create.FetchRow()) {
            // The server withholds the statement from a user who may not see it.
            if (create.IsNull(kShowCreate)) {
                if (dump.failure)
                    *dump.failure = WithheldRoutineError(kind, routine.name, dump.database);
                return false;
            }
            if (create.Length(kShowCreate) > 0)
                ok = WriteRoutine(dump, list, create, kind, routine.name) && ok;
        }
    }
    return list.FinalFlush(";", 0) && ok;
}

bool DumpFunctions(const SDumpSettings& dump) {
    return DumpRoutines(dump, "FUNCTION");
}

bool DumpProcedures(const SDumpSettings& dump) {
    return DumpRoutines(dump, "PROCEDURE");
}

bool DumpPackages(const SDumpSettings& dump) {
    const bool specifications = DumpRoutines(dump, "PACKAGE");
    return DumpRoutines(dump, "PACKAGE BODY") && specifications;
}

std::vector<std::string> PackagesOf(CSqlConnection& source, const std::string& database) {
    std::vector<std::string> names;
    std::unique_ptr<CSqlResult> packages =
        QueryStored(source, "SHOW PACKAGE STATUS WHERE Db = '" + source.EscapeString(database) + "'");
    while (packages && packages->FetchRow())
        names.push_back(packages->Text(kListName));
    return names;
}
