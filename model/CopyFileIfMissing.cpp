#include "model/CopyFileIfMissing.h"

#include "model/DataFileFrame.h"
#include "platform/AtomicFile.h"

#include <filesystem>

bool CopyFileIfMissing(const std::string& from, const std::string& to) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error)))
        return false;
    // Read as every data file is: a regular file only, never through a link, never waiting for a
    // FIFO, and within the limit of a data file.
    std::string bytes;
    return ReadDataFileBytes(from, bytes) && platform::ReplaceFile(to, bytes);
}
