#pragma once
// A key combination that reaches the program wherever the keyboard focus is. Where the
// desktop offers no way to grab keys, Register fails and nothing else happens.

#include <QKeyCombination>
#include <QObject>

namespace platform::ui {

class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Registers `combination` under `id` (replacing what `id` had); false when it cannot be
    // grabbed (no X11, taken by another program, a key the keyboard does not have).
    virtual bool Register(int id, QKeyCombination combination) = 0;
    virtual void Unregister(int id) = 0;

signals:
    void Pressed(int id);
};

} // namespace platform::ui
