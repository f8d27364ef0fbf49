/*
 * Plants a race for the race checker: two threads write `shared`. The relaxed flag makes
 * WriteSecond wait for WriteFirst but orders neither write against the other.
 */
#include "PlantedRace.h"

#include <thread>

namespace racecheck {

// Kept out of line so that both writes go through one named frame.
[[gnu::noinline]] void PlantedWrite(int& target, int value) {
    target = value;
}

void PlantedRace::WriteFirst() {
    PlantedWrite(shared, 1);
    firstWritten.store(true, std::memory_order_relaxed);
}

void PlantedRace::WriteSecond() {
    while (!firstWritten.load(std::memory_order_relaxed))
        std::this_thread::yield();
    PlantedWrite(shared, 2);
}

} // namespace racecheck
