#pragma once
// Cuts an SQL dump file into statements, one batch per call, for the restore from files.
//
// Each call reads on from the file's current position in blocks of readBufferKB KB and appends the
// statements it finds to the batch, until the batch is full (BUFFER_MODE 1: BUFFER_SIZE statements;
// 2: the whole rest of the file; any other value: one statement) or the file position reaches
// fileLength. So that memory does not grow with the file, a batch is full in any mode as well once
// its statements hold kMaxSqlBatchBytes bytes. On return the file position stands right after the
// last byte used.
//
// Lines end at a carriage return or a line feed, each on its own. At a line end the current text
// is: nothing when empty; dropped when it starts with "--"; a delimiter change when it starts with
// "DELIMITER " in any case (the rest of the line, unchanged, becomes the delimiter); a statement
// when it is longer than the delimiter and ends with it (the delimiter is cut off, the text trimmed,
// an empty one is not listed); otherwise the statement goes on over the next line, keeping the line
// break. The delimiter lives with the caller, who starts it as ";" and keeps it between calls.
// At the end of the file a text without line break is handled once more as a last line; a last
// statement without its delimiter is not listed, and *unfinished is set then (the file ended inside
// a statement).
//
// False, with nothing read, when readBufferKB is not positive or the block cannot be allocated;
// false as well when the file cannot be read up to fileLength.

#include "model/SBufferOptions.h"
#include "platform/ExclusiveFile.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t kMaxSqlBatchBytes = 64 * 1024 * 1024;

bool ReadSqlStatements(platform::ExclusiveFile& file, std::int64_t fileLength,
                       std::vector<std::string>& batch, std::string& delimiter,
                       const SBufferOptions& bufferOptions, std::int32_t readBufferKB,
                       bool* unfinished = nullptr);
