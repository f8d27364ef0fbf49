#include "model/DataFolderMend.h"
#include "model/AppFolders.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// What a runner's refusal tells an administrator for the folder of all users: the commands for the
// service's group dvnsvc with what they do, or, where the system has no group dvnsvc, to install the
// service's account first and no command for any other group.
TEST(DataFolderMend, TheAdviceNamesTheServicesGroupOrSaysToInstallItsAccountFirst) {
    const AdminCommands commands = ShareDataFolderCommands("/var/lib/", "dvnsvc");
    const struct {
        bool serviceGroupExists;
        std::string expected;
    } cases[] = {
        {true, "An administrator gives the folder to the service's group dvnsvc (what another account made "
               "there is left as it is and named) with: " +
                   AdminCommandLine(commands)},
        {false,
         "The system has no group dvnsvc: an administrator installs the service's account first (sudo "
         "systemd-sysusers once Dorvane is installed; see docs/service.md), and the next start names the "
         "commands that give the folder to that group."},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(AllUsersFolderAdvice(commands, entry.serviceGroupExists), entry.expected)
            << entry.serviceGroupExists;
}

// The commands as one text to type: each after "sudo" with its words quoted for a shell, joined by
// "&&" where it runs only after the one before it ended well and by ";" where it runs whatever came
// before, on one line or one a line; commands joined by ";" stand in braces.
TEST(DataFolderMend, TheCommandLineJoinsEachCommandAsItAsks) {
    const AdminCommands mixed{{{"install", "-d", "a b"}}, {{"chmod", "03700", "it's"}, false}, {{"true"}}};
    const AdminCommands chained{{{"install", "-d", "a b"}}, {{"true"}}};
    const struct {
        const AdminCommands& commands;
        std::string afterJoint;
        std::string expected;
    } cases[] = {
        {mixed, " ", "{ sudo install -d 'a b' ; sudo chmod 03700 'it'\\''s' && sudo true ; }"},
        {mixed, "\n", "{ sudo install -d 'a b' ;\nsudo chmod 03700 'it'\\''s' &&\nsudo true ; }"},
        {chained, "\n", "sudo install -d 'a b' &&\nsudo true"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(AdminCommandLine(entry.commands, entry.afterJoint), entry.expected) << entry.expected;
}

// The text one a line is pasted into a shell that reads it line by line, and sudo reads a password
// from the same terminal: were a part run on its own while the rest waits, sudo would take the next
// line as the password and that command would never run. The shell reads the whole text first, also
// when the paste doubles every line break (a terminal sending CR LF) or leaves blanks at a line's end.
TEST(DataFolderMend, APastedTextIsReadWholeBeforeAnyOfItRuns) {
    testsupport::TempFolder folder;
    const std::string ran = folder.File("ran");
    const AdminCommands commands{{{"first"}}, {{"second"}}, {{"third"}, false}, {{"fourth"}, false}};
    for (const std::string lineBreak : {"\n", "\n\n", " \t\n"}) {
        std::string text = AdminCommandLine(commands, "\n");
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + lineBreak.size()))
            text.replace(at, 1, lineBreak);
        testsupport::WriteWholeFile(folder.File("typed"), "sudo() { IFS= read -r password; echo \"$*\" >>'" +
                                                              ran + "'; }\n" + text + "\n");
        std::filesystem::remove(ran);
        const testsupport::ProcessResult shell =
            testsupport::RunProcess({"bash", "-s"}, folder.File("typed"));
        EXPECT_EQ(shell.exitCode, 0) << shell.output;
        EXPECT_EQ(testsupport::ReadWholeFile(ran), "first\nsecond\nthird\nfourth\n") << text;
    }
}
