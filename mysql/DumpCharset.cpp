/*
 * Picks the dump's character set from a server version number and parses a version text into that
 * number. It also sends the SET statements that put the dump's names in force, and that switch and
 * restore the session's result character set.
 */
#include "mysql/DumpCharset.h"

#include <cctype>

std::string DumpCharacterSet(unsigned long serverVersion) {
    if (serverVersion >= 50503)
        return "utf8mb4";
    if (serverVersion >= 40100)
        return "utf8";
    return std::string();
}

unsigned long ServerVersionFromText(std::string_view versionText) {
    unsigned long parts[3] = {0, 0, 0};
    std::size_t pos = 0;
    // For example, "10.11.6-MariaDB-log" reads 10, 11 and 6 and gives 101106. "5.7" gives 0
    // because the third part is missing, and any text after the third number is ignored.
    for (int part = 0; part < 3; ++part) {
        std::size_t start = pos;
        while (pos < versionText.size() && std::isdigit(static_cast<unsigned char>(versionText[pos])))
            parts[part] = parts[part] * 10 + static_cast<unsigned long>(versionText[pos++] - '0');
        if (pos == start)
            return 0;
        if (part < 2) {
            if (pos >= versionText.size() || versionText[pos] != '.')
                return 0;
            ++pos;
        }
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

bool SetDumpNames(CSqlConnection& source) {
    const std::string charset = DumpCharacterSet(source.ServerVersion());
    return charset.empty() || source.Query("SET NAMES " + charset);
}

bool SwitchResultsCharset(CSqlConnection& source, const std::string& charset) {
    // The previous value lives in a session user variable, so RestoreResultsCharset must run on
    // the same connection after this call succeeded.
    return source.Query("SET @dorvane_saved_results = @@SESSION.character_set_results, "
                        "SESSION character_set_results = '" +
                        source.EscapeString(charset) + "'");
}

bool RestoreResultsCharset(CSqlConnection& source) {
    return source.Query("SET SESSION character_set_results = @dorvane_saved_results");
}
