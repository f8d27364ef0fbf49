#include "platform/ExclusiveFile.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using platform::ExclusiveFile;

TEST(ExclusiveFile, SecondOpenFailsWhileTheFirstHoldsTheFile) {
    testsupport::TempFolder dir;
    std::string path = dir.File("a.dat");
    ExclusiveFile first;
    ASSERT_TRUE(first.Open(path, ExclusiveFile::Mode::CreateWrite));
    ASSERT_TRUE(first.Write("hello"));

    ExclusiveFile second;
    EXPECT_FALSE(second.Open(path, ExclusiveFile::Mode::Read));
    EXPECT_FALSE(second.Open(path, ExclusiveFile::Mode::CreateWrite));
    EXPECT_EQ(first.Length(), 5) << "a refused open must not truncate the holder's file";

    first.Close();
    ASSERT_TRUE(second.Open(path, ExclusiveFile::Mode::Read));
    std::string bytes;
    ASSERT_TRUE(second.ReadAll(bytes));
    EXPECT_EQ(bytes, "hello");
}

// Every task writing to /dev/null at once, and a lock another account holds on the device changes
// nothing: a character device is never locked.
TEST(ExclusiveFile, ADeviceIsOpenedByEveryWriterAtOnce) {
    for (const char* device : {"/dev/null", "/dev/full"}) {
        ExclusiveFile first;
        ExclusiveFile second;
        ASSERT_TRUE(first.Open(device, ExclusiveFile::Mode::CreateWrite)) << device;
        EXPECT_TRUE(second.Open(device, ExclusiveFile::Mode::CreateWrite)) << device;
        const int other = ::open(device, O_WRONLY | O_CLOEXEC);
        ASSERT_GE(other, 0) << device;
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << device;
        ExclusiveFile third;
        EXPECT_TRUE(third.Open(device, ExclusiveFile::Mode::CreateWrite)) << device;
        ::close(other);
    }
}

TEST(ExclusiveFile, MissingFileAndSeekAndPermissions) {
    testsupport::TempFolder dir;
    ExclusiveFile f;
    EXPECT_FALSE(f.Open(dir.File("missing"), ExclusiveFile::Mode::Read));
    ASSERT_TRUE(f.Open(dir.File("b"), ExclusiveFile::Mode::CreateWrite, 0600));
    ASSERT_TRUE(f.Write("0123456789"));
    ASSERT_TRUE(f.Seek(2));
    ASSERT_TRUE(f.Write("xy"));
    ASSERT_TRUE(f.Sync());
    EXPECT_TRUE(f.CloseChecked());
    EXPECT_EQ(testsupport::ReadWholeFile(dir.File("b")), "01xy456789");
    EXPECT_EQ(std::filesystem::status(dir.File("b")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A bounded read takes at most the bound and one byte more, however long the file has grown since
// its length was seen (another writer may extend it, at no cost in disk, while it is read): a rest
// longer than the bound is no read.
TEST(ExclusiveFile, ABoundedReadTakesNoMoreThanItsBoundAndOneByte) {
    testsupport::TempFolder dir;
    const std::string path = dir.File("growing.dat");
    {
        ExclusiveFile writer;
        ASSERT_TRUE(writer.Open(path, ExclusiveFile::Mode::CreateWrite));
        ASSERT_TRUE(writer.Write(std::string(100, 'a')));
    }
    struct Case {
        std::int64_t most;
        bool read;
    };
    for (const Case& c : {Case{100, true}, Case{200, true}, Case{99, false}, Case{0, false}}) {
        ExclusiveFile file;
        ASSERT_TRUE(file.Open(path, ExclusiveFile::Mode::Read));
        std::string bytes;
        EXPECT_EQ(file.ReadAll(bytes, c.most), c.read) << c.most;
        EXPECT_LE(static_cast<std::int64_t>(bytes.size()), c.most + 1) << c.most;
        if (c.read) {
            EXPECT_EQ(bytes, std::string(100, 'a'));
        }
    }

    ExclusiveFile file;
    ASSERT_TRUE(file.Open(path, ExclusiveFile::Mode::Read));
    ASSERT_EQ(file.Length(), 100);
    ASSERT_EQ(::truncate(path.c_str(), std::int64_t{1} << 40), 0); // a terabyte that takes no disk
    std::string bytes;
    EXPECT_FALSE(file.ReadAll(bytes, 100));
    EXPECT_EQ(bytes.size(), 101u);
}
