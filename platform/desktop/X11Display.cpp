#include "platform/desktop/X11Display.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform::ui {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The child's answer on the pipe: whether the display answered with a working connection.
constexpr char kReached = 'y';

// Connects to the display in a child process (a display that takes the connection and never
// answers holds the connecting process for ever) and waits for its answer until the deadline. True
// when the display answered with a working connection, or when no check can be made (the kit then
// tries for itself); `silent` says whether no answer came in time (the child is then ended).
bool Reached(const std::string& display, bool& silent) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return true; // no check possible: the kit tries for itself
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        const char answer = xcb_connection_has_error(connection) == 0 ? kReached : 'n';
        xcb_disconnect(connection);
        const ssize_t written = ::write(pipeEnds[1], &answer, 1);
        ::_exit(written == 1 ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kX11AnswerSeconds);
    char answer = kReached;
    int ready = 0;
    do {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{pipeEnds[0], POLLIN, 0};
        ready = ::poll(&wait, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    } while (ready < 0 && errno == EINTR);
    silent = ready == 0;
    if (ready > 0 && ::read(pipeEnds[0], &answer, 1) != 1)
        answer = 0; // the child ended without an answer
    ::close(pipeEnds[0]);
    if (silent)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return !silent && answer == kReached;
}

} // namespace

X11DisplayTrouble CheckX11Display() {
    const std::string platform = Variable("QT_QPA_PLATFORM");
    const std::string display = Variable("DISPLAY");
    const bool usesX = platform == "xcb" || (platform.empty() && Variable("WAYLAND_DISPLAY").empty());
    if (!usesX || display.empty())
        return {};
    bool silent = false;
    if (Reached(display, silent))
        return {};
    return {display, silent};
}

} // namespace platform::ui
