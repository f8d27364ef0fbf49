#include "cli/ExportTableName.h"

#include "mysql/SqlTokens.h"

#include <string_view>

namespace {

// Reads one name from the text at pos, which it moves past the name: a back-quoted name to its
// closing back-quote, else a bare one up to the first dot (or, with toEnd, the end of the text).
// False when there is no name there.
bool ReadName(std::string_view text, std::size_t& pos, bool toEnd, std::string& name) {
    name.clear();
    if (pos < text.size() && text[pos] == '`') {
        const SSqlToken quoted = NextSqlToken(text, pos, SSqlQuoting{});
        name = SqlTokenName(text.substr(pos, quoted.length), quoted.kind);
        pos += quoted.length;
        return quoted.closed && !name.empty();
    }
    const std::size_t end = toEnd ? text.size() : text.find('.', pos);
    if (end == std::string_view::npos)
        return false;
    name = text.substr(pos, end - pos);
    pos = end;
    return !name.empty();
}

} // namespace

bool ReadExportTableName(const std::string& text, std::string& database, std::string& table) {
    std::size_t pos = 0;
    if (!ReadName(text, pos, false, database) || pos >= text.size() || text[pos] != '.')
        return false;
    ++pos;
    return ReadName(text, pos, true, table) && pos == text.size();
}
