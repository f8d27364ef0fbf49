/*
 * Checks how the systemd service control turns each action into systemctl runs, for both the
 * per-user manager and the system one. It also checks how `systemctl show` output is read into a
 * status. The command runner records every argument vector in calls and replies from the queued
 * results in order; with nothing queued, every action in these tests succeeds. A table of actions
 * is combined with both scopes, and the system cases come from the user ones by dropping "--user".
 * Install and Remove are checked against a real temporary folder.
 */
#include "platform/desktop/SystemdServiceControl.h"
#include "support/ui/FakeCommandRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

using namespace platform::ui;
using testing::ElementsAre;
using Scope = SystemdServiceControl::Scope;

namespace {

// Builds a QStringList from C string literals so that expected argument vectors read like command
// lines; the words are taken as Latin-1.
QStringList Args(std::initializer_list<const char*> words) {
    QStringList list;
    for (const char* word : words)
        list << QString::fromLatin1(word);
    return list;
}

// One row of the action table: a test name, the call to make and the argument vectors it must run,
// in order.
struct ActionCase {
    const char* name;
    // Takes the base ServiceControl so that only the common interface is exercised.
    std::function<ServiceActionResult(ServiceControl&)> act;
    std::vector<QStringList> argv; // for the user scope; the system scope has no "--user"
};

// Parameterised over every pair of action row and scope.
class ServiceActionTest : public testing::TestWithParam<std::tuple<ActionCase, Scope>> {};

TEST_P(ServiceActionTest, RunsSystemctlWithTheseArgumentVectors) {
    const auto& [c, scope] = GetParam();
    testsupport::FakeCommandRunner runner;
    // A folder that does not exist is enough, since these actions have to succeed without a unit
    // file being written.
    SystemdServiceControl control(runner, scope, QStringLiteral("/nonexistent"));
    EXPECT_TRUE(c.act(control).ok);
    std::vector<QStringList> expected = c.argv;
    // For the system manager the same steps run without the "--user" switch, e.g. "systemctl start
    // dvnsvc.service".
    if (scope == Scope::System)
        for (QStringList& argv : expected)
            argv.removeAll(QStringLiteral("--user"));
    // Both the commands and their order must match.
    EXPECT_EQ(runner.calls, expected);
}

// Six actions times two scopes give twelve tests. Setting a start type takes two runs: Automatic
// and Manual first unmask and then enable or disable, while Disabled first disables and then
// masks.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceActionTest,
    testing::Combine(
        testing::Values(
            ActionCase{"Start",
                       [](ServiceControl& s) { return s.Start(); },
                       {Args({"systemctl", "--user", "start", "dvnsvc.service"})}},
            ActionCase{"Stop",
                       [](ServiceControl& s) { return s.Stop(); },
                       {Args({"systemctl", "--user", "stop", "dvnsvc.service"})}},
            ActionCase{"Restart",
                       [](ServiceControl& s) { return s.Restart(); },
                       {Args({"systemctl", "--user", "restart", "dvnsvc.service"})}},
            ActionCase{"Automatic",
                       [](ServiceControl& s) { return s.SetStartType(ServiceStartType::Automatic); },
                       {Args({"systemctl", "--user", "unmask", "dvnsvc.service"}),
                        Args({"systemctl", "--user", "enable", "dvnsvc.service"})}},
            ActionCase{"Manual",
                       [](ServiceControl& s) { return s.SetStartType(ServiceStartType::Manual); },
                       {Args({"systemctl", "--user", "unmask", "dvnsvc.service"}),
                        Args({"systemctl", "--user", "disable", "dvnsvc.service"})}},
            ActionCase{"Disabled",
                       [](ServiceControl& s) { return s.SetStartType(ServiceStartType::Disabled); },
                       {Args({"systemctl", "--user", "disable", "dvnsvc.service"}),
                        Args({"systemctl", "--user", "mask", "dvnsvc.service"})}}),
        testing::Values(Scope::User, Scope::System)),
    [](const auto& test) {
        // Names each test after its row and scope, such as StartUser or DisabledSystem.
        return std::string(std::get<0>(test.param).name) +
               (std::get<1>(test.param) == Scope::User ? "User" : "System");
    });

