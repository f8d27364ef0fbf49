#pragma once
// Runs a program by argument vector (no shell) and waits for it.

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1; // -1 when it could not be started or ended by a signal
    std::string output; // standard output and standard error together
};

// stdinPath: file fed as standard input ("" for /dev/null); stdoutPath: file that receives
// standard output ("" to collect it into the result).
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& stdinPath = "",
                         const std::string& stdoutPath = "");

} // namespace testsupport
