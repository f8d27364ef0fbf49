#pragma once
// Telling the worker threads that the wall clock was set. A thread that sleeps until a time of the
// clock (a task waiting for its next minute) sleeps for a span measured when it began; when the
// clock is stepped forward or back meanwhile, the message WM_TIMECHANGE wakes it to look again.

namespace platform {

// Starts, once for the process, the watch that calls AnnounceClockChange whenever the system clock
// is set (a step forward or back, not the gradual adjustment of a time service). The watching
// thread sleeps in the kernel until then and lives as long as the process.
void WatchClockChanges();

// Posts WM_TIMECHANGE to every worker thread that runs: what the watch does when the clock is set,
// and what a test does once it has moved the clock it put in place (Clock::Override).
void AnnounceClockChange();

} // namespace platform
