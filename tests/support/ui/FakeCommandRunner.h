#pragma once
// A command runner that records every argument vector and answers from a queue (success with
// empty output once the queue is empty).

#include "platform/desktop/CommandRunner.h"

#include <deque>
#include <vector>

namespace testsupport {

class FakeCommandRunner : public platform::ui::CommandRunner {
public:
    std::vector<QStringList> calls;
    std::deque<platform::ui::CommandResult> results;

    platform::ui::CommandResult Run(const QStringList& argv) override {
        calls.push_back(argv);
        if (results.empty())
            return {true, 0, {}, {}};
        platform::ui::CommandResult next = results.front();
        results.pop_front();
        return next;
    }
};

} // namespace testsupport
