#include "platform/desktop/X11Display.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace platform::ui {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string UnreachableX11Display() {
    const std::string platform = Variable("QT_QPA_PLATFORM");
    const std::string display = Variable("DISPLAY");
    const bool usesX = platform == "xcb" || (platform.empty() && Variable("WAYLAND_DISPLAY").empty());
    if (!usesX || display.empty())
        return {};
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached ? std::string() : display;
}

} // namespace platform::ui
