#pragma once
// The programs hold server and archive passwords in memory: a core file or a debugger of the same
// user would show them.

namespace platform {

// Turns core dumps off for the calling process (its core-file size limit 0, also for the child
// programs it starts) and makes the process non-dumpable, so that neither a core file nor another
// process of the user (without privileges) reads its memory. Called by every program at its start.
// False when a step failed (the process goes on).
bool TurnCoreDumpsOff();

} // namespace platform
