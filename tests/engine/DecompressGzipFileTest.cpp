/*
 * Tests DecompressGzipFile and its naming and reason helpers on real gzip files in temporary
 * folders. DecompressInto opens the target folder as a descriptor and hands it over along with the
 * folder's path. On success, the path passed in is replaced by the decompressed file's path. The
 * tests cover buffer sizes, concatenated members, a full disk, damaged and non-gzip input, and a
 * stop check. They also check that failures leave the path unchanged and the target folder empty.
 */
#include "engine/restore/DecompressGzipFile.h"
#include "platform/FolderBelow.h"
#include "platform/SystemReason.h"
#include "support/ArchiveFiles.h"
#include "support/SmallFilesystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

using testsupport::GzipBytes;
using testsupport::NamesIn;

namespace {

std::string SampleDump() {
    std::string text = "/*!40101 SET NAMES utf8mb4 */;\r\n";
    // 40000 CRLF lines with varying numbers make a dump large enough to span many buffers, even at
    // 64 KB.
    for (int i = 0; i < 40000; ++i)
        text += "INSERT INTO t VALUES (" + std::to_string(i * 7919 % 100003) + ",'caf\xc3\xa9');\r\n";
    return text;
}

// Decompresses into the folder as a restore does, through the folder's descriptor.
std::int32_t DecompressInto(std::string& path, std::int32_t kb, const std::string& folder,
                            const platform::StopCheck& stop = {}, int* systemError = nullptr) {
    const platform::FolderHandle target(platform::OpenFolderBelow(folder, ""));
    return DecompressGzipFile(path, kb, target.Fd(), folder, stop, systemError);
}

} // namespace

TEST(DecompressGzipFile, NamesOfTheDecompressedFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"x.sql.gz", "x.sql"}, {"x.gz", "x.sql"},       {"x.GZ", "x.sql"},       {"ab.SQL.gz", "ab.SQL"},
        {"gz", "gz.sql"},      {"a.sq.gz", "a.sq.sql"}, {".sql.gz", ".sql.sql"}, {"d.sql.GZ", "d.sql"},
    };
    // The cases show .gz dropped with case ignored, and .sql added unless the rest already ends in
    // it. A name with no dot, like gz, just gains .sql.
    for (const auto& [gzip, plain] : cases)
        EXPECT_EQ(DecompressedFileName(gzip), plain) << gzip;
}

