/*
 * Runs programs through posix_spawnp, with standard output and error written into an unnamed
 * temporary file that is read back from its start once the program ends (RunProcess,
 * StartedProcess::Wait) or, with pread, while it runs (Output). StartedProcess keeps the pid until
 * Wait reaps it and then sets it to -1, so the destructor neither signals nor waits on a pid that
 * has been reaped. ProcessHasEnded and CoreFileLimits look at any pid, child or not.
 */
#include "support/Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testsupport {

namespace {

// A file of our own that has no name.
int AnonymousFile() {
    char name[] = "/tmp/dorvane-proc-XXXXXX";
    // mkstemp replaces the XXXXXX and opens the file; unlinking it at once leaves a file that
    // disappears when its last descriptor closes.
    const int fd = mkstemp(name);
    if (fd >= 0)
        unlink(name);
    return fd;
}

std::string ReadFromStart(int fd) {
    std::string bytes;
    // The child writes through the same open file description, which leaves the shared offset at
    // the end, so reading starts only after seeking back to 0.
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        bytes.append(buf, static_cast<size_t>(n));
    return bytes;
}

int WaitFor(pid_t pid) {
    int status = 0;
    // Retries only when a signal interrupts the wait; on any other error the status stays 0.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

int ExitCode(int status) {
    // For example, exit(3) gives 3 and a death by SIGKILL gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the program with standard input from stdinPath (or /dev/null), standard output into
// stdoutPath (or the output file) and standard error into the output file; -1 when it cannot be.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& stdinPath, const std::string& stdoutPath,
            int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.empty() ? "/dev/null" : stdinPath.c_str(),
                                     O_RDONLY, 0);
    if (stdoutPath.empty())
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, output, 2);

    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp searches PATH for args[0] and returns an error number rather than setting
    // errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& stdinPath,
                         const std::string& stdoutPath) {
    ProcessResult result;
    int outFd = AnonymousFile();
    // Without an output file, nothing is started: exitCode stays -1 and output stays empty.
    if (outFd < 0)
        return result;
    const pid_t pid = Spawn(argv, stdinPath, stdoutPath, outFd);
    // When the spawn fails, exitCode stays -1, yet whatever is in the output file is still read.
    if (pid > 0)
        result.exitCode = ExitCode(WaitFor(pid));
    result.output = ReadFromStart(outFd);
    close(outFd);
    return result;
}

StartedProcess::StartedProcess(const std::vector<std::string>& argv) {
    m_output = AnonymousFile();
    if (m_output >= 0)
        m_pid = Spawn(argv, "", "", m_output);
}

StartedProcess::~StartedProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        WaitFor(m_pid);
    }
    if (m_output >= 0)
        close(m_output);
}

void StartedProcess::Signal(int signal) const {
    if (m_pid > 0)
        kill(m_pid, signal);
}

ProcessResult StartedProcess::Wait() {
    ProcessResult result;
    if (m_pid > 0) {
        const int status = WaitFor(m_pid);
        // Cleared before anything else, so Pid() reads -1 and the destructor skips kill and wait
        // from here on.
        m_pid = -1;
        result.exitCode = ExitCode(status);
        m_termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    if (m_output >= 0)
        result.output = ReadFromStart(m_output);
    return result;
}

std::string StartedProcess::Output() const {
    std::string bytes;
    char buf[4096];
    ssize_t n;
    // pread leaves the offset that the program writes at as it is.
    while (m_output >= 0 && (n = pread(m_output, buf, sizeof buf, static_cast<off_t>(bytes.size()))) > 0)
        bytes.append(buf, static_cast<size_t>(n));
    return bytes;
}

bool ProcessHasEnded(int pid) {
    int status = 0;
    // WNOHANG reaps a child of ours that has ended; for a pid that is not our child, waitpid fails
    // and kill with signal 0 giving ESRCH means it is gone. A zombie that is not our child still
    // passes kill, so it counts as running.
    return waitpid(pid, &status, WNOHANG) == pid || (kill(pid, 0) != 0 && errno == ESRCH);
}

std::string CoreFileLimits(int pid) {
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    const std::string label = "Max core file size";
    for (std::string line; std::getline(limits, line);) {
        // rfind from position 0 matches only when the line starts with the label.
        if (line.rfind(label, 0) != 0)
            continue;
        std::istringstream values(line.substr(label.size()));
        std::string soft, hard;
        // For example, the values "0" and "unlimited" after the label give "0 unlimited"; the unit
        // column that follows is not read.
        values >> soft >> hard;
        return soft + " " + hard;
    }
    return {};
}

} // namespace testsupport
