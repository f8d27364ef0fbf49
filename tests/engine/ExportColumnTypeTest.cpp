/*
 * Tests how export column types are classified. ClassifyExportColumnType maps the type text of
 * SHOW COLUMNS to a field-type number. ExportColumnFieldType falls back to the result's field type
 * when that text is not known. XmlFieldTypeName turns a number into the name the XML export
 * writes. Each table of cases is looped, and the input is streamed into the failure message.
 */
#include "engine/export/ExportColumnType.h"

#include <gtest/gtest.h>

#include <tuple>

// Case, surrounding spaces, a length in parentheses and the words unsigned, signed and zerofill do
// not change the class: tinyint(3) unsigned zerofill gives 1, like bool. Text that is not known,
// the bare word unsigned and the empty string all give 6, which XmlFieldTypeName names Null.
TEST(ExportColumnType, ClassifiesTheTypeTextOfShowColumns) {
    const std::pair<const char*, int> cases[] = {
        {"int(11)", 3},
        {"INTEGER", 3},
        {"  varchar(255) ", 253},
        {"varbinary(8)", 253},
        {"char(1)", 254},
        {"binary(16)", 254},
        {"bit(1)", 16},
        {"blob", 252},
        {"text", 252},
        {"bigint(20)", 8},
        {"tinyint(1)", 1},
        {"bool", 1},
        {"boolean", 1},
        {"date", 10},
        {"datetime", 12},
        {"decimal(10,2)", 0},
        {"numeric", 0},
        {"double", 5},
        {"real", 5},
        {"enum('G','PG')", 247},
        {"float", 4},
        {"longblob", 251},
        {"longtext", 251},
        {"mediumblob", 250},
        {"mediumtext", 250},
        {"mediumint(8)", 9},
        {"set('a','b')", 248},
        {"smallint(5)", 2},
        {"time", 11},
        {"timestamp", 7},
        {"tinyblob", 249},
        {"tinytext", 249},
        {"year(4)", 13},
        {"int(10) unsigned", 3},
        {"tinyint(3) unsigned zerofill", 1},
        {"decimal(10,2) unsigned", 0},
        {"bigint(20) signed", 8},
        {"json", 251},
        {"geometry", 255},
        {"point", 255},
        {"multipolygon", 255},
        {"smallint unsigned", 2},
        {"uuid", 6},
        {"unsigned", 6},
        {"", 6},
        {"datetime(6)", 12},
    };
    for (auto [text, type] : cases)
        EXPECT_EQ(ClassifyExportColumnType(text), type) << text;
}

// A type text not known takes the field type the server gives the column, when it has a name.
TEST(ExportColumnType, UnknownTypeTextsTakeTheResultsFieldType) {
    // Each case is the type text, the result's field type and the expected number. A known text
    // wins over the result: json with 245 gives 251. The text uuid is not known and takes 254 from
    // the result. The text unknown with 245 still gives 6, since 245 has no name in
    // XmlFieldTypeName.
    const std::tuple<const char*, int, int> cases[] = {
        {"uuid", 254, 254},         {"inet6", 254, 254},
        {"int(11) unsigned", 8, 3}, {"text /*compressed*/", 252, 252},
        {"json", 245, 251},         {"unknown", 245, 6},
    };
    for (auto [text, resultType, type] : cases)
        EXPECT_EQ(ExportColumnFieldType(text, resultType), type) << text;
}

TEST(ExportColumnType, XmlFieldTypeNames) {
    // Several numbers share a name: 0 and 246 are Decimal, 10 and 14 are Date, 15 and 253 are
    // Varchar. The numbers 17 and -1 give the empty string.
    const std::pair<int, const char*> cases[] = {
        {0, "Decimal"},   {246, "Decimal"},  {1, "Tiny"},         {2, "SmallInt"},
        {3, "Integer"},   {4, "Float"},      {5, "Double"},       {6, "Null"},
        {7, "TimeStamp"}, {8, "BigInt"},     {9, "MediumInt"},    {10, "Date"},
        {14, "Date"},     {11, "Time"},      {12, "DateTime"},    {13, "Year"},
        {15, "Varchar"},  {253, "Varchar"},  {16, "Bit"},         {247, "Enum"},
        {248, "Set"},     {249, "TinyText"}, {250, "MediumText"}, {251, "LongText"},
        {252, "Text"},    {254, "Char"},     {255, "Geometry"},   {17, ""},
        {-1, ""},
    };
    for (auto [type, name] : cases)
        EXPECT_STREQ(XmlFieldTypeName(type), name) << type;
}

// The BLOB types share their numbers with the text types; a column of bytes tells them apart.
TEST(ExportColumnType, XmlFieldTypeNamesOfColumnsOfBytes) {
    const std::pair<int, const char*> cases[] = {
        {249, "TinyBlob"}, {250, "MediumBlob"}, {251, "LongBlob"}, {252, "Blob"},
        {253, "Varchar"},  {254, "Char"},       {16, "Bit"},       {255, "Geometry"},
    };
    for (auto [type, name] : cases)
        EXPECT_STREQ(XmlFieldTypeName(type, true), name) << type;
}
