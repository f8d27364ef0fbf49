#include "model/CopyFileIfMissing.h"

#include "platform/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

bool CopyFileIfMissing(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error) ||
        std::filesystem::exists(std::filesystem::symlink_status(to, error)))
        return false;
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return !in.bad() && platform::ReplaceFile(to, bytes.str());
}
