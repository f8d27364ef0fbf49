#pragma once
// CommandRunner by QProcess, with a time limit after which the program is killed.

#include "platform/desktop/CommandRunner.h"

#include <chrono>

namespace platform::ui {

class ProcessRunner : public CommandRunner {
public:
    explicit ProcessRunner(std::chrono::milliseconds limit = std::chrono::seconds(60)) : m_limit(limit) {}
    CommandResult Run(const QStringList& argv) override;

private:
    std::chrono::milliseconds m_limit;
};

} // namespace platform::ui
