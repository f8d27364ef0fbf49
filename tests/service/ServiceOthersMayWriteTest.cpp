// A member's own dvnsvc runs the tasks of a data folder only when no other account may write it or
// move or replace it or a level above it: whoever writes the task list would have the service run
// their tasks with the member's rights. Started for real as a bare numeric uid.

#include "MemberIds.h"
#include "service/ServiceRunner.h"
#include "support/TextContains.h"

#include "engine/RunnerStart.h"

#include "support/AccessLists.h"
#include "support/AnotherAccount.h"
#include "support/Process.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testsupport::OwnedFile;
using testsupport::OwnedFolder;

using testsupport::Contains;

namespace {

std::vector<std::string> AsMember(const std::string& folder) {
    return {"setpriv",
            "--reuid=" + std::to_string(kMember),
            "--regid=" + std::to_string(kMember),
            "--clear-groups",
            DVNSVC_PATH,
            "--data-folder",
            folder};
}

// Started and stopped at once: the exit code of dvnsvc on the folder, and what it printed.
testsupport::ProcessResult StartAndStop(const std::vector<std::string>& argv, const std::string& folder) {
    using namespace std::chrono_literals;
    testsupport::StartedProcess service(argv);
    EXPECT_TRUE(service.Started());
    testsupport::WaitUntil(
        [&] {
            return Contains(testsupport::ReadWholeFile(folder + "service.log"), "Dorvane Service started.") ||
                   Contains(service.Output(), "\n");
        },
        60s);
    service.Signal(SIGTERM);
    return service.Wait();
}

} // namespace

// A folder its group may write is the member's own when nobody else can be in the group: the group
// of the member's name that a umask of 002 leaves on what the member makes, on every line of the
// group database with its number. The system's accounts are the test's own (a private mount
// namespace).
TEST(ServiceOthersMayWrite, AGroupOnlyTheMemberIsInLetsNoOtherAccountWrite) {
    if (!testsupport::PrivateVarLibAvailable())
        GTEST_SKIP() << "a private mount namespace needs root and unshare";
    testsupport::TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0755), 0);
    const std::string base = root.Folder();
    const std::string varLib = OwnedFolder(base + "var-lib", 0, 0, 0755);
    constexpr const char* kAnns = "ann:x:40005:\n";
    const struct {
        const char* what;
        gid_t group;
        const char* groupsOfAnnsGid; // the lines of the group database with gid 40005
        bool runs;
    } cases[] = {
        {"the group of the member's name, nobody else in it", 40005, kAnns, true},
        {"a group that names another account", 40008, kAnns, false},
        {"another account's own group, naming nobody", 40009, kAnns, false},
        {"a group naming the member and another account", 40010, kAnns, false},
        {"a group the system does not know", 40011, kAnns, false},
        {"the member's group, a second line of it naming another account", 40005,
         "ann:x:40005:\nann:x:40005:bob\n", false},
        {"the member's gid, a second group of it naming another account", 40005,
         "ann:x:40005:\nannteam:x:40005:bob\n", false},
        {"the member's gid under another name", 40005, "anns:x:40005:\n", false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string accounts = base + "system" + std::to_string(++number) + "/";
        std::filesystem::create_directories(accounts + "etc");
        std::ofstream(accounts + "etc/passwd") << "root:x:0:0:root:/root:/bin/sh\n"
                                                  "ann:x:40005:40005::/nonexistent:/usr/sbin/nologin\n"
                                                  "bob:x:40006:40009::/nonexistent:/usr/sbin/nologin\n";
        std::ofstream(accounts + "etc/group")
            << "root:x:0:\n"
            << c.groupsOfAnnsGid << "team:x:40008:ann,bob\nbobs:x:40009:\nannplus:x:40010:ann,bob\n";
        const std::string folder = OwnedFolder(base + std::to_string(number) + "-" + std::to_string(c.group),
                                               kMember, c.group, 0770);
        const testsupport::ProcessResult run =
            StartAndStop(testsupport::InPrivateVarLib(varLib, AsMember(folder), accounts), folder);
        EXPECT_EQ(run.exitCode, c.runs ? kServiceStopped : kServiceFailed) << run.output;
        EXPECT_EQ(Contains(run.output, " may be written by its group "), !c.runs) << run.output;

        // The same group on a level above the folder (as ~/.local, which a umask of 002 leaves so).
        const std::string below =
            OwnedFolder(OwnedFolder(base + std::to_string(number) + "-above", kMember, c.group, 0775) + "own",
                        kMember, kMember, 0700);
        const testsupport::ProcessResult beneath =
            StartAndStop(testsupport::InPrivateVarLib(varLib, AsMember(below), accounts), below);
        EXPECT_EQ(beneath.exitCode, c.runs ? kServiceStopped : kServiceFailed) << beneath.output;
    }
}

