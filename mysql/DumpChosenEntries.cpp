/*
 * Filters the databases' lists by their SELECTED codes. ChosenEntries keeps the chosen entries of
 * a kind, and DumpedEntries applies it to every database that IsDumped passes. ChosenTables splits
 * a database's chosen tables into server log tables and the others.
 */
#include "mysql/DumpChosenEntries.h"

#include "model/TaskCodes.h"
#include "mysql/SystemSchemas.h"

bool IsChosen(std::uint8_t selected) {
    return selected != Selected::NotChosen;
}

bool IsDumped(const SDatabaseInfo& database) {
    return IsChosen(database.SELECTED) && !IsUndumpableSchema(database.DATABASE);
}

std::vector<std::string> ChosenEntries(const SDatabaseInfo& database, std::uint8_t kind) {
    std::vector<std::string> names;
    for (const STableInfo& entry : database.TABLES)
        if (IsChosen(entry.SELECTED) && entry.TABLE_TYPE == kind)
            names.push_back(entry.TABLE_NAME);
    return names;
}

SDumpedEntries DumpedEntries(const std::vector<SDatabaseInfo>& databases, std::uint8_t kind) {
    SDumpedEntries dumped;
    for (const SDatabaseInfo& database : databases) {
        if (!IsDumped(database))
            continue;
        // A dumped database is listed even when it has no chosen entry of the kind.
        dumped.databases.push_back(database.DATABASE);
        for (const std::string& name : ChosenEntries(database, kind))
            dumped.entries.push_back({database.DATABASE, name});
    }
    return dumped;
}

std::vector<std::string> ChosenTables(const SDatabaseInfo& database, bool logTables) {
    std::vector<std::string> names;
    for (const std::string& name : ChosenEntries(database, TableType::Table))
        if (IsServerLogTable(database.DATABASE, name) == logTables)
            names.push_back(name);
    return names;
}
