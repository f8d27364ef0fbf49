/*
 * Runs the statement, stores its result and reads column 0 of the first row only. A missing stored
 * result also gives nothing.
 */
#include "mysql/FirstValue.h"

#include <memory>

std::optional<std::string> FirstValue(CSqlConnection& connection, const std::string& sql) {
    if (!connection.Query(sql))
        return std::nullopt;
    std::unique_ptr<CSqlResult> result = connection.StoreResult();
    if (!result || !result->FetchRow() || result->IsNull(0))
        return std::nullopt;
    return result->Text(0);
}
