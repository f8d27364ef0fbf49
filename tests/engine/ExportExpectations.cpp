#include "ExportExpectations.h"

#include <set>

namespace exportexpect {

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

Value ReadBack(const Value& value, std::uint8_t fileType, bool bytes) {
    if (fileType != 3)
        return value;
    const std::string text = value.value_or(std::string());
    return bytes ? Hex(text) : text;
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
