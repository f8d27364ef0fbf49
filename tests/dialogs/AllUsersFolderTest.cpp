// The administrator's commands for the data folder of all users, as docs/service.md and the help show
// them: the very commands the Work for page shows, for /var/lib and the service's group.

#include "dialogs/AllUsersFolder.h"
#include "model/AppFolders.h"
#include "platform/ServiceAccount.h"
#include "support/TempFolder.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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
