#pragma once
// One result set of a query, as the dump writers and the connection functions read it. The real
// one wraps a MYSQL_RES (CMySQLResult); tests put in results of their own. Rows are taken one at a
// time: a row's values stay valid until the next FetchRow. Destroying the result frees it; for a
// streamed result that also reads the rows that were not fetched.

#include <cstdint>
#include <string>
#include <string_view>

// The description of one column (mysql_fetch_field).
struct SSqlField {
    std::string name;
    unsigned type = 0;      // enum_field_types
    unsigned flags = 0;     // NUM_FLAG and the other column flags
    unsigned charsetnr = 0; // 63 for binary
};

class CSqlResult {
public:
    virtual ~CSqlResult() = default;

    virtual unsigned NumFields() const = 0;
    // Number of rows of a stored result; for a streamed result only the rows fetched so far.
    virtual std::uint64_t NumRows() const = 0;
    // The description of a column, nullptr when the result has none for it.
    virtual const SSqlField* Field(unsigned column) const = 0;

    // Moves to the next row; false at the end of the rows or when reading them failed.
    virtual bool FetchRow() = 0;
    // True when the rows ended because reading failed (a lost connection, a killed query), not
    // because there were no more.
    virtual bool Failed() const = 0;
    // The value of a column of the current row; nullptr for SQL NULL.
    virtual const char* Value(unsigned column) const = 0;
    virtual unsigned long Length(unsigned column) const = 0;

    bool IsNull(unsigned column) const { return Value(column) == nullptr; }
    // The value as bytes; empty for SQL NULL.
    std::string_view View(unsigned column) const {
        const char* value = Value(column);
        return value ? std::string_view(value, Length(column)) : std::string_view();
    }
    std::string Text(unsigned column) const { return std::string(View(column)); }
};