TEST(ServiceOthersMayWrite, AMembersServiceRefusesAFolderAnotherAccountMayWriteOrReplace) {
    using namespace std::chrono_literals;
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account needs root";
    testsupport::TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0755), 0);
    const std::string base = root.Folder();

    const std::string namedByList = OwnedFolder(base + "named", kMember, kMember, 0700);
    const std::string namedByDefault = OwnedFolder(base + "named-default", kMember, kMember, 0700);
    if (!testsupport::LetAccountWrite(namedByList, kOtherMember) ||
        !testsupport::LetAccountWrite(namedByDefault, kOtherMember, true))
        GTEST_SKIP() << "no access lists here";
    const struct {
        const char* what;
        std::string folder;
        std::string who; // empty: the member's own, run
    } cases[] = {
        {"the member's alone", OwnedFolder(base + "own", kMember, kMember, 0700), ""},
        {"the member's alone, in a sticky folder of root's",
         OwnedFolder(OwnedFolder(base + "sticky", 0, 0, 01777) + "own", kMember, kMember, 0700), ""},
        {"open to everyone", OwnedFolder(base + "open", kMember, kMember, 0777),
         " belongs to uid 40005 and may be written by its group gid 40005, every account."},
        {"its group another account's too", OwnedFolder(base + "team", kMember, kTeam, 0770),
         " belongs to uid 40005 and may be written by its group gid 40008."},
        {"an access list names another account", namedByList,
         " belongs to uid 40005 and may be written by the accounts its access lists name."},
        {"a default access list names another account", namedByDefault,
         " belongs to uid 40005 and may be written by the accounts its access lists name."},
        {"in a folder everyone may write",
         OwnedFolder(OwnedFolder(base + "open-above", kMember, kMember, 0777) + "own", kMember, kMember,
                     0700),
         " may be moved or replaced by other accounts; the data folder is never reached through it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::StartedProcess service(AsMember(c.folder));
        ASSERT_TRUE(service.Started());
        const std::string log = c.folder + "service.log";
        // Started, or refused at once; either way ended by a stop.
        testsupport::WaitUntil(
            [&] {
                return Contains(testsupport::ReadWholeFile(log), "Dorvane Service started.") ||
                       Contains(service.Output(), "\n");
            },
            60s);
        service.Signal(SIGTERM);
        const testsupport::ProcessResult run = service.Wait();
        if (c.who.empty()) {
            EXPECT_EQ(run.exitCode, kServiceStopped) << run.output;
            EXPECT_TRUE(std::filesystem::is_directory(c.folder + "Logs"));
            continue;
        }
        EXPECT_EQ(run.exitCode, kServiceFailed) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        const std::string line = "the tasks of " + c.folder + " do not run as (uid 40005, gid 40005): ";
        EXPECT_TRUE(Contains(run.output, "dvnsvc: " + line)) << run.output;
        EXPECT_TRUE(Contains(run.output, c.who)) << run.output;
        EXPECT_TRUE(Contains(run.output, std::string(" ") + kOwnFolderMend + "\n")) << run.output;
        EXPECT_TRUE(Contains(testsupport::ReadWholeFile(log), "Dorvane Service did not start: " + line))
            << testsupport::ReadWholeFile(log);
        EXPECT_FALSE(std::filesystem::exists(c.folder + "Logs")) << "nothing is made there";
        EXPECT_FALSE(std::filesystem::exists(c.folder + "runner.lock"));
    }
}