TEST(SystemdServiceControlTest, AFailingStepStopsTheSequenceAndReportsSystemctlsText) {
    testsupport::FakeCommandRunner runner;
    // The queued reply started but exited with code 1, with the reason in its last field; the
    // message is expected without the trailing newline.
    runner.results.push_back({true, 1, {}, QStringLiteral("Failed to unmask unit: Access denied\n")});
    SystemdServiceControl control(runner, Scope::System, QStringLiteral("/nonexistent"));
    const ServiceActionResult result = control.SetStartType(ServiceStartType::Automatic);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Failed to unmask unit: Access denied"));
    EXPECT_EQ(runner.calls.size(), 1u); // no enable after the failed unmask
}

TEST(SystemdServiceControlTest, QueryAsksForTheThreePropertiesAndReadsThem) {
    testsupport::FakeCommandRunner runner;
    // The reply lists the three properties one per line as key=value, the form `systemctl show`
    // prints.
    runner.results.push_back(
        {true, 0, QStringLiteral("LoadState=loaded\nActiveState=active\nUnitFileState=enabled\n"), {}});
    SystemdServiceControl control(runner, Scope::User, QStringLiteral("/nonexistent"));
    const ServiceStatus status = control.Query();
    EXPECT_THAT(runner.calls, ElementsAre(Args({"systemctl", "--user", "show", "dvnsvc.service",
                                                "--property=LoadState,ActiveState,UnitFileState"})));
    // ActiveState=active reads as Running and UnitFileState=enabled as Automatic.
    EXPECT_EQ(status.state, ServiceState::Running);
    EXPECT_EQ(status.startType, ServiceStartType::Automatic);
    EXPECT_TRUE(status.IsRunning());
}

TEST(SystemdServiceControlTest, QueryWithoutSystemctlIsUnknownWithTheReason) {
    testsupport::FakeCommandRunner runner;
    // The first reply could not start systemctl at all, so the status carries a fixed message. The
    // second reply ran but failed, so its own error text becomes the reason.
    runner.results.push_back({false, -1, {}, {}});
    runner.results.push_back({true, 1, {}, QStringLiteral("Failed to connect to bus: No medium found")});
    SystemdServiceControl control(runner, Scope::User, QStringLiteral("/nonexistent"));
    const ServiceStatus missing = control.Query();
    EXPECT_EQ(missing.state, ServiceState::Unknown);
    EXPECT_FALSE(missing.IsRunning());
    EXPECT_EQ(missing.error, QStringLiteral("systemctl could not be started."));
    // Each Query consumes the next queued reply.
    EXPECT_EQ(control.Query().error, QStringLiteral("Failed to connect to bus: No medium found"));
}

// One parsing row: the `systemctl show` text, and the state, start type and running flag it must
// yield.
struct StatusCase {
    const char* show;
    ServiceState state;
    ServiceStartType startType;
    bool running;
};

class ParseSystemdStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(ParseSystemdStatusTest, ReadsStateAndStartType) {
    const ServiceStatus status = ParseSystemdStatus(QString::fromLatin1(GetParam().show));
    EXPECT_EQ(status.state, GetParam().state);
    // For a unit that is not found there is no unit file, so its start type is not checked.
    if (GetParam().state != ServiceState::NotInstalled) {
        EXPECT_EQ(status.startType, GetParam().startType);
    }
    // As the rows show, IsRunning is true for Starting as well as Running, and false for Stopping.
    EXPECT_EQ(status.IsRunning(), GetParam().running);
}

