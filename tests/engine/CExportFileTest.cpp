#include "engine/export/CExportFile.h"
#include "support/ScopedUmask.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;

TEST(CExportFile, AppendsWholePiecesAndEmptiesAnExistingFile) {
    TempFolder folder;
    const std::string path = folder.File("t.csv");
    testsupport::WriteWholeFile(path, "old contents that must go");
    CExportFile file;
    ASSERT_TRUE(file.Open(path));
    std::string big(300 * 1024, 'x'); // larger than the buffer
    EXPECT_TRUE(file.Append("a\r\n"));
    EXPECT_TRUE(file.Append(big));
    EXPECT_TRUE(file.Append("b\r\n"));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadWholeFile(path), "a\r\n" + big + "b\r\n");
    EXPECT_FALSE(file.Append("c")) << "closed";
    EXPECT_FALSE(file.Close());
}

// Exports hold database contents (a column of passwords, say): a new file and an older file that
// is emptied are both private to the user, whatever the umask.
TEST(CExportFile, TheFileIsPrivateToTheUser) {
    TempFolder folder;
    testsupport::ScopedUmask mask(022);
    for (bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "an older file" : "a new file");
        const std::string path = folder.File(existed ? "old.csv" : "new.csv");
        if (existed) {
            testsupport::WriteWholeFile(path, "older export");
            ::chmod(path.c_str(), 0644);
        }
        CExportFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_TRUE(file.Append("'password'\r\n"));
        EXPECT_TRUE(file.Close());
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST(CExportFile, CannotOpenInAMissingFolderOrTwice) {
    TempFolder folder;
    CExportFile file, second;
    EXPECT_FALSE(file.Open(folder.File("missing/t.csv")));
    ASSERT_TRUE(file.Open(folder.File("t.csv")));
    EXPECT_FALSE(second.Open(folder.File("t.csv"))) << "the file is held without sharing";
}

// A file that cannot grow (the process's file-size limit stands in for a full disk) makes the
// appends or the close fail, and the failure stays.
TEST(CExportFile, AFailedWriteIsReported) {
    TempFolder folder;
    const std::string path = folder.File("t.csv");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        CExportFile file;
        if (!file.Open(path))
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
}
