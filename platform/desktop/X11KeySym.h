#pragma once
// The X11 key symbol of a Qt key: what the X server knows a key by before it is turned into
// the key code of this keyboard.

#include <QKeyCombination>

#include <cstdint>

namespace platform::ui {

// 0 when the key has no symbol here.
std::uint32_t X11KeySymOf(QKeyCombination combination);

} // namespace platform::ui
