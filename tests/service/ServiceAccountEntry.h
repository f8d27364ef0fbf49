#pragma once
// The service's account as installing makes it: systemd-sysusers applies the build's sysusers.d
// entry to the account files of a folder standing for the system's root.

#include "platform/ServiceAccount.h"
#include "support/Process.h"
#include "support/ServiceAccountFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Makes system/etc/ and the service's account in its files; the fields of the account's passwd line
// (name, password, uid, gid, …), checked to be whole.
inline std::vector<std::string> MakeServiceAccountEntry(const std::string& system) {
    std::filesystem::create_directories(system + "etc");
    const testsupport::ProcessResult made =
        testsupport::RunProcess({"systemd-sysusers", "--root=" + system,
                                 std::string(DVNSVC_INSTALL_FILES_DIR) + "/sysusers.d/dvnsvc.conf"});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    std::vector<std::string> line =
        testsupport::AccountFileLine(system + "etc/passwd", platform::kServiceAccountName);
    EXPECT_EQ(line.size(), 7u);
    return line;
}
