/*
 * Maps a Qt key combination to an X key symbol in a fixed order: keypad keys when the keypad
 * modifier is set, then named special keys, function keys, letters and printable ASCII. Only the
 * keypad modifier is looked at; the other modifiers are left to the caller.
 */
#include "platform/desktop/X11KeySym.h"

#include <array>
#include <utility>

namespace platform::ui {

namespace {

// Keys whose symbols follow no range; the operator keys at the end give the main-keyboard symbols,
// which the keypad table takes over when the keypad modifier is set.
constexpr std::array<std::pair<Qt::Key, std::uint32_t>, 28> kSpecialKeys = {{
    {Qt::Key_Backspace, 0xff08}, {Qt::Key_Tab, 0xff09},      {Qt::Key_Clear, 0xff0b},
    {Qt::Key_Return, 0xff0d},    {Qt::Key_Pause, 0xff13},    {Qt::Key_ScrollLock, 0xff14},
    {Qt::Key_Escape, 0xff1b},    {Qt::Key_Home, 0xff50},     {Qt::Key_Left, 0xff51},
    {Qt::Key_Up, 0xff52},        {Qt::Key_Right, 0xff53},    {Qt::Key_Down, 0xff54},
    {Qt::Key_PageUp, 0xff55},    {Qt::Key_PageDown, 0xff56}, {Qt::Key_End, 0xff57},
    {Qt::Key_Print, 0xff61},     {Qt::Key_Insert, 0xff63},   {Qt::Key_Menu, 0xff67},
    {Qt::Key_Help, 0xff6a},      {Qt::Key_NumLock, 0xff7f},  {Qt::Key_CapsLock, 0xffe5},
    {Qt::Key_Delete, 0xffff},    {Qt::Key_Enter, 0xff8d},    {Qt::Key_Asterisk, 0x2a},
    {Qt::Key_Plus, 0x2b},        {Qt::Key_Minus, 0x2d},      {Qt::Key_Period, 0x2e},
    {Qt::Key_Slash, 0x2f},
}};

// Keypad keys that have symbols of their own.
constexpr std::array<std::pair<Qt::Key, std::uint32_t>, 7> kKeypadKeys = {{
    {Qt::Key_Enter, 0xff8d},
    {Qt::Key_Asterisk, 0xffaa},
    {Qt::Key_Plus, 0xffab},
    {Qt::Key_Comma, 0xffac},
    {Qt::Key_Minus, 0xffad},
    {Qt::Key_Period, 0xffae},
    {Qt::Key_Slash, 0xffaf},
}};

} // namespace

std::uint32_t X11KeySymOf(QKeyCombination combination) {
    const Qt::Key key = combination.key();
    // A keypad key missing from the keypad table falls through to the ordinary lookups below.
    if (combination.keyboardModifiers().testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0xffb0 + (key - Qt::Key_0);
        for (const auto& [qtKey, sym] : kKeypadKeys)
            if (qtKey == key)
                return sym;
    }
    for (const auto& [qtKey, sym] : kSpecialKeys)
        if (qtKey == key)
            return sym;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint32_t>(key) + ('a' - 'A'); // X names letters in lower case
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return static_cast<std::uint32_t>(key); // Latin-1 symbols are the character codes
    return 0;
}

} // namespace platform::ui
