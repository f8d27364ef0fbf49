/*
 * Turns a service status into the enabled state of each dialog button and into a translated state
 * label. It also supplies the text shown when the program itself runs the tasks. None of this
 * touches a window.
 */
#include "app/ServiceDialogRules.h"

#include <QCoreApplication>

using platform::ui::ServiceStartType;
using platform::ui::ServiceState;

ServiceButtons ServiceButtonStates(const platform::ui::ServiceStatus& status) {
    ServiceButtons buttons;
    const ServiceState state = status.state;
    // Unknown is treated like NotInstalled here, so every control that needs an installed service
    // stays off. Install, however, is offered only for NotInstalled.
    const bool installed = state != ServiceState::NotInstalled && state != ServiceState::Unknown;
    // Failed counts as stopped, so a failed service can be started again or removed.
    const bool stopped = state == ServiceState::Stopped || state == ServiceState::Failed;
    buttons.install = state == ServiceState::NotInstalled;
    buttons.remove = installed && stopped;
    buttons.start = stopped && status.startType != ServiceStartType::Disabled;
    // Stop is allowed while Starting, but Restart only while Running. In Stopping, no start, stop,
    // restart or remove control is enabled; only the start-type list stays on.
    buttons.stop = state == ServiceState::Running || state == ServiceState::Starting;
    buttons.restart = state == ServiceState::Running;
    buttons.startType = installed;
    return buttons;
}

QString ServiceStateText(const platform::ui::ServiceStatus& status) {
    switch (status.state) {
    case ServiceState::NotInstalled:
        return QCoreApplication::translate("ServiceDialogRules", "Not installed");
    case ServiceState::Stopped:
        return QCoreApplication::translate("ServiceDialogRules", "Stopped");
    case ServiceState::Starting:
        return QCoreApplication::translate("ServiceDialogRules", "Starting");
    case ServiceState::Running:
        return QCoreApplication::translate("ServiceDialogRules", "Running");
    case ServiceState::Stopping:
        return QCoreApplication::translate("ServiceDialogRules", "Stopping");
    case ServiceState::Failed:
        return QCoreApplication::translate("ServiceDialogRules", "Failed");
    // Unknown leaves the switch, as does any value the cases do not name, and gets the generic
    // label below.
    case ServiceState::Unknown:
        break;
    }
    // A non-empty error is appended, so an error "timeout" shows as "Unknown (timeout)".
    return status.error.isEmpty()
               ? QCoreApplication::translate("ServiceDialogRules", "Unknown")
               : QCoreApplication::translate("ServiceDialogRules", "Unknown (%1)").arg(status.error);
}

QString CloseProgramFirstText() {
    return QCoreApplication::translate(
        "ServiceDialogRules",
        "Dorvane runs the tasks now, and the service and the program never run the same tasks.\n\n"
        "Please close the program first (menu Task->Exit), then install and start the service from "
        "a terminal:\n    systemctl --user enable --now dvnsvc\n(for the tasks of all users, as root: "
        "systemctl enable --now dvnsvc).\n\nThe program started while the service runs only shows "
        "the tasks.");
}
