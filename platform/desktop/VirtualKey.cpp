/*
 * Converts between a stored hotkey, made of a virtual-key code and HOTKEYF_ modifier bits, and
 * Qt's key combinations and key sequences. FromVirtualKey maps a code to a Qt key through ranges
 * (digits, letters, keypad digits, F1 to F24) and then the kNamedKeys table. ToVirtualKey goes the
 * other way; it also reads Qt's shifted key names as their unshifted key and falls back from
 * keypad to plain keys. On the Qt side the keypad travels as Qt::KeypadModifier, on the stored
 * side in the code itself.
 */
#include "platform/desktop/VirtualKey.h"

#include <array>

namespace platform::ui {

namespace {

// One row of the code table; keypad marks rows for the keypad form of a Qt key, since Qt gives the
// keypad's keys and the main keyboard's keys the same names.
struct KeyPair {
    std::uint32_t virtualKey;
    Qt::Key key;
    bool keypad;
};

// Keys other than letters, digits, the keypad digits and F1-F24, which follow from ranges.
constexpr std::array kNamedKeys = {
    KeyPair{0x08, Qt::Key_Backspace, false},  KeyPair{0x09, Qt::Key_Tab, false},
    KeyPair{0x0C, Qt::Key_Clear, false},      KeyPair{0x0D, Qt::Key_Return, false},
    KeyPair{0x0D, Qt::Key_Enter, true},       KeyPair{0x13, Qt::Key_Pause, false},
    KeyPair{0x14, Qt::Key_CapsLock, false},   KeyPair{0x1B, Qt::Key_Escape, false},
    KeyPair{0x20, Qt::Key_Space, false},      KeyPair{0x21, Qt::Key_PageUp, false},
    KeyPair{0x22, Qt::Key_PageDown, false},   KeyPair{0x23, Qt::Key_End, false},
    KeyPair{0x24, Qt::Key_Home, false},       KeyPair{0x25, Qt::Key_Left, false},
    KeyPair{0x26, Qt::Key_Up, false},         KeyPair{0x27, Qt::Key_Right, false},
    KeyPair{0x28, Qt::Key_Down, false},       KeyPair{0x2C, Qt::Key_Print, false},
    KeyPair{0x2D, Qt::Key_Insert, false},     KeyPair{0x2E, Qt::Key_Delete, false},
    KeyPair{0x2F, Qt::Key_Help, false},       KeyPair{0x5D, Qt::Key_Menu, false},
    KeyPair{0x6A, Qt::Key_Asterisk, true},    KeyPair{0x6B, Qt::Key_Plus, true},
    KeyPair{0x6C, Qt::Key_Comma, true},       KeyPair{0x6D, Qt::Key_Minus, true},
    KeyPair{0x6E, Qt::Key_Period, true},      KeyPair{0x6F, Qt::Key_Slash, true},
    KeyPair{0x90, Qt::Key_NumLock, false},    KeyPair{0x91, Qt::Key_ScrollLock, false},
    KeyPair{0xBA, Qt::Key_Semicolon, false},  KeyPair{0xBB, Qt::Key_Equal, false},
    KeyPair{0xBC, Qt::Key_Comma, false},      KeyPair{0xBD, Qt::Key_Minus, false},
    KeyPair{0xBE, Qt::Key_Period, false},     KeyPair{0xBF, Qt::Key_Slash, false},
    KeyPair{0xC0, Qt::Key_QuoteLeft, false},  KeyPair{0xDB, Qt::Key_BracketLeft, false},
    KeyPair{0xDC, Qt::Key_Backslash, false},  KeyPair{0xDD, Qt::Key_BracketRight, false},
    KeyPair{0xDE, Qt::Key_Apostrophe, false},
};

// Qt's names of shifted keys (US layout), read as the unshifted key.
constexpr std::array<std::pair<Qt::Key, Qt::Key>, 21> kShiftedNames = {{
    {Qt::Key_Exclam, Qt::Key_1},
    {Qt::Key_At, Qt::Key_2},
    {Qt::Key_NumberSign, Qt::Key_3},
    {Qt::Key_Dollar, Qt::Key_4},
    {Qt::Key_Percent, Qt::Key_5},
    {Qt::Key_AsciiCircum, Qt::Key_6},
    {Qt::Key_Ampersand, Qt::Key_7},
    {Qt::Key_Asterisk, Qt::Key_8},
    {Qt::Key_ParenLeft, Qt::Key_9},
    {Qt::Key_ParenRight, Qt::Key_0},
    {Qt::Key_Colon, Qt::Key_Semicolon},
    {Qt::Key_Plus, Qt::Key_Equal},
    {Qt::Key_Less, Qt::Key_Comma},
    {Qt::Key_Underscore, Qt::Key_Minus},
    {Qt::Key_Greater, Qt::Key_Period},
    {Qt::Key_Question, Qt::Key_Slash},
    {Qt::Key_AsciiTilde, Qt::Key_QuoteLeft},
    {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
    {Qt::Key_Bar, Qt::Key_Backslash},
    {Qt::Key_BraceRight, Qt::Key_BracketRight},
    {Qt::Key_QuoteDbl, Qt::Key_Apostrophe},
}};

// Pairs each stored modifier bit with its Qt modifier; both conversions walk this table.
constexpr std::array<std::pair<std::uint32_t, Qt::KeyboardModifier>, 4> kModifiers = {{
    {HOTKEYF_SHIFT, Qt::ShiftModifier},
    {HOTKEYF_CONTROL, Qt::ControlModifier},
    {HOTKEYF_ALT, Qt::AltModifier},
    {HOTKEYF_EXT, Qt::MetaModifier},
}};

std::optional<KeyPair> FromVirtualKey(std::uint32_t vk) {
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A))
        return KeyPair{vk, static_cast<Qt::Key>(vk), false}; // Qt names digits and letters by ASCII
    // Keypad digits: 0x63 gives Key_0 + 3, that is Key_3, marked keypad.
    if (vk >= 0x60 && vk <= 0x69)
        return KeyPair{vk, static_cast<Qt::Key>(Qt::Key_0 + (vk - 0x60)), true};
    // Function keys: 0x70 is F1, and so on up to 0x87, F24.
    if (vk >= 0x70 && vk <= 0x87)
        return KeyPair{vk, static_cast<Qt::Key>(Qt::Key_F1 + (vk - 0x70)), false};
    // A code listed twice, such as 0x0D, returns its first row, so 0x0D reads as Return without
    // the keypad.
    for (const KeyPair& pair : kNamedKeys)
        if (pair.virtualKey == vk)
            return pair;
    return std::nullopt;
}

std::optional<std::uint32_t> ToVirtualKey(Qt::Key key, bool keypad) {
    // Keypad digits are checked first, because the plain-digit range below would also match them.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 0x60 + (key - Qt::Key_0);
    // The table is searched with the keypad flag: keypad Key_Plus gives 0x6B, while plain Key_Plus
    // finds no row and goes on.
    for (const KeyPair& pair : kNamedKeys)
        if (pair.key == key && pair.keypad == keypad)
            return pair.virtualKey;
    // Plain digits and letters use the Qt key value itself as code, so Key_A gives 0x41.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::uint32_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    // A shifted name becomes its unshifted key: plain Key_Plus matches {Key_Plus, Key_Equal} and
    // comes back as 0xBB, and plain Key_Asterisk becomes Key_8, that is 0x38.
    if (!keypad)
        for (const auto& [shifted, plain] : kShiftedNames)
            if (shifted == key)
                return ToVirtualKey(plain, false);
    // The retry passes keypad false, and every unshifted key resolves through the table or the
    // ranges, so the recursion ends within two further steps; keypad Key_Return comes back as
    // 0x0D.
    if (keypad)
        return ToVirtualKey(key, false); // a keypad key without a keypad code of its own
    return std::nullopt;
}

} // namespace

