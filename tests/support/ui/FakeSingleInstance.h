#pragma once
// Single instance whose outcome the test chooses; RequestShow() plays a later instance.

#include "platform/desktop/SingleInstance.h"

namespace testsupport {

class FakeSingleInstance : public platform::ui::SingleInstance {
    Q_OBJECT
public:
    Outcome outcome = Outcome::First;
    int claims = 0;

    Outcome Claim() override {
        ++claims;
        return outcome;
    }
    void RequestShow() { emit ShowRequested(); }
};

} // namespace testsupport
