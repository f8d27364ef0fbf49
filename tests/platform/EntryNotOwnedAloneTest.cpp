// What a data folder holds is judged as the folder is: the first entry, at any depth, of another
// owner or that another account may write is named. Links are judged by their owner and followed
// never, FIFOs are looked at and never opened, and the walk keeps one descriptor per level.

#include "platform/EntryNotOwnedAlone.h"
#include "platform/FolderBelow.h"
#include "support/AccessLists.h"
#include "support/AnotherAccount.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::OwnedFile;
using testsupport::OwnedFolder;

namespace {

// A numeric account id given to entries that the test makes for another owner.
constexpr uid_t kOtherAccount = 40006;
constexpr gid_t kTeam = 40008; // a group the system does not know: anyone may be in it

// Opens the folder with O_PATH, a handle for lookups that reads no contents, and judges it against
// the effective user id.
platform::EntryNotOwnedAlone Judge(const std::string& folder) {
    const platform::FolderHandle opened(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(opened.IsOpen()) << folder;
    return platform::FirstEntryNotOwnedAlone(opened.Fd(), ::geteuid());
}

} // namespace

TEST(EntryNotOwnedAlone, TheFirstEntryAnotherAccountOwnsOrMayWriteIsNamed) {
    // Giving entries to another account needs chown, which needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account's entries need root";
    testsupport::TempFolder root;
    const uid_t self = ::geteuid();
    const gid_t group = ::getegid();
    const struct {
        const char* what;
        std::function<bool(const std::string& folder)> fill;
        std::string named; // "" when every entry is the account's alone
    } cases[] = {
        {"nothing", [](const std::string&) { return true; }, ""},
        {"the account's files, folders, a FIFO and a link to root's secrets",
         [&](const std::string& folder) {
             const std::string logs = OwnedFolder(folder + "Logs", self, group, 0700);
             OwnedFile(logs + "a.log", self, group, 0600);
             // The account's own FIFO and a link pointing at a root-owned file both pass, because
             // the link is judged by its own owner and never followed.
             return ::mkfifo((folder + "fifo").c_str(), 0600) == 0 &&
                    ::symlink("/etc/shadow", (folder + "link").c_str()) == 0;
         },
         ""},
        {"another account's file two levels down",
         [&](const std::string& folder) {
             OwnedFolder(folder + "Data", self, group, 0700);
             // The entry two levels down belongs to another account, and the walk names it by its
             // path relative to the judged folder.
             OwnedFile(OwnedFolder(folder + "Data/db", self, group, 0700) + "x.sql", kOtherAccount, group,
                       0600);
             return true;
         },
         "Data/db/x.sql"},
        {"a file its group may write",
         [&](const std::string& folder) {
             // Mode 0660 with a group of unknown membership lets others write, even though the
             // file belongs to the account.
             return !OwnedFile(folder + "tasks_pro.tsk", self, kTeam, 0660).empty();
         },
         "tasks_pro.tsk"},
        {"a file every account may write",
         [&](const std::string& folder) {
             // Mode 0602 lets every account write.
             return !OwnedFile(folder + "opt_pro.dll", self, group, 0602).empty();
         },
         "opt_pro.dll"},
        {"a FIFO of another account's",
         [&](const std::string& folder) {
             return ::mkfifo((folder + "fifo").c_str(), 0600) == 0 &&
                    ::chown((folder + "fifo").c_str(), kOtherAccount, group) == 0;
         },
         "fifo"},
        {"a link of another account's",
         [&](const std::string& folder) {
             // The link points back at the folder itself. lchown gives the link, not its target,
             // to the other account, and the link is named by its owner without being followed.
             return ::symlink(folder.c_str(), (folder + "link").c_str()) == 0 &&
                    ::lchown((folder + "link").c_str(), kOtherAccount, group) == 0;
         },
         "link"},
        {"a file an access list lets another account write",
         [&](const std::string& folder) {
             return testsupport::LetAccountWrite(OwnedFile(folder + "service.log", self, group, 0600),
                                                 kOtherAccount);
         },
         "service.log"},
        {"a folder whose default list lets another account write what is made in it",
         [&](const std::string& folder) {
             // The true argument sets the folder's default list, which governs entries later made
             // inside it. So the folder is named even though its mode is 0700.
             return testsupport::LetAccountWrite(OwnedFolder(folder + "History", self, group, 0700),
                                                 kOtherAccount, true);
         },
         "History"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own numbered folder, so entries from earlier cases cannot be found in
        // later ones.
        const std::string folder = OwnedFolder(root.Folder() + std::to_string(++number), self, group, 0700);
        // A setup that cannot be made ends the whole test as skipped, and the cases after it do
        // not run.
        if (!c.fill(folder))
            GTEST_SKIP() << "no access lists here";
        const platform::EntryNotOwnedAlone found = Judge(folder);
        EXPECT_EQ(found.path, c.named);
        // error stays 0 when the walk finished. A named entry is a finding, not a failure.
        EXPECT_EQ(found.error, 0);
    }
}

// A folder nested deeper than the walk goes fails instead of holding one descriptor per level without
// end; a wide folder is read one entry at a time.
TEST(EntryNotOwnedAlone, ADeepFolderFailsAndAWideOneIsReadAtOnce) {
    testsupport::TempFolder root;
    std::string deepest = root.Folder() + "deep/";
    std::filesystem::create_directories(deepest);
    // Builds kDeepestLevel nested "d" folders below deep/, one level more than the walk accepts.
    for (int level = 0; level < platform::kDeepestLevel; ++level) {
        deepest += "d/";
        ASSERT_EQ(::mkdir(deepest.c_str(), 0700), 0);
    }
    const platform::EntryNotOwnedAlone deep = Judge(root.Folder() + "deep/");
    EXPECT_TRUE(deep.tooDeep);
    // The reported path is the nested "d" folders joined by slashes: kDeepestLevel letters and one
    // fewer slashes give 2 * kDeepestLevel - 1 characters, as in 5 for "d/d/d".
    EXPECT_EQ(deep.path.size(), 2u * platform::kDeepestLevel - 1) << deep.path;
    // Removing the innermost, empty folder leaves exactly the deepest nesting the walk accepts.
    std::filesystem::remove(deepest);
    EXPECT_TRUE(Judge(root.Folder() + "deep/").path.empty()) << "as deep as the walk goes";

    const std::string wide = root.Folder() + "wide/";
    std::filesystem::create_directories(wide);
    // Each file's descriptor is closed at once, so the test itself holds none of the 100000 open.
    for (int file = 0; file < 100000; ++file)
        ::close(::open((wide + std::to_string(file)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    testsupport::WriteWholeFile(wide + "last", "");
    // Only "last" may be written by others (0606), so the walk must read past every other entry to
    // find it.
    ASSERT_EQ(::chmod((wide + "last").c_str(), 0606), 0);
    const platform::EntryNotOwnedAlone found = Judge(wide);
    EXPECT_EQ(found.path, "last");
}
