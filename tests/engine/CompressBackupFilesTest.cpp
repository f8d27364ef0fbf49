// Compression of a run's dump files: gzip per file, an archive per file, one archive per run.

#include "engine/backup/CompressBackupFiles.h"
#include "engine/restore/UnpackedSqlFile.h"
#include "model/Globals.h"
#include "platform/FolderBelow.h"
#include "platform/SevenZip.h"
#include "support/Process.h"
#include "support/ScopedUmask.h"
#include "support/SmallFilesystem.h"
#include "support/TaskLogLines.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using platform::DateTime;
using testsupport::FolderEntries;
using testsupport::ReadWholeFile;
using testsupport::RunProcess;
using testsupport::TaskLogLines;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The run time passed to every single-archive call. It gives the "_20240501_093000" part of the
// archive's name.
const DateTime kRunTime = DateTime::FromParts(2024, 5, 1, 9, 30, 0);

// Three dump files a.sql, b.sql, c.sql in the folder, their paths in creation order.
std::vector<std::string> ThreeFiles(const TempFolder& dir) {
    // Each file is a header line plus 5000 copies of its own letter, so the dumps compress well
    // and each has different contents.
    std::vector<std::string> files;
    for (std::string name : {"a", "b", "c"}) {
        files.push_back(dir.File(name + ".sql"));
        WriteWholeFile(files.back(), "-- dump " + name + "\n" + std::string(5000, name[0]));
    }
    return files;
}

// The bare file names of the paths, so that expectations do not depend on the temporary folder's
// location.
Lines Names(const std::vector<std::string>& paths) {
    Lines names;
    for (const auto& p : paths)
        names.push_back(fs::path(p).filename().string());
    return names;
}

std::string SevenZipProgram() {
    // The archiver as platform::SevenZip::Locate finds it when given an empty string. The tests
    // use it to unpack and test what the code wrote.
    return platform::SevenZip::Locate("");
}

// Unpacks with the standard archiver into a new folder; the names and contents found there.
std::map<std::string, std::string> Unpack(const std::string& archive, const std::string& password) {
    TempFolder out;
    std::vector<std::string> args = {SevenZipProgram(), "x", "-y", "-o" + out.Folder()};
    args.push_back("-p" + password);
    args.push_back(archive);
    // A failed unpack is reported with the archiver's output, and whatever was unpacked is still
    // returned.
    auto r = RunProcess(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::map<std::string, std::string> files;
    // Only the top level of the output folder is read. Each bare name maps to its whole contents,
    // so the result compares directly with the expected map.
    for (const auto& e : fs::directory_iterator(out.Path()))
        files[e.path().filename().string()] = ReadWholeFile(e.path().string());
    return files;
}

// The folder, open, as a run hands its private folder to the compression.
platform::FolderHandle Folder(const std::string& folder) {
    // The descriptor from OpenFolderBelow is wrapped in a FolderHandle. Callers write
    // Folder(...).Fd() inside the call, and the temporary handle lives until the end of that full
    // expression.
    return platform::FolderHandle(platform::OpenFolderBelow(folder, ""));
}

// Points the program folder at a folder of the test's own for as long as it lives.
class ProgramFolder {
public:
    // The old value is saved first so that the destructor puts it back, also when an ASSERT leaves
    // the test early.
    explicit ProgramFolder(const std::string& folder) : m_saved(g_strProgramFolder) {
        g_strProgramFolder = folder;
    }
    ~ProgramFolder() { g_strProgramFolder = m_saved; }

private:
    std::string m_saved;
};

// Hides the archiver on PATH for as long as it lives.
class NoPath {
public:
    // An unset PATH is saved as an empty string, and the destructor sets PATH back to the saved
    // text.
    NoPath() : m_saved(std::getenv("PATH") ? std::getenv("PATH") : "") { setenv("PATH", "/nonexistent", 1); }
    ~NoPath() { setenv("PATH", m_saved.c_str(), 1); }

private:
    std::string m_saved;
};

} // namespace

