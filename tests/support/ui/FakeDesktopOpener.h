#pragma once
// Records what would have been opened.

#include "platform/desktop/DesktopOpener.h"

#include <QStringList>

namespace testsupport {

class FakeDesktopOpener : public platform::ui::DesktopOpener {
public:
    QStringList urls, folders, files;
    bool opens = true; // false: a desktop without a file manager

    bool OpenUrl(const QString& url) override {
        urls << url;
        return true;
    }
    bool OpenFolder(const QString& folder) override {
        folders << folder;
        return opens;
    }
    bool ShowFile(const QString& file) override {
        files << file;
        return opens;
    }
};

} // namespace testsupport
