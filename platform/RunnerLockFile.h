#pragma once
// The name of the runner's lock file in a data folder (RunnerLock.h). Every place above platform
// names it through model/DataFileNames.h.

namespace platform {

inline constexpr char kRunnerLockFileName[] = "runner.lock";

} // namespace platform
