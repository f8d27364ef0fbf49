// A race between two threads of the standard library, with no Qt anywhere.

#include "PlantedRace.h"

#include <gtest/gtest.h>

#include <thread>

TEST(PlantedRace, BetweenTwoThreads) {
    racecheck::PlantedRace race;
    std::thread first([&] { race.WriteFirst(); });
    race.WriteSecond();
    first.join();
    ADD_FAILURE() << "the planted race ran to its end without a report";
}
