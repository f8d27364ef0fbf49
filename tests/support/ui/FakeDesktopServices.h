#pragma once
// Desktop services made of fakes, with a plain pointer to each fake for the test to steer and
// inspect (the DesktopServices object owns them).

#include "platform/desktop/DesktopServices.h"
#include "support/ui/FakeAutostart.h"
#include "support/ui/FakeCommandRunner.h"
#include "support/ui/FakeDesktopOpener.h"
#include "support/ui/FakeGlobalHotKey.h"
#include "support/ui/FakeHelpViewer.h"
#include "support/ui/FakeServiceControl.h"
#include "support/ui/FakeSessionEnd.h"
#include "support/ui/FakeSingleInstance.h"
#include "support/ui/FakeTextViewer.h"
#include "support/ui/FakeTrayIcon.h"

namespace testsupport {

struct FakeDesktopServices {
    FakeDesktopServices();

    platform::ui::DesktopServices services;
    FakeTrayIcon* tray;
    FakeGlobalHotKey* hotKey;
    FakeAutostart* autostart;
    FakeSingleInstance* singleInstance;
    FakeCommandRunner* commandRunner;
    FakeServiceControl* service;
    FakeSessionEnd* sessionEnd;
    FakeDesktopOpener* opener;
    FakeHelpViewer* help;
    FakeTextViewer* textViewer;
};

} // namespace testsupport
