#pragma once
// For a test that shows a program never waits on a FIFO: should the program wait there all the
// same, this opens the FIFO for writing, without waiting itself, once the given time has passed and
// then whenever a reader waits on it, until the object goes. The reader then reads the end of the
// file and goes on, so that the failing test ends instead of hanging.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class FifoReleaser {
public:
    FifoReleaser(std::string fifo, std::chrono::milliseconds after);
    ~FifoReleaser();
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

    // Whether a reader was found waiting on the FIFO and let go.
    bool Released() const { return m_released; }

private:
    void Run(std::chrono::milliseconds after);

    std::string m_fifo;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

} // namespace testsupport
