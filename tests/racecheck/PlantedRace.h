#pragma once
// Races planted on purpose, to show that the race check sees them: two threads write one int with
// nothing that orders the writes for ThreadSanitizer. The second writer waits for the first through
// a relaxed atomic, which orders nothing, so the report comes on every run, never by chance.
//
// Built only into the ThreadSanitizer tree. scripts/tsan.sh runs every case of this program on its
// own and requires each to end with a report that names PlantedWrite; no other run takes it.

#include <atomic>

namespace racecheck {

struct PlantedRace {
    // Apart from each other: the runtime keeps a few accesses per eight bytes, and the second
    // writer's many reads of the flag must not push the first write out of the shared int's.
    alignas(64) int shared = 0;
    alignas(64) std::atomic<bool> firstWritten{false};

    // The first writer: writes, then lets the second go.
    void WriteFirst();
    // The second writer: waits for the first, then writes over it.
    void WriteSecond();
};

// The racing write itself, the frame the report must name.
void PlantedWrite(int& target, int value);

} // namespace racecheck
