#include "ExportExpectations.h"

#include <cstring>

namespace exportexpect {

std::string ReadBack(const std::optional<std::string>& value, bool textLike) {
    if (!value)
        return {};
    std::string text = textLike ? *value : value->substr(0, ::strnlen(value->data(), value->size()));
    const char* trimmed = textLike ? " \t\v\f" : " \t\n\v\f\r";
    std::size_t begin = text.find_first_not_of(trimmed);
    if (begin == std::string::npos)
        return {};
    text = text.substr(begin, text.find_last_not_of(trimmed) - begin + 1);
    return text == "NULL" ? std::string() : text;
}

} // namespace exportexpect
