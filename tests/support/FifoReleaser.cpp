#include "support/FifoReleaser.h"

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

FifoReleaser::FifoReleaser(std::string fifo, std::chrono::milliseconds after)
    : m_fifo(std::move(fifo)), m_thread([this, after] { Run(after); }) {}

FifoReleaser::~FifoReleaser() {
    {
        std::lock_guard lock(m_lock);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void FifoReleaser::Run(std::chrono::milliseconds after) {
    std::unique_lock lock(m_lock);
    if (m_wake.wait_for(lock, after, [this] { return m_done; }))
        return;
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; })) {
        // Succeeds only while a reader has the FIFO open (ENXIO otherwise); closing it at once gives
        // that reader the end of the file.
        const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_released = true;
            ::close(fd);
        }
    }
}

} // namespace testsupport
