// What `cmake --install` puts in place for the service, as the build wrote it: the system and the
// user unit "dvnsvc.service" and the sysusers.d entry of the service's account.

#include "platform/ServiceAccount.h"
#include "service/ServiceRunner.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using testsupport::ReadWholeFile;
using testsupport::RunProcess;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

const std::string kSystemUnit = std::string(DVNSVC_INSTALL_FILES_DIR) + "/system/dvnsvc.service";
const std::string kUserUnit = std::string(DVNSVC_INSTALL_FILES_DIR) + "/user/dvnsvc.service";
const std::string kAccountEntry = std::string(DVNSVC_INSTALL_FILES_DIR) + "/sysusers.d/dvnsvc.conf";

// Every value the unit gives `key` in `section` ("Service" for "[Service]"), in order.
std::vector<std::string> ValuesOf(const std::string& unit, const std::string& section,
                                  const std::string& key) {
    std::istringstream lines(unit);
    std::vector<std::string> values;
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("["))
            current = line.substr(1, line.find(']') - 1);
        else if (current == section && line.starts_with(key + "="))
            values.push_back(line.substr(key.size() + 1));
    }
    return values;
}

std::string Account() {
    return platform::kServiceAccountName;
}

bool OnPath(const std::string& program) {
    return RunProcess({"sh", "-c", "command -v " + program}).exitCode == 0;
}

} // namespace

// The system unit runs dvnsvc as the service's account; the user unit as the user. Both start it
// again after a crash, a kill or a data file another program held open (exit 4), 30 s apart and
// without a start limit, which would stop it for good while a file is held for minutes; never after
// one of its refusals; and give it no new privileges; neither makes any part of the file system read-only or
// private, since a task's backup folder may lie anywhere.
TEST(InstallFiles, TheUnitsRunTheServiceAsTheirAccountAndRestartItOnlyAfterACrash) {
    const std::string system = ReadWholeFile(kSystemUnit), user = ReadWholeFile(kUserUnit);
    using Values = std::vector<std::string>;
    const Values refusals{std::to_string(kServiceFailed) + " " + std::to_string(kServiceUsage) + " " +
                          std::to_string(kServiceLockHeld)};
    const struct {
        const char* unit;
        const std::string& text;
        const char* section;
        const char* key;
        Values values; // none: the unit does not set it
    } cases[] = {
        {"system", system, "Service", "ExecStart", {DVNSVC_INSTALLED_PATH}},
        {"system", system, "Service", "User", {Account()}},
        {"system", system, "Service", "Group", {Account()}},
        {"system", system, "Service", "Restart", {"on-failure"}},
        {"system", system, "Service", "RestartSec", {"30s"}},
        {"system", system, "Service", "RestartPreventExitStatus", refusals},
        {"system", system, "Unit", "StartLimitIntervalSec", {"0"}},
        {"system", system, "Unit", "StartLimitBurst", {}},
        {"system", system, "Service", "NoNewPrivileges", {"yes"}},
        {"system", system, "Service", "ProtectKernelTunables", {"yes"}},
        {"system", system, "Install", "WantedBy", {"multi-user.target"}},
        {"user", user, "Service", "ExecStart", {DVNSVC_INSTALLED_PATH}},
        {"user", user, "Service", "User", {}},
        {"user", user, "Service", "Group", {}},
        {"user", user, "Service", "Restart", {"on-failure"}},
        {"user", user, "Service", "RestartPreventExitStatus", refusals},
        {"user", user, "Service", "RestartSec", {"30s"}},
        {"user", user, "Unit", "StartLimitIntervalSec", {"0"}},
        {"user", user, "Unit", "StartLimitBurst", {}},
        {"user", user, "Service", "NoNewPrivileges", {"yes"}},
        {"user", user, "Install", "WantedBy", {"default.target"}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ValuesOf(entry.text, entry.section, entry.key), entry.values)
            << entry.unit << " unit, " << entry.key;
    for (const char* key :
         {"ProtectSystem", "ProtectHome", "PrivateTmp", "ReadOnlyPaths", "InaccessiblePaths",
          "TemporaryFileSystem", "DynamicUser", "RestrictSUIDSGID", "ProtectProc"})
        for (const std::string* text : {&system, &user})
            EXPECT_EQ(ValuesOf(*text, "Service", key), Values{}) << key;
}

// systemd reads both units without a word of complaint (the program to run is the built dvnsvc here,
// since the installed one need not exist).
TEST(InstallFiles, SystemdVerifiesBothUnits) {
    if (!OnPath("systemd-analyze"))
        GTEST_SKIP() << "systemd-analyze is not installed";
    TempFolder folder;
    const std::string runtime = folder.Folder() + "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const struct {
        const char* name;
        std::string unit;
        std::vector<std::string> scope;
    } units[] = {{"system", kSystemUnit, {}}, {"user", kUserUnit, {"--user"}}};
    for (const auto& entry : units) {
        std::string text = ReadWholeFile(entry.unit);
        const std::string installed = "ExecStart=" DVNSVC_INSTALLED_PATH "\n";
        ASSERT_NE(text.find(installed), std::string::npos) << text;
        text.replace(text.find(installed), installed.size(), "ExecStart=" DVNSVC_PATH "\n");
        std::filesystem::create_directories(folder.Folder() + entry.name);
        const std::string copy = folder.Folder() + entry.name + "/dvnsvc.service";
        WriteWholeFile(copy, text);
        std::vector<std::string> argv{"env", "XDG_RUNTIME_DIR=" + runtime, "HOME=" + folder.Folder(),
                                      "systemd-analyze"};
        argv.insert(argv.end(), entry.scope.begin(), entry.scope.end());
        argv.insert(argv.end(), {"verify", "--man=no", copy});
        const testsupport::ProcessResult verified = RunProcess(argv);
        EXPECT_EQ(verified.exitCode, 0) << entry.name << ": " << verified.output;
        EXPECT_EQ(verified.output, "") << entry.name;
    }
}