TEST(DecompressGzipFile, DecompressesIntoTheTargetFolderOnly) {
    TempFolder source, target;
    // The expected text is two dumps, because both gzip members must be decompressed, not just the
    // first.
    std::string dump = SampleDump() + SampleDump(); // two gzip members one after the other
    WriteWholeFile(source.File("night.sql.gz"), GzipBytes(SampleDump()) + GzipBytes(SampleDump()));
    WriteWholeFile(source.File("night.sql"), "a file of the same name beside the source");
    // Buffers of 1, 2 and 64 KB are tried. The later rounds find the first round's file already in
    // the target and must still end with exactly the dump.
    for (std::int32_t kb : {1, 2, 64}) {
        std::string path = source.File("night.sql.gz");
        ASSERT_EQ(DecompressInto(path, kb, target.Folder()), GZIP_DONE) << kb;
        EXPECT_EQ(path, target.File("night.sql"));
        EXPECT_TRUE(ReadWholeFile(path) == dump) << kb;
        // The decompressed file is readable and writable by its owner only.
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_EQ(ReadWholeFile(source.File("night.sql")), "a file of the same name beside the source");
    EXPECT_EQ(NamesIn(source.Folder()), (std::set<std::string>{"night.sql", "night.sql.gz"}));

    // A gzip stream of no bytes is a gzip file all the same.
    TempFolder other;
    WriteWholeFile(other.File("nothing.sql.gz"), GzipBytes(""));
    std::string path = other.File("nothing.sql.gz");
    ASSERT_EQ(DecompressInto(path, 2, target.Folder()), GZIP_DONE);
    EXPECT_EQ(ReadWholeFile(path), "");
}

// A full disk fails the decompression with the system's reason, and leaves no file.
TEST(DecompressGzipFile, AFullDiskGivesTheSystemsReason) {
    testsupport::SmallFilesystem small(64 * 1024);
    if (!small.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    TempFolder source;
    // 512 KB of output cannot fit on the 64 KB filesystem, so the write fails partway through.
    WriteWholeFile(source.File("zeros.sql.gz"), GzipBytes(std::string(512 * 1024, '0')));
    std::string path = source.File("zeros.sql.gz");
    int systemError = 0;
    EXPECT_EQ(DecompressInto(path, 2, small.Folder(), {}, &systemError), GZIP_TARGET_NOT_WRITTEN);
    EXPECT_EQ(SystemReason(systemError), " (No space left on device)");
    EXPECT_EQ(path, source.File("zeros.sql.gz"));
    EXPECT_TRUE(NamesIn(small.Folder()).empty());
}

TEST(DecompressGzipFile, FailuresLeaveThePathAndNoFile) {
    TempFolder source, target;
    std::string gzip = GzipBytes(SampleDump());
    std::string damaged = gzip;
    // Flipping a byte in the middle corrupts the deflate data. The byte six from the end lies in
    // the trailer's CRC-32, so that file inflates fully but fails its check.
    damaged[damaged.size() / 2] ^= 0x55;
    std::string badCrc = gzip;
    badCrc[badCrc.size() - 6] ^= 0x01;
    // cut loses its last 100 bytes; end loses only the trailer's four-byte length.
    WriteWholeFile(source.File("cut.sql.gz"), gzip.substr(0, gzip.size() - 100));
    WriteWholeFile(source.File("end.sql.gz"), gzip.substr(0, gzip.size() - 4));
    WriteWholeFile(source.File("damaged.sql.gz"), damaged);
    WriteWholeFile(source.File("crc.sql.gz"), badCrc);
    WriteWholeFile(source.File("good.sql.gz"), gzip);
    WriteWholeFile(source.File("empty.sql.gz"), "");
    WriteWholeFile(source.File("plain.sql.gz"), SampleDump());

    const struct {
        std::string path;
        std::int32_t kb;
        std::string folder;
        std::int32_t expected;
    } cases[] = {
        {"", 2, target.Folder(), GZIP_EMPTY_PATH},
        {source.File("cut.sql.gz"), 2, target.Folder(), GZIP_DAMAGED},
        {source.File("end.sql.gz"), 2, target.Folder(), GZIP_DAMAGED},
        {source.File("damaged.sql.gz"), 2, target.Folder(), GZIP_DAMAGED},
        {source.File("crc.sql.gz"), 2, target.Folder(), GZIP_DAMAGED},
        // Files that hold no gzip stream at all.
        {source.File("empty.sql.gz"), 2, target.Folder(), GZIP_NOT_GZIP},
        {source.File("plain.sql.gz"), 2, target.Folder(), GZIP_NOT_GZIP},
        {source.File("missing.sql.gz"), 2, target.Folder(), GZIP_SOURCE_NOT_OPENED},
        {source.File("good.sql.gz"), 2, target.File("no-such-folder/"), GZIP_TARGET_NOT_CREATED},
        {source.File("good.sql.gz"), 0, target.Folder(), GZIP_NO_BUFFER},
        {source.File("good.sql.gz"), -3, target.Folder(), GZIP_NO_BUFFER},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(DecompressInto(path, c.kb, c.folder), c.expected) << c.path << " " << c.kb;
        EXPECT_FALSE(GzipFailureReason(c.expected).empty()) << c.expected;
        EXPECT_EQ(path, c.path);
        // This is checked after every case, so a failing case that left a partial file is caught
        // at once.
        EXPECT_TRUE(NamesIn(target.Folder()).empty()) << c.path;
    }
    int blocks = 0;
    std::string path = source.File("good.sql.gz");
    // The check returns true on its fourth call. blocks ending at 4 shows that decompression
    // stopped at that first true answer, and no file is left.
    EXPECT_EQ(DecompressInto(path, 1, target.Folder(), [&] { return ++blocks > 3; }), GZIP_STOPPED);
    EXPECT_EQ(blocks, 4);
    EXPECT_TRUE(NamesIn(target.Folder()).empty());
    EXPECT_EQ(GzipFailureReason(GZIP_NOT_GZIP), "The file is not gzip data.");
    // Success has an empty reason, unlike every failure code checked in the loop.
    EXPECT_EQ(GzipFailureReason(GZIP_DONE), "");
}
