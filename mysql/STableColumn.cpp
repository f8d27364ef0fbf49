#include "mysql/STableColumn.h"

#include "mysql/TextUtil.h"

#include <string_view>

namespace {

// True when one of the words of the Extra text (separated by blanks and commas) is word.
bool HasExtraWord(const std::string& extra, std::string_view word) {
    const std::string upper = ToUpper(extra);
    std::string_view rest(upper);
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(" ,");
        if (start == std::string_view::npos)
            return false;
        rest.remove_prefix(start);
        const std::size_t end = rest.find_first_of(" ,");
        if (rest.substr(0, end) == word)
            return true;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    return false;
}

} // namespace

bool STableColumn::IsGenerated() const {
    // MySQL's DEFAULT_GENERATED marks a default expression, not a generated column.
    return HasExtraWord(extra, "VIRTUAL") || HasExtraWord(extra, "STORED") ||
           HasExtraWord(extra, "PERSISTENT");
}

bool STableColumn::IsInvisible() const {
    return HasExtraWord(extra, "INVISIBLE");
}

bool STableColumn::IsFloat() const {
    const std::string lower = ToLower(Trim(type));
    return lower.starts_with("float") && (lower.size() == 5 || lower[5] == '(' || lower[5] == ' ');
}
