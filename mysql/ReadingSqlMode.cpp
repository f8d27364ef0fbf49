#include "mysql/ReadingSqlMode.h"

bool UseReadingSqlMode(CSqlConnection& source) {
    if (source.ServerVersion() < 40100)
        return true;
    return source.Query("SET SESSION sql_mode = ''");
}
