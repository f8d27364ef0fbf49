#pragma once
// The desktop services the program uses, together, so that a window or the application gets
// them in one piece: the real ones from CreateDesktopServices, fakes in tests.

#include "platform/desktop/Autostart.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/desktop/HelpViewer.h"
#include "platform/desktop/ServiceControl.h"
#include "platform/desktop/SessionEnd.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TextViewer.h"
#include "platform/desktop/TrayIcon.h"

#include <memory>

namespace platform::ui {

class CommandRunner;

struct DesktopServices {
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<GlobalHotKey> hotKey;
    std::unique_ptr<Autostart> autostart;
    std::unique_ptr<SingleInstance> singleInstance;
    std::unique_ptr<CommandRunner> commandRunner; // used by the service control
    std::unique_ptr<ServiceControl> service;
    std::unique_ptr<SessionEnd> sessionEnd;
    std::unique_ptr<DesktopOpener> opener;
    std::unique_ptr<HelpViewer> help;
    std::unique_ptr<TextViewer> textViewer;

    DesktopServices();
    ~DesktopServices();
    DesktopServices(DesktopServices&&) noexcept;
    DesktopServices& operator=(DesktopServices&&) noexcept;
};

// The real services; `helpFolder` holds the help topics. Needs a QApplication.
DesktopServices CreateDesktopServices(const QString& helpFolder);

} // namespace platform::ui
