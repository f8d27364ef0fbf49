#pragma once
// When this process was started, as an instant of the real-time clock (the clock of the files' change
// times, platform/FileChangeClock.h). The kernel keeps a process's start in clock ticks since boot
// (/proc/self/stat); it is carried over to the real-time clock through the boot-time clock and taken
// a tick earlier, so that it is never after the real start: a file changed after the process was
// started has a change time at or after it.

#include <ctime>
#include <string>

namespace platform {

// The start in clock ticks since boot from the text of /proc/<pid>/stat (its 22nd field, counted
// after the command name, which may hold spaces and parentheses); false when the text has none.
bool StartTicksOfProcessStat(const std::string& stat, unsigned long long& ticks);

// The real-time instant of startTicks (clock ticks since boot, ticksPerSecond of them a second),
// given the real-time and boot-time clocks read at one moment (the boot-time one read last), one tick
// earlier than the tick's start.
timespec RealtimeOfBootTicks(unsigned long long startTicks, long ticksPerSecond, const timespec& realtimeNow,
                             const timespec& boottimeNow);

// When this process was started; false when the system does not say (no /proc).
bool ProcessStartInstant(timespec& started);

} // namespace platform
