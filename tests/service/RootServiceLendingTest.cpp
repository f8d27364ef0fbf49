// Root's dvnsvc lends an account only to a folder whose writers it would run the tasks of anyway: the
// service's account to the folder of all users and to a folder of root or that account and its group
// that no other account may write, a member's own account to a folder that member alone may write.
// Any other folder (a member's opened to everyone, as a refusal that advised "give the folder to that
// account or its group" invited), and one that lies where another account could move it and put its
// own in its place, is refused before anything is made or read there. Seen through a
// private mount namespace whose account files hold the service's account (made by systemd-sysusers
// in a temporary root) and whose /var/lib is a temporary folder; members are bare numeric uids.

#include "MemberIds.h"
#include "ServiceAccountEntry.h"
#include "model/AppFolders.h"
#include "platform/ServiceAccount.h"
#include "service/ServiceRunner.h"
#include "support/AnotherAccount.h"
#include "support/Process.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TextContains.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::OwnedFolder;
using testsupport::ReadWholeFile;
using testsupport::RunProcess;
using testsupport::TempFolder;

using testsupport::Contains;

namespace {

struct ServiceEnd {
    int exitCode;
    std::string output;
};

} // namespace

TEST(RootServiceLending, OnlyAFolderNoOtherAccountMayWriteLendsAnAccount) {
    if (!testsupport::PrivateVarLibAvailable())
        GTEST_SKIP() << "a private mount namespace and other accounts need root";
    if (RunProcess({"sh", "-c", "command -v systemd-sysusers"}).exitCode != 0)
        GTEST_SKIP() << "systemd-sysusers is not installed";
    TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0755), 0);
    const std::string system = root.Folder() + "system/";
    const std::vector<std::string> line = MakeServiceAccountEntry(system);
    ASSERT_EQ(line.size(), 7u);
    const std::vector<std::string> ids{line[2], line[3]};
    const uid_t service = static_cast<uid_t>(std::stoul(ids[0]));
    const gid_t group = static_cast<gid_t>(std::stoul(ids[1]));
    const std::string serviceAccount = "dvnsvc (uid " + ids[0] + ", gid " + ids[1] + ")";
    const std::string member = "(uid 40005, gid 65534)";

    const std::string varLib = OwnedFolder(root.Folder() + "var-lib", 0, 0, 0755);
    for (const AdminCommand& command : PrepareDataFolderCommands(varLib, ids[1]))
        ASSERT_EQ(RunProcess(command.argv).exitCode, 0) << command.argv[0];
    const std::string membersOpen = OwnedFolder(root.Folder() + "members-open", kMember, kMember, 0777);
    const std::string membersOwn = OwnedFolder(root.Folder() + "members-own", kMember, kMember, 0700);
    const std::string groups = OwnedFolder(root.Folder() + "groups", 0, group, 02770);
    const std::string groupsOpen = OwnedFolder(root.Folder() + "groups-open", 0, group, 02777);
    const std::string servicesOwn = OwnedFolder(root.Folder() + "services-own", service, 40002, 0700);
    const std::string roots = OwnedFolder(root.Folder() + "roots", 0, 0, 0700);
    // Folders that would lend an account, in a folder where another account may rename them and put
    // a folder of its own in their place, after the judgement or at any time the service runs.
    const std::string groupsInMembers = OwnedFolder(
        OwnedFolder(root.Folder() + "members-hold", kMember, kMember, 0755) + "groups", 0, group, 02770);
    // Folders a member alone may write, holding what another account may write or owns.
    const std::string membersHoldingTeams =
        OwnedFolder(root.Folder() + "members-team-list", kMember, kMember, 0700);
    testsupport::OwnedFile(membersHoldingTeams + "tasks_pro.tsk", kMember, kTeam, 0660);
    const std::string membersHoldingOthers =
        OwnedFolder(root.Folder() + "members-others", kMember, kMember, 0700);
    testsupport::OwnedFile(OwnedFolder(membersHoldingOthers + "History", kMember, kMember, 0700) +
                               "nightly.his",
                           kOtherMember, kOtherMember, 0600);
    const std::string membersInTeam =
        OwnedFolder(OwnedFolder(root.Folder() + "team", 0, kTeam, 02775) + "member", kMember, kMember, 0700);

    // A member's folder at the place of the folder of all users below a folder that root's link in
    // /var/lib leads into: "/var/lib/link/../" names /var/lib, and the walk reaches that folder.
    const std::string elsewhere = OwnedFolder(root.Folder() + "elsewhere", 0, 0, 0755);
    OwnedFolder(elsewhere + "below", 0, 0, 0755);
    for (const char* level : {"Vantorel Software", "Vantorel Software/MySQL"})
        OwnedFolder(elsewhere + level, 0, 0, 0755);
    OwnedFolder(DataFolderBelow(elsewhere), kMember, kMember, 0777);
    ASSERT_EQ(::symlink((elsewhere + "below").c_str(), (varLib + "link").c_str()), 0);
    const std::string throughLink = DataFolderBelow("/var/lib/link/../");

    const struct {
        std::string what;
        std::string folder;  // as dvnsvc is given it, inside the namespace
        std::string seen;    // where it lies as the test sees it, when that differs
        std::string account; // the account taken; empty when refused
        std::string made;    // the folder as the test sees it, when it was missing
        uid_t madeBy;
        std::string named; // the entry a refusal names, when it names one
    } cases[] = {
        {"the folder of all users", DataFolderBelow("/var/lib/"), DataFolderBelow(varLib), serviceAccount, "",
         0, ""},
        {"root's and the group's", groups, "", serviceAccount, "", 0, ""},
        {"the service account's alone", servicesOwn, "", serviceAccount, "", 0, ""},
        {"a member's alone", membersOwn, "", member, "", 0, ""},
        {"missing, in a member's own", membersOwn + "new/data/", "", member, membersOwn + "new/data/",
         kMember, ""},
        {"a member's open to everyone", membersOpen, "", "", "", 0, ""},
        {"missing, in a member's open to everyone", membersOpen + "new/data/", "", "", membersOpen + "new", 0,
         ""},
        {"root's and the group's, open to everyone", groupsOpen, "", "", "", 0, ""},
        {"root's alone", roots, "", "", "", 0, ""},
        {"root's and the group's, in a member's folder", groupsInMembers, "", "", "", 0, ""},
        {"a member's alone, in a folder a team may write", membersInTeam, "", "", "", 0, ""},
        {"a member's open to everyone, named as the folder of all users", throughLink,
         DataFolderBelow(elsewhere), "", "", 0, ""},
        {"a member's alone, holding a task list a team may write", membersHoldingTeams, "", "", "", 0,
         membersHoldingTeams +
             "tasks_pro.tsk belongs to uid 40005 and may be written by its group gid 40008"},
        {"a member's alone, holding another account's history", membersHoldingOthers, "", "", "", 0,
         membersHoldingOthers + "History/nightly.his belongs to uid 40006"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> argv =
            testsupport::InPrivateVarLib(varLib, {DVNSVC_PATH, "--data-folder", c.folder}, system);
        // Started, or refused at once; either way ended by a stop, so that a start that is not
        // refused shows as one rather than running on.
        testsupport::StartedProcess started(argv);
        ASSERT_TRUE(started.Started());
        const std::string seen = c.seen.empty() ? c.folder : c.seen;
        const std::string log = seen + "service.log";
        testsupport::WaitUntil(
            [&] {
                const std::string output = started.Output();
                return (std::filesystem::exists(log) &&
                        Contains(ReadWholeFile(log), "Dorvane Service started.")) ||
                       Contains(output, " is refused: ") ||
                       output.find("dvnsvc: ", output.find('\n')) != std::string::npos;
            },
            60s);
        started.Signal(SIGTERM);
        const testsupport::ProcessResult run = started.Wait();
        const ServiceEnd end{run.exitCode, run.output};
        if (c.account.empty()) {
            EXPECT_EQ(end.exitCode, kServiceFailed) << end.output;
            EXPECT_TRUE(Contains(end.output, "dvnsvc: the data folder " + c.folder + " is refused: "))
                << end.output;
            EXPECT_FALSE(Contains(end.output, "never as root.\n")) << "no account taken: " << end.output;
            EXPECT_FALSE(Contains(end.output, "group."))
                << "no folder is to be given to a group: " << end.output;
            EXPECT_FALSE(std::filesystem::exists(seen + "service.log"));
            EXPECT_FALSE(std::filesystem::exists(seen + "Logs"));
            if (!c.made.empty()) {
                EXPECT_FALSE(std::filesystem::exists(c.made)) << "made before the refusal";
            }
            EXPECT_TRUE(Contains(end.output, c.named)) << end.output;
        } else {
            EXPECT_EQ(end.exitCode, kServiceStopped) << end.output;
            EXPECT_TRUE(Contains(end.output, "dvnsvc: runs the tasks of " + c.folder + " as " + c.account +
                                                 ", never as root.\n"))
                << end.output;
            if (!c.made.empty()) {
                struct stat info {};
                ASSERT_EQ(::stat(c.made.c_str(), &info), 0) << c.made;
                EXPECT_EQ(info.st_uid, c.madeBy) << "made by the account it runs as";
            }
        }
    }
}
