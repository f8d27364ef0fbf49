#pragma once
// The background service as a state in memory: the test sets the status; every action is
// recorded by name and changes the state as the real service would.

#include "platform/desktop/ServiceControl.h"

#include <QStringList>

namespace testsupport {

class FakeServiceControl : public platform::ui::ServiceControl {
public:
    platform::ui::ServiceStatus status{platform::ui::ServiceState::NotInstalled, {}, {}};
    QStringList actions;
    bool fail = false; // every action fails with the message "refused"

    platform::ui::ServiceStatus Query() override { return status; }
    platform::ui::ServiceActionResult Install(const QString& program) override {
        return Act(QStringLiteral("install ") + program, platform::ui::ServiceState::Stopped);
    }
    platform::ui::ServiceActionResult Remove() override {
        return Act(QStringLiteral("remove"), platform::ui::ServiceState::NotInstalled);
    }
    platform::ui::ServiceActionResult Start() override {
        return Act(QStringLiteral("start"), platform::ui::ServiceState::Running);
    }
    platform::ui::ServiceActionResult Stop() override {
        return Act(QStringLiteral("stop"), platform::ui::ServiceState::Stopped);
    }
    platform::ui::ServiceActionResult Restart() override {
        return Act(QStringLiteral("restart"), platform::ui::ServiceState::Running);
    }
    platform::ui::ServiceActionResult SetStartType(platform::ui::ServiceStartType type) override {
        const platform::ui::ServiceActionResult result =
            Act(QStringLiteral("start type %1").arg(static_cast<int>(type)), status.state);
        if (result.ok)
            status.startType = type;
        return result;
    }

private:
    platform::ui::ServiceActionResult Act(const QString& action, platform::ui::ServiceState after) {
        actions << action;
        if (fail)
            return {false, QStringLiteral("refused")};
        status.state = after;
        return {true, {}};
    }
};

} // namespace testsupport
