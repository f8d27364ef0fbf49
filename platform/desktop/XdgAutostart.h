#pragma once
// Autostart by a desktop entry "Dorvane.desktop" in the autostart folder of the user's
// configuration ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart), which desktops
// that follow the XDG rules start at login.

#include "platform/desktop/Autostart.h"

#include <QString>

namespace platform::ui {

class XdgAutostart : public Autostart {
public:
    // `configFolder` empty: the user's configuration folder, read at every call.
    explicit XdgAutostart(QString configFolder = {});

    QString EntryPath() const;
    bool IsEnabled() const override;
    bool Enable(const QString& program) override;
    bool Disable() override;

private:
    QString m_configFolder;
};

} // namespace platform::ui
