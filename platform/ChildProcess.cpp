/*
 * Starts a program by fork and exec and collects its output while it runs. The parent builds every
 * pipe, argument vector and environment before forking, because the child may only make
 * async-signal-safe calls. A close-on-exec failure pipe tells the parent whether exec happened: it
 * reaches end of file empty on success, or carries the child's errno. After that the parent polls
 * the nonblocking output pipe, reaps the child without blocking and asks the stop check in turn,
 * until the child exits or is terminated.
 */
#include "platform/ChildProcess.h"

#include "platform/WholeWrite.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process's own environment, filtered by ChildEnvironment.
extern char** environ;

namespace platform {

namespace {

constexpr std::size_t kMaxInput = 60000; // fits a pipe's buffer, so writing it never blocks
// Output beyond this is cut from the front, so the newest bytes are kept.
constexpr std::size_t kMaxOutput = 1 << 20;
constexpr int kPollMs = 50;

// Owns one descriptor and closes it on destruction or Reset; -1 means none. In the forked child no
// destructor runs, because the child leaves only through exec or _exit.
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
    // Close-on-exec, so no pipe end reaches the program except through the dup2 onto 0, 1 and 2,
    // which clears that flag on the copies.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd.Reset(fds[0]);
    writeEnd.Reset(fds[1]);
    return true;
}

void AppendOutput(std::string& output, const char* data, std::size_t size) {
    output.append(data, size);
    // Example: 1 MB plus 10 bytes held drops the oldest 10 bytes.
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
        // On a nonblocking descriptor, EAGAIN gives true (still open) and end of file gives false;
        // any other error also gives true, so the caller keeps polling.
        return n < 0; // 0: end of file; EAGAIN: nothing more for now
    }
}

bool Reap(pid_t pid, int& status, bool block) {
    for (;;) {
        pid_t r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        // Without blocking, waitpid gives 0 for a child still running, and that becomes false.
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

// Our environment without the secret variables; the pointers point into our own environment.
std::vector<char*> ChildEnvironment() {
    std::vector<char*> variables;
    for (char** variable = environ; *variable; ++variable)
        if (!IsSecretVariable(*variable))
            variables.push_back(*variable);
    // execvpe needs a terminating null; the strings themselves stay owned by environ.
    variables.push_back(nullptr);
    return variables;
}

// In the forked child, where only async-signal-safe calls may be made: ties the child's life to
// the starting thread, detaches it from the terminal, resets what it inherits and runs the program.
// Reports the reason through the failure pipe when the program cannot be run.
[[noreturn]] void ExecuteChild(const std::vector<char*>& args, const std::vector<char*>& environment,
                               int input, int output, int failure, pid_t parent,
                               const std::vector<int>& keepOpen) {
    int error = 0;
    // The death signal is tied to the starting thread. Comparing getppid with the pid taken before
    // fork catches a parent that ended before prctl ran, and so would never deliver it.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        ::_exit(127); // the parent ended before the tie was made
    ::setsid();
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signal : {SIGPIPE, SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &defaultAction, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::umask(077);
    for (int fd : keepOpen)
        if (::fcntl(fd, F_SETFD, 0) != 0)
            error = errno;
    const int standardInput = input >= 0 ? input : ::open("/dev/null", O_RDONLY);
    if (error == 0 &&
        (standardInput < 0 || ::dup2(standardInput, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0))
        error = errno;
    if (error == 0) {
        ::execvpe(args[0], args.data(), environment.data());
        error = errno;
    }
    // The errno is written to the failure pipe whole, as one int; HasStarted reads any bytes at
    // all as failure.
    while (::write(failure, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// Waits until the child has run its program (the failure pipe closes empty on exec) or failed to.
bool HasStarted(int failure) {
    int error = 0;
    for (;;) {
        ssize_t n = ::read(failure, &error, sizeof error);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes means the write end closed at exec. Bytes read, or an error, mean it did not
        // start.
        return n == 0;
    }
}

} // namespace

bool IsSecretVariable(std::string_view variable) {
    const std::string_view name = variable.substr(0, variable.find('='));
    // The name is the part before '='; with no '=', find gives npos and the whole text is the
    // name.
    return name.starts_with("DORVANE_") || name == "MYSQL_PWD";
}

ChildProcessResult RunChildProcess(const std::vector<std::string>& argv, const std::string* input,
                                   const StopCheck& stop, const std::vector<int>& keepOpen) {
    ChildProcessResult result;
    // Both refusals return a result with started false.
    if (argv.empty() || (input && input->size() > kMaxInput))
        return result;

    Fd inRead, inWrite, outRead, outWrite;
    if (input && (!MakePipe(inRead, inWrite) || !WriteWhole(inWrite.Get(), input->data(), input->size())))
        return result;
    // The parent's write end is closed before the fork, so the program sees end of file after the
    // given bytes.
    inWrite.Close();
    if (!MakePipe(outRead, outWrite))
        return result;

    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::vector<char*> environment = ChildEnvironment();

    Fd failureRead, failureWrite;
    if (!MakePipe(failureRead, failureWrite))
        return result;
    // Taken before fork, for the child to compare with getppid.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
        ExecuteChild(args, environment, input ? inRead.Get() : -1, outWrite.Get(), failureWrite.Get(), parent,
                     keepOpen);
    inRead.Close();
    outWrite.Close();
    // The parent's copy of the write end must be closed, or the read in HasStarted would never see
    // end of file.
    failureWrite.Close();
    if (pid < 0)
        return result;
    int status = 0;
    // A failed start is still reaped so no zombie is left.
    if (!HasStarted(failureRead.Get())) {
        Reap(pid, status, true);
        return result;
    }
    result.started = true;

    ::fcntl(outRead.Get(), F_SETFL, ::fcntl(outRead.Get(), F_GETFL) | O_NONBLOCK);
    bool outputOpen = true;
    for (;;) {
        if (outputOpen) {
            pollfd p{outRead.Get(), POLLIN, 0};
            ::poll(&p, 1, kPollMs);
            // The poll only waits up to kPollMs for data; DrainOutput then takes whatever is there
            // without blocking.
            outputOpen = DrainOutput(outRead.Get(), result.output);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        if (Reap(pid, status, false)) {
            // Picks up output written just before the exit that the last drain missed.
            DrainOutput(outRead.Get(), result.output);
            break;
        }
        if (stop && stop()) {
            result.stopped = true;
            Terminate(pid, status);
            break;
        }
    }
    // exitCode stays -1 after a stop or a death by signal.
    if (!result.stopped && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace platform