// systemd-sysusers makes from the entry a system user and a group of the service account's name:
// no login shell, "/" as home, the group its primary one.
TEST(InstallFiles, TheAccountEntryMakesASystemUserAndGroupWithoutLogin) {
    if (!OnPath("systemd-sysusers"))
        GTEST_SKIP() << "systemd-sysusers is not installed";
    if (::geteuid() != 0)
        GTEST_SKIP() << "systemd-sysusers writes the account files of a root folder as root";
    TempFolder root;
    std::filesystem::create_directory(root.Folder() + "etc");
    const testsupport::ProcessResult made =
        RunProcess({"systemd-sysusers", "--root=" + root.Folder(), kAccountEntry});
    ASSERT_EQ(made.exitCode, 0) << made.output;

    // name:x:uid:gid:GECOS:home:shell and name:x:gid:members
    auto fields = [](const std::string& line) {
        std::vector<std::string> parts;
        std::istringstream stream(line);
        for (std::string part; std::getline(stream, part, ':');)
            parts.push_back(part);
        return parts;
    };
    const std::string passwd = ReadWholeFile(root.Folder() + "etc/passwd");
    const std::string group = ReadWholeFile(root.Folder() + "etc/group");
    const std::vector<std::string> user = fields(passwd.substr(0, passwd.find('\n')));
    const std::vector<std::string> itsGroup = fields(group.substr(0, group.find('\n')));
    ASSERT_EQ(user.size(), 7u) << passwd;
    ASSERT_GE(itsGroup.size(), 3u) << group;
    EXPECT_EQ(user[0], Account());
    EXPECT_LT(std::stoi(user[2]), 1000) << "a system account";
    EXPECT_EQ(user[4], "Dorvane Service");
    EXPECT_EQ(user[5], "/");
    EXPECT_TRUE(user[6].ends_with("/nologin")) << user[6];
    EXPECT_EQ(itsGroup[0], Account());
    EXPECT_EQ(itsGroup[2], user[3]) << "the group of that name is the user's own";
}
