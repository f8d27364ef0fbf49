#include "mysql/ReadQuotedName.h"

std::optional<std::string> ReadQuotedName(std::string_view text, std::size_t& pos) {
    std::string name;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '`') {
            name += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '`') {
            name += '`';
            ++pos;
        } else {
            ++pos;
            return name;
        }
    }
    return std::nullopt;
}
