#pragma once
// Autostart kept in memory.

#include "platform/desktop/Autostart.h"

namespace testsupport {

class FakeAutostart : public platform::ui::Autostart {
public:
    QString program; // empty: not enabled
    bool IsEnabled() const override { return !program.isEmpty(); }
    bool Enable(const QString& path) override {
        program = path;
        return true;
    }
    bool Disable() override {
        program.clear();
        return true;
    }
};

} // namespace testsupport
