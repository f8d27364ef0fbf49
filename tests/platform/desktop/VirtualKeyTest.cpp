/*
 * Checks the conversions between a stored hot key (a key code plus HOTKEYF_ modifier bits) and Qt
 * key combinations and sequences, and the X11 key symbol each combination grabs. The first table
 * holds pairs that must convert both ways without loss. The second covers Qt combinations that
 * fold onto another stored key or onto none. The last tests sweep codes 1 to 255 and check that
 * each known code converts back and has a symbol.
 */
#include "platform/desktop/VirtualKey.h"
#include "platform/desktop/X11KeySym.h"

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// One key in every form: the stored pair, its Qt combination and the X11 symbol.
struct KeyCase {
    StoredHotKey stored;
    QKeyCombination combination;
    std::uint32_t keySym; // what the X11 grab looks for
};

const Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

class HotKeyBothWaysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(HotKeyBothWaysTest, MapsToTheQtKeyAndBack) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(KeyCombinationFromHotKey(c.stored), c.combination);
    EXPECT_EQ(HotKeyFromKeyCombination(c.combination), c.stored);
    // A sequence holds exactly that one combination.
    EXPECT_EQ(KeySequenceFromHotKey(c.stored), QKeySequence(c.combination));
    EXPECT_EQ(HotKeyFromKeySequence(QKeySequence(c.combination)), c.stored);
    EXPECT_EQ(X11KeySymOf(c.combination), c.keySym);
}

// HOTKEYF_EXT corresponds to Qt's Meta modifier. Stored keypad codes come back as the plain key
// with KeypadModifier added, as for Key_0 and Key_Plus.
INSTANTIATE_TEST_SUITE_P(
    Table, HotKeyBothWaysTest,
    testing::Values(
        KeyCase{
            {0x4D, HOTKEYF_CONTROL | HOTKEYF_ALT}, QKeyCombination(kCtrlAlt, Qt::Key_M), 0x6d}, // the default
        KeyCase{{0x41, 0}, QKeyCombination(Qt::Key_A), 0x61},
        KeyCase{{0x39, HOTKEYF_SHIFT}, QKeyCombination(Qt::ShiftModifier, Qt::Key_9), 0x39},
        KeyCase{{0x70, HOTKEYF_SHIFT}, QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), 0xffbe},
        KeyCase{{0x87, HOTKEYF_ALT}, QKeyCombination(Qt::AltModifier, Qt::Key_F24), 0xffd5},
        KeyCase{{0x60, HOTKEYF_CONTROL},
                QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0),
                0xffb0},
        KeyCase{{0x6B, HOTKEYF_CONTROL},
                QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus),
                0xffab},
        KeyCase{{0xBB, HOTKEYF_ALT}, QKeyCombination(Qt::AltModifier, Qt::Key_Equal), 0x3d},
        KeyCase{{0xC0, HOTKEYF_CONTROL}, QKeyCombination(Qt::ControlModifier, Qt::Key_QuoteLeft), 0x60},
        KeyCase{{0x2E, HOTKEYF_EXT}, QKeyCombination(Qt::MetaModifier, Qt::Key_Delete), 0xffff},
        KeyCase{{0x24, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT},
                QKeyCombination(Qt::ShiftModifier | kCtrlAlt | Qt::MetaModifier, Qt::Key_Home),
                0xff50},
        KeyCase{{0x20, HOTKEYF_CONTROL}, QKeyCombination(Qt::ControlModifier, Qt::Key_Space), 0x20},
        KeyCase{{0x13, 0}, QKeyCombination(Qt::Key_Pause), 0xff13}));

// A Qt combination and the stored key it must read as, or nullopt when it has none.
struct ReadCase {
    QKeyCombination combination;
    std::optional<StoredHotKey> stored;
};

class HotKeyFromQtTest : public testing::TestWithParam<ReadCase> {};

TEST_P(HotKeyFromQtTest, ReadsShiftedNamesAndKeypadAliasesAsTheirKey) {
    EXPECT_EQ(HotKeyFromKeyCombination(GetParam().combination), GetParam().stored);
}

// A shifted character reads as the code of its unshifted key with Shift kept; for example, Shift
// with Key_Plus reads as 0xBB, the code Key_Equal has in the first table. Keypad Enter and Home
// read as the ordinary keys. A modifier alone, or a key with no code, reads as nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HotKeyFromQtTest,
    testing::Values(
        ReadCase{QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Exclam),
                 StoredHotKey{0x31, HOTKEYF_CONTROL | HOTKEYF_SHIFT}},
        ReadCase{QKeyCombination(Qt::ShiftModifier, Qt::Key_Plus), StoredHotKey{0xBB, HOTKEYF_SHIFT}},
        ReadCase{QKeyCombination(Qt::ShiftModifier, Qt::Key_Question), StoredHotKey{0xBF, HOTKEYF_SHIFT}},
        ReadCase{QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), StoredHotKey{0x0D, 0}},
        ReadCase{QKeyCombination(Qt::KeypadModifier, Qt::Key_Home), StoredHotKey{0x24, 0}},
        ReadCase{QKeyCombination(Qt::ControlModifier, Qt::Key_Control), std::nullopt},
        ReadCase{QKeyCombination(Qt::Key_Eacute), std::nullopt}));

TEST(HotKeyFromStoredTest, NoKeyOrAnUnknownCodeGivesNothingAndExtraBitsAreIgnored) {
    // A zero key code gives no combination, whatever the modifiers.
    EXPECT_EQ(KeyCombinationFromHotKey({0, HOTKEYF_CONTROL}), std::nullopt);
    EXPECT_EQ(KeyCombinationFromHotKey({0xFF, 0}), std::nullopt);
    // An unconvertible key gives an empty sequence rather than nothing.
    EXPECT_TRUE(KeySequenceFromHotKey({0, 0}).isEmpty());
    EXPECT_EQ(HotKeyFromKeySequence(QKeySequence()), std::nullopt);
    // Bits outside the known flags, here 0x30, are dropped, leaving Ctrl+M.
    EXPECT_EQ(KeyCombinationFromHotKey({0x4D, HOTKEYF_CONTROL | 0x30}),
              QKeyCombination(Qt::ControlModifier, Qt::Key_M));
}

TEST(HotKeyFromStoredTest, EveryKnownCodeComesBackAndHasAnX11Symbol) {
    int known = 0;
    for (std::uint32_t vk = 1; vk < 256; ++vk) {
        // Alt is set on every code, so the modifier has to survive the round trip too.
        const std::optional<QKeyCombination> combination = KeyCombinationFromHotKey({vk, HOTKEYF_ALT});
        if (!combination)
            continue;
        ++known;
        EXPECT_EQ(HotKeyFromKeyCombination(*combination), (StoredHotKey{vk, HOTKEYF_ALT})) << "code " << vk;
        // Every key a stored code can name can also be grabbed under X11.
        EXPECT_NE(X11KeySymOf(*combination), 0u) << "code " << vk;
    }
    EXPECT_EQ(known, 10 + 26 + 10 + 24 + 40); // digits, letters, keypad digits, F1-F24, the named keys
}

} // namespace
