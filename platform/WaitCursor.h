#pragma once
// The wait cursor that a window shows while it waits for slow work (the framework's wait cursor
// and mouse capture). The user interface installs the hooks that show and end it; without a user
// interface nothing happens.

#include <functional>

namespace platform {

// The window that waits: whatever the user interface passes for it (a widget pointer).
using WindowHandle = void*;

class WaitCursor {
public:
    enum class Kind {
        Standard, // the plain wait cursor
        Sql,      // the wait cursor of server work: an hourglass above the letters "SQL"
    };
    using BeginHook = std::function<void(WindowHandle, Kind)>;
    using EndHook = std::function<void(WindowHandle)>;

    // Installs the hooks; empty hooks remove them.
    static void SetHooks(BeginHook begin, EndHook end);
    static void Begin(WindowHandle window, Kind kind);
    static void End(WindowHandle window);
};

} // namespace platform
