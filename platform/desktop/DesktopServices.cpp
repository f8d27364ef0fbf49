/*
 * Puts together the real desktop services, one implementation for each interface: a tray icon, an
 * X11 hot key, XDG autostart, single-instance handling, a process runner, service control through
 * systemd, session end, opening through Qt, a help viewer and a text viewer.
 */
#include "platform/desktop/DesktopServices.h"

#include "platform/desktop/BrowserHelpViewer.h"
#include "platform/desktop/CommandRunner.h"
#include "platform/desktop/DesktopSessionEnd.h"
#include "platform/desktop/LocalSingleInstance.h"
#include "platform/desktop/PlainTextViewer.h"
#include "platform/desktop/ProcessRunner.h"
#include "platform/desktop/QtDesktopOpener.h"
#include "platform/desktop/SystemTrayIcon.h"
#include "platform/desktop/SystemdServiceControl.h"
#include "platform/desktop/X11GlobalHotKey.h"
#include "platform/desktop/XdgAutostart.h"

namespace platform::ui {

// These are defined here because CommandRunner is only declared in the header, and unique_ptr
// needs the complete type to delete it.
DesktopServices::DesktopServices() = default;
DesktopServices::~DesktopServices() = default;
DesktopServices::DesktopServices(DesktopServices&&) noexcept = default;
DesktopServices& DesktopServices::operator=(DesktopServices&&) noexcept = default;

DesktopServices CreateDesktopServices(const QString& helpFolder) {
    DesktopServices services;
    services.tray = std::make_unique<SystemTrayIcon>();
    services.hotKey = std::make_unique<X11GlobalHotKey>();
    services.autostart = std::make_unique<XdgAutostart>();
    services.singleInstance = std::make_unique<LocalSingleInstance>();
    services.commandRunner = std::make_unique<ProcessRunner>();
    // The service control keeps a reference to the runner made just above. The runner is declared
    // earlier in the struct, so it is destroyed after the service control.
    services.service = std::make_unique<SystemdServiceControl>(*services.commandRunner);
    services.sessionEnd = std::make_unique<DesktopSessionEnd>();
    services.opener = std::make_unique<QtDesktopOpener>();
    // The help viewer reads its topics from this folder, with "index.html" there as the contents
    // page.
    services.help = std::make_unique<BrowserHelpViewer>(helpFolder);
    services.textViewer = std::make_unique<PlainTextViewer>();
    return services;
}

} // namespace platform::ui