// A folder the member alone may write is the member's own only when what it holds is too: a task
// list, a history or service.log that another account owns or may write (left from when the folder
// was shared, made 0660 in a folder of a team, named by an access list) would have the member's
// service read and write it with the member's rights.
TEST(ServiceOthersMayWrite, AMembersServiceRefusesAFolderThatHoldsAnEntryAnotherAccountMayWrite) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account needs root";
    testsupport::TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0755), 0);
    const std::string base = root.Folder();
    const auto history = [](const std::string& folder) {
        return OwnedFolder(folder + "History", kMember, kMember, 0700);
    };
    const struct {
        const char* what;
        std::function<bool(const std::string& folder)> fill;
        std::string who; // the entry and who may write it; empty: the member's own, run
    } cases[] = {
        {"another account's task list",
         [](const std::string& folder) {
             return !OwnedFile(folder + "tasks_pro.tsk", kOtherMember, kOtherMember, 0600).empty();
         },
         "tasks_pro.tsk belongs to uid 40006."},
        {"the member's task list of a team",
         [](const std::string& folder) {
             return !OwnedFile(folder + "tasks_pro.tsk", kMember, kTeam, 0660).empty();
         },
         "tasks_pro.tsk belongs to uid 40005 and may be written by its group gid 40008."},
        {"the member's task list, an access list naming another account",
         [](const std::string& folder) {
             return testsupport::LetAccountWrite(OwnedFile(folder + "tasks_pro.tsk", kMember, kMember, 0600),
                                                 kOtherMember);
         },
         "tasks_pro.tsk belongs to uid 40005 and may be written by the accounts its access lists name."},
        {"a history of another account's",
         [&history](const std::string& folder) {
             return !OwnedFile(history(folder) + "nightly.his", kOtherMember, kMember, 0600).empty();
         },
         "History/nightly.his belongs to uid 40006."},
        {"service.log its group may write",
         [](const std::string& folder) {
             return !OwnedFile(folder + "service.log", kMember, kTeam, 0660).empty();
         },
         "service.log belongs to uid 40005 and may be written by its group gid 40008."},
        {"a link of another account's",
         [](const std::string& folder) {
             const std::string link = folder + "elsewhere";
             return ::symlink("/etc/passwd", link.c_str()) == 0 &&
                    ::lchown(link.c_str(), kOtherMember, kOtherMember) == 0;
         },
         "elsewhere belongs to uid 40006."},
        {"everything the member's alone",
         [&history](const std::string& folder) {
             const std::string fifo = folder + "fifo";
             const std::string link = folder + "link";
             return !OwnedFile(history(folder) + "nightly.his", kMember, kMember, 0600).empty() &&
                    !OwnedFile(folder + "service.log", kMember, kMember, 0600).empty() &&
                    ::mkfifo(fifo.c_str(), 0600) == 0 && ::chown(fifo.c_str(), kMember, kMember) == 0 &&
                    ::symlink("/etc/passwd", link.c_str()) == 0 &&
                    ::lchown(link.c_str(), kMember, kMember) == 0;
         },
         ""},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = OwnedFolder(base + std::to_string(++number), kMember, kMember, 0700);
        ASSERT_TRUE(c.fill(folder));
        const testsupport::ProcessResult run = StartAndStop(AsMember(folder), folder);
        if (c.who.empty()) {
            EXPECT_EQ(run.exitCode, kServiceStopped) << run.output;
            continue;
        }
        EXPECT_EQ(run.exitCode, kServiceFailed) << run.output;
        EXPECT_TRUE(Contains(run.output, "dvnsvc: the tasks of " + folder +
                                             " do not run as (uid 40005, gid 40005): " + folder + c.who +
                                             " " + kOwnFolderMend + "\n"))
            << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder + "Logs")) << "nothing is made there";
    }
}
