// The data folder of dorvane-run is the user's own: by default in the user's data home, and a folder
// that another account could have planted or may write is refused before anything runs.

#include "cli/RunDataFolder.h"
#include "platform/RunnerLock.h"

#include "support/Process.h"
#include "support/ScopedVariable.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::ScopedVariable;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {

const std::string kProgram = DORVANE_RUN_PROGRAM;
constexpr uid_t kOtherAccount = 4242;

// A backup to a port where no server listens: it gets as far as its data folder allows.
testsupport::ProcessResult RunBackup(const std::string& directory,
                                     const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {kProgram,     "--host", "127.0.0.1",   "--port", "1",
                                     "--database", "d",      "--directory", directory};
    args.insert(args.end(), more.begin(), more.end());
    return testsupport::RunProcess(args);
}

} // namespace

// The folder is judged by who may write it (platform/FolderWriters.h), as every runner judges its
// folder, never by its mode bits alone: a group that only its owner is in writes nothing another
// account could.
TEST(RunDataFolder, TheRuleRefusesWhatIsNotTheUsersOwnFolder) {
    // Accounts and a group the test machine does not name.
    const uid_t user = 40031;
    const gid_t team = 40032;
    const auto writers = [&](uid_t owner, gid_t group, bool groupMay, bool othersMay, bool namedMay) {
        platform::FolderWriters made;
        made.owner = owner;
        made.group = group;
        made.groupMayWrite = groupMay;
        made.othersMayWrite = othersMay;
        made.namedMayWrite = namedMay;
        return made;
    };
    struct Case {
        mode_t mode;
        platform::FolderWriters writers;
        std::string problem; // empty: the folder is the run's own
    } cases[] = {
        {S_IFDIR | 0700, writers(user, team, false, false, false), ""},
        {S_IFDIR | 0755, writers(user, team, false, false, false), ""},
        {S_IFDIR | 0770, writers(user, team, false, false, false), ""}, // a group of the owner alone
        {S_IFDIR | 0770, writers(user, team, true, false, false),
         "/f belongs to uid 40031 and may be written by its group gid 40032"},
        {S_IFDIR | 01777, writers(user, team, false, true, false),
         "/f belongs to uid 40031 and may be written by every account"},
        {S_IFDIR | 0700, writers(user, team, false, false, true),
         "/f belongs to uid 40031 and may be written by the accounts its access lists name"},
        {S_IFDIR | 0700, writers(kOtherAccount, team, false, false, false), "/f belongs to uid 4242"},
        {S_IFLNK | 0777, writers(user, team, false, false, false),
         "/f is a link; the data folder is never reached through one"},
        {S_IFREG | 0600, writers(user, team, false, false, false), "/f is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.problem));
        struct stat info {};
        info.st_mode = c.mode;
        info.st_uid = c.writers.owner;
        EXPECT_EQ(ForeignFolderProblem("/f", info, c.writers, user), c.problem);
    }
}

// A data folder root's group may write is root's own while only root is in that group; one another
// account's group may write is refused, naming who may write it.
TEST(RunDataFolder, AFolderWhoseGroupOnlyItsOwnerIsInIsTheRunsOwn) {
    struct Case {
        gid_t group;
        mode_t mode;
        std::string problem; // empty: the run goes on
    } cases[] = {
        {0, 0770, ""},
        {0, 02770, ""},
        {kOtherAccount, 0770, " belongs to root and may be written by its group gid 4242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " " + std::to_string(c.mode));
        TempFolder out, data;
        for (const char* sub : {"", "Data", "Logs", "History"}) {
            const std::string folder = data.Folder() + sub;
            fs::create_directories(folder);
            ASSERT_EQ(::chown(folder.c_str(), 0, c.group), 0);
            ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        }
        const testsupport::ProcessResult result = RunBackup(out.Folder(), {"--data-folder", data.Folder()});
        EXPECT_EQ(result.exitCode, 1) << result.output; // refused, or no server
        if (c.problem.empty())
            EXPECT_NE(result.output.find("Connecting"), std::string::npos) << result.output;
        else
            EXPECT_EQ(result.output, "dorvane-run: " + data.Path().string() + c.problem + "\n");
    }
}

// Without --data-folder the history and logs go to "dorvane-run" in the user's data home, private to
// the user, never to a shared folder.
TEST(RunDataFolder, TheDefaultFolderIsInTheUsersDataHome) {
    TempFolder home, out;
    ScopedVariable dataHome("XDG_DATA_HOME", home.Path().string());
    const testsupport::ProcessResult result = RunBackup(out.Folder());
    EXPECT_EQ(result.exitCode, 1) << result.output; // no server
    for (const char* folder :
         {"dorvane-run", "dorvane-run/History", "dorvane-run/Logs", "dorvane-run/Data"}) {
        struct stat info {};
        ASSERT_EQ(::lstat(home.File(folder).c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
}

// What another account can plant or own in the data folder stops the run at once with one line
// naming it; nothing goes through a link.
TEST(RunDataFolder, AFolderAnotherAccountCouldUseIsRefused) {
    struct Case {
        std::string what;
        std::function<void(const fs::path& data, const fs::path& elsewhere)> plant;
        std::string refused; // below the data folder ("" the folder itself)
        std::string problem;
    } cases[] = {
        {"Logs is a link",
         [](const fs::path& data, const fs::path& elsewhere) {
             fs::create_directories(data);
             fs::create_directory_symlink(elsewhere, data / "Logs");
         },
         "/Logs", "is a link"},
        {"the folder is a link",
         [](const fs::path& data, const fs::path& elsewhere) {
             fs::create_directories(data.parent_path());
             fs::create_directory_symlink(elsewhere, data);
         },
         "", "is a link"},
        {"History is another account's",
         [](const fs::path& data, const fs::path&) {
             fs::create_directories(data / "History");
             ASSERT_EQ(::chown((data / "History").c_str(), kOtherAccount, kOtherAccount), 0);
         },
         "/History", "belongs to uid 4242"},
        {"the folder is another account's",
         [](const fs::path& data, const fs::path&) {
             fs::create_directories(data);
             ASSERT_EQ(::chown(data.c_str(), kOtherAccount, kOtherAccount), 0);
         },
         "", "belongs to uid 4242"},
        {"Data is a plain file",
         [](const fs::path& data, const fs::path&) {
             fs::create_directories(data);
             testsupport::WriteWholeFile((data / "Data").string(), "blocked");
         },
         "/Data", "is not a folder"},
        {"everyone may write the folder",
         [](const fs::path& data, const fs::path&) {
             fs::create_directories(data);
             fs::permissions(data, fs::perms::all);
         },
         "", "belongs to root and may be written by every account"},
    };
    for (const bool given : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what + (given ? " (--data-folder)" : " (default folder)"));
            TempFolder home, out, elsewhere;
            ScopedVariable dataHome("XDG_DATA_HOME", home.Path().string());
            const fs::path data = home.Path() / (given ? "mine" : "dorvane-run");
            c.plant(data, elsewhere.Path());
            const testsupport::ProcessResult result =
                given ? RunBackup(out.Folder(), {"--data-folder", data.string()}) : RunBackup(out.Folder());
            EXPECT_EQ(result.exitCode, 1) << result.output;
            EXPECT_EQ(result.output.rfind("dorvane-run: " + data.string() + c.refused + " " + c.problem, 0),
                      0u)
                << result.output;
            EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
            EXPECT_EQ(testsupport::FolderEntries(elsewhere.Path()), std::vector<std::string>{});
        }
    }
}

// A data folder that another account could move or swap for a link (it lies in their folder, or in
// one they may write) is refused at once: every file of the run is opened by its path, so a swap in
// the middle of a run would send the history and the logs, written with the runner's rights, behind
// their link. A sticky folder of root's (as /tmp) leaves the runner's own entries to the runner.
TEST(RunDataFolder, AFolderAnotherAccountCouldMoveIsRefused) {
    struct Case {
        std::string what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool refused;
        bool missing = false; // the data folder is not there yet: none is made where it is refused
    } cases[] = {
        {"the folder above is another account's", kOtherAccount, kOtherAccount, 0755, true},
        {"another group may write the folder above", 0, kOtherAccount, 0770, true},
        {"another account's sticky folder", kOtherAccount, kOtherAccount, 01777, true},
        {"root's sticky folder", 0, 0, 01777, false},
        {"the folder above is the runner's", 0, 0, 0755, false},
        {"a missing level in another account's open folder", kOtherAccount, kOtherAccount, 0777, true, true},
        {"a missing level in root's sticky folder", 0, 0, 01777, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder home, out;
        const fs::path above = home.Path() / "above";
        const fs::path data = above / "mine";
        fs::create_directories(c.missing ? above : data);
        ASSERT_EQ(::chown(above.c_str(), c.owner == 0 ? ::geteuid() : c.owner, c.group), 0);
        ASSERT_EQ(::chmod(above.c_str(), c.mode), 0);
        const testsupport::ProcessResult result = RunBackup(out.Folder(), {"--data-folder", data.string()});
        EXPECT_EQ(result.exitCode, 1) << result.output; // refused, or no server
        const std::string refusal = "dorvane-run: " + data.string() +
                                    " may be moved or replaced by other accounts; the data folder is "
                                    "never reached through it\n";
        if (c.refused) {
            EXPECT_EQ(result.output, refusal);
            if (c.missing)
                EXPECT_FALSE(fs::exists(data)) << "no level made";
            else
                EXPECT_EQ(testsupport::FolderEntries(data), std::vector<std::string>{})
                    << "nothing made there";
        } else {
            struct stat info {};
            ASSERT_EQ(::lstat(data.c_str(), &info), 0);
            if (c.missing) {
                EXPECT_EQ(info.st_mode & 07777, 0700u) << "made the account's alone";
            }
            EXPECT_NE(result.output.find("Connecting"), std::string::npos) << result.output;
        }
    }
}

// A FIFO or a link planted where the run's history or log list lies is refused at once with one
// line naming it: a plain open() of a FIFO would wait for a writer for good, deaf to SIGTERM.
TEST(RunDataFolder, AFifoOrALinkInPlaceOfTheHistoryOrTheLogListIsRefusedAtOnce) {
    struct Case {
        std::string file;
        bool fifo; // else a link to a file elsewhere
    } cases[] = {{"History/dorvane-run.his", true},
                 {"Logs/dorvane-run.log.list", true},
                 {"History/dorvane-run.his", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.fifo ? " (FIFO)" : " (link)"));
        TempFolder data, out, elsewhere;
        fs::create_directory(data.File("History"), data.Path());
        fs::create_directory(data.File("Logs"), data.Path());
        testsupport::WriteWholeFile(elsewhere.File("kept"), "kept");
        if (c.fifo)
            ASSERT_EQ(::mkfifo(data.File(c.file).c_str(), 0600), 0);
        else
            fs::create_symlink(elsewhere.File("kept"), data.File(c.file));
        testsupport::StartedProcess run({kProgram, "--host", "127.0.0.1", "--port", "1", "--database", "d",
                                         "--directory", out.Folder(), "--data-folder", data.Folder()});
        ASSERT_TRUE(run.Started());
        // Ended, not yet reaped: the wait below collects it.
        const bool ended = testsupport::WaitUntil(
            [&] {
                siginfo_t info{};
                return ::waitid(P_PID, static_cast<id_t>(run.Pid()), &info, WEXITED | WNOHANG | WNOWAIT) ==
                           0 &&
                       info.si_pid == run.Pid();
            },
            60s);
        if (!ended)
            run.Signal(SIGKILL);
        const testsupport::ProcessResult result = run.Wait();
        ASSERT_TRUE(ended) << "still waiting in open()";
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_EQ(result.output, "dorvane-run: " + data.File(c.file) +
                                     (c.fifo ? " is not a regular file" : " is a link") +
                                     "; it is not used\n");
        EXPECT_EQ(testsupport::ReadWholeFile(elsewhere.File("kept")), "kept");
    }
}

// A data folder that the desktop program or dvnsvc runs stays theirs until they stop: a run there
// (a cron line) is refused at once with its own exit code and a line that names the program and
// what to do, rather than waiting for ever.
TEST(RunDataFolder, AFolderTheProgramOrTheServiceRunsIsRefusedAtOnce) {
    for (const char* holder : {"dvnsvc", "dorvane"}) {
        SCOPED_TRACE(holder);
        TempFolder data;
        TempFolder out;
        platform::RunnerLock runner;
        ASSERT_TRUE(runner.Acquire(data.Folder(), holder));
        // "timeout" ends a run that would wait, so that the test fails rather than hangs.
        const testsupport::ProcessResult run = testsupport::RunProcess(
            {"timeout", "60", kProgram, "--host", "127.0.0.1", "--port", "1", "--database", "d",
             "--directory", out.Folder(), "--data-folder", data.Folder()});
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_EQ(run.output,
                  "dorvane-run: the data folder " + data.Folder() + " is run by " + holder + ", process " +
                      std::to_string(::getpid()) +
                      " of account root, so this run does not start; stop that program or give this run a "
                      "data folder of its own (--data-folder)\n");
        EXPECT_TRUE(fs::is_empty(out.Folder())) << "nothing ran";
    }
}
