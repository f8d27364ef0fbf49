// The administrator's commands for the data folder of all users, as docs/service.md and the help show
// them: the very commands the Work for page shows, for /var/lib and the service's group.

#include "dialogs/AllUsersFolder.h"
#include "model/AppFolders.h"
#include "platform/ServiceAccount.h"
#include "support/AnotherAccount.h"
#include "support/TempFolder.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

TEST(AllUsersFolder, TheServicePageAndTheHelpShowTheCommandsOfThePage) {
    const QString commands =
        CommandLineText(PrepareDataFolderCommands("/var/lib/", platform::kServiceAccountName, "ann"));
    ASSERT_TRUE(commands.contains(QStringLiteral("sudo usermod -aG dvnsvc ann")));
    // On the page each line is indented as a block of code.
    const QString page = QString::fromStdString(
        testsupport::ReadWholeFile(std::string(DORVANE_SOURCE_DIR) + "/docs/service.md"));
    EXPECT_TRUE(page.contains(QStringLiteral("    ") + commands.split(u'\n').join(QStringLiteral("\n    "))))
        << commands.toStdString();
    const QString help = QString::fromStdString(
        testsupport::ReadWholeFile(std::string(DORVANE_SOURCE_DIR) + "/res/help/introduction/options.html"));
    EXPECT_TRUE(help.contains(commands.toHtmlEscaped())) << commands.toHtmlEscaped().toStdString();
}

// The page says what stops the account: a folder it may enter (/var/lib as an ordinary user sees it)
// is one it may not write; one it may not enter, it may not enter or write; above the data folder
// and inside it.
TEST(AllUsersFolder, TheReasonSaysWhetherTheAccountMayEnterTheFolderThatStopsIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another account needs root";
    namespace fs = std::filesystem;
    testsupport::TempFolder temp;
    fs::permissions(temp.Path(), fs::perms(0755));
    const struct {
        const char* name;
        std::function<void(const std::string& common)> make;
        std::string blocked; // below the common folder
        std::string reason;
    } cases[] = {
        {"a folder it may enter", [](const std::string& common) { fs::create_directory(common); }, "",
         "this account may not write %2. An administrator prepares"},
        {"a folder it may not enter",
         [](const std::string& common) {
             fs::create_directory(common);
             fs::permissions(common, fs::perms(0700));
         },
         "", "this account may not enter or write %2. An administrator prepares"},
        {"a sub-folder of the data folder it may enter",
         [](const std::string& common) {
             fs::create_directories(DataFolderBelow(common) + "Logs");
             fs::permissions(DataFolderBelow(common), fs::perms(0777));
         },
         "Vantorel Software/MySQL/Dorvane/Logs",
         "this account may not write %2 in it. An administrator gives"},
        {"a sub-folder of the data folder it may not enter",
         [](const std::string& common) {
             fs::create_directories(DataFolderBelow(common) + "Logs");
             fs::permissions(DataFolderBelow(common), fs::perms(0777));
             fs::permissions(DataFolderBelow(common) + "Logs", fs::perms(0700));
         },
         "Vantorel Software/MySQL/Dorvane/Logs",
         "this account may not enter or write %2 in it. An administrator gives"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string common = temp.File("common" + std::to_string(++number)) + "/";
        c.make(common);
        const std::string reason = testsupport::AsAccount(testsupport::kMember, testsupport::kMember, [&] {
            return CheckAllUsersFolder(common, QStringLiteral("ann")).reason.toStdString();
        });
        const std::string expected =
            QString::fromStdString(c.reason)
                .replace(QStringLiteral("%2"), QString::fromStdString(common + c.blocked))
                .toStdString();
        EXPECT_NE(reason.find(expected), std::string::npos) << reason << "\nwanted: " << expected;
    }
}
