#pragma once
// GlobalHotKey by an X11 key grab on the root window (through xcb): the combination is grabbed
// also with Caps Lock and Num Lock on, and every key press the grab brings is matched and
// reported. Under another platform (Wayland alone, offscreen) nothing can be grabbed.

#include "platform/desktop/GlobalHotKey.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <map>

namespace platform::ui {

class X11GlobalHotKey : public GlobalHotKey, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11GlobalHotKey(QObject* parent = nullptr);
    ~X11GlobalHotKey() override;

    bool Register(int id, QKeyCombination combination) override;
    void Unregister(int id) override;

private:
    struct Grab {
        std::uint8_t keyCode;
        std::uint16_t modifiers;
    };
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool GrabKey(const Grab& grab);
    void UngrabKey(const Grab& grab);

    std::map<int, Grab> m_grabs;
};

} // namespace platform::ui
