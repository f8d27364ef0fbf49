/*
 * Lowers a name's last four characters and compares them with ".sql", so "a.SQL" matches and "sql"
 * is too short.
 */
#include "engine/restore/SqlFileEnding.h"

#include <algorithm>
#include <cctype>

bool EndsWithSqlInAnyCase(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".sql";
}
