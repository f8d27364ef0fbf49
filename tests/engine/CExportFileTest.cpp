#include "engine/export/CExportFile.h"
#include "platform/FolderBelow.h"
#include "support/ArchiveFiles.h"
#include "support/ScopedUmask.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;

namespace {

// The folder, open as an export run keeps its export folder.
platform::FolderHandle Opened(const std::string& folder) {
    return platform::FolderHandle(platform::OpenFolderBelow(folder, ""));
}

} // namespace

// The file is written aside: until it is closed the previous file keeps its contents; the close
// puts the whole new file in its place and leaves nothing else.
TEST(CExportFile, AppendsWholePiecesAndReplacesAnExistingFileWhenClosed) {
    TempFolder folder;
    const platform::FolderHandle opened = Opened(folder.Folder());
    const std::string path = folder.File("t.csv");
    testsupport::WriteWholeFile(path, "old contents that must go");
    CExportFile file;
    ASSERT_TRUE(file.Open(opened.Fd(), path));
    std::string big(300 * 1024, 'x'); // larger than the buffer
    EXPECT_TRUE(file.Append("a\r\n"));
    EXPECT_TRUE(file.Append(big));
    EXPECT_TRUE(file.Append("b\r\n"));
    EXPECT_EQ(ReadWholeFile(path), "old contents that must go");
    EXPECT_EQ(testsupport::NamesIn(folder.Folder()).size(), 2u) << "the new file beside the old one";
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadWholeFile(path), "a\r\n" + big + "b\r\n");
    EXPECT_EQ(testsupport::NamesIn(folder.Folder()), std::set<std::string>{"t.csv"});
    EXPECT_FALSE(file.Append("c")) << "closed";
    EXPECT_FALSE(file.Close());
}

// A file given up, by Discard or by going out of scope unclosed (a stopped run), leaves the
// previous file as it was and nothing else; so does a link at the path, which is never followed.
TEST(CExportFile, AFileGivenUpLeavesThePreviousOne) {
    TempFolder folder, elsewhere;
    const platform::FolderHandle opened = Opened(folder.Folder());
    const std::string path = folder.File("t.csv");
    testsupport::WriteWholeFile(path, "previous");
    const std::string target = elsewhere.File("target");
    testsupport::WriteWholeFile(target, "not ours");
    const std::string link = folder.File("link.csv");
    std::filesystem::create_symlink(target, link);
    for (bool discard : {true, false}) {
        SCOPED_TRACE(discard ? "discarded" : "out of scope");
        {
            CExportFile file;
            ASSERT_TRUE(file.Open(opened.Fd(), path));
            EXPECT_TRUE(file.Append(std::string(400 * 1024, 'n')));
            if (discard)
                file.Discard();
        }
        EXPECT_EQ(ReadWholeFile(path), "previous");
        EXPECT_EQ(testsupport::NamesIn(folder.Folder()), (std::set<std::string>{"link.csv", "t.csv"}));
    }
    CExportFile file;
    ASSERT_TRUE(file.Open(opened.Fd(), link));
    EXPECT_TRUE(file.Append("new"));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadWholeFile(target), "not ours");
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << "the link itself was replaced";
    EXPECT_EQ(ReadWholeFile(link), "new");
}

// Exports hold database contents (a column of passwords, say): a new file and an older file that
// is emptied are both private to the user, whatever the umask.
TEST(CExportFile, TheFileIsPrivateToTheUser) {
    TempFolder folder;
    const platform::FolderHandle opened = Opened(folder.Folder());
    testsupport::ScopedUmask mask(022);
    for (bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "an older file" : "a new file");
        const std::string path = folder.File(existed ? "old.csv" : "new.csv");
        if (existed) {
            testsupport::WriteWholeFile(path, "older export");
            ::chmod(path.c_str(), 0644);
        }
        CExportFile file;
        ASSERT_TRUE(file.Open(opened.Fd(), path));
        EXPECT_TRUE(file.Append("'password'\r\n"));
        EXPECT_TRUE(file.Close());
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// Two files for one path (two tasks exporting one table) are written apart; each close puts a whole
// file in place.
TEST(CExportFile, CannotOpenInAMissingFolderAndTwoFilesForOnePathStayApart) {
    TempFolder folder;
    const platform::FolderHandle opened = Opened(folder.Folder());
    CExportFile file, second;
    EXPECT_FALSE(file.Open(Opened(folder.File("missing")).Fd(), folder.File("missing/t.csv")));
    ASSERT_TRUE(file.Open(opened.Fd(), folder.File("t.csv")));
    ASSERT_TRUE(second.Open(opened.Fd(), folder.File("t.csv")));
    EXPECT_TRUE(file.Append("first"));
    EXPECT_TRUE(second.Append("second"));
    EXPECT_TRUE(second.Close());
    EXPECT_EQ(ReadWholeFile(folder.File("t.csv")), "second");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadWholeFile(folder.File("t.csv")), "first");
}

// A file that cannot grow (the process's file-size limit stands in for a full disk) makes the
// appends or the close fail, and the failure stays; the previous file is left as it was and
// nothing else.
TEST(CExportFile, AFailedWriteIsReported) {
    TempFolder folder;
    const platform::FolderHandle opened = Opened(folder.Folder());
    const std::string path = folder.File("t.csv");
    testsupport::WriteWholeFile(path, "previous");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        CExportFile file;
        if (!file.Open(opened.Fd(), path))
            _exit(10);
        bool appended = true;
        for (int i = 0; i < 1000 && appended; ++i)
            appended = file.Append(std::string(1000, 'x'));
        bool closed = file.Close();
        _exit(!appended && !closed && file.HasFailed() ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadWholeFile(path), "previous");
    EXPECT_EQ(testsupport::NamesIn(folder.Folder()), std::set<std::string>{"t.csv"});
}
