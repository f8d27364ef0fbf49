// The desktop program's --help: the usage on standard output, without a display, and no window.

#include "support/AnotherAccount.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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

// The environment of a program started without any display, with the display variables cleared.
std::vector<std::string> WithoutDisplay(const testsupport::TempFolder& home, const std::string& display) {
    std::vector<std::string> argv{"/usr/bin/timeout", "60", "/usr/bin/env", "-u", "WAYLAND_DISPLAY", "-u",
                                  "QT_QPA_PLATFORM",  "-u", "DISPLAY"};
    if (!display.empty())
        argv.push_back("DISPLAY=" + display);
    for (const std::string& variable :
         {"HOME=" + home.Folder(), "XDG_DATA_HOME=" + home.File("data"),
          "XDG_CONFIG_HOME=" + home.File("config"), "XDG_STATE_HOME=" + home.File("state")})
        argv.push_back(variable);
    return argv;
}

// A port on this machine that takes connections and never answers: an X display that is there and
// silent (display number = port - 6000).
class SilentDisplay {
public:
    SilentDisplay() {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (m_number = 100; m_number < 1000; ++m_number) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + m_number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(m_socket, 4) == 0)
                return;
        }
        ADD_FAILURE() << "no free port for a display";
    }
    ~SilentDisplay() { ::close(m_socket); }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    std::string Name() const { return "127.0.0.1:" + std::to_string(m_number); }

private:
    int m_socket = -1;
    int m_number = 0;
};

// An option the program does not know is said with the usage, and nothing starts: no window, no
// data folder; also without a display, or with one that cannot be reached, where Qt's own options
// are still taken.
TEST(DesktopProgramHelp, AnUnknownOptionIsSaidAndNothingStarts) {
    const struct {
        const char* display; // QT_QPA_PLATFORM=offscreen for "offscreen"
        std::vector<std::string> arguments;
    } cases[] = {
        {"offscreen", {"--show"}},
        {"", {"--show"}},
        {"", {"-style", "fusion", "--show"}},
        {":9876", {"--show", "-reverse"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("display ") + c.display + " " + c.arguments.front());
        testsupport::TempFolder home;
        std::vector<std::string> argv =
            WithoutDisplay(home, c.display == std::string("offscreen") ? "" : c.display);
        if (c.display == std::string("offscreen"))
            argv.push_back("QT_QPA_PLATFORM=offscreen");
        argv.push_back(DORVANE_PROGRAM);
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // A program that took the option for nothing would start and wait for its user: the limit ends it.
        const testsupport::ProcessResult result = testsupport::RunProcess(argv);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find("dorvane: unknown option: --show\nusage: dorvane"), std::string::npos)
            << result.output;
        EXPECT_EQ(result.output.find("unknown option", result.output.find("unknown option") + 1),
                  std::string::npos)
            << "Qt's own options are taken: " << result.output;
        EXPECT_EQ(result.output.find("no display"), std::string::npos) << result.output;
        EXPECT_TRUE(testsupport::FolderEntries(home.Path()).empty());
    }
}

// A display that cannot be reached, or takes the connection and does not answer, is said in the one
// line of a missing display, naming it, within the wait for an answer: the widget kit is not started
// on it (it would abort, or wait for ever), and nothing starts. Root is told the service of all users.
TEST(DesktopProgramHelp, AnUnreachableOrSilentDisplayIsSaidInOneLine) {
    const SilentDisplay silent;
    const std::string user = "to run the tasks without a desktop start the service instead: dvnsvc (or: "
                             "systemctl --user enable --now dvnsvc).\n";
    const std::string root = "to run the tasks of all users without a desktop start the service instead: "
                             "systemctl enable --now dvnsvc.\n";
    const struct {
        std::string display;
        bool asRoot;
        std::string expected;
    } cases[] = {
        {":9876", true, "dorvane: no display found (the display :9876 cannot be reached); " + root},
        {":9876", false, "dorvane: no display found (the display :9876 cannot be reached); " + user},
        {"", false, "dorvane: no display found; " + user},
        {silent.Name(), true,
         "dorvane: no display found (the display " + silent.Name() +
             " took the connection but did not answer within 5 seconds); " + root},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display + (c.asRoot ? " as root" : " as a member"));
        testsupport::TempFolder home;
        std::vector<std::string> argv = WithoutDisplay(home, c.display);
        if (!c.asRoot) {
            const std::string id = std::to_string(testsupport::kMember);
            argv.insert(argv.begin() + 2,
                        {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
        }
        argv.push_back(DORVANE_PROGRAM);
        const testsupport::ProcessResult result = testsupport::RunProcess(argv);
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_EQ(result.output, c.expected);
        EXPECT_TRUE(testsupport::FolderEntries(home.Path()).empty());
    }
}

} // namespace