std::optional<QKeyCombination> KeyCombinationFromHotKey(const StoredHotKey& stored) {
    const std::optional<KeyPair> pair = FromVirtualKey(stored.virtualKey);
    if (!pair)
        return std::nullopt;
    Qt::KeyboardModifiers modifiers;
    // Each set bit adds its Qt modifier, and bits not in kModifiers are dropped.
    for (const auto& [bit, modifier] : kModifiers)
        if (stored.modifiers & bit)
            modifiers |= modifier;
    // Keypad rows add KeypadModifier, so the combination tells keypad keys from main-keyboard
    // keys.
    if (pair->keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, pair->key);
}

std::optional<StoredHotKey> HotKeyFromKeyCombination(QKeyCombination combination) {
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const std::optional<std::uint32_t> vk =
        ToVirtualKey(combination.key(), modifiers.testFlag(Qt::KeypadModifier));
    if (!vk)
        return std::nullopt;
    StoredHotKey stored{*vk, 0};
    for (const auto& [bit, modifier] : kModifiers)
        if (modifiers.testFlag(modifier))
            stored.modifiers |= bit;
    return stored;
}

QKeySequence KeySequenceFromHotKey(const StoredHotKey& stored) {
    const std::optional<QKeyCombination> combination = KeyCombinationFromHotKey(stored);
    // A code with no Qt key gives an empty sequence.
    return combination ? QKeySequence(*combination) : QKeySequence();
}

std::optional<StoredHotKey> HotKeyFromKeySequence(const QKeySequence& sequence) {
    if (sequence.isEmpty())
        return std::nullopt;
    // Only the first combination is kept; any further keys of a sequence are ignored.
    return HotKeyFromKeyCombination(sequence[0]);
}

} // namespace platform::ui
