#pragma once
// The wait cursor of the user interface: installs the hooks of platform::WaitCursor so that its
// Begin shows the busy cursor over the whole application and its End takes it away again.
// Begin and End nest; an End without a Begin, or one from another thread, does nothing.

namespace platform::ui {

void InstallWaitCursor();
void RemoveWaitCursor();

} // namespace platform::ui