// Rows worth noting: reloading still counts as Running; enabled-runtime and linked count as
// Automatic, while static and disabled count as Manual; a masked unit is Stopped with start type
// Disabled; text without a LoadState line is Unknown.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseSystemdStatusTest,
    testing::Values(StatusCase{"LoadState=not-found\nActiveState=inactive\nUnitFileState=\n",
                               ServiceState::NotInstalled, ServiceStartType::Manual, false},
                    StatusCase{"LoadState=loaded\nActiveState=inactive\nUnitFileState=disabled\n",
                               ServiceState::Stopped, ServiceStartType::Manual, false},
                    StatusCase{"LoadState=loaded\nActiveState=activating\nUnitFileState=enabled\n",
                               ServiceState::Starting, ServiceStartType::Automatic, true},
                    StatusCase{"LoadState=loaded\nActiveState=reloading\nUnitFileState=enabled-runtime\n",
                               ServiceState::Running, ServiceStartType::Automatic, true},
                    StatusCase{"LoadState=loaded\nActiveState=deactivating\nUnitFileState=linked\n",
                               ServiceState::Stopping, ServiceStartType::Automatic, false},
                    StatusCase{"LoadState=loaded\nActiveState=failed\nUnitFileState=static\n",
                               ServiceState::Failed, ServiceStartType::Manual, false},
                    StatusCase{"LoadState=masked\nActiveState=inactive\nUnitFileState=masked\n",
                               ServiceState::Stopped, ServiceStartType::Disabled, false},
                    StatusCase{"ActiveState=maintenance\n", ServiceState::Unknown, ServiceStartType::Manual,
                               false}));

TEST(SystemdServiceControlTest, InstallWritesTheUnitAndRemoveTakesItAway) {
    QTemporaryDir folder;
    testsupport::FakeCommandRunner runner;
    // The unit goes below a temporary folder, so Install writes a real file without touching the
    // system.
    SystemdServiceControl control(runner, Scope::User, folder.path() + QStringLiteral("/systemd/user"));
    ASSERT_TRUE(control.Install(QStringLiteral("/opt/Dorvane/bin/dvnsvc")).ok);
    QFile unit(control.UnitFilePath());
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    // A path without spaces or percent signs is written as it is.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExecStart=/opt/Dorvane/bin/dvnsvc\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nWantedBy=default.target\n")));
    // Install only reloads the manager; it neither enables nor starts the unit.
    EXPECT_THAT(runner.calls, ElementsAre(Args({"systemctl", "--user", "daemon-reload"})));

    runner.calls.clear();
    // Remove stops, disables and unmasks the unit, deletes its file and reloads the manager, in
    // that order of commands.
    ASSERT_TRUE(control.Remove().ok);
    EXPECT_FALSE(QFile::exists(control.UnitFilePath()));
    EXPECT_THAT(runner.calls, ElementsAre(Args({"systemctl", "--user", "stop", "dvnsvc.service"}),
                                          Args({"systemctl", "--user", "disable", "dvnsvc.service"}),
                                          Args({"systemctl", "--user", "unmask", "dvnsvc.service"}),
                                          Args({"systemctl", "--user", "daemon-reload"})));
    EXPECT_FALSE(control.Remove().ok); // nothing installed any more
}

// The unit the service command installs is the one installing puts in place: the system unit runs
// the program as the service's account, and both start it again after a crash.
TEST(SystemdServiceControlTest, TheSystemUnitQuotesTheProgramAndRunsItAsTheServiceAccount) {
    // The space forces quotes and the percent sign is doubled, since systemd would otherwise split
    // the command at the space and read % as a specifier.
    const QString text =
        SystemdServiceControl::UnitFileText(QStringLiteral("/opt/My Tools/100%/dvnsvc"), Scope::System);
    EXPECT_TRUE(text.contains(QStringLiteral("\nExecStart=\"/opt/My Tools/100%%/dvnsvc\"\n")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nAfter=network-online.target mariadb.service mysql.service\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nWantedBy=multi-user.target\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nUser=dvnsvc\nGroup=dvnsvc\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nRestart=on-failure\n")));
    // The user unit names no account, because the per-user manager already runs it as that user.
    const QString user = SystemdServiceControl::UnitFileText(QStringLiteral("/opt/bin/dvnsvc"), Scope::User);
    EXPECT_FALSE(user.contains(QStringLiteral("\nUser="))) << user.toStdString();
    EXPECT_TRUE(user.contains(QStringLiteral("\nRestart=on-failure\n")));
    // With no folder given, the system unit goes under /usr/local/lib/systemd/system.
    EXPECT_EQ(SystemdServiceControl::DefaultUnitFolder(Scope::System),
              QStringLiteral("/usr/local/lib/systemd/system"));
}

} // namespace