TEST(GzipBackupFiles, CompressesEachFileAndKeepsTheOneThatFails) {
    TempFolder dir;
    auto files = ThreeFiles(dir);
    // The original text of a.sql, kept to compare with what gzip gives back.
    const std::string original = ReadWholeFile(files[0]);
    // Removing b.sql makes its compression fail while a and c succeed on either side of it.
    fs::remove(files[1]);
    CTaskItem task;
    SBackupOptions options;
    bool failed = false;
    GzipBackupFiles(Folder(dir.Folder()).Fd(), files, task, options, failed);
    // The paths in files are rewritten in place to the .gz names. The failed entry keeps its name,
    // and the compressed originals are gone from the folder.
    EXPECT_EQ(Names(files), (Lines{"a.sql.gz", "b.sql", "c.sql.gz"}));
    EXPECT_EQ(FolderEntries(dir.Path()), (Lines{"a.sql.gz", "c.sql.gz"}));
    EXPECT_TRUE(failed);
    // The failed file gets its own line, starting with 2 and carrying error number 103 and its
    // path. The closing count includes only the two that worked.
    EXPECT_EQ(TaskLogLines(task),
              (Lines{"0 Compressing 3 SQL backup files...",
                     "2 Failed to compress the SQL file! Error No: 103, File: " + dir.File("b.sql"),
                     "0 Successfully compressed 2 SQL backup files."}));
    // The system gzip decompresses the .gz back to the exact original bytes.
    EXPECT_EQ(RunProcess({"gzip", "-dc", files[0]}).output, original);
}

// A stop during the compression is logged as such, not as a failure.
TEST(GzipBackupFiles, AStopIsLoggedAsStopped) {
    TempFolder dir;
    auto files = ThreeFiles(dir);
    CTaskItem task;
    bool failed = false;
    // The stop callback answers true from the start, so the files keep their names and the log
    // shows Stopped where the closing count would be.
    GzipBackupFiles(Folder(dir.Folder()).Fd(), files, task, SBackupOptions(), failed, [] { return true; });
    EXPECT_EQ(TaskLogLines(task), (Lines{"0 Compressing 3 SQL backup files...", "1 Stopped!"}));
    EXPECT_EQ(Names(files), (Lines{"a.sql", "b.sql", "c.sql"}));
}

