#pragma once
// The rules of start-up and the main frame, apart from any window: what is asked, what is
// enabled, when the desktop session may end.

#include "model/DataFolderUse.h"
#include "model/SSystemOptions.h"
#include "platform/RunnerLock.h"
#include "platform/desktop/ServiceControl.h"

#include <QKeyCombination>
#include <QString>
#include <optional>
#include <string>

// The ask-auto-run question comes when the tasks run here (model/DataFolderUse.h TasksRunHere)
// unless the options say not to ask or the program already starts at login.
bool ShouldAskAutoRun(const SSystemOptions& options, FolderUse use);

// Whether the service runs the tasks: the service probe reports it starting or running, or the
// runner lock of the data folder is held by the service runner, as the lock judges its holder
// (platform::RunnerLock::IsRunnerOfThisFolder): a process of another account calling itself "dvnsvc"
// is not the service.
bool IsServiceRunningTheTasks(const platform::ui::ServiceStatus& probe,
                              const platform::RunnerLock::Holder& lockHolder);

// The question the close asks: whether to stop the tasks too, when they run here.
QString CloseQuestion(FolderUse use);

// With DISABLE_SHUTDOWN set, the session may not end (and shutdown is held back) while a task runs.
bool ShouldHoldShutdown(const SSystemOptions& options, bool anyTaskRunning);

// Whether a command of the frame itself (not one of the task list's) is enabled; any other
// command id is disabled. While a stop waits for its task's worker only the help and Show are.
bool IsFrameCommandEnabled(int id, bool stopWaiting = false);

// The hot key of the options (VIRTUAL_KEY_CODE with MODIFIERS); null when there is none.
std::optional<QKeyCombination> HotKeyOfOptions(const SSystemOptions& options);
