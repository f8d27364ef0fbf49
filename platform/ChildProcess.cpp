#include "platform/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

constexpr std::size_t kMaxInput = 60000; // fits a pipe's buffer, so writing it never blocks
constexpr std::size_t kMaxOutput = 1 << 20;
constexpr int kPollMs = 50;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

bool MakePipe(Fd& readEnd, Fd& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd.Reset(fds[0]);
    writeEnd.Reset(fds[1]);
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void AppendOutput(std::string& output, const char* data, std::size_t size) {
    output.append(data, size);
    if (output.size() > kMaxOutput)
        output.erase(0, output.size() - kMaxOutput);
}

// Reads what the pipe holds now; false once the pipe is closed by every writer.
bool DrainOutput(int fd, std::string& output) {
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            AppendOutput(output, buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0; // 0: end of file; EAGAIN: nothing more for now
    }
}

bool Reap(pid_t pid, int& status, bool block) {
    for (;;) {
        pid_t r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        if (r == pid)
            return true;
        if (r < 0 && errno == EINTR)
            continue;
        return false;
    }
}

void Terminate(pid_t pid, int& status) {
    ::kill(-pid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Reap(pid, status, false))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-pid, SIGKILL);
    Reap(pid, status, true);
}

} // namespace

ChildProcessResult RunChildProcess(const std::vector<std::string>& argv, const std::string* input,
                                   const StopCheck& stop) {
    ChildProcessResult result;
    if (argv.empty() || (input && input->size() > kMaxInput))
        return result;

    Fd inRead, inWrite, outRead, outWrite;
    if (input && (!MakePipe(inRead, inWrite) || !WriteAll(inWrite.Get(), *input)))
        return result;
    inWrite.Close();
    if (!MakePipe(outRead, outWrite))
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input)
        posix_spawn_file_actions_adddup2(&actions, inRead.Get(), 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite.Get(), 1);
    posix_spawn_file_actions_adddup2(&actions, outWrite.Get(), 2);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    inRead.Close();
    outWrite.Close();
    if (rc != 0)
        return result;
    result.started = true;

    ::fcntl(outRead.Get(), F_SETFL, ::fcntl(outRead.Get(), F_GETFL) | O_NONBLOCK);
    bool outputOpen = true;
    int status = 0;
    for (;;) {
        if (outputOpen) {
            pollfd p{outRead.Get(), POLLIN, 0};
            ::poll(&p, 1, kPollMs);
            outputOpen = DrainOutput(outRead.Get(), result.output);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        if (Reap(pid, status, false)) {
            DrainOutput(outRead.Get(), result.output);
            break;
        }
        if (stop && stop()) {
            result.stopped = true;
            Terminate(pid, status);
            break;
        }
    }
    if (!result.stopped && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace platform
