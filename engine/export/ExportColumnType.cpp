/*
 * Turns SHOW COLUMNS type text into a MySQL field type number through a fixed name table, and
 * turns a type number into the name the XML metadata writes. ClassifyExportColumnType normalises
 * the text before an exact table lookup. ExportColumnFieldType falls back to the server's result
 * type for names the table lacks. It tests XmlFieldTypeName's empty return to decide whether that
 * result type is usable.
 */
#include "engine/export/ExportColumnType.h"

#include "mysql/TextUtil.h"

#include <string_view>

namespace {

struct TypeName {
    std::string_view name;
    std::int32_t fieldType;
};

// First match wins; the order of the list is kept as it is.
constexpr TypeName kTypeNames[] = {
    {"int", 3},
    {"integer", 3},
    {"varchar", 253},
    {"varbinary", 253},
    {"char", 254},
    {"binary", 254},
    {"bit", 16},
    {"blob", 252},
    {"text", 252},
    {"bigint", 8},
    {"tinyint", 1},
    {"bool", 1},
    {"boolean", 1},
    {"date", 10},
    {"datetime", 12},
    {"decimal", 0},
    {"numeric", 0},
    {"double", 5},
    {"real", 5},
    {"enum", 247},
    {"float", 4},
    {"longblob", 251},
    {"longtext", 251},
    {"mediumblob", 250},
    {"mediumtext", 250},
    {"mediumint", 9},
    {"set", 248},
    {"smallint", 2},
    {"time", 11},
    {"timestamp", 7},
    {"tinyblob", 249},
    {"tinytext", 249},
    {"year", 13},
    // Types the list above leaves out: JSON, a text, and the spatial types.
    {"json", 251},
    {"geometry", 255},
    {"point", 255},
    {"linestring", 255},
    {"polygon", 255},
    {"multipoint", 255},
    {"multilinestring", 255},
    {"multipolygon", 255},
    {"geometrycollection", 255},
    {"geomcollection", 255},
};

// Words that may follow a numeric type's name and do not change the type.
constexpr std::string_view kTypeAttributes[] = {" unsigned", " signed", " zerofill"};

// XmlFieldTypeName names 6 as Null, and it is also the no-match value that ExportColumnFieldType
// tests for.
constexpr std::int32_t kUnknownType = 6;

} // namespace

std::int32_t ClassifyExportColumnType(const std::string& typeText) {
    std::string type = ToLower(Trim(typeText));
    // With no ')' after the '(', everything from the '(' on is erased, so "decimal(10" becomes
    // "decimal". With both present, "int(10) unsigned" becomes "int unsigned".
    if (auto open = type.find('('); open != std::string::npos) {
        auto close = type.rfind(')');
        type.erase(open, close != std::string::npos && close > open ? close - open + 1 : std::string::npos);
    }
    // Passes repeat until one removes nothing, so stacked words in any order go: "int unsigned
    // zerofill" loses zerofill, then unsigned, leaving "int".
    for (bool removed = true; removed;) {
        removed = false;
        for (std::string_view attribute : kTypeAttributes) {
            if (type.ends_with(attribute)) {
                type.resize(type.size() - attribute.size());
                removed = true;
            }
        }
    }
    // Comparison is exact, so a text such as "double precision" matches nothing and gives
    // kUnknownType.
    for (const TypeName& entry : kTypeNames) {
        if (type == entry.name)
            return entry.fieldType;
    }
    return kUnknownType;
}

std::int32_t ExportColumnFieldType(const std::string& typeText, std::int32_t resultFieldType) {
    const std::int32_t fieldType = ClassifyExportColumnType(typeText);
    // The result type is taken only when it has a name: an unknown text with result type 253 gives
    // 253, while a result type without a name keeps 6.
    if (fieldType == kUnknownType && *XmlFieldTypeName(resultFieldType) != '\0')
        return resultFieldType;
    return fieldType;
}

// bytes matters only for 249 to 252; the other cases ignore it.
const char* XmlFieldTypeName(std::int32_t fieldType, bool bytes) {
    switch (fieldType) {
    case 0:
    case 246:
        return "Decimal";
    case 1:
        return "Tiny";
    case 2:
        return "SmallInt";
    case 3:
        return "Integer";
    case 4:
        return "Float";
    case 5:
        return "Double";
    case 6:
        return "Null";
    case 7:
        return "TimeStamp";
    case 8:
        return "BigInt";
    case 9:
        return "MediumInt";
    case 10:
    case 14:
        return "Date";
    case 11:
        return "Time";
    case 12:
        return "DateTime";
    case 13:
        return "Year";
    case 15:
    case 253:
        return "Varchar";
    case 16:
        return "Bit";
    case 247:
        return "Enum";
    case 248:
        return "Set";
    case 249:
        return bytes ? "TinyBlob" : "TinyText";
    case 250:
        return bytes ? "MediumBlob" : "MediumText";
    case 251:
        return bytes ? "LongBlob" : "LongText";
    case 252:
        return bytes ? "Blob" : "Text";
    case 254:
        return "Char";
    case 255:
        return "Geometry";
    default:
        return "";
    }
}
