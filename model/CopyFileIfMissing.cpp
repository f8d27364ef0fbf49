#include "model/CopyFileIfMissing.h"

#include "platform/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

bool CopyFileIfMissing(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error) ||
        std::filesystem::exists(std::filesystem::symlink_status(to, error)))
        return false;
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !in.bad() && platform::ReplaceFile(to, bytes);
}
