#pragma once
// The rules of start-up and the main frame, apart from any window: what is asked, what is
// enabled, when the desktop session may end.

#include "model/SSystemOptions.h"
#include "platform/desktop/ServiceControl.h"

#include <QKeyCombination>
#include <QString>
#include <optional>
#include <string>

// The ask-auto-run question comes outside service mode unless the options say not to ask or the
// program already starts at login.
bool ShouldAskAutoRun(const SSystemOptions& options, bool serviceMode);

// Service mode: the service probe reports the service starting or running, or the runner lock of
// the data folder is held by the service runner "dvnsvc".
bool IsServiceModeDetected(const platform::ui::ServiceStatus& probe, const std::string& lockHolder);

// The question the close asks.
QString CloseQuestion(bool serviceMode);

// With DISABLE_SHUTDOWN set, the session may not end (and shutdown is held back) while a task runs.
bool ShouldHoldShutdown(const SSystemOptions& options, bool anyTaskRunning);

// Whether a command of the frame itself (not one of the task list's) is enabled; any other
// command id is disabled. While a stop waits for its task's worker only the help and Show are.
bool IsFrameCommandEnabled(int id, bool stopWaiting = false);

// The hot key of the options (VIRTUAL_KEY_CODE with MODIFIERS); null when there is none.
std::optional<QKeyCombination> HotKeyOfOptions(const SSystemOptions& options);
