#pragma once
// Cuts an SQL dump file into statements, one batch per call, for the restore from files.
//
// Each call reads on from the file's current position in blocks of readBufferKB KB and appends the
// statements it finds (CSqlSplitter: as the standard client splits them) to the batch, until the
// batch is full (BUFFER_MODE Batches: BUFFER_SIZE statements; WholeTable: the whole rest of the
// file; any other value: one statement) or the file position reaches fileLength. So that memory does
// not grow with the file, a batch is full in any mode as well once its statements hold
// kMaxSqlBatchBytes bytes.
// On return the file position stands right after the last byte used: after a statement's
// delimiter and the blanks that follow it, so the next call starts between statements. The delimiter lives
// with the caller, who starts it as ";" and keeps it between calls and files.
//
// Quoted text is read with backslash escapes or without (the session's NO_BACKSLASH_ESCAPES), and
// a call stops early after a statement that may set the sql_mode, so that the caller can run it and
// read on in the quoting the session then has, as the standard client does. A call stops early, and
// says why in *stop, also at a statement longer than maxStatementBytes (skipped
// up to its end without being held; the next call goes on after it), and at a NUL byte outside
// quoted text (the file is no SQL; the position stays at the byte). At the end of the file a last
// statement without its delimiter is not listed: the file ended inside a statement.
//
// The stop check (when given) is asked before every block is read, so a stop is seen within one
// block also inside one long statement or quoted text: the call then ends at once (kStopped) with
// the statements listed so far; the position stays where the reading stopped, inside the
// statement it cut, and nothing more is to be read from there.
//
// A file that begins with a UTF-8 byte-order mark is read from the byte after it, as the standard
// client reads it: the mark is no part of the first statement.
//
// False, with nothing read, when readBufferKB is not positive or the block cannot be allocated;
// false as well when the file cannot be read up to fileLength.

#include "engine/restore/SSqlReadStop.h"
#include "model/SBufferOptions.h"
#include "platform/ChildProcess.h"
#include "platform/ExclusiveFile.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

inline constexpr std::size_t kMaxSqlBatchBytes = 64 * 1024 * 1024;
inline constexpr std::uint64_t kNoStatementLimit = std::numeric_limits<std::uint64_t>::max();

bool ReadSqlStatements(platform::ExclusiveFile& file, std::int64_t fileLength,
                       std::vector<std::string>& batch, std::string& delimiter,
                       const SBufferOptions& bufferOptions, std::int32_t readBufferKB,
                       SSqlReadStop* stop = nullptr, std::uint64_t maxStatementBytes = kNoStatementLimit,
                       bool backslashEscapes = true, const platform::StopCheck& stopCheck = {});
