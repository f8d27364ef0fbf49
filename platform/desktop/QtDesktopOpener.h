#pragma once
// DesktopOpener by QDesktopServices; ShowFile asks the file manager over the session D-Bus
// (org.freedesktop.FileManager1) and otherwise opens the file's folder.

#include "platform/desktop/DesktopOpener.h"

namespace platform::ui {

class QtDesktopOpener : public DesktopOpener {
public:
    bool OpenUrl(const QString& url) override;
    bool OpenFolder(const QString& folder) override;
    bool ShowFile(const QString& file) override;
};

} // namespace platform::ui
