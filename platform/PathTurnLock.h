#pragma once
// Makes the users of one file in this process take turns: while a PathTurnLock holds a path, a
// second PathTurnLock of the same path (in another thread) waits until the first is gone. The data
// files use it so that two savers of one file, or a saver and a loader, never collide and fail;
// across processes the files stay protected by their atomic replacement and exclusive opens.

#include <mutex>
#include <string>

namespace platform {

class PathTurnLock {
public:
    explicit PathTurnLock(const std::string& path);
    PathTurnLock(const PathTurnLock&) = delete;
    PathTurnLock& operator=(const PathTurnLock&) = delete;

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

} // namespace platform
