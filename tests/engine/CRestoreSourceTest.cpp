/*
 * Tests how CRestoreSource turns one restore entry into a readable SQL file: a plain file is read
 * where it lies, while gzip, 7z and zip files are unpacked into a private folder beside the
 * source. Each case builds its files in a TempFolder and calls Prepare with an SFileInfo from
 * Entry(). It then checks the status, error number and text, Member, FileCount and the bytes at
 * Path(). Once the CRestoreSource is destroyed, the source's folder must hold exactly the names it
 * held before, and any unpacked copy's folder must be gone. Further cases cover a missing
 * archiver, a stop request, a restore killed mid-way, and a disk too small to unpack into.
 */
#include "engine/restore/CRestoreSource.h"
#include "model/TaskCodes.h"
#include "platform/SevenZip.h"
#include "support/ArchiveFiles.h"
#include "support/SmallFilesystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
using EStatus = CRestoreSource::EStatus;
using platform::SevenZip;

using testsupport::NamesIn;

namespace {

// The dump uses CRLF line ends and is compared byte for byte with what Path() holds, so unpacking
// must leave the bytes unchanged.
const std::string kDump = "CREATE TABLE t (a INT);\r\nINSERT INTO t VALUES (1);\r\n";
// Every wrong or missing password case compares ErrorText with this text, taken from the wrapper
// itself.
const std::string kPasswordFailure = SevenZip::kPasswordFailure;

void Gzip(const std::string& path, const std::string& bytes) {
    WriteWholeFile(path, testsupport::GzipBytes(bytes));
}

// FILE_NAME is what follows the last '/'; for "/tmp/a/x.sql.gz" that is "x.sql.gz". A path with no
// '/' gives npos, and npos + 1 wraps to 0, so the whole path is the name.
SFileInfo Entry(std::uint8_t type, const std::string& path) {
    SFileInfo file;
    file.FILE_TYPE = type;
    file.FILE_PATH = path;
    file.FILE_NAME = path.substr(path.find_last_of('/') + 1);
    return file;
}

} // namespace