// The count in the log lines takes the singular for one file.
TEST(GzipBackupFiles, LogLinesCountOneFileInTheSingular) {
    TempFolder dir;
    std::vector<std::string> files = {dir.File("only.sql")};
    WriteWholeFile(files[0], "-- dump\n");
    CTaskItem task;
    bool failed = false;
    // With a single file, both the opening and the closing line say "file", not "files".
    GzipBackupFiles(Folder(dir.Folder()).Fd(), files, task, SBackupOptions(), failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(TaskLogLines(task),
              (Lines{"0 Compressing 1 SQL backup file...", "0 Successfully compressed 1 SQL backup file."}));
}

TEST(GzipBackupFiles, BadLevelFailsEveryFileAndDeletesNothing) {
    // Levels 0 and 10 lie just below 1 and just above 9, the levels the last test uses. Each is
    // refused: every file fails, none is renamed or deleted, and the count is 0.
    for (int level : {0, 10}) {
        TempFolder dir;
        auto files = ThreeFiles(dir);
        CTaskItem task;
        SBackupOptions options;
        options.COMPRESSION_LEVEL = level;
        bool failed = false;
        GzipBackupFiles(Folder(dir.Folder()).Fd(), files, task, options, failed);
        EXPECT_TRUE(failed);
        EXPECT_EQ(Names(files), (Lines{"a.sql", "b.sql", "c.sql"}));
        EXPECT_EQ(FolderEntries(dir.Path()), (Lines{"a.sql", "b.sql", "c.sql"}));
        EXPECT_EQ(TaskLogLines(task).back(), "0 Successfully compressed 0 SQL backup files.");
    }
}

TEST(ZipEachBackupFile, ArchivesEachFileInTheFormatWithThePassword) {
    struct Case {
        std::uint8_t format;
        std::string password, extension;
    } cases[] = {{ArchiveFormat::SevenZip, "", ".7z"},
                 {ArchiveFormat::Zip, "", ".zip"},
                 {ArchiveFormat::SevenZip, "pass word", ".7z"},
                 {ArchiveFormat::Zip, "s3cret", ".zip"},
                 {0, "", ".7z"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension + " " + c.password);
        TempFolder dir;
        auto files = ThreeFiles(dir);
        const std::string original = ReadWholeFile(files[2]);
        CTaskItem task;
        SBackupOptions options;
        options.COMPRESSION = Compression::Archive;
        options.COMPRESSION_FORMAT = c.format;
        options.ZIP_PASSWORD = c.password;
        bool failed = false;
        // The same folder descriptor and list as for gzip; only the options pick an archive per
        // file.
        ZipEachBackupFile(Folder(dir.Folder()).Fd(), files, task, options, failed);
        EXPECT_FALSE(failed);
        // Each archive is named after its file plus the format's extension and takes the file's
        // place in the folder.
        Lines expected = {"a.sql" + c.extension, "b.sql" + c.extension, "c.sql" + c.extension};
        EXPECT_EQ(Names(files), expected);
        EXPECT_EQ(FolderEntries(dir.Path()), expected);
        EXPECT_EQ(TaskLogLines(task), (Lines{"0 Compressing 3 SQL backup files...",
                                             "0 Successfully compressed 3 SQL backup files."}));
        // Each archive holds only its own file, under the bare name; c.sql.7z holds c.sql and
        // nothing else.
        auto unpacked = Unpack(files[2], c.password);
        EXPECT_EQ(unpacked, (std::map<std::string, std::string>{{"c.sql", original}}));
        if (!c.password.empty()) {
            // With a password set, testing the archive with a different password must fail, which
            // shows the contents are locked with it.
            EXPECT_NE(RunProcess({SevenZipProgram(), "t", "-pwrong", files[2]}).exitCode, 0);
        }
    }
}

TEST(ZipEachBackupFile, WithoutTheArchiverEveryFileStays) {
    TempFolder dir, program;
    // The program folder points at an empty folder, and PATH points nowhere, so no archiver can be
    // found in either place.
    ProgramFolder folder(program.Folder());
    NoPath noPath;
    auto files = ThreeFiles(dir);
    CTaskItem task;
    SBackupOptions options;
    bool failed = false;
    ZipEachBackupFile(Folder(dir.Folder()).Fd(), files, task, options, failed);
    EXPECT_TRUE(failed);
    const std::string missing = " (the archiver 7z was not found)";
    EXPECT_EQ(Names(files), (Lines{"a.sql", "b.sql", "c.sql"}));
    EXPECT_EQ(FolderEntries(dir.Path()), (Lines{"a.sql", "b.sql", "c.sql"}));
    // Each file fails on its own with the not-found reason. The originals stay under their names,
    // and the count is 0.
    EXPECT_EQ(TaskLogLines(task), (Lines{"0 Compressing 3 SQL backup files...",
                                         "2 Failed to compress the SQL file! File: " + files[0] + missing,
                                         "2 Failed to compress the SQL file! File: " + files[1] + missing,
                                         "2 Failed to compress the SQL file! File: " + files[2] + missing,
                                         "0 Successfully compressed 0 SQL backup files."}));
}

TEST(ZipEachBackupFile, AnArchiverErrorFailsEvenWhenAnOldArchiveIsThere) {
    TempFolder dir, program;
    ProgramFolder folder(program.Folder());
    // An archiver that writes something and reports a fatal error.
    WriteWholeFile(program.File("7z"),
                   "#!/bin/sh\neval archive=\\${$(($# - 1))}\necho junk > \"$archive\"\nexit 2\n");
    ::chmod(program.File("7z").c_str(), 0755);
    // The fake archiver writes junk to its argument before the last one and exits with 2.
    std::vector<std::string> files = {dir.File("fixed.sql")};
    WriteWholeFile(files[0], "new dump");
    // An archive from an earlier run already holds the target name, so its mere presence must not
    // be taken for success.
    WriteWholeFile(dir.File("fixed.sql.7z"), "archive of an earlier run");
    CTaskItem task;
    bool failed = false;
    ZipEachBackupFile(Folder(dir.Folder()).Fd(), files, task, SBackupOptions(), failed);
    EXPECT_TRUE(failed);
    // files still names the dump, not the archive, because the archiver's exit code marked the
    // failure.
    EXPECT_EQ(files, std::vector<std::string>{dir.File("fixed.sql")});
    EXPECT_EQ(ReadWholeFile(dir.File("fixed.sql")), "new dump");
    EXPECT_EQ(ReadWholeFile(dir.File("fixed.sql.7z")), "archive of an earlier run");
    // Only the dump and the untouched earlier archive remain, so whatever the failed archiver
    // wrote was removed.
    EXPECT_EQ(FolderEntries(dir.Path()), (Lines{"fixed.sql", "fixed.sql.7z"}));
}

TEST(ZipBackupFilesToArchive, OneArchiveNamedAfterTheTaskAndTheRun) {
    struct Case {
        std::uint8_t format;
        std::string taskName, password, archive;
    } cases[] = {
        {ArchiveFormat::SevenZip, "Nightly", "", "Nightly_20240501_093000.7z"},
        {ArchiveFormat::Zip, "Nightly", "pw", "Nightly_20240501_093000.zip"},
        {ArchiveFormat::SevenZip, "../a/b: c", "pw", "..ab c_20240501_093000.7z"},
    };
    // The archive's name is the task name without slashes or colons, then the run time, then the
    // extension: "../a/b: c" becomes "..ab c_20240501_093000.7z".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        TempFolder dir;
        auto files = ThreeFiles(dir);
        std::map<std::string, std::string> originals;
        for (const auto& f : files)
            originals[fs::path(f).filename().string()] = ReadWholeFile(f);
        CTaskItem task;
        task.SetTaskName(c.taskName);
        SBackupOptions options;
        options.COMPRESSION_FORMAT = c.format;
        options.ZIP_PASSWORD = c.password;
        bool failed = false;
        ZipBackupFilesToArchive(Folder(dir.Folder()).Fd(), files, task, options, kRunTime, failed);
        EXPECT_FALSE(failed);
        // The three dump paths are replaced by the single archive path, and only the archive
        // remains in the folder.
        EXPECT_EQ(files, std::vector<std::string>{dir.File(c.archive)});
        EXPECT_EQ(FolderEntries(dir.Path()), Lines{c.archive});
        EXPECT_EQ(TaskLogLines(task), (Lines{"0 Compressing 3 SQL backup files...",
                                             "0 Successfully compressed the SQL backup files."}));
        // Unpacking gives back every dump under its bare name with its exact contents.
        EXPECT_EQ(Unpack(files[0], c.password), originals);
    }
}

