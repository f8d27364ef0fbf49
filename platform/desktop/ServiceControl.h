#pragma once
// The background service "dvnsvc" that runs the task list without the program's window: its
// state, and installing, removing, starting, stopping it and choosing how it starts.

#include <QString>

namespace platform::ui {

enum class ServiceState { NotInstalled, Stopped, Starting, Running, Stopping, Failed, Unknown };

// Automatic: starts with the system (or the user's session); Manual: starts only when asked;
// Disabled: cannot be started at all.
enum class ServiceStartType { Automatic, Manual, Disabled };

struct ServiceStatus {
    ServiceState state = ServiceState::Unknown;
    ServiceStartType startType = ServiceStartType::Manual;
    QString error; // why the state is Unknown
    // Starting and running count as running: the program then leaves the tasks to the service.
    bool IsRunning() const { return state == ServiceState::Starting || state == ServiceState::Running; }
};

struct ServiceActionResult {
    bool ok = false;
    QString message; // what went wrong, for the user
};

class ServiceControl {
public:
    virtual ~ServiceControl() = default;
    virtual ServiceStatus Query() = 0;
    // Installs the service to run `program` (a full path to the service runner).
    virtual ServiceActionResult Install(const QString& program) = 0;
    virtual ServiceActionResult Remove() = 0;
    virtual ServiceActionResult Start() = 0;
    virtual ServiceActionResult Stop() = 0;
    virtual ServiceActionResult Restart() = 0;
    virtual ServiceActionResult SetStartType(ServiceStartType type) = 0;
};

} // namespace platform::ui
