#pragma once
// A seam for tests: a function that code calls at one point of its work (a hook), set and cleared by
// a test from any thread. The code runs a copy of the hook, taken under the lock, so a test may
// clear it while a call runs. Empty: the code calls nothing.

#include <functional>
#include <mutex>
#include <utility>

namespace platform {

template <typename... Arguments> class TestHook {
public:
    void Set(std::function<void(Arguments...)> hook) {
        std::lock_guard lock(m_lock);
        m_hook = std::move(hook);
    }

    void Run(Arguments... arguments) const {
        std::function<void(Arguments...)> hook;
        {
            std::lock_guard lock(m_lock);
            hook = m_hook;
        }
        if (hook)
            hook(arguments...);
    }

private:
    mutable std::mutex m_lock;
    std::function<void(Arguments...)> m_hook;
};

} // namespace platform