// The archive lists its files by name; the times it keeps give a restore the order the run wrote
// them in, also where the files were written within one tick of the clock.
TEST(ZipBackupFilesToArchive, TheArchiveKeepsTheOrderTheFilesWereWrittenIn) {
    for (const std::uint8_t format : {ArchiveFormat::SevenZip, ArchiveFormat::Zip}) {
        SCOPED_TRACE(std::to_string(format));
        TempFolder dir;
        // The views come in reverse alphabetical order after t.sql, so neither sorting by name nor
        // archive order by name gives the write order back.
        const Lines written = {"t.sql", "z_base.sql_view.sql", "m_mid.sql_view.sql", "a_top.sql_view.sql"};
        std::vector<std::string> files;
        for (const std::string& name : written) {
            files.push_back(dir.File(name));
            WriteWholeFile(files.back(), "-- " + name + "\n");
            // Every file gets the same fixed modification time, with the access time left alone by
            // UTIME_OMIT, so that distinct times cannot be what gives the order back.
            const timespec sameTime[2] = {{0, UTIME_OMIT}, {1714555800, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, files.back().c_str(), sameTime, 0), 0);
        }
        CTaskItem task;
        task.SetTaskName("Nightly");
        SBackupOptions options;
        options.COMPRESSION_FORMAT = format;
        options.ZIP_PASSWORD = "pw";
        bool failed = false;
        ZipBackupFilesToArchive(Folder(dir.Folder()).Fd(), files, task, options, kRunTime, failed);
        ASSERT_FALSE(failed);

        TempFolder out;
        // -ppw unpacks with the task's password into a fresh folder.
        ASSERT_EQ(RunProcess({SevenZipProgram(), "x", "-y", "-ppw", "-o" + out.Folder(), files[0]}).exitCode,
                  0);
        std::string problem;
        // Given the archive's base name, FindUnpackedSqlFiles must list the files in the order
        // they were written and report no problem.
        EXPECT_EQ(FindUnpackedSqlFiles(Folder(out.Folder()).Fd(), "Nightly_20240501_093000", problem),
                  written);
        EXPECT_EQ(problem, "");
    }
}

