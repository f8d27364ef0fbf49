// A file the user names is read only when it is a regular file, within its bound, and a stop ends the
// read: a FIFO is never waited on, a device never read.

#include "platform/ChosenFileRead.h"

#include "support/FifoReleaser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>

using platform::ChosenFileRead;
using platform::ReadChosenFile;

namespace {

// Writes the bytes as given, replacing any earlier content. The temporary stream closes at the end
// of the statement, so the file is complete before it is read.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ChosenFileRead, ReadsOnlyARegularFileWithinItsBound) {
    testsupport::TempFolder folder;
    struct Case {
        const char* name;
        // Makes what the path names; returns the path.
        std::function<std::string(const std::string& folder)> make;
        // The bound on the file's size in bytes.
        std::int64_t most;
        ChosenFileRead result;
        // What the output string must hold afterwards. "kept" means the call left the string as it
        // was, which every outcome other than Read must do.
        std::string bytes;
    };
    const Case cases[] = {
        {"a file",
         [](const std::string& f) {
             Write(f + "a.sql", "SELECT 1;");
             return f + "a.sql";
         },
         100, ChosenFileRead::Read, "SELECT 1;"},
        {"an empty file",
         [](const std::string& f) {
             Write(f + "e.sql", "");
             return f + "e.sql";
         },
         100, ChosenFileRead::Read, ""},
        {"a file at its bound",
         [](const std::string& f) {
             // Five bytes against a bound of five is still read. Six bytes against the same bound,
             // in the next case, gives OverBound.
             Write(f + "b.sql", "12345");
             return f + "b.sql";
         },
         5, ChosenFileRead::Read, "12345"},
        {"a file over its bound",
         [](const std::string& f) {
             Write(f + "o.sql", "123456");
             return f + "o.sql";
         },
         5, ChosenFileRead::OverBound, "kept"},
        {"a link to a file",
         [](const std::string& f) {
             Write(f + "t.sql", "DO 1;");
             // The link is followed to its regular target, so it is read like the file itself.
             std::filesystem::create_symlink(f + "t.sql", f + "l.sql");
             return f + "l.sql";
         },
         100, ChosenFileRead::Read, "DO 1;"},
        {"a FIFO",
         [](const std::string& f) {
             EXPECT_EQ(::mkfifo((f + "p.sql").c_str(), 0600), 0);
             return f + "p.sql";
         },
         100, ChosenFileRead::NotRegularFile, "kept"},
        {"a link to a FIFO",
         [](const std::string& f) {
             // The link is followed before the type is judged, so a link to a FIFO is refused like
             // the FIFO.
             EXPECT_EQ(::mkfifo((f + "q").c_str(), 0600), 0);
             std::filesystem::create_symlink(f + "q", f + "q.sql");
             return f + "q.sql";
         },
         100, ChosenFileRead::NotRegularFile, "kept"},
        {"/dev/zero", [](const std::string&) { return std::string("/dev/zero"); }, 100,
         ChosenFileRead::NotRegularFile, "kept"},
        {"a folder", [](const std::string& f) { return f; }, 100, ChosenFileRead::NotRegularFile, "kept"},
        {"nothing", [](const std::string& f) { return f + "gone.sql"; }, 100, ChosenFileRead::Failed, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // make runs inside the trace, so a failing mkfifo is reported against its own case.
        const std::string path = c.make(folder.Folder());
        // Should the read wait on a FIFO all the same, it is let go, and the test fails rather than hangs.
        testsupport::FifoReleaser releaser(path, std::chrono::milliseconds(2000));
        std::string bytes = "kept";
        EXPECT_EQ(ReadChosenFile(path, c.most, bytes), c.result);
        EXPECT_EQ(bytes, c.bytes);
        // Released would be true only if the read had waited on a FIFO and had to be let go.
        EXPECT_FALSE(releaser.Released());
    }
}

TEST(ChosenFileRead, AStopEndsTheRead) {
    testsupport::TempFolder folder;
    const std::string path = folder.File("large.sql");
    // One MiB against a bound of two MiB, so neither the size nor the bound can end the read, only
    // the stop.
    Write(path, std::string(1 << 20, 'x'));
    // The stop is already set before the call starts, so the read reports Stopped and leaves the
    // output string untouched.
    const std::atomic<bool> stop{true};
    std::string bytes = "kept";
    EXPECT_EQ(ReadChosenFile(path, 2 << 20, bytes, &stop), ChosenFileRead::Stopped);
    EXPECT_EQ(bytes, "kept");
}

} // namespace
