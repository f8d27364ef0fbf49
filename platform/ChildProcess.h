#pragma once
// Runs an external program and waits for it: started from an argument vector (never through a
// shell) in a session of its own, so it has no controlling terminal; its standard input is either
// /dev/null or a few given bytes, its standard output and error are collected. A stop request ends
// the program (SIGTERM to its process group, SIGKILL a second later) and the wait returns.
//
// The program never outlives us: it gets SIGKILL when the thread that started it ends, which is
// also when this process ends, however it ends (the thread waits for the program). It creates its
// files private to the user (umask 077), and its environment is ours without the variables that may
// carry our secrets (IsSecretVariable).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Asked now and then during a long call; true means give up early (a stopped worker). May be empty.
using StopCheck = std::function<bool()>;

struct ChildProcessResult {
    bool started = false; // false when the program could not be started
    bool stopped = false; // ended because the stop check said so
    int exitCode = -1;    // the program's exit code; -1 when it ended by a signal or never ran
    std::string output;   // standard output and error together, the last 1 MB at most
    bool Succeeded() const { return started && !stopped && exitCode == 0; }
};

// True for an environment variable, given as "NAME=value" or "NAME", that a child never sees: the
// program's own variables (DORVANE_..., among them the passwords) and the client library's MYSQL_PWD.
bool IsSecretVariable(std::string_view variable);

// input: bytes for the program's standard input, or null for /dev/null (at most 64 KB). keepOpen:
// descriptors of ours that the program keeps under the same numbers (ours are closed on exec
// otherwise), so that a path through them (DescriptorPath, platform/FolderBelow.h) reaches the same folder
// or file in the program.
ChildProcessResult RunChildProcess(const std::vector<std::string>& argv, const std::string* input = nullptr,
                                   const StopCheck& stop = {}, const std::vector<int>& keepOpen = {});

} // namespace platform