// The originals are written into work and only their packed forms go into dir, so dir holds the
// sources plus a few files that must never be touched.
TEST(CRestoreSource, EveryKindOfFileAndNothingBesideTheSource) {
    TempFolder dir, work;
    WriteWholeFile(work.File("y.sql"), kDump);
    WriteWholeFile(work.File("p.sql"), kDump);
    WriteWholeFile(work.File("other.sql"), "SELECT 'other';\n");
    // The link points outside both folders. Packed with -snl, the archive stores the link itself,
    // which Prepare must refuse rather than follow.
    ASSERT_EQ(::symlink("/etc/hostname", work.File("link.sql").c_str()), 0);
    const std::string d = dir.Folder();
    // Both archives hold y.sql, the same name as a file already in dir; the check at the end shows
    // that file keeps its own text.
    testsupport::PackWith7z(d + "y.sql.7z", {work.File("y.sql")});
    testsupport::PackWith7z(d + "y.sql.zip", {work.File("y.sql")});
    // Password archives of the older forms (names in the clear, ZipCrypto) and as backups write them now.
    testsupport::PackWith7z(d + "p.sql.7z", {work.File("p.sql")}, {"-pse cret", "-mhe=off"});
    // The copy's upper-case name no longer matches its member p.sql, so the member is found as the
    // archive's one .sql file.
    fs::copy_file(dir.File("p.sql.7z"), dir.File("p.SQL.7Z"));
    testsupport::PackWith7z(d + "p.sql.zip", {work.File("p.sql")}, {"-pse cret", "-mem=ZipCrypto"});
    WriteWholeFile(work.File("n.sql"), kDump);
    // The wrapper writes archives the way backups now write them, next to the older forms made
    // with explicit archiver options above.
    const platform::SevenZip packer(platform::SevenZip::Locate(""));
    ASSERT_TRUE(packer.Pack(d + "n.sql.7z", "7z", {work.File("n.sql")}, "se cret").Ok());
    ASSERT_TRUE(packer.Pack(d + "n.sql.zip", "zip", {work.File("n.sql")}, "se cret").Ok());
    testsupport::PackWith7z(d + "other.sql.7z", {work.File("other.sql")});
    testsupport::PackWith7z(d + "link.sql.7z", {work.File("link.sql")}, {"-snl"});
    // Archives whose file is not named like them: one .sql file (also in a folder of the archive),
    // two, or none.
    WriteWholeFile(work.File("host_2024-05-01.sql"), kDump);
    WriteWholeFile(work.File("second.sql"), "SELECT 2;\n");
    WriteWholeFile(work.File("notes.txt"), "not SQL");
    fs::create_directory(work.Path() / "sub");
    WriteWholeFile(work.File("sub/inner.SQL"), kDump);
    testsupport::PackWith7z(d + "nightly.7z", {work.File("host_2024-05-01.sql")});
    testsupport::PackWith7z(d + "nightly.zip", {work.File("host_2024-05-01.sql"), work.File("notes.txt")});
    ASSERT_TRUE(packer.Pack(d + "locked.7z", "7z", {work.File("host_2024-05-01.sql")}, "se cret").Ok());
    testsupport::PackWith7z(d + "folder.7z", {work.File("sub")});
    testsupport::PackWith7z(d + "two.7z", {work.File("host_2024-05-01.sql"), work.File("second.sql")});
    testsupport::PackWith7z(d + "notes.7z", {work.File("notes.txt")});
    Gzip(d + "x.sql.gz", kDump);
    std::string gz = ReadWholeFile(d + "x.sql.gz");
    // Dropping the last 10 bytes cuts off the end of the gzip stream, so decompression must fail
    // rather than yield a shortened dump.
    WriteWholeFile(d + "cut.sql.gz", gz.substr(0, gz.size() - 10));
    std::string archive = ReadWholeFile(d + "y.sql.7z");
    // Dropping 40 bytes leaves an archive the archiver cannot read, giving ArchiveFailed with no
    // password involved.
    WriteWholeFile(d + "damaged.sql.7z", archive.substr(0, archive.size() - 40));
    WriteWholeFile(d + "y.sql", "the file beside the archives, never touched");
    WriteWholeFile(d + "x.sql", "the file beside the gzip file, never touched");
    WriteWholeFile(d + "plain.sql", kDump);
    WriteWholeFile(d + "backup.tar", "not an archive the restore knows");
    // After each case, once its CRestoreSource is gone, dir must hold exactly these names again.
    const std::set<std::string> before = NamesIn(d);

    const struct {
        std::uint8_t type;
        std::string name;
        std::string password;
        EStatus status;
        std::string content;          // of Path(); "" when it must not exist
        std::int32_t errorNumber = 0; // for an archive: non-zero, any value
        std::string reason = {};      // ErrorText, when given
        std::string member = {};      // Member()
    } cases[] = {
        {RestoreFileType::Sql, "plain.sql", "", EStatus::Ready, kDump},
        {RestoreFileType::FromHistory, "plain.sql", "", EStatus::Ready, kDump},
        {RestoreFileType::Gzip, "x.sql.gz", "", EStatus::Ready, kDump},
        {RestoreFileType::Gzip, "plain.sql", "", EStatus::Ready,
         kDump}, // a gzip entry without ".gz" is read as it is
        {RestoreFileType::Gzip, "cut.sql.gz", "", EStatus::GzipFailed, "", 106},
        {RestoreFileType::Gzip, "missing.sql.gz", "", EStatus::GzipFailed, "", 104},
        {RestoreFileType::SevenZip, "y.sql.7z", "", EStatus::Ready, kDump},
        {RestoreFileType::SevenZip, "y.sql.7z", "unused", EStatus::Ready, kDump},
        {RestoreFileType::Zip, "y.sql.zip", "", EStatus::Ready, kDump},
        {RestoreFileType::SevenZip, "p.sql.7z", "se cret", EStatus::Ready, kDump},
        {RestoreFileType::SevenZip, "p.SQL.7Z", "se cret", EStatus::Ready, kDump, 0, "",
         "p.sql"}, // the archive holds p.sql, not p.SQL: its one .sql file
        {RestoreFileType::Zip, "p.sql.zip", "se cret", EStatus::Ready, kDump},
        {RestoreFileType::SevenZip, "p.sql.7z", "wrong", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::SevenZip, "p.sql.7z", "", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::Zip, "p.sql.zip", "wrong", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::Zip, "p.sql.zip", "", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::SevenZip, "n.sql.7z", "se cret", EStatus::Ready, kDump},
        {RestoreFileType::Zip, "n.sql.zip", "se cret", EStatus::Ready, kDump},
        {RestoreFileType::SevenZip, "n.sql.7z", "wrong", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::SevenZip, "n.sql.7z", "", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::Zip, "n.sql.zip", "wrong", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::Zip, "n.sql.zip", "", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::SevenZip, "damaged.sql.7z", "", EStatus::ArchiveFailed, "", 1},
        {RestoreFileType::SevenZip, "missing.sql.7z", "", EStatus::ArchiveFailed, "", 1},
        {RestoreFileType::SevenZip, "other.sql.7z", "", EStatus::Ready, "SELECT 'other';\n"},
        {RestoreFileType::SevenZip, "link.sql.7z", "", EStatus::ArchiveFailed, "", 1,
         "the archive holds a link in place of the file"},
        {RestoreFileType::SevenZip, "nightly.7z", "", EStatus::Ready, kDump, 0, "", "host_2024-05-01.sql"},
        {RestoreFileType::Zip, "nightly.zip", "", EStatus::Ready, kDump, 0, "", "host_2024-05-01.sql"},
        {RestoreFileType::SevenZip, "locked.7z", "se cret", EStatus::Ready, kDump, 0, "",
         "host_2024-05-01.sql"},
        {RestoreFileType::SevenZip, "locked.7z", "wrong", EStatus::ArchiveFailed, "", 1, kPasswordFailure},
        {RestoreFileType::SevenZip, "folder.7z", "", EStatus::Ready, kDump, 0, "", "sub/inner.SQL"},
        {RestoreFileType::SevenZip, "two.7z", "", EStatus::Ready, kDump, 0, "",
         "host_2024-05-01.sql"}, // the first of its two files (FileCount below)
        {RestoreFileType::SevenZip, "notes.7z", "", EStatus::ArchiveFailed, "", 1,
         "the archive holds no file named notes and no .sql file"},
        {RestoreFileType::SevenZip, "backup.tar", "", EStatus::UnknownArchive, ""},
    };
    // Located once for all cases; the missing-archiver test instead passes an empty path.
    const std::string archiver = platform::SevenZip::Locate("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " type " + std::to_string(c.type) + " password '" + c.password + "'");
        std::string temporary;
        {
            CRestoreSource source;
            // On a status mismatch the error text is printed, which shows the archiver's or the
            // system's reason.
            ASSERT_EQ(source.Prepare(Entry(c.type, d + c.name), c.password, 2, archiver), c.status)
                << source.ErrorText();
            // An archive failure only needs a non-zero number, whatever the archiver returned;
            // every other status must match the case's number exactly, which is 0 unless set.
            if (c.status == EStatus::ArchiveFailed) {
                EXPECT_NE(source.ErrorNumber(), 0);
            } else {
                EXPECT_EQ(source.ErrorNumber(), c.errorNumber);
            }
            if (c.status == EStatus::ArchiveFailed) {
                EXPECT_FALSE(source.ErrorText().empty());
            }
            if (!c.reason.empty()) {
                EXPECT_EQ(source.ErrorText(), c.reason);
            }
            EXPECT_EQ(source.Member(), c.member);
            // two.7z holds two .sql files, so it reports a count of 2 and its second file is
            // reached at index 1; every other case reports 1, failed ones included.
            EXPECT_EQ(source.FileCount(), c.name == "two.7z" ? 2u : 1u);
            if (c.name == "two.7z") {
                EXPECT_EQ(source.Member(1), "second.sql");
                EXPECT_EQ(ReadWholeFile(source.Path(1)), "SELECT 2;\n");
            }
            // A Ready case with empty content would require Path() not to exist; failed cases
            // check no file here.
            if (!c.content.empty()) {
                EXPECT_EQ(ReadWholeFile(source.Path()), c.content);
            } else if (c.status == EStatus::Ready) {
                EXPECT_FALSE(fs::exists(source.Path())) << source.Path();
            }
            // A Path() other than the source means the file was unpacked. Its folder is remembered
            // so the check after the block, when the source has been destroyed, can confirm the
            // folder was removed.
            if (source.Path() != d + c.name)
                temporary = source.Path();
        }
        EXPECT_EQ(NamesIn(d), before) << "nothing is left or replaced beside the source";
        if (!temporary.empty()) {
            EXPECT_FALSE(fs::exists(fs::path(temporary).parent_path()));
        }
    }
    // These files share names with the archives' members and must survive every case unchanged.
    EXPECT_EQ(ReadWholeFile(d + "y.sql"), "the file beside the archives, never touched");
    EXPECT_EQ(ReadWholeFile(d + "x.sql"), "the file beside the gzip file, never touched");
}

