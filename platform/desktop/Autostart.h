#pragma once
// Starting the program when the user logs in to the desktop.

#include <QString>

namespace platform::ui {

class Autostart {
public:
    virtual ~Autostart() = default;
    virtual bool IsEnabled() const = 0;
    // Starts `program` (a full path) at every login from now on; false when it cannot be set.
    virtual bool Enable(const QString& program) = 0;
    // Stops it; true also when it was not set.
    virtual bool Disable() = 0;
};

} // namespace platform::ui
