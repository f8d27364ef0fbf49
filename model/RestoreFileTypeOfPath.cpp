/*
 * Picks a restore file type from the last three characters of a path, in lower case, so "DUMP.SQL"
 * counts as Sql.
 */
#include "model/RestoreFileTypeOfPath.h"

#include "model/TaskCodes.h"

#include <algorithm>
#include <cctype>

std::uint8_t RestoreFileTypeOfPath(const std::string& path) {
    // A path shorter than three characters is compared whole, so it matches no ending and falls to
    // FromHistory.
    std::string last = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    std::transform(last.begin(), last.end(), last.begin(), [](unsigned char c) { return std::tolower(c); });
    if (last == "sql")
        return RestoreFileType::Sql;
    if (last == ".gz")
        return RestoreFileType::Gzip;
    if (last == ".7z")
        return RestoreFileType::SevenZip;
    if (last == "zip")
        return RestoreFileType::Zip;
    return RestoreFileType::FromHistory;
}
