#pragma once
// Why a call of ReadSqlStatements stopped before its batch was full or the file ended.

#include <cstdint>

struct SSqlReadStop {
    enum EReason : std::uint8_t {
        kNone,
        kUnfinished, // the file ends inside a statement, which is not listed
        kTooLong,    // a statement longer than the limit follows the batch: skipped, not listed
        kNotSql,     // a NUL byte outside quoted text: the file is no SQL; nothing from here is listed
        kSqlModeSet, // the batch's last statement may set the sql_mode (MaySetSqlMode), which may change
                     // how the statements after it split: the caller runs it before it reads on
        kStopped,    // the stop check said stop before the next block was read
    };
    EReason reason = kNone;
    // Where in the file the statement too long, the unfinished statement or the NUL byte starts.
    std::int64_t offset = 0;
    std::uint64_t bytes = 0; // the size of the statement too long
};