TEST(CRestoreSource, MissingArchiverAndAStop) {
    TempFolder dir;
    WriteWholeFile(dir.File("y.sql"), kDump);
    testsupport::PackWith7z(dir.File("y.sql.7z"), {dir.File("y.sql")});
    CRestoreSource source;
    // With an empty archiver path, an archive fails with ErrorNumber -1 and a text that mentions
    // 7z.
    EXPECT_EQ(source.Prepare(Entry(2, dir.File("y.sql.7z")), "", 2, ""), EStatus::ArchiveFailed);
    EXPECT_EQ(source.ErrorNumber(), -1);
    EXPECT_NE(source.ErrorText().find("7z"), std::string::npos);

    const std::string archiver = platform::SevenZip::Locate("");
    // The same object is prepared again after its failure. A stop callback that answers true gives
    // Stopped, for an archive here and for a gzip file below.
    EXPECT_EQ(source.Prepare(Entry(2, dir.File("y.sql.7z")), "", 2, archiver, [] { return true; }),
              EStatus::Stopped);
    Gzip(dir.File("x.sql.gz"), kDump);
    EXPECT_EQ(source.Prepare(Entry(1, dir.File("x.sql.gz")), "", 2, archiver, [] { return true; }),
              EStatus::Stopped);
}

// A restore killed while its file was unpacked leaves its private folder; the next restore of a
// file in that folder removes it.
TEST(CRestoreSource, TheNextRestoreRemovesTheFolderOfAKilledOne) {
    TempFolder dir;
    Gzip(dir.File("x.sql.gz"), kDump);
    const std::set<std::string> before = NamesIn(dir.Folder());
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    // In the child, a Ready prepare is ended by SIGKILL, which runs no destructor, so the private
    // folder stays behind. A failed prepare sends SIGTERM instead, which the parent's assertion
    // tells apart.
    if (killed == 0) {
        CRestoreSource source;
        const bool ready = source.Prepare(Entry(1, dir.File("x.sql.gz")), "", 2, "") == EStatus::Ready;
        ::kill(::getpid(), ready ? SIGKILL : SIGTERM);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the killed restore was ready";
    // The one extra name is the killed restore's folder, left beside the source.
    ASSERT_EQ(NamesIn(dir.Folder()).size(), before.size() + 1) << "its folder is left";

    {
        CRestoreSource source;
        // Preparing a file in the same folder removes the leftover. The final check proves that
        // both the leftover folder and this restore's own folder are gone.
        ASSERT_EQ(source.Prepare(Entry(1, dir.File("x.sql.gz")), "", 2, ""), EStatus::Ready);
        EXPECT_EQ(ReadWholeFile(source.Path()), kDump);
    }
    EXPECT_EQ(NamesIn(dir.Folder()), before);
}

// An archive whose file does not fit beside it gives the system's reason.
TEST(CRestoreSource, AnArchiveThatCannotBeUnpackedForLackOfRoomSaysSo) {
    TempFolder work;
    WriteWholeFile(work.File("big.sql"), testsupport::IncompressibleBytes(180 * 1024));
    // The 180 KiB of incompressible bytes make an archive that still fits in 256 KiB. Unpacking
    // another 180 KiB beside it cannot fit, because together they need about 360 KiB.
    testsupport::SmallFilesystem small(256 * 1024);
    if (!small.Mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    const std::string archive = small.Folder() + "big.sql.7z";
    testsupport::PackWith7z(archive, {work.File("big.sql")});
    ASSERT_TRUE(fs::exists(archive));

    CRestoreSource source;
    EXPECT_EQ(source.Prepare(Entry(2, archive), "", 2, platform::SevenZip::Locate("")),
              EStatus::ArchiveFailed);
    // The reason is the system's own text for a full device, not a generic archive failure.
    EXPECT_EQ(source.ErrorText(), "No space left on device");
}
