#include "mysql/ViewsCallFunctions.h"

#include "mysql/DumpObjectSettings.h"

bool ViewsCallFunctions(CSqlConnection& source, const std::string& database) {
    // A view's definition names a function it calls with its database, both between back-quotes
    // (back-quotes inside doubled), followed by the opening parenthesis.
    std::string schema = "'";
    schema += source.EscapeString(database);
    schema += "'";
    std::unique_ptr<CSqlResult> found = QueryStored(
        source, "SELECT 1 FROM information_schema.VIEWS v JOIN information_schema.ROUTINES r ON "
                "r.ROUTINE_SCHEMA = v.TABLE_SCHEMA AND r.ROUTINE_TYPE = 'FUNCTION' WHERE v.TABLE_SCHEMA = " +
                    schema +
                    " AND LOCATE(CONCAT('`', REPLACE(r.ROUTINE_SCHEMA, '`', '``'), '`.`', "
                    "REPLACE(r.ROUTINE_NAME, '`', '``'), '`('), v.VIEW_DEFINITION) > 0 LIMIT 1");
    return found && found->NumRows() > 0;
}
