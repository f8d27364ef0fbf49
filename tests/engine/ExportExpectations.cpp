#include "ExportExpectations.h"

#include <cstring>
#include <set>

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

std::string ReadBackBytes(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

bool IsBytesType(const std::string& showColumnsType) {
    static const std::set<std::string> kBytesTypes = {
        "binary",          "varbinary",    "bit",
        "tinyblob",        "blob",         "mediumblob",
        "longblob",        "geometry",     "point",
        "linestring",      "polygon",      "multipoint",
        "multilinestring", "multipolygon", "geometrycollection"};
    return kBytesTypes.count(showColumnsType.substr(0, showColumnsType.find_first_of("( "))) > 0;
}

} // namespace exportexpect
