/*
 * Decisions for the main frame, worked out from the options, the folder use and a service probe,
 * so that window code only has to ask. They cover whether to ask about auto-run, whether the
 * service runs the tasks, which close question to use, whether to hold back shutdown, which frame
 * commands are enabled, and the hot key of the options.
 */
#include "app/FrameRules.h"

#include "app/AppTexts.h"
#include "app/CommandIds.h"
#include "engine/RunnerRules.h"
#include "platform/desktop/VirtualKey.h"

bool ShouldAskAutoRun(const SSystemOptions& options, FolderUse use) {
    // Any nonzero NOT_ASK_AUTO_RUN or RUN_BY_START stops the question, while ShouldHoldShutdown
    // below acts only on a DISABLE_SHUTDOWN of exactly 1.
    return TasksRunHere(use) && options.NOT_ASK_AUTO_RUN == 0 && options.RUN_BY_START == 0;
}

bool IsServiceRunningTheTasks(const platform::ui::ServiceStatus& probe,
                              const platform::RunnerLock::Holder& lockHolder) {
    // The probe is tried first. The lock is matched against the service runner's lock name, and
    // IsRunnerOfThisFolder judges the holder.
    return probe.IsRunning() ||
           platform::RunnerLock::IsRunnerOfThisFolder(lockHolder, RunnerLockName(Runner::Service));
}

QString CloseQuestion(FolderUse use) {
    return texts::AppText(TasksRunHere(use) ? texts::kQuitAndStop : texts::kQuitService);
}

bool ShouldHoldShutdown(const SSystemOptions& options, bool anyTaskRunning) {
    return options.DISABLE_SHUTDOWN == 1 && anyTaskRunning;
}

bool IsFrameCommandEnabled(int id, bool stopWaiting) {
    switch (id) {
    case cmd::ID_TRAY_SHOW:
    case cmd::ID_HELP_CONTENTS:
        return true;
    case cmd::ID_TOOLS_OPTIONS:
    case cmd::ID_TOOLS_MYSQL_SERVERS:
    case cmd::ID_TOOLS_SERVICE:
    case cmd::ID_APP_ABOUT:
    case cmd::ID_APP_EXIT:
        return !stopWaiting;
    // Every id not listed here is disabled, so this answers only for the frame's own commands.
    default:
        return false;
    }
}

std::optional<QKeyCombination> HotKeyOfOptions(const SSystemOptions& options) {
    // KeyCombinationFromHotKey gives no value when the stored code and modifiers form no key.
    return platform::ui::KeyCombinationFromHotKey({options.VIRTUAL_KEY_CODE, options.MODIFIERS});
}
