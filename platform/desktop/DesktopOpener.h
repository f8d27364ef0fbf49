#pragma once
// Hands web pages, folders and files to the desktop's own programs.

#include <QString>

namespace platform::ui {

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // A web address (or any URL the desktop knows a program for); false when none started.
    virtual bool OpenUrl(const QString& url) = 0;
    // A folder in the file manager.
    virtual bool OpenFolder(const QString& folder) = 0;
    // The folder of `file` in the file manager, with the file selected where the file manager
    // allows it.
    virtual bool ShowFile(const QString& file) = 0;
};

} // namespace platform::ui
