/*
 * Tells byte columns from text columns by the character set number and the field type in the
 * column description.
 */
#include "mysql/BinaryField.h"

#include <mysql.h>

namespace {

// 63 is MySQL's binary character set number.
constexpr unsigned kBinaryCharset = 63;

} // namespace

bool IsBinaryField(const SSqlField& field) {
    if (field.charsetnr != kBinaryCharset)
        return false;
    // Only string-like types count, because numeric and date columns also report the binary
    // character set.
    switch (field.type) {
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_GEOMETRY:
        return true;
    default:
        return false;
    }
}
