// A member's own dvnsvc runs the tasks of a data folder only when no other account may write it or
// move or replace it or a level above it: whoever writes the task list would have the service run
// their tasks with the member's rights. Started for real as a bare numeric uid.

#include "service/ServiceRunner.h"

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
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testsupport::OwnedFolder;

namespace {

constexpr uid_t kMember = 40005;
constexpr uid_t kOtherMember = 40006;
constexpr gid_t kTeam = 40008;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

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
// of the member's name that a umask of 002 leaves on what the member makes. The system's accounts
// are the test's own (a private mount namespace).
TEST(ServiceOthersMayWrite, AGroupOnlyTheMemberIsInLetsNoOtherAccountWrite) {
    if (!testsupport::PrivateVarLibAvailable())
        GTEST_SKIP() << "a private mount namespace needs root and unshare";
    testsupport::TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0755), 0);
    const std::string base = root.Folder();
    const std::string accounts = base + "system/";
    std::filesystem::create_directories(accounts + "etc");
    std::ofstream(accounts + "etc/passwd") << "root:x:0:0:root:/root:/bin/sh\n"
                                              "ann:x:40005:40005::/nonexistent:/usr/sbin/nologin\n"
                                              "bob:x:40006:40009::/nonexistent:/usr/sbin/nologin\n";
    std::ofstream(accounts + "etc/group") << "root:x:0:\nann:x:40005:\nteam:x:40008:ann,bob\n"
                                             "bobs:x:40009:\nannplus:x:40010:ann,bob\n";
    const std::string varLib = OwnedFolder(base + "var-lib", 0, 0, 0755);
    const struct {
        const char* what;
        gid_t group;
        bool runs;
    } cases[] = {
        {"the group of the member's name, nobody else in it", 40005, true},
        {"a group that names another account", 40008, false},
        {"another account's own group, naming nobody", 40009, false},
        {"a group naming the member and another account", 40010, false},
        {"a group the system does not know", 40011, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = OwnedFolder(base + std::to_string(c.group), kMember, c.group, 0770);
        const testsupport::ProcessResult run =
            StartAndStop(testsupport::InPrivateVarLib(varLib, AsMember(folder), accounts), folder);
        EXPECT_EQ(run.exitCode, c.runs ? kServiceStopped : kServiceFailed) << run.output;
        EXPECT_EQ(Contains(run.output, " may be written by its group "), !c.runs) << run.output;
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
        const std::string line = "the tasks of " + c.folder + " do not run as (uid 40005): ";
        EXPECT_TRUE(Contains(run.output, "dvnsvc: " + line)) << run.output;
        EXPECT_TRUE(Contains(run.output, c.who)) << run.output;
        EXPECT_TRUE(Contains(run.output, " Make the folder and the folders above it that account's alone to "
                                         "write (chmod go-w, no access list naming another account).\n"))
            << run.output;
        EXPECT_TRUE(Contains(testsupport::ReadWholeFile(log), "Dorvane Service did not start: " + line))
            << testsupport::ReadWholeFile(log);
        EXPECT_FALSE(std::filesystem::exists(c.folder + "Logs")) << "nothing is made there";
        EXPECT_FALSE(std::filesystem::exists(c.folder + "runner.lock"));
    }
}