TEST(ZipBackupFilesToArchive, FailureKeepsEveryFile) {
    TempFolder dir, program;
    ProgramFolder folder(program.Folder());
    NoPath noPath;
    // A copy of the three paths, to show that the list comes back unchanged after the failure.
    auto files = ThreeFiles(dir);
    auto before = files;
    CTaskItem task;
    bool failed = false;
    ZipBackupFilesToArchive(Folder(dir.Folder()).Fd(), files, task, SBackupOptions(), kRunTime, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(files, before);
    EXPECT_EQ(FolderEntries(dir.Path()), (Lines{"a.sql", "b.sql", "c.sql"}));
    // A single failure line carries the not-found reason, and no closing count follows it.
    EXPECT_EQ(TaskLogLines(task), (Lines{"0 Compressing 3 SQL backup files...",
                                         "2 Failed to compress the SQL files to a single ZIP archive! (the "
                                         "archiver 7z was not found)"}));
}

// A file that fails to compress stays, and its failure line names it in the folder it is kept in
// (a run compresses in a private folder that goes with the run), by the name it has there.
TEST(CompressBackupFiles, AFailureNamesTheFileWhereItIsKept) {
    TempFolder dir, program;
    ProgramFolder programFolder(program.Folder());
    NoPath noPath;
    // A folder name other than dir. The failure line must print it with the file's bare name
    // instead of the path under dir.
    const std::string kept = "/backups/nightly/";
    SBackupOptions badLevel;
    // Level 0 makes gzip fail on its own terms, while the empty program folder and PATH make the
    // archiver case fail.
    badLevel.COMPRESSION_LEVEL = 0;
    struct Case {
        const char* name;
        // Each case calls a compression with an empty stop callback and the kept folder passed
        // last.
        std::function<void(int, std::vector<std::string>&, CTaskItem&, bool&)> compress;
        std::string line;
    } cases[] = {
        {"gzip",
         [&](int folder, std::vector<std::string>& files, CTaskItem& task, bool& failed) {
             GzipBackupFiles(folder, files, task, badLevel, failed, {}, kept);
         },
         "2 Failed to compress the SQL file! Error No: 102, File: " + kept + "a.sql"},
        {"archive of each file",
         [&](int folder, std::vector<std::string>& files, CTaskItem& task, bool& failed) {
             ZipEachBackupFile(folder, files, task, SBackupOptions(), failed, {}, kept);
         },
         "2 Failed to compress the SQL file! File: " + kept + "a.sql (the archiver 7z was not found)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> files{dir.File("a.sql")};
        WriteWholeFile(files[0], "-- dump\n");
        CTaskItem task;
        bool failed = false;
        c.compress(Folder(dir.Folder()).Fd(), files, task, failed);
        EXPECT_TRUE(failed);
        // files still holds the path under dir; only the logged path differs.
        EXPECT_EQ(files, std::vector<std::string>{dir.File("a.sql")});
        EXPECT_EQ(TaskLogLines(task), (Lines{"0 Compressing 1 SQL backup file...", c.line,
                                             "0 Successfully compressed 0 SQL backup files."}));
    }
}

// A full disk fails the compression with the system's reason, with gzip as with the archiver
// (each file or all in one archive); the dump stays.
TEST(CompressBackupFiles, AFullDiskNamesTheSystemsReason) {
    // Builds the three lines of a one-file failure; only the middle line differs between the
    // cases.
    const auto eachFile = [](const std::string& failure) {
        return Lines{"0 Compressing 1 SQL backup file...", failure,
                     "0 Successfully compressed 0 SQL backup files."};
    };
    struct Case {
        std::string name;
        std::function<void(int, std::vector<std::string>&, CTaskItem&, bool&)> compress;
        std::function<Lines(const std::string& file)> lines;
    } cases[] = {
        {"gzip",
         [](int folder, std::vector<std::string>& files, CTaskItem& task, bool& failed) {
             GzipBackupFiles(folder, files, task, SBackupOptions(), failed);
         },
         [&](const std::string& file) {
             return eachFile("2 Failed to compress the SQL file! Error No: 106, File: " + file +
                             " (No space left on device)");
         }},
        {"archive of each file",
         [](int folder, std::vector<std::string>& files, CTaskItem& task, bool& failed) {
             ZipEachBackupFile(folder, files, task, SBackupOptions(), failed);
         },
         [&](const std::string& file) {
             return eachFile("2 Failed to compress the SQL file! File: " + file +
                             " (No space left on device)");
         }},
        {"one archive",
         [](int folder, std::vector<std::string>& files, CTaskItem& task, bool& failed) {
             ZipBackupFilesToArchive(folder, files, task, SBackupOptions(), kRunTime, failed);
         },
         [](const std::string&) {
             return Lines{
                 "0 Compressing 1 SQL backup file...",
                 "2 Failed to compress the SQL files to a single ZIP archive! (No space left on device)"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh 256 KiB tmpfs. 180 KiB of incompressible bytes leaves too little
        // room for a compressed copy beside the dump, so the write runs out of space.
        testsupport::SmallFilesystem small(256 * 1024);
        if (!small.Mounted())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
        const std::string file = small.Folder() + "big.sql";
        WriteWholeFile(file, testsupport::IncompressibleBytes(180 * 1024));
        std::vector<std::string> files{file};
        CTaskItem task;
        bool failed = false;
        c.compress(Folder(small.Folder()).Fd(), files, task, failed);
        EXPECT_TRUE(failed);
        // The system's text for a full disk closes the failure line; the gzip line also carries
        // error number 106.
        EXPECT_EQ(TaskLogLines(task), c.lines(file));
        // The partly written output is removed, and only the dump remains.
        EXPECT_EQ(FolderEntries(small.Folder()), Lines{"big.sql"});
    }
}

// Every compression packs at the task's level into files private to the user.
TEST(CompressBackupFiles, EveryCompressionUsesTheLevelAndWritesPrivateFiles) {
    TempFolder program;
    ProgramFolder programFolder(program.Folder());
    // The real archiver behind a stand-in that records its arguments.
    WriteWholeFile(program.File("7z"), "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + program.File("args") +
                                           "'\nexec '" + SevenZipProgram() + "' \"$@\"\n");
    ::chmod(program.File("7z").c_str(), 0755);
    using Compress = void (*)(int, std::vector<std::string>&, CTaskItem&, const SBackupOptions&, bool&);
    // Compress is a plain function pointer; the case lambdas capture nothing, so they convert to
    // it.
    struct Case {
        const char* name;
        std::uint8_t format;
        Compress compress;
    } cases[] = {
        {"gzip", ArchiveFormat::SevenZip,
         [](int folder, std::vector<std::string>& files, CTaskItem& task, const SBackupOptions& options,
            bool& failed) { GzipBackupFiles(folder, files, task, options, failed); }},
        {"7z each", ArchiveFormat::SevenZip,
         [](int folder, std::vector<std::string>& files, CTaskItem& task, const SBackupOptions& options,
            bool& failed) { ZipEachBackupFile(folder, files, task, options, failed); }},
        {"zip in one", ArchiveFormat::Zip,
         [](int folder, std::vector<std::string>& files, CTaskItem& task, const SBackupOptions& options,
            bool& failed) { ZipBackupFilesToArchive(folder, files, task, options, kRunTime, failed); }},
    };
    // A umask of 022 would leave new files readable by others, so a result of 0600 shows that the
    // code sets the mode itself.
    testsupport::ScopedUmask mask(022);
    for (const Case& c : cases) {
        for (int level : {1, 9}) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            TempFolder dir;
            auto files = ThreeFiles(dir);
            // The args log is removed before each call so that it holds only that call's
            // arguments, appended by the wrapper script.
            fs::remove(program.File("args"));
            CTaskItem task;
            SBackupOptions options;
            options.COMPRESSION_FORMAT = c.format;
            options.COMPRESSION_LEVEL = level;
            bool failed = false;
            c.compress(Folder(dir.Folder()).Fd(), files, task, options, failed);
            EXPECT_FALSE(failed) << testing::PrintToString(TaskLogLines(task));
            for (const std::string& file : files) {
                struct stat info {};
                ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
                // Every output, whether .gz or an archive, must end up with mode 0600.
                EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
            }
            // The gzip case does not run the archiver, so its level is read from the header
            // instead of from the recorded arguments.
            if (std::string(c.name) == "gzip") {
                // The gzip header's flag byte tells the fastest (4) and the best (2) compression.
                EXPECT_EQ(ReadWholeFile(files[0])[8], level == 1 ? 4 : 2);
                continue;
            }
            const std::string args = ReadWholeFile(program.File("args"));
            // The archiver must get -mx and the level as one whole argument, such as "-mx9" on a
            // line of its own.
            EXPECT_NE(args.find("-mx" + std::to_string(level) + "\n"), std::string::npos) << args;
        }
    }
}
