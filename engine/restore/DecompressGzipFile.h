#pragma once
// Decompresses a gzip file before a restore reads it.

#include "platform/ChildProcess.h"

#include <cstdint>
#include <string>

enum EDecompressGzipResult : std::int32_t {
    GZIP_DONE = 0,
    GZIP_EMPTY_PATH = 101,
    GZIP_TARGET_NOT_CREATED = 103,
    GZIP_SOURCE_NOT_OPENED = 104,
    GZIP_NO_BUFFER = 105,
    GZIP_DAMAGED = 106, // the data is damaged, ends before the gzip stream does, or holds none
    GZIP_TARGET_NOT_WRITTEN = 107,
    GZIP_STOPPED = 108,  // the stop check said so
    GZIP_NOT_GZIP = 109, // the file holds plain data, not a gzip stream
};

// Why a decompression failed, in words for the log ("The file is not gzip data."); empty for
// GZIP_DONE and GZIP_STOPPED.
std::string GzipFailureReason(std::int32_t result);

// Writes the decompressed data of the gzip file at path into the target folder (a descriptor, shown
// as targetFolderPath, ending in '/'), reading blocks of bufferKB KB (written out in writes of up to
// 256 KB). The gzip file is reached as platform/TrustedPath.h says and read only when it is a regular
// file (a FIFO or a device fails at once, never waited for). The file in the target folder is named
// after the gzip file without its last three characters, with ".sql" appended unless the name then
// ends in ".sql" (in any case) and is longer than four characters: x.sql.gz gives x.sql, x.gz gives
// x.sql, ab.SQL.gz gives ab.SQL. A regular file of that name is replaced. On success only, path
// becomes the decompressed file's path (targetFolderPath and its name); on failure no decompressed
// file is left. The stop check is asked before every block. systemError, when given, receives the
// errno of a source that could not be opened or a target that could not be created or written (0
// otherwise).
std::int32_t DecompressGzipFile(std::string& path, std::int32_t bufferKB, int targetFolder,
                                const std::string& targetFolderPath, const platform::StopCheck& stop = {},
                                int* systemError = nullptr);

// The decompressed file's name for a gzip file's name, as above.
std::string DecompressedFileName(const std::string& gzipFileName);
