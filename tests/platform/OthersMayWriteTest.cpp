// Whether an account other than root and the runner may write a folder has one judge, the folder's
// writers (platform/FolderWriters.h: its modes, its access list and its default list). The walk to a
// folder below it (a level another account may move), an account's own folder (KeptWhenOwnFolder)
// and the writers root's service lends an account by all answer alike. The member is the runner; the
// suite, as root, gives it the folders, below one of root's that it may only pass through.

#include "platform/FolderBelow.h"
#include "platform/FolderWriters.h"
#include "platform/TrustedPath.h"
#include "support/AccessLists.h"
#include "support/AnotherAccount.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::kMember;
constexpr gid_t kMembers = 40001;
constexpr uid_t kAnotherMember = 40003;

enum class List { None, Access, Default };

// What the member's runner makes of the folder: whether it keeps it as its own, whether its writers
// leave the owner alone, and whether the walk reaches the folder "below" in it.
std::string Judgements(const std::string& folder) {
    return testsupport::AsAccount(kMember, kMembers, [&] {
        const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        platform::FolderWriters writers;
        const bool read = platform::ReadFolderWriters(fd, writers);
        const platform::FolderHandle kept(platform::KeptWhenOwnFolder(fd));
        std::string refused, movable;
        const platform::FolderHandle below(
            platform::OpenUnmovableFolder(folder + "/below", refused, movable));
        return std::string(kept.IsOpen() ? "kept" : "not kept") + ", " +
               (!read                  ? "writers unread"
                : writers.OwnerAlone() ? "owner alone"
                                       : "other writers") +
               ", " +
               (below.IsOpen()                 ? "below reached"
                : movable == folder + "/below" ? "below movable"
                                               : "below refused: " + refused + movable);
    });
}

} // namespace

TEST(OthersMayWrite, EveryCallerJudgesAFolderByItsModesAndBothAccessLists) {
    testsupport::TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0711), 0); // root's: the member may only pass through
    const struct {
        const char* name;
        mode_t mode;
        List list;
        bool othersMayWrite;
    } cases[] = {
        {"its owner alone may write it", 0700, List::None, false},
        {"its owner alone, who may only pass through it", 0300, List::None, false},
        {"everyone may write it", 0777, List::None, true},
        {"its group, which others may be in, may write it", 0770, List::None, true},
        {"an access list lets another account write it", 0700, List::Access, true},
        // What is made in it from now on another account may write, replace or move.
        {"a default access list lets another account write what is made in it", 0700, List::Default, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = root.File("case");
        testsupport::OwnedFolder(folder + "/below", kMember, kMembers, 0700);
        testsupport::OwnedFolder(folder, kMember, kMembers, c.mode);
        if (c.list != List::None &&
            !testsupport::LetAccountWrite(folder, kAnotherMember, c.list == List::Default))
            GTEST_SKIP() << "no access lists on this file system";
        EXPECT_EQ(Judgements(folder), c.othersMayWrite ? "not kept, other writers, below movable"
                                                       : "kept, owner alone, below reached");
        std::filesystem::remove_all(folder);
    }
}
