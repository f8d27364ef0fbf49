/*
 * Applies the reading settings in turn, each only on versions that have it.
 */
#include "mysql/ReadingSession.h"

bool UseReadingSession(CSqlConnection& source) {
    const unsigned long version = source.ServerVersion();
    bool set = source.Query("SET SQL_SELECT_LIMIT = 18446744073709551615");
    if (version >= 40100)
        set = source.Query("SET SESSION sql_mode = ''") && set;
    if (version >= 100304)
        set = source.Query("SET SESSION system_versioning_asof = DEFAULT") && set;
    return set;
}
