#pragma once
// What the service dialog shows and allows for a service status, apart from the window.

#include "platform/desktop/ServiceControl.h"

#include <QString>

struct ServiceButtons {
    bool install = false;
    bool remove = false;
    bool start = false;
    bool stop = false;
    bool restart = false;
    bool startType = false; // the start-type list and Apply
};

ServiceButtons ServiceButtonStates(const platform::ui::ServiceStatus& status);
QString ServiceStateText(const platform::ui::ServiceStatus& status);

// Shown instead of starting or installing the service while this program runs the tasks.
QString CloseProgramFirstText();
