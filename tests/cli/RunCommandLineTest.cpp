// What dorvane-run's command line refuses, the program started as a child process.

#include "RunCommandLine.h"
#include "support/ArchiveFiles.h"
#include "support/Process.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using runcli::Args;
using runcli::Concat;
using runcli::kProgram;
using testsupport::NamesIn;
using testsupport::ReadWholeFile;
using testsupport::TempFolder;

// A command line that is not what it seems is refused before anything is done: exit code 2, the
// problem and the usage.
TEST(RunTaskCommandLine, AWrongCommandLineIsRefusedWithTheUsage) {
    TempFolder out;
    const Args backup = {"--host",     "127.0.0.1", "--port",      "1",
                         "--database", "d",         "--directory", out.Folder()};
    struct Case {
        Args args;
        std::string problem;
    } cases[] = {
        {Concat(backup, {"--compresion", "gzip"}), "unknown option --compresion"},
        {Concat(backup, {"--password", "x"}), "passwords are never given on the command line"},
        {Concat(backup, {"--archive-password", "x"}), "passwords are never given on the command line"},
        {Concat(backup, {"--password"}), "passwords are never given on the command line"},
        {Concat(backup, {"--file-mode", "7"}), "--file-mode takes 1|2|3"},
        {Concat(backup, {"--compression", "bzip2"}), "--compression takes none|gzip|7z|zip"},
        {Concat(backup, {"--compression", "7z", "--level", "0"}), "--level takes a whole number from 1 to 9"},
        {Concat(backup, {"--compression", "zip", "--level", "x"}),
         "--level takes a whole number from 1 to 9"},
        {Concat(backup, {"--compression", "gzip", "--compression", "none"}), "--compression is given twice"},
        {Concat(backup, {"--insert-rows", "5"}), "a backup takes no --insert-rows"},
        {Concat(backup, {"--port", "70000"}), "--port takes a whole number from 1 to 65535"},
        {Concat(backup, {"--type", "dump"}), "--type takes backup|copy|export|restore"},
        {Concat(backup, {"--directory"}), "--directory needs a value"},
        {{"--type", "export", "--host", "h", "--table", "d.t", "--directory", out.Folder(), "--file-type",
          "pdf"},
         "--file-type takes csv|xml|html|text"},
        {{"--type", "export", "--host", "h", "--table", "d.t", "--directory", out.Folder(), "--column-names",
          "yes"},
         "--column-names takes 0|1"},
        // A back-quote opens a name that must close before its dot.
        {{"--type", "export", "--host", "h", "--table", "`my.db.t", "--directory", out.Folder()},
         "a value is malformed (--table takes DATABASE.TABLE"},
        {{"--type", "export", "--host", "h", "--table", "`my`db.t", "--directory", out.Folder()},
         "a value is malformed (--table takes DATABASE.TABLE"},
        {{"--host", "h", "--restore", "a.sql", "--buffer-mode", "3"}, "--buffer-mode takes 0|1|2"},
        {{"--host", "h", "--restore", "a.sql", "--buffer-size", "0"}, "--buffer-size takes a whole number"},
        {{"--type", "copy", "--host", "h", "--database", "d", "--dest-host", "h2", "--insert-rows", "-1"},
         "--insert-rows takes a whole number"},
        // With several databases, a file per database or per table must name its database.
        {Concat(backup, {"--database", "e", "--file-mode", "3", "--format", "%HOST%_%TABLE%_%DATE%"}),
         "--format needs %DATABASE% when several databases are backed up with --file-mode 3"},
        {Concat(backup, {"--database", "e", "--file-mode", "2", "--format", "%HOST%_%database%"}),
         "--format needs %DATABASE% when several databases are backed up with --file-mode 2"},
        // The server makes these itself: no server takes them back from a dump.
        {Concat(backup, {"--database", "information_schema"}),
         "information_schema is made by the server itself and cannot be dumped"},
        {{"--type", "copy", "--host", "h", "--database", "Performance_Schema", "--dest-host", "h2"},
         "Performance_Schema is made by the server itself and cannot be dumped"},
    };
    for (const Case& c : cases) {
        const Args args = Concat({kProgram}, c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        const testsupport::ProcessResult result = testsupport::RunProcess(args);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find("dorvane-run: " + c.problem), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("usage:"), std::string::npos) << result.output;
        EXPECT_EQ(NamesIn(out.Folder()), std::set<std::string>{});
    }
}

// What the rules above leave alone goes on to the run (here to a server that is not there): one
// database under any format, a format that names the database, the zip password in ASCII, any
// password for 7z.
TEST(RunTaskCommandLine, ABackupTheRulesAcceptGoesOnToTheRun) {
    TempFolder out, data;
    const Args backup = {kProgram, "--host",      "127.0.0.1",  "--port",        "1",          "--database",
                         "d",      "--directory", out.Folder(), "--data-folder", data.Folder()};
    struct Case {
        Args args;
        std::string password;
    } cases[] = {
        {{"--file-mode", "3", "--format", "%HOST%_%TABLE%"}, ""},
        {{"--database", "e", "--file-mode", "3", "--format", "%DATABASE%_%TABLE%"}, ""},
        {{"--database", "e", "--file-mode", "1", "--format", "%HOST%"}, ""},
        {{"--compression", "zip"}, "ascii pass ~!"},
        {{"--compression", "7z"}, "P\xC3\xA4sswort"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        testsupport::ScopedVariable password("DORVANE_ARCHIVE_PASSWORD", c.password);
        const testsupport::ProcessResult result = testsupport::RunProcess(Concat(backup, c.args));
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find("Failed to connect to the MySQL server!"), std::string::npos)
            << result.output;
    }
}

// An archive password that the zip format cannot take is refused before the run, as the task
// page refuses it.
TEST(RunTaskCommandLine, AZipPasswordBeyondAsciiIsRefused) {
    TempFolder out;
    testsupport::ScopedVariable password("DORVANE_ARCHIVE_PASSWORD", "P\xC3\xA4sswort");
    const testsupport::ProcessResult result =
        testsupport::RunProcess({kProgram, "--host", "127.0.0.1", "--port", "1", "--database", "d",
                                 "--directory", out.Folder(), "--compression", "zip"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("dorvane-run: DORVANE_ARCHIVE_PASSWORD cannot be used: the zip format takes "
                                 "an archive password of ASCII characters only"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("usage:"), std::string::npos) << result.output;
    EXPECT_EQ(NamesIn(out.Folder()), std::set<std::string>{});
}

// --help (or -h) prints the usage, ending with the page that says more, on standard output and exits
// 0, whatever else the line holds.
TEST(RunTaskCommandLine, HelpPrintsTheUsageOnStandardOutput) {
    TempFolder out;
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--type", "export", "--help"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const testsupport::ProcessResult result =
            testsupport::RunProcess(Concat({kProgram}, args), "", out.File("usage"));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, "") << "nothing on standard error";
        const std::string usage = ReadWholeFile(out.File("usage"));
        EXPECT_TRUE(usage.starts_with("usage:\n  dorvane-run ")) << usage;
        EXPECT_NE(usage.find("  dorvane-run --help\n"), std::string::npos) << usage;
        EXPECT_NE(usage.find("--table '`my.db`.orders'"), std::string::npos) << usage;
        EXPECT_TRUE(usage.ends_with("More: docs/command-line.md in Dorvane's source.\n")) << usage;
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::string(DORVANE_SOURCE_DIR) + "/docs/command-line.md"));
    }
}
