#pragma once
// Runs a program by argument vector (no shell) and waits for it.

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;  // -1 when it could not be started or ended by a signal
    std::string output; // standard output and standard error together
};

// stdinPath: file fed as standard input ("" for /dev/null); stdoutPath: file that receives
// standard output ("" to collect it into the result).
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& stdinPath = "",
                         const std::string& stdoutPath = "");

// A program started by argument vector (no shell, standard input /dev/null) that runs while the
// test goes on; its standard output and error are collected. A program that still runs when the
// object goes is killed.
class StartedProcess {
public:
    explicit StartedProcess(const std::vector<std::string>& argv);
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // The program's process id while it has not been waited for; -1 otherwise.
    int Pid() const { return m_pid; }
    void Signal(int signal) const;
    // Waits for the program's end. exitCode is -1 when it ended by a signal, which termSignal names.
    ProcessResult Wait();
    // What the program has written to its standard output and error so far.
    std::string Output() const;
    int TermSignal() const { return m_termSignal; }

private:
    int m_pid = -1;
    int m_output = -1;
    int m_termSignal = 0;
};

// The core-file size limits of a running process as /proc shows them ("0 0": soft and hard limit
// zero); empty when they cannot be read.
std::string CoreFileLimits(int pid);

// True when the process has ended: gone, or a child of ours (as sub-reaper, an orphan too) that
// has ended, which is then reaped.
bool ProcessHasEnded(int pid);

} // namespace testsupport
