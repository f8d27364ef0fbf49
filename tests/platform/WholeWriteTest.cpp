/*
 * Tests WriteWhole, which writes a whole buffer to a descriptor and returns false with errno set
 * when it cannot. A pipe smaller than the buffer needs many writes while a reader drains it, a
 * file size limit cuts a write short, and devices that refuse writes report their own errno.
 */
#include "platform/WholeWrite.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

using platform::WriteWhole;

namespace {

// Reads until end of file, retrying reads cut by a signal and stopping on any other error, so a
// writer's failure shows up as a short result rather than a hang.
std::string ReadEverything(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace

TEST(WholeWrite, MoreThanAPipeHoldsReachesItsReaderWhole) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    // One mebibyte is more than a pipe holds by default, so WriteWhole must block and resume while
    // the reader thread drains it.
    std::string sent(1 << 20, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + i / 251);
    std::string received;
    std::thread reader([&] {
        received = ReadEverything(fds[0]);
        ::close(fds[0]);
    });
    const bool written = WriteWhole(fds[1], sent.data(), sent.size());
    ::close(fds[1]);
    reader.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

// A write cut short goes on with the rest, and the failure of that next write is the answer.
TEST(WholeWrite, AShortWriteGoesOnWithTheRestAndReportsWhatStoppedIt) {
    testsupport::TempFolder dir;
    const std::string path = dir.File("limited.dat");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string bytes(3000, 'x');
    bool written = true;
    int error = 0;
    {
        // The limit lets the file reach 1000 of the 3000 bytes, so the size check below expects
        // exactly 1000.
        const testsupport::FileSizeLimit limit(1000);
        written = WriteWhole(fd, bytes.data(), bytes.size());
        error = errno;
    }
    ::close(fd);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG) << "only the write after the short one fails so";
    EXPECT_EQ(std::filesystem::file_size(path), 1000u);
}

TEST(WholeWrite, AFailedWriteSaysWhy) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    EXPECT_FALSE(WriteWhole(full, "abc", 3));
    EXPECT_EQ(errno, ENOSPC);
    ::close(full);
    const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    EXPECT_FALSE(WriteWhole(readOnly, "abc", 3));
    EXPECT_EQ(errno, EBADF);
    // Zero bytes counts as success even on a descriptor where any real write fails.
    EXPECT_TRUE(WriteWhole(readOnly, "", 0)) << "nothing to write is written";
    ::close(readOnly);
}
