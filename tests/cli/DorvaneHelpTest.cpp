// The desktop program's --help: the usage on standard output, without a display, and no window.

#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DesktopProgramHelp, PrintsTheUsageAndTheOptionsWithoutADisplay) {
    for (const char* option : {"--help", "-h"}) {
        // env clears the display variables, so a window could not open even if the program tried.
        const testsupport::ProcessResult result =
            testsupport::RunProcess({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                     "QT_QPA_PLATFORM", DORVANE_PROGRAM, option});
        EXPECT_EQ(result.exitCode, 0) << option << "\n" << result.output;
        EXPECT_EQ(result.output.rfind("usage: dorvane", 0), 0u) << result.output;
        EXPECT_NE(result.output.find("--help"), std::string::npos);
        EXPECT_NE(result.output.find("dvnsvc"), std::string::npos);
        EXPECT_EQ(result.output.find("no display found"), std::string::npos);
    }
}

// An option the program does not know is said with the usage, and nothing starts: no window, no
// data folder.
TEST(DesktopProgramHelp, AnUnknownOptionIsSaidAndNothingStarts) {
    testsupport::TempFolder home;
    // A program that took the option for nothing would start and wait for its user: the limit ends it.
    const testsupport::ProcessResult result = testsupport::RunProcess(
        {"/usr/bin/timeout", "60", "/usr/bin/env", "QT_QPA_PLATFORM=offscreen", "HOME=" + home.Folder(),
         "XDG_DATA_HOME=" + home.File("data"), "XDG_CONFIG_HOME=" + home.File("config"),
         "XDG_STATE_HOME=" + home.File("state"), DORVANE_PROGRAM, "--show"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("dorvane: unknown option: --show"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("usage: dorvane"), std::string::npos) << result.output;
    EXPECT_TRUE(testsupport::FolderEntries(home.Path()).empty());
}

// A display that cannot be reached is said in the one line of a missing display, naming it: the
// widget kit is not started on it (it would abort), and nothing starts.
TEST(DesktopProgramHelp, AnUnreachableDisplayIsSaidInOneLine) {
    testsupport::TempFolder home;
    const testsupport::ProcessResult result = testsupport::RunProcess(
        {"/usr/bin/timeout", "60", "/usr/bin/env", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
         "DISPLAY=:9876", "HOME=" + home.Folder(), "XDG_DATA_HOME=" + home.File("data"),
         "XDG_CONFIG_HOME=" + home.File("config"), "XDG_STATE_HOME=" + home.File("state"), DORVANE_PROGRAM});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(result.output, "dorvane: no display found (the display :9876 cannot be "
                             "reached); to run the tasks without a desktop start the service instead: dvnsvc "
                             "(or: systemctl --user enable --now dvnsvc).\n");
    EXPECT_TRUE(testsupport::FolderEntries(home.Path()).empty());
}

} // namespace
