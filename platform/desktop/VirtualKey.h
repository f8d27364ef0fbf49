#pragma once
// The hot key as the options file stores it (a virtual-key code of the Windows numbering and
// the hot-key control's modifier bits) and as Qt names it (a key with keyboard modifiers).
// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt, 8 the extended bit, which stands for the Meta (logo)
// key. Punctuation keys follow the US layout; Qt's shifted names of a key ("!" for Shift+1,
// "+" for Shift+=) are read as the key itself.

#include <QKeyCombination>
#include <QKeySequence>

#include <cstdint>
#include <optional>

namespace platform::ui {

constexpr std::uint32_t HOTKEYF_SHIFT = 1;
constexpr std::uint32_t HOTKEYF_CONTROL = 2;
constexpr std::uint32_t HOTKEYF_ALT = 4;
constexpr std::uint32_t HOTKEYF_EXT = 8;

struct StoredHotKey {
    std::uint32_t virtualKey = 0;
    std::uint32_t modifiers = 0; // HOTKEYF_* bits
    bool operator==(const StoredHotKey&) const = default;
};

// Null for virtual key 0 (no hot key) or a code without a Qt key. Modifier bits beyond the
// four are ignored.
std::optional<QKeyCombination> KeyCombinationFromHotKey(const StoredHotKey& stored);
// Null for a combination whose key has no virtual-key code (or that is only a modifier).
std::optional<StoredHotKey> HotKeyFromKeyCombination(QKeyCombination combination);

// The same through key sequences (the first key of the sequence counts); an empty sequence
// stands for no hot key.
QKeySequence KeySequenceFromHotKey(const StoredHotKey& stored);
std::optional<StoredHotKey> HotKeyFromKeySequence(const QKeySequence& sequence);

} // namespace platform::ui
