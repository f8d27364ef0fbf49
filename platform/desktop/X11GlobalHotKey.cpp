/*
 * Turns a Qt key combination into an X key code and modifier mask, grabs it on the root window of
 * Qt's xcb connection, and recognizes the grabbed presses in a native event filter. Register first
 * drops any grab under the same id, then records a grab in m_grabs only when all four lock
 * variants were granted; Unregister and the destructor release grabs through the same four
 * variants. The filter compares each key press with m_grabs after masking off the lock bits, so a
 * press with Caps Lock or Num Lock on still matches. Without an X connection nothing is grabbed
 * and the filter is not installed.
 */
#include "platform/desktop/X11GlobalHotKey.h"

#include "platform/desktop/X11KeySym.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <cstdlib>

namespace platform::ui {

namespace {

// The lock modifiers a grab must ignore: none, Caps Lock, Num Lock, both.
constexpr std::array<std::uint16_t, 4> kLockVariants = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                        XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// Only these bits count when a press is matched, so lock and other modifiers in the event state
// drop out; they are exactly the bits X11Modifiers can set, which keeps the equality with
// Grab::modifiers exact.
constexpr std::uint16_t kMatchedModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// Null when there is no application or Qt is not running on X (Wayland alone, offscreen); Register
// checks this before any xcb call.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The first screen's root window, so the grab reports presses whichever window has the focus.
xcb_window_t RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Alt maps to Mod1 and Meta to Mod4; e.g. Ctrl+Alt gives CONTROL | MOD_MASK_1.
std::uint16_t X11Modifiers(Qt::KeyboardModifiers modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// Builds a fresh keyboard mapping on each call and takes the first key code bound to the symbol; 0
// when the symbol is on no key or the mapping cannot be made, which Register treats as failure.
std::uint8_t KeyCodeOf(xcb_connection_t* connection, std::uint32_t keySym) {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    if (!symbols)
        return 0;
    std::uint8_t code = 0;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keySym)) {
        code = codes[0] == XCB_NO_SYMBOL ? 0 : codes[0];
        std::free(codes);
    }
    xcb_key_symbols_free(symbols);
    return code;
}

} // namespace

X11GlobalHotKey::X11GlobalHotKey(QObject* parent) : GlobalHotKey(parent) {
    if (Connection())
        qGuiApp->installNativeEventFilter(this);
}

X11GlobalHotKey::~X11GlobalHotKey() {
    for (const auto& [id, grab] : m_grabs)
        UngrabKey(grab);
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

// Unregistering first means a failed re-registration leaves the id with no grab rather than the
// old one.
bool X11GlobalHotKey::Register(int id, QKeyCombination combination) {
    Unregister(id);
    xcb_connection_t* connection = Connection();
    const std::uint32_t keySym = X11KeySymOf(combination);
    if (!connection || keySym == 0)
        return false;
    const Grab grab{KeyCodeOf(connection, keySym), X11Modifiers(combination.keyboardModifiers())};
    if (grab.keyCode == 0 || !GrabKey(grab))
        return false;
    m_grabs[id] = grab;
    return true;
}

void X11GlobalHotKey::Unregister(int id) {
    const auto found = m_grabs.find(id);
    if (found == m_grabs.end())
        return;
    UngrabKey(found->second);
    m_grabs.erase(found);
}

// Each lock variant is a separate request, checked synchronously; if any is refused, all four are
// released again so a combination is never left half grabbed.
bool X11GlobalHotKey::GrabKey(const Grab& grab) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t root = RootWindow(connection);
    bool granted = true;
    for (std::uint16_t lock : kLockVariants) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 1, root, grab.modifiers | lock, grab.keyCode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            std::free(error);
            granted = false;
        }
    }
    if (!granted)
        UngrabKey(grab);
    return granted;
}

void X11GlobalHotKey::UngrabKey(const Grab& grab) {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    const xcb_window_t root = RootWindow(connection);
    for (std::uint16_t lock : kLockVariants)
        xcb_ungrab_key(connection, grab.keyCode, root, grab.modifiers | lock);
    // Unchecked ungrab requests wait in xcb's buffer until flushed.
    xcb_flush(connection);
}

// The high bit of response_type marks events sent by another client and is masked off. A matched
// press returns true so Qt does not deliver it further; the first matching id in map order wins.
bool X11GlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint16_t modifiers = press->state & kMatchedModifiers;
    for (const auto& [id, grab] : m_grabs) {
        if (grab.keyCode == press->detail && grab.modifiers == modifiers) {
            emit Pressed(id);
            return true;
        }
    }
    return false;
}

} // namespace platform::ui
