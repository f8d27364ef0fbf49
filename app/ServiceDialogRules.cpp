#include "app/ServiceDialogRules.h"

using platform::ui::ServiceStartType;
using platform::ui::ServiceState;

ServiceButtons ServiceButtonStates(const platform::ui::ServiceStatus& status) {
    ServiceButtons buttons;
    const ServiceState state = status.state;
    const bool installed = state != ServiceState::NotInstalled && state != ServiceState::Unknown;
    const bool stopped = state == ServiceState::Stopped || state == ServiceState::Failed;
    buttons.install = state == ServiceState::NotInstalled;
    buttons.remove = installed && stopped;
    buttons.start = stopped && status.startType != ServiceStartType::Disabled;
    buttons.stop = state == ServiceState::Running || state == ServiceState::Starting;
    buttons.restart = state == ServiceState::Running;
    buttons.startType = installed;
    return buttons;
}

QString ServiceStateText(const platform::ui::ServiceStatus& status) {
    switch (status.state) {
    case ServiceState::NotInstalled:
        return QStringLiteral("Not installed");
    case ServiceState::Stopped:
        return QStringLiteral("Stopped");
    case ServiceState::Starting:
        return QStringLiteral("Starting");
    case ServiceState::Running:
        return QStringLiteral("Running");
    case ServiceState::Stopping:
        return QStringLiteral("Stopping");
    case ServiceState::Failed:
        return QStringLiteral("Failed");
    case ServiceState::Unknown:
        break;
    }
    return status.error.isEmpty() ? QStringLiteral("Unknown")
                                  : QStringLiteral("Unknown (%1)").arg(status.error);
}

QString CloseProgramFirstText() {
    return QStringLiteral(
        "Dorvane runs the tasks now, and the service and the program never run the same tasks.\n\n"
        "Please close the program first (menu Task->Exit), then install and start the service from "
        "a terminal:\n    systemctl --user enable --now dvnsvc\n(for the tasks of all users, as root: "
        "systemctl enable --now dvnsvc).\n\nThe program started while the service runs shows the "
        "tasks in service mode.");
}
