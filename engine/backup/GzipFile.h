#pragma once
// Compresses one file into a gzip file beside it.

#include "platform/ChildProcess.h"

#include <string>

enum GzipResult : int {
    kGzipDone = 0,
    kGzipEmptyPath = 101,
    kGzipBadLevel = 102,    // the level is outside 1 to 9
    kGzipCannotRead = 103,  // the source cannot be opened for reading
    kGzipCannotWrite = 104, // the gzip file cannot be created
    kGzipNoBuffer = 105,    // the buffers cannot be allocated
    kGzipIncomplete = 106,  // reading the source or writing, syncing or closing the gzip file failed
    kGzipStopped = 107,     // the stop check ended the work
};

// Writes path + ".gz" at the given level (1 to 9) and, on kGzipDone, appends ".gz" to path. path
// names a file of the folder (a descriptor), which is reached through it by its name (the last part
// of path), as is everything made; the source is read only when it is a regular file. The gzip file
// is written under a temporary name, synced and renamed into place only when complete; on any
// failure nothing is left of it and an older file of that name stays as it was. The source is
// never deleted.
//
// The file is compressed in blocks of 1 MB on several threads at once; each block becomes one
// member of the gzip file (standard gzip tools and zlib read all members as one stream).
// systemError, when given, receives the errno of a failed read, write, sync or close (0 otherwise).
int GzipFile(int folder, std::string& path, int level, const platform::StopCheck& stop = {},
             int* systemError = nullptr);
