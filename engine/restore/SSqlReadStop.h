#pragma once
// Why a call of ReadSqlStatements stopped before its batch was full or the file ended.

#include <cstdint>

struct SSqlReadStop {
    enum EReason : std::uint8_t {
        kNone,
        kUnfinished, // the file ends inside a statement, which is not listed
        kTooLong,    // a statement longer than the limit follows the batch: skipped, not listed
        kNotSql,     // a NUL byte outside quoted text: the file is no SQL; nothing from here is listed
    };
    EReason reason = kNone;
    std::int64_t offset = 0; // where in the file the statement too long or the NUL byte starts
    std::uint64_t bytes = 0; // the size of the statement too long
};
