/*
 * Fills one DesktopServices with fresh fakes and keeps a raw pointer to each, so a test can hand
 * the services to the program under test and still steer and inspect every fake through its typed
 * pointer.
 */
#include "support/ui/FakeDesktopServices.h"

namespace testsupport {

namespace {

// The slot takes ownership; the returned pointer stays valid only as long as the slot keeps the
// fake.
template <class Fake, class Interface> Fake* Install(std::unique_ptr<Interface>& slot) {
    auto fake = std::make_unique<Fake>();
    Fake* raw = fake.get();
    slot = std::move(fake);
    return raw;
}

} // namespace

// services is declared before the pointers, so it is already built when each initializer writes
// into its slots.
FakeDesktopServices::FakeDesktopServices()
    : tray(Install<FakeTrayIcon>(services.tray)), hotKey(Install<FakeGlobalHotKey>(services.hotKey)),
      autostart(Install<FakeAutostart>(services.autostart)),
      singleInstance(Install<FakeSingleInstance>(services.singleInstance)),
      commandRunner(Install<FakeCommandRunner>(services.commandRunner)),
      service(Install<FakeServiceControl>(services.service)),
      sessionEnd(Install<FakeSessionEnd>(services.sessionEnd)),
      opener(Install<FakeDesktopOpener>(services.opener)), help(Install<FakeHelpViewer>(services.help)),
      textViewer(Install<FakeTextViewer>(services.textViewer)) {}

} // namespace testsupport
