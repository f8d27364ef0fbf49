/*
 * Two separate setters. Below the version that has the setting, each returns true without sending
 * a query.
 */
#include "mysql/ReadingSqlMode.h"

bool UseReadingSqlMode(CSqlConnection& source) {
    if (source.ServerVersion() < 40100)
        return true;
    return source.Query("SET SESSION sql_mode = ''");
}

bool UseCurrentRowsToRead(CSqlConnection& source) {
    if (source.ServerVersion() < 100304)
        return true;
    return source.Query("SET SESSION system_versioning_asof = DEFAULT");
}
