#include "platform/PathTurnLock.h"

#include <filesystem>
#include <map>
#include <memory>

namespace platform {

namespace {

// The same file named two ways ("a/./b", a relative path) gets one key.
std::string PathKey(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

// One mutex per path ever used; entries are few (one per data file) and are never removed, so a
// reference handed out stays valid.
std::recursive_mutex& MutexFor(const std::string& path) {
    static std::mutex registryMutex;
    static std::map<std::string, std::unique_ptr<std::recursive_mutex>> registry;
    std::lock_guard lock(registryMutex);
    auto& entry = registry[PathKey(path)];
    if (!entry)
        entry = std::make_unique<std::recursive_mutex>();
    return *entry;
}

} // namespace

PathTurnLock::PathTurnLock(const std::string& path) : m_lock(MutexFor(path)) {}

} // namespace platform
