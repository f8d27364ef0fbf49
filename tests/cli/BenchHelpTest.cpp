// The bench helpers' command lines: --help prints the usage on standard output and exits 0, a wrong
// command line prints it on standard error and exits 2; the usage names the page of the benchmarks.

#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Each helper is run with both help options and then with no arguments; SCOPED_TRACE names the
// helper so a failure says which one broke.
TEST(BenchHelpers, HelpPrintsTheUsageAndAWrongCommandLineIsAUsageError) {
    const struct {
        const char* program;
        const char* usage;
    } helpers[] = {
        {DORVANE_TASKS_PROGRAM, "usage: dorvane-tasks DATA_FOLDER COUNT [--history N]\n"},
        {DORVANE_LIST_PROGRAM, "usage: DORVANE_PASSWORD=... dorvane-list HOST PORT USER [--per-database]\n"},
        {DORVANE_FETCH_PROGRAM, "usage: DORVANE_PASSWORD=... dorvane-fetch HOST PORT USER DATABASE TABLE\n"},
    };
    // The third argument of RunProcess names the file that takes standard output, while the
    // result's output holds standard error, so the two streams are checked apart.
    testsupport::TempFolder out;
    for (const auto& helper : helpers) {
        SCOPED_TRACE(helper.program);
        for (const char* option : {"--help", "-h"}) {
            const testsupport::ProcessResult help =
                testsupport::RunProcess({helper.program, option}, "", out.File("usage"));
            EXPECT_EQ(help.exitCode, 0) << help.output;
            EXPECT_EQ(help.output, "") << "nothing on standard error";
            const std::string usage = testsupport::ReadWholeFile(out.File("usage"));
            // Only the first line is matched exactly, since the usage goes on past it to the page
            // it names.
            EXPECT_TRUE(usage.starts_with(helper.usage)) << usage;
            EXPECT_NE(usage.find("A bench helper (docs/benchmarks.md)"), std::string::npos) << usage;
        }
        // No arguments at all is a wrong command line for every helper, since each usage above
        // asks for at least one.
        const testsupport::ProcessResult wrong =
            testsupport::RunProcess({helper.program}, "", out.File("none"));
        EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
        EXPECT_TRUE(wrong.output.starts_with(helper.usage)) << wrong.output;
        // An empty standard output shows the usage went to standard error alone.
        EXPECT_EQ(testsupport::ReadWholeFile(out.File("none")), "");
    }
    // The page the usage names must exist in the source tree, so the help never points to a
    // missing file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(DORVANE_SOURCE_DIR) + "/docs/benchmarks.md"));
}

} // namespace
