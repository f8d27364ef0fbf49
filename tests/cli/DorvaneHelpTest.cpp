// The desktop program's --help: the usage on standard output, without a display, and no window.

#include "support/Process.h"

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

} // namespace
