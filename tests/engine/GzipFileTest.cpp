/*
 * Tests GzipFile, which compresses a file opened through a folder handle into a .gz beside it and
 * keeps the source. On success it rewrites the path argument to the .gz path. The output is
 * checked with the gzip tool run as a process: gzip -t for validity and gzip -dc for the bytes.
 */
#include "engine/backup/GzipFile.h"
#include "platform/FolderBelow.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using testsupport::ReadWholeFile;
using testsupport::RunProcess;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
namespace fs = std::filesystem;

namespace {

// Text and random bytes, several compression blocks long.
std::string MixedBytes(std::size_t size) {
    // A fixed seed makes the same bytes on every run.
    std::mt19937 random(7);
    std::string bytes;
    while (bytes.size() < size) {
        bytes += "INSERT INTO `t` VALUES (" + std::to_string(random()) + ",'text ü',";
        for (int i = 0; i < 40; ++i)
            bytes += static_cast<char>(random());
        bytes += ");\r\n";
    }
    // Trims the last statement so the length is exact; a size of 0 gives an empty string.
    bytes.resize(size);
    return bytes;
}

} // namespace

TEST(GzipFile, WritesValidGzipOfTheSameBytes) {
    for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{1} << 20, std::size_t{20'000'000}}) {
        SCOPED_TRACE(size);
        TempFolder dir;
        const platform::FolderHandle folder(platform::OpenFolderBelow(dir.Folder(), ""));
        const std::string original = MixedBytes(size);
        WriteWholeFile(dir.File("a.sql"), original);
        std::string path = dir.File("a.sql");
        // Level 5. The path is passed by reference and comes back as the .gz path.
        ASSERT_EQ(GzipFile(folder.Fd(), path, 5), kGzipDone);
        EXPECT_EQ(path, dir.File("a.sql.gz"));
        EXPECT_TRUE(fs::exists(dir.File("a.sql"))) << "the source is kept";
        EXPECT_EQ(RunProcess({"gzip", "-t", path}).exitCode, 0);
        auto unpacked = RunProcess({"gzip", "-dc", path});
        EXPECT_EQ(unpacked.exitCode, 0);
        EXPECT_TRUE(unpacked.output == original) << "different bytes after gzip -dc";
        // The folder holds two entries: the source and the .gz.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2)
            << "no temporary file is left";
    }
}

TEST(GzipFile, ResultCodes) {
    TempFolder dir;
    const platform::FolderHandle folder(platform::OpenFolderBelow(dir.Folder(), ""));
    WriteWholeFile(dir.File("a.sql"), "x");
    WriteWholeFile(dir.File("a.sql.gz"), "older");
    fs::create_directory(dir.Path() / "folder.sql");
    // Levels 0 and 10 are refused with kGzipBadLevel; a missing path and a folder both give
    // kGzipCannotRead.
    struct Case {
        std::string path;
        int level, code;
    } cases[] = {
        {"", 5, kGzipEmptyPath},
        {dir.File("a.sql"), 0, kGzipBadLevel},
        {dir.File("a.sql"), 10, kGzipBadLevel},
        {dir.File("missing.sql"), 5, kGzipCannotRead},
        {dir.File("folder.sql"), 5, kGzipCannotRead}, // only a regular file is read
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(GzipFile(folder.Fd(), path, c.level), c.code) << c.path << " level " << c.level;
        EXPECT_EQ(path, c.path) << "the path is changed only on success";
    }
    EXPECT_EQ(ReadWholeFile(dir.File("a.sql.gz")), "older") << "a failure never replaces an existing file";
    EXPECT_FALSE(fs::exists(dir.File("folder.sql.gz")));
    // The three entries are a.sql, the untouched a.sql.gz and folder.sql, so the failures created
    // nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3);

    std::string path = dir.File("a.sql");
    EXPECT_EQ(GzipFile(folder.Fd(), path, 9), kGzipDone) << "the highest level compresses";
    EXPECT_EQ(RunProcess({"gzip", "-dc", path}).output, "x");

    path = dir.File("a.sql");
    // The stop callback returns true at once, and the a.sql.gz written at level 9 just before
    // still holds x.
    EXPECT_EQ(GzipFile(folder.Fd(), path, 1, [] { return true; }), kGzipStopped);
    EXPECT_EQ(RunProcess({"gzip", "-dc", dir.File("a.sql.gz")}).output, "x")
        << "a stop leaves the older file";
}
