#pragma once
// Runs a program from an argument vector (never through a shell) and waits for it.

#include <QString>
#include <QStringList>

namespace platform::ui {

struct CommandResult {
    bool started = false; // false when the program could not be started or timed out
    int exitCode = -1;
    QString output; // standard output
    QString errors; // standard error
    bool Succeeded() const { return started && exitCode == 0; }
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // argv[0] is the program, looked up in PATH.
    virtual CommandResult Run(const QStringList& argv) = 0;
};

} // namespace platform::ui
