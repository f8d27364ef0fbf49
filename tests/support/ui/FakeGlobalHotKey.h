#pragma once
// A global hot key that records what was registered; Press() plays the key.

#include "platform/desktop/GlobalHotKey.h"

#include <map>

namespace testsupport {

class FakeGlobalHotKey : public platform::ui::GlobalHotKey {
    Q_OBJECT
public:
    bool grantable = true; // what Register answers
    std::map<int, QKeyCombination> registered;

    bool Register(int id, QKeyCombination combination) override {
        registered.erase(id);
        if (grantable)
            registered.emplace(id, combination);
        return grantable;
    }
    void Unregister(int id) override { registered.erase(id); }
    // Emits Pressed when `id` is registered; returns whether it was.
    bool Press(int id) {
        if (!registered.count(id))
            return false;
        emit Pressed(id);
        return true;
    }
};

} // namespace testsupport
