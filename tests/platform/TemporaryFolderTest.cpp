#include "platform/TemporaryFolder.h"
#include "support/ArchiveFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::TemporaryFolder;

TEST(TemporaryFolder, PrivateUniqueAndRemovedWithItsContents) {
    testsupport::TempFolder dir;
    testsupport::WriteWholeFile(dir.File("outside.sql"), "keep");
    std::string kept;
    {
        TemporaryFolder a, b;
        ASSERT_TRUE(a.Create({dir.Folder()}, ".unpack-"));
        ASSERT_TRUE(b.Create({dir.Folder()}, ".unpack-"));
        EXPECT_NE(a.Folder(), b.Folder());
        EXPECT_EQ(a.Folder().rfind(dir.Folder() + ".unpack-", 0), 0u) << a.Folder();
        EXPECT_EQ(a.Folder().back(), '/');
        EXPECT_EQ(fs::status(a.Folder()).permissions() & fs::perms::all, fs::perms::owner_all);

        fs::create_directories(a.Folder() + "sub");
        testsupport::WriteWholeFile(a.Folder() + "sub/x.sql", "x");
        // A link inside leads outside: removing the folder must not follow it.
        fs::create_symlink(dir.File("outside.sql"), a.Folder() + "link.sql");
        fs::create_directory_symlink(dir.Path(), a.Folder() + "dirlink");
        kept = a.Folder();
    }
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(testsupport::ReadWholeFile(dir.File("outside.sql")), "keep");
}

TEST(TemporaryFolder, FallsBackToTheNextParent) {
    TemporaryFolder t;
    EXPECT_FALSE(t.Create({"/nonexistent/folder"}, "x-"));
    EXPECT_TRUE(t.Folder().empty());
    ASSERT_TRUE(t.Create({"/nonexistent/folder", ""}, "dorvane-test-"));
    EXPECT_EQ(t.Folder().rfind(fs::temp_directory_path().string(), 0), 0u);
    EXPECT_TRUE(fs::is_directory(t.Folder()));
    std::string first = t.Folder();
    ASSERT_TRUE(t.Create({""}, "dorvane-test-"));
    EXPECT_FALSE(fs::exists(first)) << "a second Create removes the first folder";
}

namespace {

// A process id that no process has now: a child's that has ended and was reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A helper process that holds a temporary folder of the prefix in the parent until it is told to
// end; Kill ends it without letting it clean up, as a killed program would.
class FolderHolder {
public:
    FolderHolder(const std::string& parent, const std::string& prefix) {
        int toChild[2], toParent[2];
        EXPECT_EQ(::pipe(toChild), 0);
        EXPECT_EQ(::pipe(toParent), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            TemporaryFolder folder;
            const bool made = folder.Create({parent}, prefix);
            const std::string name = made ? folder.Folder() : "";
            (void)!::write(toParent[1], name.c_str(), name.size() + 1);
            char byte;
            (void)!::read(toChild[0], &byte, 1);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        m_release = toChild[1];
        char c;
        while (::read(toParent[0], &c, 1) == 1 && c != '\0')
            m_folder += c;
        ::close(toParent[0]);
    }
    ~FolderHolder() { Kill(); }
    const std::string& Folder() const { return m_folder; }
    void Kill() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        ::close(m_release);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    std::string m_folder;
};

} // namespace

// The folders that killed processes left behind go when the next folder of the prefix is made in
// that parent; a folder in use, another prefix's, a link or a user's folder of another form stays.
TEST(TemporaryFolder, TheNextFolderRemovesOnlyAbandonedFolders) {
    testsupport::TempFolder dir;
    FolderHolder killed(dir.Folder(), ".work-"), live(dir.Folder(), ".work-"), other(dir.Folder(), ".other-");
    ASSERT_FALSE(killed.Folder().empty());
    ASSERT_FALSE(live.Folder().empty());
    const std::string killedName = fs::path(killed.Folder()).parent_path().filename().string();
    EXPECT_EQ(killedName.rfind(".work-", 0), 0u) << killedName;
    testsupport::WriteWholeFile(killed.Folder() + "unpacked.sql", "half a file");
    killed.Kill();
    other.Kill();
    ASSERT_TRUE(fs::exists(killed.Folder()));

    const std::string gone = std::to_string(EndedProcess());
    fs::create_directory(dir.Path() / (".work-" + gone + "-abcDE9"));  // abandoned, never locked
    fs::create_directory(dir.Path() / (".work-" + gone + "-notes"));   // a user's folder
    fs::create_directory(dir.Path() / (".work-" + gone + "-abcdefg")); // not of the form
    fs::create_directory(dir.Path() / ".work-keep");
    fs::create_directory(dir.Path() / "target");
    testsupport::WriteWholeFile(dir.File("target/data.sql"), "kept");
    fs::create_directory_symlink(dir.Path() / "target", dir.Path() / (".work-" + gone + "-LINK00"));

    const std::set<std::string> before = testsupport::NamesIn(dir.Folder());
    TemporaryFolder next;
    ASSERT_TRUE(next.Create({dir.Folder()}, ".work-"));
    std::set<std::string> expected = before;
    expected.erase(killedName);
    expected.erase(".work-" + gone + "-abcDE9");
    expected.insert(fs::path(next.Folder()).parent_path().filename().string());
    EXPECT_EQ(testsupport::NamesIn(dir.Folder()), expected);
    EXPECT_TRUE(fs::exists(live.Folder())) << "in use";
    EXPECT_TRUE(fs::exists(other.Folder())) << "another prefix";
    EXPECT_EQ(testsupport::ReadWholeFile(dir.File("target/data.sql")), "kept");
}
