#include "mysql/JoinableStatement.h"

#include <array>
#include <cctype>

namespace {

constexpr std::array<std::string_view, 16> kJoinableKinds{
    "INSERT",   "REPLACE", "UPDATE", "DELETE", "SELECT", "CREATE", "DROP",   "ALTER",
    "TRUNCATE", "RENAME",  "LOCK",   "UNLOCK", "USE",    "START",  "COMMIT", "ROLLBACK"};

bool BeginsWithJoinableKind(std::string_view statement) {
    std::size_t length = 0;
    while (length < statement.size() && std::isalpha(static_cast<unsigned char>(statement[length])))
        ++length;
    if (length == 0 || length == statement.size())
        return false;
    const unsigned char after = static_cast<unsigned char>(statement[length]);
    if (std::isalnum(after) || after == '_' || after == '$' || after >= 0x80)
        return false;
    for (std::string_view kind : kJoinableKinds) {
        if (kind.size() != length)
            continue;
        bool same = true;
        for (std::size_t i = 0; same && i < length; ++i)
            same = std::toupper(static_cast<unsigned char>(statement[i])) == kind[i];
        if (same)
            return true;
    }
    return false;
}

} // namespace

bool IsJoinableStatement(std::string_view statement, bool backslashEscapes, bool backslashMayEndACharacter) {
    if (!BeginsWithJoinableKind(statement))
        return false;
    char quote = 0;
    unsigned char previous = 0;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        if (quote != 0) {
            if (c == '\\' && quote != '`') {
                if (!backslashEscapes || quote == '"' || (backslashMayEndACharacter && previous >= 0x80) ||
                    i + 1 == statement.size())
                    return false;
                previous = static_cast<unsigned char>(statement[++i]);
                continue;
            }
            if (c == quote)
                quote = 0; // a doubled quote closes and opens again
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == ';' || c == '#') {
            return false;
        } else if ((c == '-' || c == '/') && i + 1 < statement.size() &&
                   statement[i + 1] == (c == '-' ? '-' : '*')) {
            return false;
        }
        previous = static_cast<unsigned char>(c);
    }
    return quote == 0;
}
