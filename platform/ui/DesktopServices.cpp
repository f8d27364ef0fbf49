/*
 * Assembles the desktop implementations of the program's services into one DesktopServices value
 * whose members own them through unique_ptr.
 */
#include "platform/ui/DesktopServices.h"

#include "platform/ui/BrowserHelpViewer.h"
#include "platform/ui/CommandRunner.h"
#include "platform/ui/DesktopSessionEnd.h"
#include "platform/ui/LocalSingleInstance.h"
#include "platform/ui/PlainTextViewer.h"
#include "platform/ui/ProcessRunner.h"
#include "platform/ui/QtDesktopOpener.h"
#include "platform/ui/SystemTrayIcon.h"
#include "platform/ui/SystemdServiceControl.h"
#include "platform/ui/X11GlobalHotKey.h"
#include "platform/ui/XdgAutostart.h"

namespace platform::ui {

// Defined here, after the includes of every implementation, so that destroying or moving the
// unique_ptr members sees complete types.
DesktopServices::DesktopServices() = default;
DesktopServices::~DesktopServices() = default;
DesktopServices::DesktopServices(DesktopServices&&) noexcept = default;
DesktopServices& DesktopServices::operator=(DesktopServices&&) noexcept = default;

// The value is returned by move; the hot key is made without a parent, so the returned value alone
// decides its lifetime.
DesktopServices CreateDesktopServices(const QString& helpFolder) {
    DesktopServices services;
    services.tray = std::make_unique<SystemTrayIcon>();
    services.hotKey = std::make_unique<X11GlobalHotKey>();
    services.autostart = std::make_unique<XdgAutostart>();
    services.singleInstance = std::make_unique<LocalSingleInstance>();
    services.commandRunner = std::make_unique<ProcessRunner>();
    // Given the command runner made just above by reference, so this line must follow that one.
    services.service = std::make_unique<SystemdServiceControl>(*services.commandRunner);
    services.sessionEnd = std::make_unique<DesktopSessionEnd>();
    services.opener = std::make_unique<QtDesktopOpener>();
    // Help pages are looked up under the folder the caller passes in.
    services.help = std::make_unique<BrowserHelpViewer>(helpFolder);
    services.textViewer = std::make_unique<PlainTextViewer>();
    return services;
}

} // namespace platform::ui
